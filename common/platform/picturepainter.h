// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "pictures/picture_loader.h"

#include <QPainter>

namespace kit {

// A picture as a window shows it: the image, and the part of the drawing
// rectangle it covers (the whole of it for a plain bitmap; a metafile may
// place its bitmap a hair inside its window).
using Picture = DecodedPicture;

// Stretches the picture over target, each axis on its own: bitmap column i
// covers i*W/w to (i+1)*W/w, row j likewise. The picture is resampled at the
// device's own resolution, each device pixel the average of the bitmap
// pixels under it weighted by the area they cover, so it is smooth at odd
// stretches and sharp at any display scale. Every device pixel that target
// touches is painted, the ones at its edges with the colours of the nearest
// bitmap pixels, so a picture that all but fills its rectangle reaches all
// four edges and no background shows beside it at a fractional scale.
// Given a larger cover, the whole of it is painted so, its pixels beyond
// target taking the colours of the picture's edges. Where the device shows
// the picture with clearly more pixels than its bitmap has, the pixels come
// from the smallest of its renders that is not enlarged.
void drawStretched(QPainter &painter, const Picture &picture, const QRectF &target, const QRectF &cover = {});

// Starts decoding, on a thread of its own, the render that drawStretched
// would take to stretch the picture over a target of this logical size on a
// screen of this pixel ratio: the first paint then finds it decoded, or
// waits less. A picture drawn from its bitmap needs nothing.
void prepareStretched(const Picture &picture, const QSizeF &target, qreal devicePixelRatio);

// One bitmap pixel per logical pixel from the top-left corner, not tiled;
// on a denser screen, from the renders as drawStretched does.
void drawUnscaled(QPainter &painter, const Picture &picture, const QPointF &topLeft);

} // namespace kit
