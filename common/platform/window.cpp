// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window.h"

#include "application.h"
#include "fonts.h"
#include "startuptrace.h"
#include "twips.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

namespace kit {

class Window::ClientArea : public QWidget
{
public:
    using QWidget::QWidget;

    Picture backgroundPicture;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        drawUnscaled(painter, backgroundPicture, QPointF(0, 0));
    }
};

Window::Window(const QString &name, const QString &caption, int clientWidthTwips, int clientHeightTwips)
    : QWidget(nullptr)
    , m_client(new ClientArea(this))
    , m_clientSize(twipsSize(clientWidthTwips, clientHeightTwips))
{
    setObjectName(name);
    setWindowTitle(caption);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_client);
    m_client->setObjectName(name + QStringLiteral(".client"));
    resize(m_clientSize);
}

void Window::setBackgroundColour(ColorRef colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(colour));
    setPalette(p);
}

void Window::setTextColour(ColorRef colour)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, toQColor(colour));
    setPalette(p);
}

void Window::setBackgroundPicture(const Picture &picture)
{
    m_client->backgroundPicture = picture;
    m_client->update();
}

void Window::setFrameless()
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // Qt does not end the program when a tool window closes; a kit window
    // closed by the window system must, like any other.
    setAttribute(Qt::WA_QuitOnClose, true);
}

QMenuBar *Window::menuBar()
{
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(this);
        m_menuBar->setObjectName(objectName() + QStringLiteral(".menu"));
        m_menuBar->setNativeMenuBar(false);
        m_menuBar->setFont(defaultFont());
        // The menu bar keeps the system's menu colour across its whole width
        // instead of taking on the window's background.
        QPalette menuPalette = m_menuBar->palette();
        menuPalette.setColor(QPalette::Window, QGuiApplication::palette().color(QPalette::Button));
        m_menuBar->setPalette(menuPalette);
        m_menuBar->setAutoFillBackground(true);
        static_cast<QVBoxLayout *>(layout())->setMenuBar(m_menuBar);
        connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this,
            [this] { openMenuBarByKeyboard(); });
        connect(m_menuBar, &QMenuBar::triggered, this, [this] { leaveMenuBar(); });
        m_menuBar->installEventFilter(this);
    }
    return m_menuBar;
}

// The first command of the menu bar takes the keyboard; the arrows go along
// the bar, and Enter chooses. Once a command is chosen, or Esc leaves the
// bar, the focus goes back to where it was.
void Window::openMenuBarByKeyboard()
{
    if (!m_menuBar || m_menuBar->actions().isEmpty() || m_menuBar->hasFocus())
        return;
    m_focusBeforeMenu = QApplication::focusWidget();
    m_menuBar->setFocus(Qt::MenuBarFocusReason);
    m_menuBar->setActiveAction(m_menuBar->actions().constFirst());
}

void Window::leaveMenuBar()
{
    m_menuBar->setActiveAction(nullptr);
    if (m_focusBeforeMenu)
        m_focusBeforeMenu->setFocus(Qt::MenuBarFocusReason);
    else
        m_client->setFocus(Qt::MenuBarFocusReason);
}

bool Window::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_menuBar && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        leaveMenuBar();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Alt pressed and released with no other key between opens the menu bar,
// as F10 does.
void Window::keyPressEvent(QKeyEvent *event)
{
    m_altAlone = event->key() == Qt::Key_Alt && !event->isAutoRepeat();
    QWidget::keyPressEvent(event);
}

void Window::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Alt && m_altAlone) {
        m_altAlone = false;
        openMenuBarByKeyboard();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void Window::closeOnEscape()
{
    connect(
        new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] { close(); });
}

QAction *Window::addMenuCommand(const QString &name, const QString &caption)
{
    QAction *action = menuBar()->addAction(caption);
    action->setObjectName(name);
    // The layout gives a menu bar the height it needs at the window's width.
    resize(m_clientSize.width(), m_clientSize.height() + m_menuBar->heightForWidth(m_clientSize.width()));
    return action;
}

void Window::setVisible(bool visible)
{
    if (visible && !m_loaded) {
        m_loaded = true;
        const int endsBefore = Application::endCount();
        markStartup("load", objectName());
        onLoad();
        markStartup("loaded", objectName());
        if (m_hiddenByProgram || Application::endCount() != endsBefore)
            return;
    }
    QWidget::setVisible(visible);
}

void Window::showWindow()
{
    m_hiddenByProgram = false;
    // A minimised window comes back as it was before, not left on the taskbar.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void Window::hideWindow()
{
    m_hiddenByProgram = true;
    hide();
}

QWidget *Window::client() const
{
    return m_client;
}

} // namespace kit
