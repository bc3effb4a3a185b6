#pragma once

#include "colorref.h"
#include "picturepainter.h"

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
// shown; a window hidden during its own load, or during the load of a window
// it shows, stays hidden (Application::start).
class Window : public QWidget {
    Q_OBJECT
public:
    Window(const QString& name, const QString& caption, int clientWidthTwips,
           int clientHeightTwips);

    QWidget* client() const;

    void setBackgroundColour(ColorRef colour);
    void setTextColour(ColorRef colour);
    // Drawn once at the client area's top-left corner, one bitmap pixel per
    // logical pixel; the background colour fills the rest.
    void setBackgroundPicture(const Picture& picture);
    // No border, no title bar and no taskbar entry; closing it by the window
    // system still ends the program when it is the last window.
    void setFrameless();

    // A top-level menu command without a submenu.
    QAction* addMenuCommand(const QString& name, const QString& caption);

    // Shows the window, not modal, loading it first if it has not been.
    void showWindow();
    // Makes the window invisible; it stays open.
    void hideWindow();

    void load();
    bool isLoaded() const { return loaded_; }
    bool isHiddenByProgram() const { return hiddenByProgram_; }

protected:
    virtual void onLoad() {}

private:
    QMenuBar* menuBar();

    class ClientArea;
    ClientArea* client_;
    QMenuBar* menuBar_ = nullptr;
    QSize clientSize_;
    bool loaded_ = false;
    bool hiddenByProgram_ = false;
};

} // namespace kit
