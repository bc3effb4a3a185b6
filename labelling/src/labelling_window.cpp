// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labelling_window.h"

#include "arrow_table.h"
#include "box_names.h"
#include "platform/announcement.h"
#include "platform/application.h"
#include "platform/buttons.h"
#include "platform/colorref.h"
#include "platform/fonts.h"
#include "platform/fromutf8.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/line.h"
#include "platform/resourcepictures.h"
#include "platform/spoken.h"
#include "platform/stacking.h"
#include "platform/taborder.h"
#include "row_layout.h"

#include <QAction>
#include <string_view>
#include <vector>

namespace labelling {

namespace {

constexpr kit::ColorRef kPink = kit::rgb(255, 192, 192);

// Topmost first. The lines of rows 1 to 7 lie over the transparent boxes they
// end in, while the box of row 8 (Label14) lies over its line (Line6); the
// name column lies over the right edge of the picture.
constexpr std::string_view kDrawingOrder[] = {
    "Command1",
    "Label17",
    "Label16",
    "Label15",
    "Label8",
    "Line9",
    "Label14",
    "Line7",
    "Label13",
    "Line6",
    "Label12",
    "Line5",
    "Line4",
    "Line3",
    "Line2",
    "Line1",
    "Label11",
    "Label10",
    "Label9",
    "Label7",
    "Label6",
    "Label5",
    "Label4",
    "Label3",
    "Label2",
    "Label1",
    "Image1",
};

// The sixteen labels of the exercise look and drag alike.
kit::Label *exerciseLabel(QWidget *client, std::string_view name, const Rect &rect)
{
    return (new kit::Label(client, kit::fromUtf8(name)))
        ->at(rect.left, rect.top, rect.width, rect.height)
        ->withFont(kit::kitFont(8.25))
        ->border()
        ->align(Qt::AlignHCenter | Qt::AlignTop)
        ->autoDrag();
}

} // namespace

LabellingWindow::LabellingWindow()
    : kit::Window(QStringLiteral("Form1"), QStringLiteral("ВНУТРЕННЕЕ СТРОЕНИЕ ЛЯГУШКИ"), 8730, 6840)
{
    setBackgroundColour(kPink);
    // Its caption is the atlas's too: a screen reader tells the exercise by
    // a title of its own, heard as the window opens, with the way to the
    // instruction.
    setAccessibleName(QStringLiteral("Подпиши органы лягушки. Инструкция — в меню «О ПРОГРАММЕ», меню "
                                     "открывает клавиша F10"));
    // The window's own font; every control below carries its own.
    setFont(kit::kitFont(12));

    // One pixel taller than the client area, which cuts off its bottom row.
    (new kit::Image(client(), QStringLiteral("Image1")))
        ->at(0, 0, kPictureWidth, kPictureHeight)
        ->picture(kit::frogAnatomyPicture());
    addRowLabels();
    addArrows();
    m_resultLine = (new kit::Label(client(), QStringLiteral("Label11")))
                       ->at(1440, 6360, 4215, 495)
                       ->transparent()
                       ->border()
                       ->align(Qt::AlignHCenter | Qt::AlignTop)
                       ->withFont(kit::kitFont(8.25))
                       ->visible(false)
                       ->enabled(false);
    m_checkButton = (new kit::CommandButton(client(), QStringLiteral("Command1")))
                        ->caption(QStringLiteral("ПРОВЕРКА"))
                        ->at(6720, 5400, 1935, 1335)
                        ->withFont(kit::kitFont(8.25));
    stackControls();
    orderTabStops();

    QAction *mnuaf = addMenuCommand(QStringLiteral("MNUAF"), QStringLiteral("ОБ АВТОРЕ"));
    QAction *mnuprog = addMenuCommand(QStringLiteral("MNUPROG"), QStringLiteral("О ПРОГРАММЕ"));
    QAction *mnuex = addMenuCommand(QStringLiteral("MNUEX"), QStringLiteral("ВЫХОД"));

    connect(m_checkButton, &QPushButton::clicked, this, [this] { runCheck(); });
    connect(mnuaf, &QAction::triggered, this, [this] { showCredits(); });
    connect(mnuprog, &QAction::triggered, this, [this] { showInstruction(); });
    connect(mnuex, &QAction::triggered, this, [] { kit::Application::endProgram(); });
    m_checkButton->setFocus();
}

void LabellingWindow::addRowLabels()
{
    for (const RowLayout &row : rowLayouts()) {
        RowLabels &labels = m_rowLabels[std::size_t(row.row - 1)];
        labels.box = exerciseLabel(client(), row.boxControl, row.box)->transparent()->dropTarget();
        labels.box->setAccessibleName(QString::fromStdString(boxAccessibleName(row.row)));
        if (row.boxTextColour)
            labels.box->textColour(*row.boxTextColour);
        labels.name = exerciseLabel(client(), row.nameControl, row.name)
                          ->caption(QString::fromStdString(m_board.nameText(row.row)));

        connect(labels.box, &kit::Label::dragDropped, this,
            [this, target = row.row](kit::Label *source) { dropOnBox(target, source); });
    }
}

void LabellingWindow::addArrows()
{
    for (const Arrow &arrow : arrows()) {
        (new kit::Line(client(), kit::fromUtf8(arrow.controlName)))
            ->between(arrow.x1, arrow.y1, arrow.x2, arrow.y2)
            ->colour(arrow.colour);
    }
}

void LabellingWindow::stackControls()
{
    std::vector<QWidget *> topmostFirst;
    for (std::string_view name : kDrawingOrder) {
        auto *control = client()->findChild<QWidget *>(kit::fromUtf8(name), Qt::FindDirectChildrenOnly);
        Q_ASSERT(control);
        topmostFirst.push_back(control);
    }
    kit::stackTopmostFirst(topmostFirst);
}

void LabellingWindow::orderTabStops()
{
    // Row by row, each box before its name, as the rows read; then the check.
    std::vector<QWidget *> order;
    for (const RowLabels &labels : m_rowLabels) {
        order.push_back(labels.box);
        order.push_back(labels.name);
    }
    order.push_back(m_checkButton);
    kit::setTabOrder(order);
}

void LabellingWindow::showInstruction()
{
    m_instructionWindow.show();
}

void LabellingWindow::showCredits()
{
    m_creditsWindow.show();
}

void LabellingWindow::dropOnBox(int row, kit::Label *source)
{
    const std::optional<BoardSlot> from = slotOf(source);
    if (!from)
        return;
    m_board.drop(*from, row);
    showSlot({SlotKind::Box, row});
    kit::Label *box = labelOf({SlotKind::Box, row});
    // Once a check has written the right names beside the boxes, a box is
    // told with its row's right name.
    box->setAccessibleName(
        QString::fromStdString(m_checked ? checkedBoxAccessibleName(
                                   row, m_board.boxText(row), m_board.boxLocked(row), m_board.nameText(row))
                                         : filledBoxAccessibleName(row, m_board.boxText(row))));
    if (!box->text().isEmpty())
        kit::announce(box, QStringLiteral("%1 в коробке %2").arg(kit::spoken(box->text())).arg(row));
    showSlot(*from);
    // A filled box takes no more drops, but Tab still reaches it, so that
    // what it holds can be heard.
    if (m_board.boxLocked(row))
        box->lock(QStringLiteral("коробка закрыта"));
}

void LabellingWindow::runCheck()
{
    const QString phrase = QString::fromStdString(m_board.check());
    m_checked = true;
    for (int row = 1; row <= LabellingBoard::kRowCount; ++row) {
        showSlot({SlotKind::Name, row});
        labelOf({SlotKind::Box, row})
            ->setAccessibleName(QString::fromStdString(checkedBoxAccessibleName(
                row, m_board.boxText(row), m_board.boxLocked(row), m_board.nameText(row))));
    }
    m_resultLine->setVisible(true);
    m_resultLine->caption(phrase);
    kit::announce(m_checkButton, phrase);
}

void LabellingWindow::showSlot(BoardSlot slot)
{
    kit::Label *label = labelOf(slot);
    label->caption(textOf(slot));
    // An emptied name gives the keyboard nothing to pick up, so Tab passes it
    // by until a check writes a name into it again.
    if (slot.kind == SlotKind::Name)
        label->setFocusPolicy(label->text().isEmpty() ? Qt::NoFocus : Qt::TabFocus);
}

std::optional<BoardSlot> LabellingWindow::slotOf(const kit::Label *label) const
{
    for (int row = 1; row <= LabellingBoard::kRowCount; ++row) {
        const RowLabels &labels = m_rowLabels[std::size_t(row - 1)];
        if (label == labels.box)
            return BoardSlot{SlotKind::Box, row};
        if (label == labels.name)
            return BoardSlot{SlotKind::Name, row};
    }
    return std::nullopt;
}

kit::Label *LabellingWindow::labelOf(BoardSlot slot) const
{
    const RowLabels &labels = m_rowLabels[std::size_t(slot.row - 1)];
    return slot.kind == SlotKind::Box ? labels.box : labels.name;
}

QString LabellingWindow::textOf(BoardSlot slot) const
{
    const std::string &text =
        slot.kind == SlotKind::Box ? m_board.boxText(slot.row) : m_board.nameText(slot.row);
    return QString::fromStdString(text);
}

} // namespace labelling
