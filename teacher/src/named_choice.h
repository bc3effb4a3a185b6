// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QComboBox;
class QLabel;

namespace teacher {

// Names the caption of `box` to a screen reader with the value the box
// holds now («Класс: 7Б»), kept so as the value changes. A screen reader
// reads a list box by its caption and its role, and finds the value only in
// a list whose chosen item it can ask for, which Qt's closed list box does
// not offer: without this the box is heard as «Класс: combo box».
void nameWithValue(QComboBox *box, QLabel *caption);

} // namespace teacher
