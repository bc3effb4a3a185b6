// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "box_names.h"

#include "arrow_table.h"
#include "pictures/anatomy_places.h"

namespace labelling {

namespace {

// Builds the words a screen reader speaks for a drop box. Both public functions append the arrow
// phrase made here, which scales the organ end to fractions of the picture; dividing as double
// matters, since 2880 / 7200 in integers would give 0 instead of 0.4.
std::string arrowWords(int row)
{
    // Row 0 wraps to a huge index, which at() answers with std::out_of_range.
    const Arrow &arrow = arrows().at(std::size_t(row - 1));
    const Point end = arrow.organPoint();
    return std::string(arrow.colourWord) + " стрелка; конец стрелки: "
        + kit::anatomy::placeInWords(double(end.x) / kPictureWidth, double(end.y) / kPictureHeight);
}

} // namespace

std::string boxAccessibleName(int row)
{
    return "коробка " + std::to_string(row) + ", " + arrowWords(row);
}

std::string filledBoxAccessibleName(int row, const std::string &name)
{
    const std::string what = name.empty() ? "коробка " + std::to_string(row) + " пустая"
                                          : name + " в коробке " + std::to_string(row);
    return what + ", коробка закрыта; " + arrowWords(row);
}

} // namespace labelling
