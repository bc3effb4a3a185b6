// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "colorref.h"
#include "picturepainter.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QMenuBar;

namespace kit {

// A top-level window of the kit. Its size is that of its client area, which
// lies under the menu bar, if the window has one; controls are placed in the
// client area in twips and stay where they are when the window is resized,
// and what a larger window uncovers shows the background colour.
//
// Lifecycle: a window's load event (onLoad) runs once, before it is first
// shown, however it is shown; a window hidden during its own load, or during
// the load of a window it shows, stays hidden, and so does a window whose
// load ends the program.
class Window : public QWidget
{
    Q_OBJECT
public:
    Window(const QString &name, const QString &caption, int clientWidthTwips, int clientHeightTwips);

    QWidget *client() const;

    void setBackgroundColour(ColorRef colour);
    void setTextColour(ColorRef colour);
    // Drawn once at the client area's top-left corner, one bitmap pixel per
    // logical pixel; the background colour fills the rest.
    void setBackgroundPicture(const Picture &picture);
    // No border, no title bar and no taskbar entry; closing it by the window
    // system still ends the program when it is the last window.
    void setFrameless();

    // A top-level menu command without a submenu. F10, like Alt, takes the
    // keyboard to the menu bar.
    QAction *addMenuCommand(const QString &name, const QString &caption);
    // Esc closes the window, as its close box does.
    void closeOnEscape();

    // Shows the window, not modal, and brings it to the front, restoring it
    // when it is minimised.
    void showWindow();
    // Makes the window invisible; it stays open.
    void hideWindow();

    // Runs the load first when the window is shown for the first time.
    void setVisible(bool visible) override;

protected:
    virtual void onLoad() { }
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    QMenuBar *menuBar();
    void openMenuBarByKeyboard();
    void leaveMenuBar();

    class ClientArea;
    ClientArea *m_client;
    QMenuBar *m_menuBar = nullptr;
    // Where the focus was when the keyboard went to the menu bar.
    QPointer<QWidget> m_focusBeforeMenu;
    bool m_altAlone = false;
    QSize m_clientSize;
    bool m_loaded = false;
    bool m_hiddenByProgram = false;
};

} // namespace kit
