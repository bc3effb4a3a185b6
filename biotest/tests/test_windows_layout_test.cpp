// The two windows as they are laid out: window properties, every control's
// place, caption, colours and font, the stacking and the tab order.

#include "test_program.h"

#include "platform/colorref.h"
#include "platform/image.h"
#include "platform/twips.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include <optional>

namespace biotest {
namespace {

using tests::TestProgram;

struct Font
{
    int pixels;
    bool bold;
    bool italic;
};

struct ControlRow
{
    const char *testName;
    const char *window;
    const char *name;
    const char *container;
    QRect twips;
    std::optional<QString> caption; // none where the start-up fills it in
    std::optional<kit::ColorRef> background;
    std::optional<kit::ColorRef> text;
    std::optional<Font> font;
};

QString captionOf(QWidget *control)
{
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->text();
    if (auto *frame = qobject_cast<QGroupBox *>(control))
        return frame->title();
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    return {};
}

const Font kDefaultFont{11, false, false};
const Font kAnswerFont{16, true, true};

const ControlRow kControlRows[] = {
    {"Command3", "Form1", "Command3", "Form1.client", {6480, 3600, 975, 495}, "Результат", 0x00C0FFC0,
        kit::kSystemButtonText, kDefaultFont},
    {"Command2", "Form1", "Command2", "Form1.client", {6480, 4080, 975, 495}, "Далее", 0x00C0FFC0,
        kit::kSystemButtonText, kDefaultFont},
    {"Frame1", "Form1", "Frame1", "Form1.client", {120, 1320, 6015, 4815}, "варианты ответа", 0x0000C000,
        kit::kSystemHighlight, kAnswerFont},
    {"Option1_3", "Form1", "Option1(3)", "Frame1", {120, 3600, 5655, 975}, std::nullopt, 0x0000C0C0,
        kit::kSystemButtonText, kAnswerFont},
    {"Option1_2", "Form1", "Option1(2)", "Frame1", {120, 2520, 5655, 975}, std::nullopt, 0x0000FFFF,
        kit::kSystemButtonText, kAnswerFont},
    {"Option1_1", "Form1", "Option1(1)", "Frame1", {120, 1440, 5655, 975}, std::nullopt, 0x0080FFFF,
        kit::kSystemButtonText, kAnswerFont},
    {"Option1_0", "Form1", "Option1(0)", "Frame1", {120, 360, 5655, 975}, std::nullopt, 0x00C0FFFF,
        kit::kSystemButtonText, kAnswerFont},
    {"TestLabel1", "Form1", "Label1", "Form1.client", {120, 240, 6015, 855}, std::nullopt, 0x0000C000,
        kit::kSystemHighlight, kAnswerFont},
    {"Command1", "Form2", "Command1", "Form2.client", {4440, 1200, 2295, 735}, "Начать тест", 0x0000C0C0,
        kit::kSystemButtonText, Font{18, false, false}},
    {"WelcomeLabel1", "Form2", "Label1", "Form2.client", {120, 0, 7095, 1335},
        "По каждому вопросу выберите буквенные обозначения, после которых даны правильные ответы",
        std::nullopt, 0x00008000, Font{18, true, false}},
    {"Image1", "Form2", "Image1", "Form2.client", {0, 720, 7575, 6135}, std::nullopt, std::nullopt,
        std::nullopt, std::nullopt},
};

void PrintTo(const ControlRow &row, std::ostream *out)
{
    *out << row.window << "." << row.name;
}

class TestWindowsControl : public ::testing::TestWithParam<ControlRow>
{
};

TEST_P(TestWindowsControl, PlaceCaptionColoursAndFont)
{
    const ControlRow &row = GetParam();
    TestProgram program;
    ASSERT_TRUE(program.launched);
    QWidget *window = row.window == QString("Form1") ? program.form1.get() : program.form2();
    ASSERT_NE(window, nullptr);
    auto *control = window->findChild<QWidget *>(row.name);
    ASSERT_NE(control, nullptr);

    EXPECT_EQ(control->parentWidget()->objectName(), row.container);
    EXPECT_EQ(control->geometry(),
        kit::twipsRect(row.twips.x(), row.twips.y(), row.twips.width(), row.twips.height()));
    if (row.caption) {
        EXPECT_EQ(captionOf(control), *row.caption);
    }
    if (row.background) {
        EXPECT_EQ(control->palette().color(control->backgroundRole()), kit::toQColor(*row.background));
    }
    if (row.text) {
        EXPECT_EQ(
            control->palette().color(QPalette::Active, control->foregroundRole()), kit::toQColor(*row.text));
    }
    if (row.font) {
        EXPECT_EQ(control->font().pixelSize(), row.font->pixels);
        EXPECT_EQ(control->font().bold(), row.font->bold);
        EXPECT_EQ(control->font().italic(), row.font->italic);
    }
}

INSTANTIATE_TEST_SUITE_P(BothWindows, TestWindowsControl, ::testing::ValuesIn(kControlRows),
    [](const auto &info) { return std::string(info.param.testName); });

// Child controls of `container`, the topmost first.
QStringList stackingOf(QWidget *container)
{
    QStringList names;
    for (QObject *child : container->children())
        if (auto *widget = qobject_cast<QWidget *>(child); widget && !widget->isWindow())
            names.prepend(widget->objectName());
    return names;
}

TEST(TestWindowLayout, IsAFramelessGreenWindowWithOnlyTheExitCommandAbove)
{
    TestProgram program;
    program.startTest();
    kit::Window &form1 = *program.form1;
    EXPECT_EQ(form1.objectName(), "Form1");
    EXPECT_EQ(form1.windowTitle(), "Тест по биологии");
    EXPECT_TRUE(form1.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(form1.windowType(), Qt::Tool) << "no taskbar entry";
    EXPECT_TRUE(form1.testAttribute(Qt::WA_QuitOnClose));
    EXPECT_EQ(form1.client()->size(), kit::twipsSize(7635, 6645));
    EXPECT_EQ(form1.palette().color(QPalette::Window), QColor(0, 192, 0));

    auto *menu = form1.findChild<QMenuBar *>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().front()->objectName(), "MnEx");
    EXPECT_EQ(menu->actions().front()->text(), "Выход");
    EXPECT_EQ(menu->actions().front()->menu(), nullptr);

    EXPECT_EQ(program.label1()->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    EXPECT_TRUE(program.label1()->autoFillBackground());

    EXPECT_EQ(stackingOf(form1.client()), QStringList({"Command3", "Command2", "Frame1", "Label1"}));
    EXPECT_EQ(
        stackingOf(program.frame1()), QStringList({"Option1(3)", "Option1(2)", "Option1(1)", "Option1(0)"}));

    QStringList tabOrder;
    QWidget *next = program.frame1();
    for (int i = 0; i < 7; ++i, next = next->nextInFocusChain())
        tabOrder << next->objectName();
    EXPECT_EQ(tabOrder,
        QStringList(
            {"Frame1", "Option1(0)", "Command2", "Command3", "Option1(1)", "Option1(2)", "Option1(3)"}));
}

TEST(WelcomeWindowLayout, IsAWhiteFramedWindowWithThePhotoUnderTheInstruction)
{
    TestProgram program;
    ASSERT_TRUE(program.launched);
    kit::Window *form2 = program.form2();
    ASSERT_NE(form2, nullptr);
    EXPECT_EQ(form2->windowTitle(), "Проверь свои знания по биологии");
    EXPECT_EQ(form2->windowType(), Qt::Window);
    EXPECT_FALSE(form2->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(form2->client()->size(), kit::twipsSize(7635, 6525));
    EXPECT_EQ(form2->palette().color(QPalette::Window), QColor(255, 255, 255));
    EXPECT_EQ(stackingOf(form2->client()), QStringList({"Command1", "Label1", "Image1"}));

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
    for (int y = 0; y < shown.height() && !varies; y += 7)
        for (int x = 0; x < shown.width() && !varies; x += 7)
            varies = shown.pixel(x, y) != corner;
    EXPECT_TRUE(varies) << "the frog photo is missing";
}

} // namespace
} // namespace biotest
