// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "welcome_window.h"
#include "window_layout.h"

#include "platform/buttons.h"
#include "platform/fonts.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/resourcepictures.h"
#include "platform/stacking.h"

namespace biotest {

// Shows the instruction and the start button over a photo, and trades places with the test window.
// Each control is placed by laidOut(), which looks up its object name in the layout table and
// aborts if there is no row for it. Loading this window hides the test window, and the button
// brings that back. The test window is held by reference and must outlive this one.
WelcomeWindow::WelcomeWindow(kit::Window &testWindow)
    : kit::Window(kit::fromUtf8(welcomeWindowLayout().name), kit::fromUtf8(welcomeWindowLayout().caption),
        welcomeWindowLayout().width, welcomeWindowLayout().height)
    , m_testWindow(testWindow)
{
    const WindowLayout &layout = welcomeWindowLayout();
    setBackgroundColour(layout.background);
    setTextColour(0x00FFFFFF);

    auto *command1 = laidOut(layout, new kit::CommandButton(client(), QStringLiteral("Command1")));
    auto *label1 = laidOut(layout, new kit::Label(client(), QStringLiteral("Label1")))
                       ->transparent()
                       ->align(Qt::AlignHCenter | Qt::AlignTop);
    auto *image1 =
        laidOut(layout, new kit::Image(client(), QStringLiteral("Image1")))->picture(kit::frogPhoto());
    kit::stackTopmostFirst({command1, label1, image1});

    connect(command1, &kit::CommandButton::clicked, this, [this] { startTest(); });
}

void WelcomeWindow::onLoad()
{
    m_testWindow.hideWindow();
}

void WelcomeWindow::startTest()
{
    // Shown before this window hides, so that one of the two stays on screen.
    m_testWindow.showWindow();
    hideWindow();
}

} // namespace biotest
