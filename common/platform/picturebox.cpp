// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picturebox.h"

#include "focusmark.h"
#include "pictureaccessible.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kit {

// Shows a picture inside a sunken frame and turns left presses and releases on the inner area into
// the box's clicked signal. The client area holds the one copy of the picture; the box paints from
// it first, border included, and the client then paints over the middle. Resizing the box gives
// the client its geometry.
class PictureBox::ClientArea : public QWidget
{
public:
    explicit ClientArea(PictureBox *box)
        : QWidget(box)
        , m_box(box)
    {
    }

    Picture picture;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        drawStretched(painter, picture, rect());
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        // Pressing another button while the left is held drops the pending click.
        m_pressed = event->button() == Qt::LeftButton;
        m_pressedAt = event->position().toPoint();
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const bool wasPressed = m_pressed;
        // Cleared before the signal and on a release of any button, so one press gives at most one
        // click.
        m_pressed = false;
        const QPoint releasedAt = event->position().toPoint();
        if (wasPressed && event->button() == Qt::LeftButton && rect().contains(releasedAt))
            emit m_box->clicked(m_pressedAt, releasedAt);
    }

private:
    PictureBox *m_box;
    bool m_pressed = false;
    QPoint m_pressedAt;
};

PictureBox::PictureBox(QWidget *parent, const QString &name)
    : QFrame(parent)
    , m_client(new ClientArea(this))
{
    tellAsPicture();
    setObjectName(name);
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setLineWidth(2);
    setFocusPolicy(Qt::StrongFocus);
}

PictureBox *PictureBox::picture(const Picture &picture)
{
    m_client->picture = picture;
    prepareStretched(picture, contentsRect().size(), devicePixelRatioF());
    m_client->update();
    setAccessibleName(picture.title);
    return this;
}

void PictureBox::keyPressEvent(QKeyEvent *event)
{
    // The arrow keys lead on to the controls in the box, as Tab does.
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        focusNextPrevChild(true);
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        focusNextPrevChild(false);
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    {
        // The inner scope ends this painter before QFrame opens its own on the same widget.
        QPainter painter(this);
        drawStretched(painter, m_client->picture, contentsRect(), rect());
    }
    // Drawn after the picture, which fills the whole rectangle and would hide the border.
    QFrame::paintEvent(event);
    // On the border, so that the picture stays whole.
    if (showsFocusMark(this)) {
        QPainter painter(this);
        drawFocusMark(painter, rect());
    }
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // A box of 100 by 80 leaves the client 96 by 76 at (2, 2).
    m_client->setGeometry(contentsRect());
}

QWidget *PictureBox::client() const
{
    return m_client;
}

} // namespace kit
