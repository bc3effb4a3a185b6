#include "buttons.h"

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

OptionButton::OptionButton(QWidget *parent, const QString &name)
    : QRadioButton(parent)
{
    setObjectName(name);
    // A button fills with the button face by default; an option button shows
    // the background colour it is given instead.
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
}

OptionButton *OptionButton::caption(const QString &text)
{
    setText(text);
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

bool OptionButton::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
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
