// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "fluent.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace kit {

// A command button in graphical style: its face shows its background colour.
// With the focus, Enter and Space both press it.
class CommandButton
    : public QPushButton
    , public Fluent<CommandButton>
{
    Q_OBJECT
public:
    CommandButton(QWidget *parent, const QString &name);

    CommandButton *caption(const QString &text);
    CommandButton *background(ColorRef colour);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// An option button. The option buttons of one frame form a group in which
// choosing one clears the others. Its caption shows every character as it
// is and breaks at blanks into as many lines as the button's height holds,
// beside the mark, which stands at the middle of its height. An arrow key
// moves to the next button of the group and chooses it, whether or not a
// button was chosen before.
class OptionButton
    : public QRadioButton
    , public Fluent<OptionButton>
{
    Q_OBJECT
public:
    OptionButton(QWidget *parent, const QString &name);

    OptionButton *caption(const QString &text);
    OptionButton *background(ColorRef colour);

    // Clears the choice of this button without raising its click.
    void clearSelection();
    // Makes this the button of its group that Tab stops at. The toolkit
    // otherwise keeps the stop on the button that had the focus last.
    void takeTabStop();

    // Where the caption is laid out, right of the mark, with these flags.
    QRect captionRect() const;
    static constexpr int kCaptionFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

protected:
    // The whole button takes the click, not only its mark and caption.
    bool hitButton(const QPoint &pos) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

// A frame: a captioned container that groups option buttons.
class Frame
    : public QGroupBox
    , public Fluent<Frame>
{
    Q_OBJECT
public:
    Frame(QWidget *parent, const QString &name);

    Frame *caption(const QString &text);
    Frame *background(ColorRef colour);
};

} // namespace kit
