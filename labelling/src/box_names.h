#pragma once

#include <string>

namespace labelling {

// What assistive technology calls a row's drop box: its row and the colour of
// its arrow, "коробка 3, сиреневая стрелка".
std::string boxAccessibleName(int row);

} // namespace labelling
