// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "fluent.h"
#include "picturepainter.h"

#include <QWidget>

namespace kit {

// An image control: shows its picture stretched to fill its rectangle; its
// accessible name is the picture's title.
class Image
    : public QWidget
    , public Fluent<Image>
{
    Q_OBJECT
public:
    Image(QWidget *parent, const QString &name);

    Image *picture(const Picture &picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Picture m_picture;
};

} // namespace kit
