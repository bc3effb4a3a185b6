// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "picturepainter.h"

namespace kit {

// The kit's three pictures, from the resources of the program that shows
// them. A picture that is missing or cannot be decoded comes back empty (and
// draws nothing), with a warning that says why.
Picture frogAnatomyPicture();
Picture frogPhoto();
Picture creditsPicture();

} // namespace kit
