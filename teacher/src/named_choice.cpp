// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "named_choice.h"

#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>

namespace teacher {

// Sets the caption's accessible name at once and again on each change of the box's text. Mnemonic
// marks are dropped: "&File" becomes "File", and "A && B" becomes "A & B".
void nameWithValue(QComboBox *box, QLabel *caption)
{
    QString shown = caption->text();
    shown.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    const auto name = [box, caption, shown] {
        caption->setAccessibleName(shown + QLatin1Char(' ') + box->currentText());
    };
    name();
    QObject::connect(box, &QComboBox::currentTextChanged, caption, name);
}

} // namespace teacher
