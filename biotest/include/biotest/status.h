#pragma once

#include <string>
#include <utility>

namespace biotest {

// The outcome of an operation that can fail for reasons outside the program
// (a missing or malformed question file, a result log that cannot be
// written). Either success, or failure with a complete Russian message that
// names the file and is meant to be shown to the pupil or teacher as it is.
// Programming errors (calling operations out of order) are not reported
// this way; they throw std::logic_error.
class [[nodiscard]] Status {
public:
    static Status success() { return Status(); }
    static Status failure(std::string message) { return Status(std::move(message)); }

    bool ok() const noexcept { return ok_; }
    explicit operator bool() const noexcept { return ok_; }

    // Empty on success.
    const std::string& message() const noexcept { return message_; }

private:
    Status() = default;
    explicit Status(std::string message) : ok_(false), message_(std::move(message)) {}

    bool ok_ = true;
    std::string message_;
};

}  // namespace biotest
