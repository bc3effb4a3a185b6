#include "atlas/atlas_window.h"

#include "atlas/hotspot_map.h"
#include "platform/colorref.h"
#include "platform/fonts.h"
#include "platform/label.h"
#include "platform/picturebox.h"
#include "platform/pictures.h"
#include "platform/text.h"

#include <string_view>

namespace atlas {

namespace {

// The window and its name line share one green, so only the name stands out.
constexpr kit::ColorRef Green = kit::rgb(0, 192, 0);

} // namespace

AtlasWindow::AtlasWindow()
    : kit::Window(QStringLiteral("Form1"), QStringLiteral("Внутреннее строение лягушки"), 6345,
                  6825)
{
    setBackgroundColour(Green);

    picture1 = (new kit::PictureBox(client(), QStringLiteral("Picture1")))
                   ->at(720, 120, 4935, 5970)
                   ->picture(kit::frogAnatomyPicture());
    label13 = (new kit::Label(client(), QStringLiteral("Label13")))
                  ->at(600, 6120, 5175, 735)
                  ->background(Green)
                  ->align(Qt::AlignHCenter | Qt::AlignTop)
                  ->withFont(kit::kitFont(13.5));
    addHotspotLabels();

    connect(picture1, &kit::PictureBox::clicked, this, [this] { clearOrganName(); });
    picture1->setFocus();
}

void AtlasWindow::addHotspotLabels()
{
    const HotspotMap::Table& hotspots = HotspotMap::hotspots();
    // Each new child is stacked above the ones made before it, so making the
    // labels from the last entry to the first leaves the first entry on top.
    for (auto it = hotspots.rbegin(); it != hotspots.rend(); ++it) {
        const Hotspot& hotspot = *it;
        auto* label = (new kit::Label(picture1->client(), kit::fromUtf8(hotspot.controlName)))
                          ->at(hotspot.left, hotspot.top, hotspot.width, hotspot.height)
                          ->transparent();
        // Invisible on screen, but a screen reader names the organ under the pointer.
        label->setAccessibleName(kit::fromUtf8(hotspot.organName));
        connect(label, &kit::Label::clicked, this, [this, &hotspot] { showOrganName(hotspot); });
    }
}

void AtlasWindow::showOrganName(const Hotspot& hotspot)
{
    label13->setText(kit::fromUtf8(hotspot.organName));
}

void AtlasWindow::clearOrganName() { label13->clear(); }

} // namespace atlas
