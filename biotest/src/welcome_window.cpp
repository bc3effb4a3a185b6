#include "welcome_window.h"

#include "platform/buttons.h"
#include "platform/fonts.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/resourcepictures.h"
#include "platform/stacking.h"

namespace biotest {

WelcomeWindow::WelcomeWindow(kit::Window &testWindow)
    : kit::Window(QStringLiteral("Form2"), QStringLiteral("Проверь свои знания по биологии"), 7635, 6525)
    , m_testWindow(testWindow)
{
    setBackgroundColour(0x00FFFFFF);
    setTextColour(0x00FFFFFF);

    auto *command1 = (new kit::CommandButton(client(), QStringLiteral("Command1")))
                         ->caption(QStringLiteral("Начать тест"))
                         ->at(4440, 1200, 2295, 735)
                         ->background(0x0000C0C0)
                         ->withFont(kit::kitFont(13.5));
    auto *label1 = (new kit::Label(client(), QStringLiteral("Label1")))
                       ->caption(QStringLiteral("По каждому вопросу выберите буквенные обозначения, после "
                                                "которых даны правильные ответы"))
                       ->at(120, 0, 7095, 1335)
                       ->transparent()
                       ->textColour(0x00008000)
                       ->withFont(kit::kitFont(13.5, true))
                       ->align(Qt::AlignHCenter | Qt::AlignTop);
    // Reaches below the client area: the window's lower edge cuts the photo off.
    auto *image1 = (new kit::Image(client(), QStringLiteral("Image1")))
                       ->at(0, 720, 7575, 6135)
                       ->picture(kit::frogPhoto());
    kit::stackTopmostFirst({command1, label1, image1});

    connect(command1, &kit::CommandButton::clicked, this, [this] { startTest(); });
}

void WelcomeWindow::onLoad()
{
    m_testWindow.hideWindow();
}

void WelcomeWindow::startTest()
{
    m_testWindow.showWindow();
    hideWindow();
}

} // namespace biotest
