// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace kit {

// Makes assistive technology tell the kit's images and picture boxes as
// pictures (named by the picture's title), not as bare areas or frames.
// Called by their constructors; the first call does it for all of them.
void tellAsPicture();

} // namespace kit
