#include "window.h"

#include "fonts.h"
#include "twips.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPainter>
#include <QVBoxLayout>

namespace kit {

class Window::ClientArea : public QWidget {
public:
    using QWidget::QWidget;

    Picture backgroundPicture;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        drawUnscaled(painter, backgroundPicture, QPointF(0, 0));
    }
};

Window::Window(const QString& name, const QString& caption, int clientWidthTwips,
               int clientHeightTwips)
    : QWidget(nullptr), client_(new ClientArea(this)),
      clientSize_(twipsSize(clientWidthTwips, clientHeightTwips))
{
    setObjectName(name);
    setWindowTitle(caption);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(client_);
    client_->setObjectName(name + QStringLiteral(".client"));
    resize(clientSize_);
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

void Window::setBackgroundPicture(const Picture& picture)
{
    client_->backgroundPicture = picture;
    client_->update();
}

void Window::setFrameless()
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // Qt does not end the program when a tool window closes; a kit window
    // closed by the window system must, like any other.
    setAttribute(Qt::WA_QuitOnClose, true);
}

QMenuBar* Window::menuBar()
{
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        menuBar_->setObjectName(objectName() + QStringLiteral(".menu"));
        menuBar_->setNativeMenuBar(false);
        menuBar_->setFont(defaultFont());
        // The menu bar keeps the system's menu colour across its whole width
        // instead of taking on the window's background.
        QPalette menuPalette = menuBar_->palette();
        menuPalette.setColor(QPalette::Window, QGuiApplication::palette().color(QPalette::Button));
        menuBar_->setPalette(menuPalette);
        menuBar_->setAutoFillBackground(true);
        static_cast<QVBoxLayout*>(layout())->setMenuBar(menuBar_);
    }
    return menuBar_;
}

QAction* Window::addMenuCommand(const QString& name, const QString& caption)
{
    QAction* action = menuBar()->addAction(caption);
    action->setObjectName(name);
    // The layout gives a menu bar the height it needs at the window's width.
    resize(clientSize_.width(),
           clientSize_.height() + menuBar_->heightForWidth(clientSize_.width()));
    return action;
}

void Window::load()
{
    if (loaded_)
        return;
    loaded_ = true;
    onLoad();
}

void Window::showWindow()
{
    load();
    hiddenByProgram_ = false;
    show();
    raise();
    activateWindow();
}

void Window::hideWindow()
{
    hiddenByProgram_ = true;
    hide();
}

QWidget* Window::client() const { return client_; }

} // namespace kit
