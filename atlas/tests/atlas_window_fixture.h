// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "atlas_window.h"
#include "platform/fromutf8.h"
#include "platform/label.h"
#include "platform/picturebox.h"
#include "platform/twips.h"
#include "testing/mouse.h"
#include "testing/qt_printers.h"

#include <gtest/gtest.h>
#include <string_view>

// The atlas window shown as the program shows it, with its controls found by
// name and clicks on the picture given in twips of Picture1's client area.
class AtlasWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        picture1 = window.findChild<kit::PictureBox *>(QStringLiteral("Picture1"));
        label13 = window.findChild<kit::Label *>(QStringLiteral("Label13"));
        ASSERT_NE(picture1, nullptr);
        ASSERT_NE(label13, nullptr);
        kit::tests::showAndWait(&window);
    }

    void clickPicture(int x, int y) { kit::tests::click(picture1->client(), kit::twipsPoint(x, y)); }

    // A text no click can produce, so that a click that reaches nobody shows.
    void markNameLine() { label13->setText(QStringLiteral("#")); }

    QString nameLine() const { return label13->text(); }

    atlas::AtlasWindow window;
    kit::PictureBox *picture1 = nullptr;
    kit::Label *label13 = nullptr;
};
