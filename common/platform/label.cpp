// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "label.h"

#include "announcement.h"
#include "contrast.h"
#include "focusmark.h"
#include "hittest.h"
#include "labeldrag.h"
#include "spoken.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>

namespace kit {

namespace {

// There is one keyboard, so at most one label is carried at a time.
QPointer<Label> s_carried;

bool isStepKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

bool isPressKey(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

Label::Label(QWidget *parent, const QString &name)
    : QLabel(parent)
{
    setObjectName(name);
    setAutoFillBackground(true);
    // The button face of the system, not the background of the window it
    // stands on.
    setAllColour(QPalette::Window, kSystemButtonFace);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setIndent(0);
    setTextFormat(Qt::PlainText);
}

Label::~Label() = default;

Label *Label::caption(const QString &text)
{
    // A caption a screen reader would misread is named as it is spoken,
    // unless the label has been given a name of its own. A label with a name
    // tells no change of its text, and a name set tells a change even when
    // it is the same: in this order each caption is told once.
    const QString said = spoken(text) == text ? QString() : spoken(text);
    const bool ownName = accessibleName() != m_spokenCaption;
    if (!ownName && !said.isEmpty() && said != m_spokenCaption) {
        m_spokenCaption = said;
        setAccessibleName(said);
    }
    setText(text);
    if (m_dropPending)
        keepTextClearOfFocusMark();
    if (!ownName && said.isEmpty() && !m_spokenCaption.isEmpty()) {
        m_spokenCaption.clear();
        setAccessibleName(QString());
    }
    return this;
}

Label *Label::transparent()
{
    setAutoFillBackground(false);
    return this;
}

Label *Label::background(ColorRef colour)
{
    setAllColour(QPalette::Window, colour);
    return this;
}

Label *Label::border()
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    return this;
}

Label *Label::align(Qt::Alignment alignment)
{
    setAlignment(alignment);
    return this;
}

Label *Label::autoDrag()
{
    m_autoDrag = true;
    // A locked label draws its greyed text on the button face, where the
    // palette's grey is too pale to read: it is darkened just enough.
    // Qt draws a label's text in its window-text role, or through a text
    // document, when it keeps one, in its text role.
    QPalette locked = palette();
    const QColor greyed = readableShade(locked.color(QPalette::Disabled, QPalette::WindowText),
        locked.color(QPalette::Disabled, QPalette::Button));
    locked.setColor(QPalette::Disabled, QPalette::WindowText, greyed);
    locked.setColor(QPalette::Disabled, QPalette::Text, greyed);
    setPalette(locked);
    return focusable();
}

Label *Label::readByScreenReader()
{
    m_focusMark = false;
    return focusable();
}

Label *Label::dropTarget()
{
    m_dropTarget = true;
    return this;
}

void Label::lock(const QString &refusal)
{
    m_locked = true;
    m_refusal = refusal;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    cancelDrag();
    showCarried(false);
    update();
}

Label *Label::focusable()
{
    setFocusPolicy(Qt::TabFocus);
    return this;
}

Label *Label::mouseThrough()
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    return this;
}

Label *Label::carried()
{
    return s_carried;
}

void Label::mousePressEvent(QMouseEvent *event)
{
    if (s_carried)
        s_carried->showCarried(false);
    if (event->button() != Qt::LeftButton)
        return QLabel::mousePressEvent(event);
    if (m_autoDrag) {
        m_drag = std::make_unique<LabelDrag>(this, event->position().toPoint());
        grabKeyboard();
        return;
    }
    m_pressed = true;
}

void Label::mouseMoveEvent(QMouseEvent *event)
{
    if (m_drag)
        m_drag->moveTo(mapTo(window(), event->position().toPoint()));
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QLabel::mouseReleaseEvent(event);
    if (m_drag) {
        finishDrag(mapTo(window(), event->position().toPoint()));
        return;
    }
    const bool wasPressed = m_pressed;
    m_pressed = false;
    if (wasPressed && rect().contains(event->position().toPoint()))
        emit clicked();
}

void Label::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape && (m_drag || s_carried)) {
        cancelDrag();
        putBack();
        return;
    }
    if (m_autoDrag && isPressKey(key) && !event->isAutoRepeat()) {
        pickUpOrDrop();
        return;
    }
    if ((focusPolicy() & Qt::TabFocus) && isStepKey(key)) {
        focusNextPrevChild(key == Qt::Key_Right || key == Qt::Key_Down);
        return;
    }
    QLabel::keyPressEvent(event);
}

void Label::pickUpOrDrop()
{
    Label *source = s_carried;
    if (source && source->window() != window()) {
        source->showCarried(false);
        source = nullptr;
    }
    if (source == this) {
        putBack();
        return;
    }
    if (m_locked) {
        announce(this, m_refusal);
        return;
    }
    if (source && m_dropTarget) {
        source->showCarried(false);
        emit dragDropped(source);
        return;
    }
    // Only a text can be picked up: an empty label gives nothing to carry.
    if (text().isEmpty())
        return;
    if (source) {
        announce(this,
            QStringLiteral("%1 взято, %2 положено обратно").arg(spoken(text()), spoken(source->text())));
        source->showCarried(false);
        showCarried(true);
        return;
    }
    showCarried(true);
    announce(this, accessibleName());
}

