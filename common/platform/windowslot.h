#pragma once

#include <QPointer>

namespace kit {

// Holds a secondary window that exists only while it is open: the first show
// creates it from its design, closing it by its frame destroys it, and the
// next show creates it anew. Showing it while it is open makes no second copy.
template <class W>
class WindowSlot {
public:
    W* show()
    {
        if (!window_) {
            window_ = new W;
            window_->setAttribute(Qt::WA_DeleteOnClose);
        }
        window_->showWindow();
        return window_;
    }

    W* get() const { return window_; }

    ~WindowSlot() { delete window_.data(); }

private:
    QPointer<W> window_;
};

} // namespace kit
