#pragma once

namespace biotest {

// Whether the pupil's answer to a question was right.
enum class Verdict { Right, Wrong };

} // namespace biotest
