#pragma once

#include "kit/picture_loader.h"

#include <QPainter>

namespace kit {

// A picture as a window shows it: the image, and the part of the drawing
// rectangle it covers (the whole of it for a plain bitmap; a metafile may
// place its bitmap a hair inside its window).
using Picture = DecodedPicture;

// Stretches the picture over target, each axis on its own: bitmap column i
// covers i*W/w to (i+1)*W/w, row j likewise. Nearest-pixel sampling keeps
// those bounds exact; the edges are snapped to whole device pixels so that a
// picture that all but fills its rectangle reaches all four edges, at any
// device pixel ratio.
void drawStretched(QPainter &painter, const Picture &picture, const QRectF &target);

// One bitmap pixel per logical pixel from the top-left corner, not tiled.
void drawUnscaled(QPainter &painter, const Picture &picture, const QPointF &topLeft);

} // namespace kit
