// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The two windows as they are laid out: each control as its window's table
// gives it, the table's own rules (inside the client area, no overlap but the
// intended ones, the font rule), the stacking and the tab order.

#include "test_program.h"
#include "window_layout.h"

#include "platform/colorref.h"
#include "platform/contrast.h"
#include "platform/image.h"
#include "platform/twips.h"
#include "testing/param_name.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <map>

namespace biotest {
namespace {

using tests::TestProgram;

// Compares the tables returned by testWindowLayout and welcomeWindowLayout with the windows a
// running TestProgram shows. allRows flattens both tables into one test parameter per control, and
// a control is matched to its row by object name, so a renamed widget fails as not found.
// TestWindowsTable takes a whole table instead: two of its tests read the table alone and the
// third opens the window. The last two tests look at each window by itself, for such things as
// flags, menu, tab order and the photo.
QString captionOf(QWidget *control)
{
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->text();
    if (auto *frame = qobject_cast<QGroupBox *>(control))
        return frame->title();
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    // Other kinds of widget give an empty caption, so a row that sets a caption for one of them
    // fails in FollowsItsRow.
    return {};
}

// The widget check and the overlap check both convert through here, so they share one rounding
// from twips to pixels.
QRect pixelsOf(const TwipsRect &at)
{
    return kit::twipsRect(at.left, at.top, at.width, at.height);
}

// Every row of both tables, with its window's.
struct TableRow
{
    // Both pointers borrow from the layout tables, which must outlive the tests. The window's
    // address also tells windowOf which window is meant.
    const WindowLayout *window;
    const ControlRow *control;
    std::string name; // for the test's name: Form1_Option1_3
};

// GoogleTest calls this while registering the tests, before a TestProgram exists, so the tables
// must be readable without a window.
std::vector<TableRow> allRows()
{
    std::vector<TableRow> rows;
    for (const WindowLayout *window : {&testWindowLayout(), &welcomeWindowLayout()})
        for (const ControlRow &control : window->controls) {
            std::string name = std::string(window->name) + "_" + std::string(control.name);
            // GoogleTest takes only letters, digits and underscores in a test name, so Option1(3)
            // becomes Option1_3_.
            std::replace_if(
                name.begin(), name.end(), [](char c) { return c == '(' || c == ')'; }, '_');
            rows.push_back({window, &control, name});
        }
    return rows;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in TableRow's namespace;
// otherwise a failure would not print the row by its name.
void PrintTo(const TableRow &row, std::ostream *out)
{
    *out << row.name;
}

QWidget *windowOf(TestProgram &program, const WindowLayout &layout)
{
    // Tells the tables apart by address, so testWindowLayout must return the same object on every
    // call. The welcome window can be null, which is why callers check the result.
    return &layout == &testWindowLayout() ? static_cast<QWidget *>(program.form1.get()) : program.form2();
}

class TestWindowsControl : public ::testing::TestWithParam<TableRow>
{
};

// The window makes the control as its row says: a window that sets a
// control apart from its row (moves it, recolours it) fails here.
TEST_P(TestWindowsControl, FollowsItsRow)
{
    const WindowLayout &layout = *GetParam().window;
    const ControlRow &row = *GetParam().control;
    TestProgram program;
    ASSERT_TRUE(program.launched);
    QWidget *window = windowOf(program, layout);
    ASSERT_NE(window, nullptr);
    // The search goes through the whole subtree, so a control inside a frame is found as well as
    // one directly in the client area.
    auto *control = window->findChild<QWidget *>(kit::fromUtf8(row.name));
    ASSERT_NE(control, nullptr);

    // An empty container means the window's client area, whose object name is the window's name
    // with ".client" added.
    const QString container =
        row.container.empty() ? kit::fromUtf8(layout.name) + ".client" : kit::fromUtf8(row.container);
    EXPECT_EQ(control->parentWidget()->objectName(), container);
    // Geometry is relative to the parent, so it can match the row only if the parent checked above
    // is the right one.
    EXPECT_EQ(control->geometry(), pixelsOf(row.at));
    if (!row.caption.empty()) {
        EXPECT_EQ(captionOf(control), kit::fromUtf8(row.caption));
    }
    if (row.background) {
        EXPECT_EQ(control->palette().color(control->backgroundRole()), kit::toQColor(*row.background));
    }
    // The Active group is named outright, so the result does not depend on whether the window has
    // the focus during the test.
    const QColor text = control->palette().color(QPalette::Active, control->foregroundRole());
    if (row.text == kit::kSystemHighlight) {
        // The highlight gives way where it would not read on the control's colour.
        EXPECT_EQ(text,
            kit::readableHighlight(kit::toQColor(*row.text),
                control->palette().color(QPalette::Active, control->backgroundRole())));
    } else if (row.text) {
        EXPECT_EQ(text, kit::toQColor(*row.text));
    } else if (qobject_cast<QAbstractButton *>(control)) {
        // Only buttons have a default to check here; another control whose row gives no text
        // colour is not compared.
        EXPECT_EQ(text, kit::toQColor(kit::kSystemButtonText)) << "a button keeps the system's button text";
    }
}

// The font rule: the size in points drawn at 96 dots per inch, and a control
// without a font of its own in the default 8.25 pt regular.
TEST_P(TestWindowsControl, HasTheFontOfTheFontRule)
{
    const ControlRow &row = *GetParam().control;
    TestProgram program;
    ASSERT_TRUE(program.launched);
    QWidget *window = windowOf(program, *GetParam().window);
    ASSERT_NE(window, nullptr);
    auto *control = window->findChild<QWidget *>(kit::fromUtf8(row.name));
    ASSERT_NE(control, nullptr);

    const FontSize font = row.font.value_or(FontSize{8.25, false, false});
    // 8.25 pt gives 8.25 * 96 / 72 = 11 pixels. A font set in points reports a pixel size of -1 in
    // Qt, so the window must set its fonts in pixels.
    EXPECT_EQ(control->font().pixelSize(), int(std::lround(font.points * 96 / 72)));
    EXPECT_EQ(control->font().bold(), font.bold);
    EXPECT_EQ(control->font().italic(), font.italic);
}

INSTANTIATE_TEST_SUITE_P(
    BothWindows, TestWindowsControl, ::testing::ValuesIn(allRows()), kit::tests::ParamName());

class TestWindowsTable : public ::testing::TestWithParam<const WindowLayout *>
{
protected:
    const WindowLayout &layout() const { return *GetParam(); }

    // The size of the client area a control lies in, in twips.
    std::pair<int, int> containerSize(const ControlRow &row) const
    {
        // A control's position counts from its container's corner, so its limits are the
        // container's size and not the window's.
        if (row.container.empty())
            return {layout().width, layout().height};
        const ControlRow &container = layout().row(row.container);
        return {container.at.width, container.at.height};
    }

    // The table lists a pair once, in either order, so both orders are tried.
    bool meantToOverlap(std::string_view a, std::string_view b) const
    {
        for (const auto &[first, second] : layout().overlaps)
            if ((first == a && second == b) || (first == b && second == a))
                return true;
        return false;
    }
};

TEST_P(TestWindowsTable, EveryControlLiesInsideItsContainer)
{
    for (const ControlRow &row : layout().controls) {
        // Rows marked cutOff are exempt, as they may reach past their container.
        if (row.cutOff)
            continue;
        const auto [width, height] = containerSize(row);
        EXPECT_GE(row.at.left, 0) << row.name;
        EXPECT_GE(row.at.top, 0) << row.name;
        EXPECT_LE(row.at.left + row.at.width, width) << row.name;
        EXPECT_LE(row.at.top + row.at.height, height) << row.name;
    }
}

TEST_P(TestWindowsTable, NoControlsOverlapButThoseMeantTo)
{
    const auto &rows = layout().controls;
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            // Controls in different containers count from different corners, so their rectangles
            // cannot be compared.
            if (rows[i].container != rows[j].container)
                continue;
            const bool overlap = pixelsOf(rows[i].at).intersects(pixelsOf(rows[j].at));
            // This works both ways: an unlisted overlap fails, and so does a listed pair that no
            // longer overlaps. Controls that merely touch do not intersect.
            EXPECT_EQ(overlap, meantToOverlap(rows[i].name, rows[j].name))
                << rows[i].name << " and " << rows[j].name;
        }
}

// Child controls of `container`, the topmost first.
QStringList stackingOf(QWidget *container)
{
    QStringList names;
    // Qt keeps children from the bottom of the stack to the top, so prepending puts the topmost
    // first. Child windows are left out, as they are not stacked inside the container.
    for (QObject *child : container->children())
        if (auto *widget = qobject_cast<QWidget *>(child); widget && !widget->isWindow())
            names.prepend(widget->objectName());
    return names;
}

// The window, its size and colour, and each container's controls stacked
// as the table lists them.
TEST_P(TestWindowsTable, TheWindowIsMadeAndStackedAsItsTableSays)
{
    TestProgram program;
    program.startTest();
    auto *window = static_cast<kit::Window *>(windowOf(program, layout()));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), kit::fromUtf8(layout().name));
    EXPECT_EQ(window->windowTitle(), kit::fromUtf8(layout().caption));
    EXPECT_EQ(window->client()->size(), kit::twipsSize(layout().width, layout().height));
    EXPECT_EQ(window->palette().color(QPalette::Window), kit::toQColor(layout().background));

