// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "labelling_window.h"
#include "platform/fromutf8.h"
#include "platform/label.h"
#include "platform/twips.h"
#include "row_layout.h"
#include "testing/label_testing.h"
#include "testing/mouse.h"
#include "testing/qt_printers.h"

#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <ostream>
#include <string_view>
#include <vector>

// What the pupil can see of the sixteen labels: their texts and which of
// them are still enabled (a filled box is disabled).
struct LabelsState
{
    QStringList boxTexts;
    std::vector<bool> boxesOpen;
    QStringList nameTexts;

    bool operator==(const LabelsState &other) const
    {
        return boxTexts == other.boxTexts && boxesOpen == other.boxesOpen && nameTexts == other.nameTexts;
    }
};

inline std::ostream &operator<<(std::ostream &os, const LabelsState &s)
{
    os << "boxes [" << s.boxTexts.join('|').toStdString() << "] open [";
    for (bool on : s.boxesOpen)
        os << (on ? '1' : '0');
    return os << "] names [" << s.nameTexts.join('|').toStdString() << "]";
}

// The labelling window shown as the program shows it, its controls found by
// name, and drags and clicks given in client-area twips.
class LabellingWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { kit::tests::showAndWait(&window); }

    template<class W = QWidget>
    W *control(std::string_view name) const
    {
        W *found = window.client()->findChild<W *>(kit::fromUtf8(name));
        EXPECT_NE(found, nullptr) << "no control " << name;
        return found;
    }

    static const labelling::RowLayout &layout(int row)
    {
        return labelling::rowLayouts()[std::size_t(row - 1)];
    }

    kit::Label *box(int row) const { return control<kit::Label>(layout(row).boxControl); }
    kit::Label *name(int row) const { return control<kit::Label>(layout(row).nameControl); }
    kit::Label *label11() const { return control<kit::Label>("Label11"); }
    QPushButton *command1() const { return control<QPushButton>("Command1"); }

    // Drags the label from its centre and lets go at a point of the client area.
    void dragTo(kit::Label *source, int x, int y)
    {
        kit::tests::drag(source, source->rect().center(), window.client(), kit::twipsPoint(x, y));
    }

    void dragOnto(kit::Label *source, kit::Label *target) { kit::tests::drag(source, target); }

    void pressCheck() { kit::tests::click(command1(), command1()->rect().center()); }

    QAction *menuCommand(const char *name) const
    {
        auto *action = window.findChild<QAction *>(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << "no menu command " << name;
        return action;
    }

    // Chooses a menu command with the mouse, on the menu bar.
    void choose(const char *name)
    {
        auto *bar = window.findChild<QMenuBar *>();
        ASSERT_NE(bar, nullptr);
        kit::tests::click(bar, bar->actionGeometry(menuCommand(name)).center());
    }

    LabelsState labelsState() const
    {
        LabelsState state;
        for (int row = 1; row <= labelling::LabellingBoard::kRowCount; ++row) {
            state.boxTexts << box(row)->text();
            state.boxesOpen.push_back(!kit::Label::Testing::isLocked(*box(row)));
            state.nameTexts << name(row)->text();
        }
        return state;
    }

    labelling::LabellingWindow window;
};