// Puts the carried label back, and says so.
void Label::putBack()
{
    Label *carried = s_carried;
    if (!carried)
        return;
    announce(this, QStringLiteral("%1 положено обратно").arg(spoken(carried->text())));
    carried->showCarried(false);
}

void Label::showCarried(bool carried)
{
    if (carried == (s_carried == this))
        return;
    if (carried) {
        s_carried = this;
        m_paletteBeforeCarry = palette();
        m_filledBeforeCarry = autoFillBackground();
        m_nameBeforeCarry = accessibleName();
        QPalette highlighted = palette();
        highlighted.setColor(QPalette::Window, highlighted.color(QPalette::Highlight));
        highlighted.setColor(QPalette::WindowText, highlighted.color(QPalette::HighlightedText));
        setPalette(highlighted);
        setAutoFillBackground(true);
        setAccessibleName(QStringLiteral("%1 взято").arg(spoken(text())));
    } else {
        s_carried = nullptr;
        setPalette(m_paletteBeforeCarry);
        setAutoFillBackground(m_filledBeforeCarry);
        setAccessibleName(m_nameBeforeCarry);
    }
}

void Label::focusInEvent(QFocusEvent *event)
{
    QLabel::focusInEvent(event);
    emit focused();
}

void Label::paintEvent(QPaintEvent *event)
{
    if (m_locked)
        drawLocked();
    else
        QLabel::paintEvent(event);
    const bool overPicture =
        m_dropTarget && !m_locked && !autoFillBackground() && frameShape() != QFrame::NoFrame;
    if (overPicture)
        drawEdgesOverPicture();
    if (!m_focusMark || !showsFocusMark(this))
        return;
    // Inside the border, if there is one; on a transparent label the mark
    // outlines the area of the picture it covers.
    QPainter painter(this);
    const int border = overPicture ? 2 : frameWidth();
    drawFocusMark(painter, rect().adjusted(border, border, -border, -border));
}

// An open drop target that shows the picture beneath keeps its sunken bevel,
// dark above and left, light below and right, with an outline of the other
// tone around it: on a light part of the picture the dark outline shows where
// the light edge would be lost, on a dark part the light edge shows.
void Label::drawEdgesOverPicture()
{
    static const QColor light(255, 255, 255);
    static const QColor dark(64, 64, 64);
    QPainter painter(this);
    const QRect outer = rect();
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    const auto edges = [&painter](const QRect &r, const QColor &topLeft, const QColor &bottomRight) {
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
        painter.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 1), bottomRight);
    };
    edges(outer, light, dark);
    edges(inner, dark, light);
}

// The button face, the border and the text as a disabled label draws them.
void Label::drawLocked()
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Disabled, QPalette::Button));
    drawFrame(&painter);
    QStyleOption option;
    option.initFrom(this);
    option.state &= ~QStyle::State_Enabled;
    option.palette.setCurrentColorGroup(QPalette::Disabled);
    const int flags =
        int(QStyle::visualAlignment(layoutDirection(), alignment())) | (wordWrap() ? Qt::TextWordWrap : 0);
    const QRect room =
        alignment() & Qt::AlignTop ? contentsRect().adjusted(0, indent(), 0, 0) : contentsRect();
    style()->drawItemText(&painter, room, flags, option.palette, false, text(), foregroundRole());
}

void Label::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled() || m_locked);
        if (!isEnabled()) {
            cancelDrag();
            showCarried(false);
        }
    }
    if (event->type() == QEvent::FontChange)
        keepTextClearOfFocusMark();
    QLabel::changeEvent(event);
}

void Label::showEvent(QShowEvent *event)
{
    // By now the window has said whether the label takes the focus.
    keepTextClearOfFocusMark();
    QLabel::showEvent(event);
}

void Label::keepTextClearOfFocusMark()
{
    const bool marked = m_focusMark && focusPolicy() != Qt::NoFocus;
    // An empty label has no text to move: its font is measured when it is
    // given one. Measuring reads the system's font database, which a first
    // window whose only labels are empty (the atlas's name line) then shows
    // without.
    m_dropPending = marked && text().isEmpty();
    if (m_dropPending)
        return;
    // A label's indent moves a top-aligned text down, and nothing else.
    setIndent(marked ? textDropUnderFocusMark(fontMetrics()) : 0);
}

void Label::finishDrag(const QPoint &windowPos)
{
    cancelDrag();
    // A release over another window, also one lying above this one, is that
    // window's: nothing here is dropped on.
    if (!isTopmostWindowAt(window(), window()->mapToGlobal(windowPos)))
        return;
    if (auto *target = qobject_cast<Label *>(controlAt(window(), windowPos)))
        emit target->dragDropped(this);
}

void Label::cancelDrag()
{
    if (!m_drag)
        return;
    m_drag.reset();
    releaseKeyboard();
}

} // namespace kit
