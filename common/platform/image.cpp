// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "image.h"

#include "pictureaccessible.h"

#include <QPainter>

namespace kit {

// Keeps a copy of a picture and paints it stretched over the whole widget. picture() passes that
// copy to prepareStretched with the current size and pixel ratio before it asks for the repaint.
Image::Image(QWidget *parent, const QString &name)
    : QWidget(parent)
{
    tellAsPicture();
    setObjectName(name);
}

Image *Image::picture(const Picture &picture)
{
    m_picture = picture;
    prepareStretched(m_picture, size(), devicePixelRatioF());
    update();
    setAccessibleName(picture.title);
    return this;
}

void Image::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawStretched(painter, m_picture, rect());
}

} // namespace kit
