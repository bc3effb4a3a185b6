// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "atlas/hotspot.h"
#include "platform/window.h"

#include <QPoint>

namespace kit {
class Label;
class PictureBox;
} // namespace kit

namespace atlas {

// The atlas `Form1`: the anatomy picture in `Picture1` with a transparent
// label laid over each hotspot of HotspotMap, and under it the name line
// `Label13`. A click on the picture puts on the line the organ name the map
// gives for the point, or empties the line where it gives none.
class AtlasWindow : public kit::Window
{
public:
    AtlasWindow();

protected:
    bool event(QEvent *event) override;

private:
    void addHotspotLabels();
    void clickPicture(const QPoint &pressedAt, const QPoint &releasedAt);
    void showOrganName(const Hotspot &hotspot);
    void clearOrganName();
    void prepareNameLine();

    kit::PictureBox *m_picture;
    kit::Label *m_nameLine;
    bool m_nameLinePrepared = false;
};

} // namespace atlas
