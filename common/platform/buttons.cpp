// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "buttons.h"

#include "focusmark.h"
#include "optionaccessible.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace kit {

CommandButton::CommandButton(QWidget *parent, const QString &name)
    : QPushButton(parent)
{
    setObjectName(name);
    setAutoDefault(false);
}

CommandButton *CommandButton::caption(const QString &text)
{
    setText(text);
    return this;
}

CommandButton *CommandButton::background(ColorRef colour)
{
    setAllColour(QPalette::Button, colour);
    return this;
}

void CommandButton::keyPressEvent(QKeyEvent *event)
{
    // Space presses the button through the toolkit (down on the press, the
    // click on the release); Enter presses it at once, as on Windows. A held
    // key does not press it again and again.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

OptionButton::OptionButton(QWidget *parent, const QString &name)
    : QRadioButton(parent)
{
    setObjectName(name);
    // A button fills with the button face by default; an option button shows
    // the background colour it is given instead.
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    tellOptionsWithoutFrameLabel();
}

OptionButton *OptionButton::caption(const QString &text)
{
    setText(text);
    // Every character is shown as it is: an "&" marks no access key.
    setShortcut(QKeySequence());
    setAccessibleName(text);
    return this;
}

OptionButton *OptionButton::background(ColorRef colour)
{
    setAllColour(QPalette::Window, colour);
    return this;
}

void OptionButton::clearSelection()
{
    // An exclusive button refuses to be cleared while it is the chosen one.
    const bool exclusive = autoExclusive();
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(exclusive);
}

void OptionButton::takeTabStop()
{
    const auto group = parentWidget()->findChildren<OptionButton *>(QString(), Qt::FindDirectChildrenOnly);
    for (OptionButton *button : group)
        button->setFocusPolicy(button == this ? Qt::FocusPolicy(button->focusPolicy() | Qt::TabFocus)
                                              : Qt::FocusPolicy(button->focusPolicy() & ~Qt::TabFocus));
}

QRect OptionButton::captionRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
}

bool OptionButton::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

void OptionButton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
    if (!forward && key != Qt::Key_Up && key != Qt::Key_Left) {
        QRadioButton::keyPressEvent(event);
        return;
    }
    // As in an option group on Windows: the arrows go round the buttons of
    // the frame in their order, Down and Right forward, Up and Left back,
    // and choose the button they reach. The toolkit would choose it only if
    // the button left was chosen, and find no button beside a column.
    const auto group = parentWidget()->findChildren<OptionButton *>(QString(), Qt::FindDirectChildrenOnly);
    const qsizetype count = group.size();
    const qsizetype here = group.indexOf(this);
    for (qsizetype step = 1; step < count; ++step) {
        OptionButton *next = group[(here + (forward ? step : count - step)) % count];
        if (next->isEnabled() && next->isVisibleTo(parentWidget())) {
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            if (!next->isChecked())
                next->click();
            return;
        }
    }
}

void OptionButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);

    QStyleOptionButton mark = option;
    mark.rect = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, mark);

    const QRect room = captionRect();
    painter.drawItemText(room, kCaptionFlags, option.palette, isEnabled(), text(), foregroundRole());

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Clear of the caption's letters, an italic one's slant included, and
        // of the round mark left of it.
        constexpr int side = kFocusMarkThickness + kFocusMarkClearance;
        const QRect allowed = rect().adjusted(mark.rect.right() + 2, 0, 0, 0);
        focus.rect = text().isEmpty()
            ? mark.rect.adjusted(-1, -1, 1, 1)
            : fontMetrics()
                    .boundingRect(room, kCaptionFlags, text())
                    .adjusted(-side, -kFocusMarkThickness, side + 1, kFocusMarkThickness + 1)
                & allowed;
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

Frame::Frame(QWidget *parent, const QString &name)
    : QGroupBox(parent)
{
    setObjectName(name);
    setAutoFillBackground(true);
}

Frame *Frame::caption(const QString &text)
{
    setTitle(text);
    return this;
}

Frame *Frame::background(ColorRef colour)
{
    setAllColour(QPalette::Window, colour);
    return this;
}

} // namespace kit
