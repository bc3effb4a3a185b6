#pragma once

#include "platform/window.h"

namespace kit {
class Image;
class Label;
} // namespace kit

namespace labelling {

// The credits `Form3`: a picture on the left, stretched over its image, and
// the makers of the exercise with their roles beside it. It has no behaviour
// of its own and is closed with its close box.
class CreditsWindow : public kit::Window {
public:
    CreditsWindow();

private:
    kit::Image* image1_1;  // Image1(1), the one element of the array Image1
    kit::Label* label1;
};

} // namespace labelling
