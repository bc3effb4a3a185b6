// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "box_names.h"

#include "arrow_table.h"
#include "pictures/anatomy_places.h"
#include "text/spoken.h"

namespace labelling {

namespace {

// Builds the Russian phrases that describe a drop box when it is empty, filled or checked. Each
// public function puts the box's state first and ends with the arrow's colour and where its organ
// end lies.
std::string arrowWords(int row)
{
    // Rows count from 1; at() throws std::out_of_range for a row outside the table, 0 included.
    const Arrow &arrow = arrows().at(std::size_t(row - 1));
    const Point end = arrow.organPoint();
    return kit::text::spoken(arrow.colourWord) + " стрелка; конец стрелки: "
        + kit::anatomy::placeInWords(double(end.x) / kPictureWidth, double(end.y) / kPictureHeight);
}

// What a locked box holds: "СЕРДЦЕ в коробке 1, коробка закрыта".
std::string filledWords(int row, const std::string &name)
{
    const std::string what = name.empty() ? "коробка " + std::to_string(row) + " пустая"
                                          : kit::text::spoken(name) + " в коробке " + std::to_string(row);
    return what + ", коробка закрыта";
}

} // namespace

std::string boxAccessibleName(int row)
{
    return "коробка " + std::to_string(row) + ", " + arrowWords(row);
}

std::string filledBoxAccessibleName(int row, const std::string &name)
{
    return filledWords(row, name) + "; " + arrowWords(row);
}

std::string checkedBoxAccessibleName(
    int row, const std::string &name, bool locked, const std::string &rightName)
{
    // An open box ignores name; a locked one with an empty name still reads "коробка 2 пустая,
    // коробка закрыта" before the right answer.
    const std::string what = locked ? filledWords(row, name) : "коробка " + std::to_string(row);
    return what + "; правильно: " + kit::text::spoken(rightName) + "; " + arrowWords(row);
}

} // namespace labelling
