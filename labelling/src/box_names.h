// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace labelling {

// The anatomy picture's rectangle in the window, at the client area's corner.
constexpr int kPictureWidth = 7200;
constexpr int kPictureHeight = 6855;

// What assistive technology calls a row's empty drop box: its row, the colour
// of its arrow and where on the picture the arrow ends, in the words the atlas
// uses for its organs, but never the organ itself: "коробка 3, сиреневая
// стрелка; конец стрелки: вверху, у левого края".
std::string boxAccessibleName(int row);

// The same for a box that holds a name and is locked, the words as they are
// spoken (kit::text::spoken): "СЕРДЦЕ в коробке 1,
// коробка закрыта; красная стрелка; конец стрелки: вверху, посередине"
// ("коробка 1 пустая, коробка закрыта; …" when the name is empty).
std::string filledBoxAccessibleName(int row, const std::string &name);

// A box after a check, told with the right name that the check wrote beside
// it in its row: "ЛЁГКИЕ в коробке 1, коробка закрыта; правильно: СЕРДЦЕ;
// красная стрелка; …" ("коробка 2; правильно: …" for a box still open).
std::string checkedBoxAccessibleName(
    int row, const std::string &name, bool locked, const std::string &rightName);

} // namespace labelling
