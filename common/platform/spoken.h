// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "text/spoken.h"

#include <QString>

namespace kit {

// A shown text as a screen reader is to speak it (kit::text::spoken).
inline QString spoken(const QString &shown)
{
    return QString::fromStdString(text::spoken(shown.toStdString()));
}

} // namespace kit
