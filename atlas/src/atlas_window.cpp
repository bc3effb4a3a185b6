// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "atlas_window.h"

#include "atlas/hotspot_map.h"
#include "pictures/anatomy_places.h"
#include "platform/announcement.h"
#include "platform/colorref.h"
#include "platform/fonts.h"
#include "platform/fromutf8.h"
#include "platform/label.h"
#include "platform/picturebox.h"
#include "platform/resourcepictures.h"
#include "platform/stacking.h"
#include "platform/taborder.h"
#include "platform/twips.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <string_view>
#include <vector>

namespace atlas {

namespace {

// The window and its name line share one green, so only the name stands out.
constexpr kit::ColorRef kGreen = kit::rgb(0, 192, 0);

// The client area of the picture box, which the picture fills: the box less
// its border of 30 twips on each side.
constexpr double kPictureWidth = 4935 - 2 * 30;
constexpr double kPictureHeight = 5970 - 2 * 30;

// What a screen reader calls a hotspot: "Легкие, вверху, у левого края".
QString stopName(const Hotspot &hotspot)
{
    const double across = (hotspot.left + hotspot.width / 2.0) / kPictureWidth;
    const double down = (hotspot.top + hotspot.height / 2.0) / kPictureHeight;
    return kit::fromUtf8(hotspot.organName) + QStringLiteral(", ")
        + QString::fromStdString(kit::anatomy::placeInWords(across, down));
}

} // namespace

AtlasWindow::AtlasWindow()
    : kit::Window(QStringLiteral("Form1"), QStringLiteral("Внутреннее строение лягушки"), 6345, 6825)
{
    setBackgroundColour(kGreen);

    m_picture = (new kit::PictureBox(client(), QStringLiteral("Picture1")))
                    ->at(720, 120, 4935, 5970)
                    ->picture(kit::frogAnatomyPicture());
    m_nameLine = (new kit::Label(client(), QStringLiteral("Label13")))
                     ->at(600, 6120, 5175, 735)
                     ->background(kGreen)
                     ->align(Qt::AlignHCenter | Qt::AlignTop)
                     ->withFont(kit::kitFont(13.5));
    addHotspotLabels();

    // Told by a screen reader with the picture's title when the window opens.
    m_picture->setAccessibleDescription(
        QStringLiteral("Органы по порядку сверху вниз: Tab или стрелка вправо и вниз; обратно: Shift+Tab или "
                       "стрелка влево и вверх"));

    connect(m_picture, &kit::PictureBox::clicked, this, &AtlasWindow::clickPicture);
    m_picture->setFocus();
}

void AtlasWindow::addHotspotLabels()
{
    std::vector<QWidget *> topmostFirst;
    for (const Hotspot &hotspot : HotspotMap::hotspots()) {
        // The mouse goes through to the picture, which asks the map (see
        // clickPicture); the label is the hotspot's stop for the keyboard.
        auto *label = (new kit::Label(m_picture->client(), kit::fromUtf8(hotspot.controlName)))
                          ->at(hotspot.left, hotspot.top, hotspot.width, hotspot.height)
                          ->transparent()
                          ->focusable()
                          ->mouseThrough();
        // Invisible on screen, but a screen reader names the organ and where
        // it lies, which tells apart the organs named more than once.
        label->setAccessibleName(stopName(hotspot));
        // A stop that takes the focus is told by its own name.
        connect(label, &kit::Label::focused, this, [this, &hotspot] { showOrganName(hotspot); });
        topmostFirst.push_back(label);
    }
    // Where regions overlap, the earlier entry lies on top, as it does in
    // the map.
    kit::stackTopmostFirst(topmostFirst);

    // Tab and the arrow keys go from the picture through the organs in
    // reading order, and from the last back to the picture.
    std::vector<QWidget *> order{m_picture};
    for (const Hotspot *hotspot : HotspotMap::readingOrder())
        order.push_back(m_picture->client()->findChild<kit::Label *>(kit::fromUtf8(hotspot->controlName)));
    kit::setTabOrder(order);
}

bool AtlasWindow::event(QEvent *event)
{
    // The first name drawn starts the font system, which takes longer than a
    // frame. It is prepared once the window is on screen (the timer runs when
    // the first paint has gone out), so neither the start nor the first click
    // waits for it.
    if (event->type() == QEvent::Paint && !m_nameLinePrepared) {
        m_nameLinePrepared = true;
        QTimer::singleShot(0, this, [this] { prepareNameLine(); });
    }
    return kit::Window::event(event);
}

// Draws every organ name as the name line would, off screen: the font is then
// loaded and its glyphs are cached.
void AtlasWindow::prepareNameLine()
{
    QImage scratch(m_nameLine->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    painter.setFont(m_nameLine->font());
    for (const Hotspot &hotspot : HotspotMap::hotspots())
        painter.drawText(scratch.rect(), int(m_nameLine->alignment()) | Qt::TextWordWrap,
            kit::fromUtf8(hotspot.organName));
}

// A click on a hotspot is a press on it and a release still within its
// rectangle, even where another one lies on top there; a click pressed on no
// hotspot empties the name line. Hotspot edges fall on whole pixels, so a
// pixel's top-left twip stands for all of it.
void AtlasWindow::clickPicture(const QPoint &pressedAt, const QPoint &releasedAt)
{
    const Hotspot *hotspot = HotspotMap::hotspotAt(kit::twips(pressedAt.x()), kit::twips(pressedAt.y()));
    if (!hotspot) {
        clearOrganName();
        return;
    }
    if (!hotspot->contains(kit::twips(releasedAt.x()), kit::twips(releasedAt.y())))
        return;
    showOrganName(*hotspot);
    // A click leaves the focus where it is, so the new name is announced.
    kit::announce(this, m_nameLine->text());
}

void AtlasWindow::showOrganName(const Hotspot &hotspot)
{
    m_nameLine->caption(kit::fromUtf8(hotspot.organName));
}

void AtlasWindow::clearOrganName()
{
    m_nameLine->caption(QString());
}

} // namespace atlas
