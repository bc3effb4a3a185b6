#include "label.h"

#include "hittest.h"
#include "labeldrag.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace kit {

namespace {

constexpr ColorRef kButtonFace = 0x8000000F;

} // namespace

Label::Label(QWidget *parent, const QString &name)
    : QLabel(parent)
{
    setObjectName(name);
    setAutoFillBackground(true);
    // The button face of the system, not the background of the window it
    // stands on.
    setAllColour(QPalette::Window, kButtonFace);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setIndent(0);
    setTextFormat(Qt::PlainText);
}

Label::~Label() = default;

Label *Label::caption(const QString &text)
{
    setText(text);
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
    return this;
}

void Label::mousePressEvent(QMouseEvent *event)
{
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
    if (m_drag && event->key() == Qt::Key_Escape) {
        cancelDrag();
        return;
    }
    QLabel::keyPressEvent(event);
}

void Label::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
        if (!isEnabled())
            cancelDrag();
    }
    QLabel::changeEvent(event);
}

void Label::finishDrag(const QPoint &windowPos)
{
    cancelDrag();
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
