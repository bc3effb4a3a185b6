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

// The same for a box that holds a name and is locked: "СЕРДЦЕ в коробке 1,
// коробка закрыта; красная стрелка; конец стрелки: вверху, посередине"
// ("коробка 1 пустая, коробка закрыта; …" when the name is empty).
std::string filledBoxAccessibleName(int row, const std::string &name);

} // namespace labelling
