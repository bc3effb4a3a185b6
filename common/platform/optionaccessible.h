// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace kit {

// Makes assistive technology tell an option button by its own caption
// alone: the frame around it is not given as its label, so a screen reader
// says the frame's name once, on entering the frame, instead of before every
// option. Called by OptionButton's constructor; the first call does it for
// all of them.
void tellOptionsWithoutFrameLabel();

} // namespace kit
