// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "fluent.h"
#include "picturepainter.h"

#include <QFrame>
#include <QPoint>

namespace kit {

// A picture box: a container with a sunken border two pixels wide. Its
// client area, inside the border, shows the picture stretched to fill it and
// holds the box's child controls; a click there that no child takes is the
// box's own click. A click on the border is nobody's. It takes the keyboard
// focus, shown by a focus mark on its border; the arrow keys lead on from
// it as Tab does. Its accessible name is the picture's title.
class PictureBox
    : public QFrame
    , public Fluent<PictureBox>
{
    Q_OBJECT
public:
    PictureBox(QWidget *parent, const QString &name);

    PictureBox *picture(const Picture &picture);

    // The parent for the box's child controls, whose coordinates are
    // relative to the client area.
    QWidget *client() const;

signals:
    // A press and a release of the left button in the client area that no
    // child took, at those two points of the client area (the points a
    // child's hit-testing would have been asked about, rounded as Qt rounds
    // them).
    void clicked(QPoint pressedAt, QPoint releasedAt);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // The picture under the border too: at a fractional display scale the
    // client area's device pixels stop short of the border's, and the
    // pixels between belong to the box.
    void paintEvent(QPaintEvent *event) override;

private:
    class ClientArea;
    ClientArea *m_client;
};

} // namespace kit
