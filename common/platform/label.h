// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "fluent.h"

#include <QLabel>
#include <memory>

namespace kit {

class LabelDrag;

// A label: text broken at blanks within its box, opaque in the button-face
// colour unless made transparent. A transparent label paints nothing but its
// border, if it has one, and still takes clicks over its whole rectangle; an
// open drop target's border is drawn to show on any colour beneath
// (drawEdgesOverPicture). A disabled label lets clicks and drops through to
// whatever lies beneath it.
//
// With automatic drag a press starts dragging an outline of the label; the
// release delivers dragDropped(source) to the topmost enabled label under the
// pointer (the source itself included). Esc, or a release over anything that
// is not a label of this window (another window lying above it included),
// cancels. A locked label (lock()) looks and acts to the mouse as a disabled
// one: it draws its text in the disabled style over the button face, so that
// a locked box, an empty one too, stands out from an open one, and clicks and
// drops go through it; its greyed text is darkened just enough to read there.
// Unlike a disabled label it keeps its place in the Tab order, so that what
// it holds can be read.
//
// The same drag by keyboard: Space or Enter on a label that holds a text picks
// it up, shown in the highlight colours; Space or Enter on a drop target
// (dropTarget()) of the same window then delivers dragDropped(source) to it,
// as a release over it would, while on another label that holds a text it
// takes that one up instead. The focus may go anywhere on the way, Tab
// wrapping round the window included; Esc, Space on the carried label itself,
// or a mouse press on a label, puts the label back. Each key's outcome is
// announced to a screen reader: «СЕРДЦЕ взято», «СЕРДЦЕ положено обратно»,
// and what a locked label refuses; while carried, a label is named «СЕРДЦЕ
// взято».
//
// A focusable label takes the focus from Tab (a click leaves the focus where
// it was), steps on with the arrow keys as with Tab, and shows the focus mark
// while it has the focus and the keyboard is in use (showsFocusMark).
// Automatic drag makes a label focusable. The mark frames the label inside
// its border, and the text of a label that can show it is laid out just low
// enough to keep clear of it.
class Label
    : public QLabel
    , public Fluent<Label>
{
    Q_OBJECT
public:
    Label(QWidget *parent, const QString &name);
    ~Label() override;

    Label *caption(const QString &text);
    Label *transparent();
    Label *background(ColorRef colour);
    Label *border();
    Label *align(Qt::Alignment alignment);
    Label *autoDrag();
    // Takes the keyboard's drops (a release of the mouse is delivered to any label).
    Label *dropTarget();
    // Locks the label for good: see above. Space or Enter on it then
    // announces refusal.
    void lock(const QString &refusal);
    Label *focusable();
    // Lets the mouse through to the container, which then tells which of its
    // regions a click was on: the label stays a focus stop and a name for a
    // screen reader over its region.
    Label *mouseThrough();
    // Takes the focus, without a focus mark, only so that a screen reader
    // reads it: a text alone in its window, with nothing on it to press.
    Label *readByScreenReader();

    // What the tests read of a label's state, defined in
    // common/testing/label_testing.h.
    struct Testing;

signals:
    void clicked();
    void dragDropped(kit::Label *source);
    // The label has taken the keyboard focus.
    void focused();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The label picked up by keyboard and not yet dropped, if any.
    static Label *carried();
    void keepTextClearOfFocusMark();
    void finishDrag(const QPoint &windowPos);
    void cancelDrag();
    // Space or Enter: picks this label up, drops the carried one on it, or
    // puts the carried one back.
    void pickUpOrDrop();
    void putBack();
    void drawLocked();
    void drawEdgesOverPicture();
    void showCarried(bool carried);

    bool m_autoDrag = false;
    bool m_dropTarget = false;
    bool m_locked = false;
    bool m_focusMark = true;
    // The text's drop under the focus mark waits for a text (keepTextClearOfFocusMark).
    bool m_dropPending = false;
    QString m_refusal;
    bool m_pressed = false;
    std::unique_ptr<LabelDrag> m_drag;
    // The look and the accessible name the label had before it was picked up.
    QPalette m_paletteBeforeCarry;
    bool m_filledBeforeCarry = false;
    QString m_nameBeforeCarry;
    // The accessible name caption() gave: the caption's spoken form where it
    // differs from the caption, else empty.
    QString m_spokenCaption;
};

} // namespace kit
