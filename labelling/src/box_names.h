#pragma once

#include "layout_types.h"

#include <string>
#include <string_view>

namespace labelling {

// The colour of an arrow in words, agreeing with «стрелка» ("сиреневая"),
// for a pupil who cannot see it; the empty text for a colour of no arrow.
std::string_view arrowColourWord(ColorRef colour);

// What assistive technology calls a row's drop box: its row and the colour of
// its arrow, "коробка 3, сиреневая стрелка".
std::string boxAccessibleName(int row);

} // namespace labelling