    // Keeps the table's order within each container. A container with no rows gets no entry, so
    // its stacking is not checked.
    std::map<std::string_view, QStringList> listed;
    for (const ControlRow &row : layout().controls)
        listed[row.container] << kit::fromUtf8(row.name);
    for (const auto &[container, names] : listed) {
        QWidget *widget =
            container.empty() ? window->client() : window->findChild<QWidget *>(kit::fromUtf8(container));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(stackingOf(widget), names) << "in " << (container.empty() ? "the client area" : container);
    }
}

INSTANTIATE_TEST_SUITE_P(BothWindows, TestWindowsTable,
    ::testing::Values(&testWindowLayout(), &welcomeWindowLayout()),
    [](const auto &info) { return std::string(info.param->name); });

TEST(TestWindowLayout, IsAFramelessToolWindowWithOnlyTheExitCommandAbove)
{
    TestProgram program;
    program.startTest();
    kit::Window &form1 = *program.form1;
    EXPECT_TRUE(form1.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(form1.windowType(), Qt::Tool) << "no taskbar entry";
    // Qt sets this attribute by default for plain windows but not for tool windows, so it has to
    // be set for closing this one to end the program.
    EXPECT_TRUE(form1.testAttribute(Qt::WA_QuitOnClose));

    auto *menu = form1.findChild<QMenuBar *>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().front()->objectName(), "MnEx");
    EXPECT_EQ(menu->actions().front()->text(), "Выход");
    EXPECT_EQ(menu->actions().front()->menu(), nullptr);

    EXPECT_EQ(program.label1()->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    EXPECT_TRUE(program.label1()->autoFillBackground());

    // Walks seven steps of the focus chain starting at the frame. The two commands come between
    // the first option and the other three, so the order is not the one the option numbers
    // suggest.
    QStringList tabOrder;
    QWidget *next = program.frame1();
    for (int i = 0; i < 7; ++i, next = next->nextInFocusChain())
        tabOrder << next->objectName();
    EXPECT_EQ(tabOrder,
        QStringList(
            {"Frame1", "Option1(0)", "Command2", "Command3", "Option1(1)", "Option1(2)", "Option1(3)"}));
}

TEST(WelcomeWindowLayout, IsAFramedWindowWithThePhotoUnderTheInstruction)
{
    TestProgram program;
    ASSERT_TRUE(program.launched);
    kit::Window *form2 = program.form2();
    ASSERT_NE(form2, nullptr);
    EXPECT_EQ(form2->windowType(), Qt::Window);
    EXPECT_FALSE(form2->windowFlags().testFlag(Qt::FramelessWindowHint));

    auto *label1 = form2->findChild<kit::Label *>("Label1");
    ASSERT_NE(label1, nullptr);
    EXPECT_EQ(label1->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    EXPECT_FALSE(label1->autoFillBackground()) << "the instruction stands on the window's white";

    // The photo is drawn: the stretched picture is not one flat colour.
    auto *image1 = form2->findChild<kit::Image *>("Image1");
    ASSERT_NE(image1, nullptr);
    const QImage shown = image1->grab().toImage();
    const QRgb corner = shown.pixel(0, 0);
    bool varies = false;
    // Samples every seventh pixel both ways and stops at the first that differs from the corner; a
    // widget drawn in one flat colour never differs.
    for (int y = 0; y < shown.height() && !varies; y += 7)
        for (int x = 0; x < shown.width() && !varies; x += 7)
            varies = shown.pixel(x, y) != corner;
    EXPECT_TRUE(varies) << "the frog photo is missing";
}

} // namespace
} // namespace biotest
