// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs.h"

#include <QEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

namespace kit {

namespace {

DialogAnswerer *answerer = nullptr;

const QString kOkText = QStringLiteral("ОК");
const QString kCancelText = QStringLiteral("Отмена");

// Qt fills an empty title bar with the program's name. A blank handed to the
// window system when the box is shown keeps the bar empty, while the box's
// own title stays empty.
class BlankTitleBar : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (QWindow *window = static_cast<QWidget *>(watched)->windowHandle())
                window->setTitle(QStringLiteral(" "));
        return false;
    }
};

// Qt sizes a message box to its prompt and only roughly to its title, so a
// long title over a short prompt (a count under «Количество правильных
// ответов») is cut in the title bar. The box is made as wide as the title
// needs there: set bold and half as large again as the box's text, which
// holds for the title fonts of the common desktops, beside room for the
// window's icon and its three buttons.
void widenForTitle(QMessageBox &box, const QString &title)
{
    QFont titleFont = box.font();
    titleFont.setBold(true);
    if (titleFont.pixelSize() > 0)
        titleFont.setPixelSize(titleFont.pixelSize() * 3 / 2);
    else
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    const QFontMetrics metrics(titleFont);
    // The icon and each button take about one and a half times the title's height.
    const int needed = metrics.horizontalAdvance(title) + 4 * 3 * metrics.height() / 2;
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    const QMargins margins = grid->contentsMargins();
    grid->addItem(new QSpacerItem(needed - margins.left() - margins.right(), 0, QSizePolicy::Fixed),
        grid->rowCount(), 0, 1, grid->columnCount());
}

// Ends a wait once the watched window has been exposed and that expose
// handled (the window painted).
class FirstExpose : public QObject
{
public:
    explicit FirstExpose(QEventLoop &loop)
        : m_loop(loop)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose)
            QTimer::singleShot(0, &m_loop, &QEventLoop::quit);
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop &m_loop;
};

// A Wayland compositor that gets a box before it has put the box's window on
// the screen maps both at once, and may then leave the keyboard with the
// window (GNOME's mutter does, now and then, when Qt draws the title bars).
// So there a box waits for its window's first expose, or a moment at most.
void awaitOnScreen(QWidget *window)
{
    constexpr int kLongestWaitMs = 2000;
    QWindow *handle = window ? window->windowHandle() : nullptr;
    if (!handle || handle->isExposed() || QGuiApplication::platformName() != QLatin1String("wayland"))
        return;
    QEventLoop loop;
    FirstExpose firstExpose(loop);
    QPointer<QWindow> watched(handle);
    handle->installEventFilter(&firstExpose);
    QObject::connect(handle, &QObject::destroyed, &loop, &QEventLoop::quit);
    QTimer::singleShot(kLongestWaitMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (watched)
        watched->removeEventFilter(&firstExpose);
}

} // namespace

void setDialogAnswerer(DialogAnswerer *a)
{
    answerer = a;
}

QWidget *dialogParent(QWidget *owner)
{
    QWidget *window = owner ? owner->window() : nullptr;
    return window && window->isVisible() ? window : nullptr;
}

void messageBox(const QString &prompt, const QString &title, QWidget *owner)
{
    QWidget *parent = dialogParent(owner);
    if (answerer) {
        answerer->messageShown(prompt, title, parent);
        return;
    }
    awaitOnScreen(parent);
    QMessageBox box(QMessageBox::Information, title, prompt, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    // The prompt as it is, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setText(kOkText);
    BlankTitleBar blankTitleBar;
    if (title.isEmpty())
        box.installEventFilter(&blankTitleBar);
    else
        widenForTitle(box, title);
    box.exec();
}

void messageBox(int prompt, const QString &title, QWidget *owner)
{
    messageBox(QString::number(prompt), title, owner);
}

QString inputBox(const QString &prompt, const QString &title, QWidget *owner)
{
    QWidget *parent = dialogParent(owner);
    if (answerer)
        return answerer->inputAsked(prompt, title, parent);
    awaitOnScreen(parent);
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("InputBox"));
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setOkButtonText(kOkText);
    dialog.setCancelButtonText(kCancelText);
    // Qt 6.4 gives a Wayland compositor a window's size bounds without the
    // title bar it draws itself, so the box's fixed height is less than the
    // box; mutter then keeps resizing it and may leave it beneath its window.
    // Bounded from below only, the box keeps its size there.
    if (dialog.layout() && QGuiApplication::platformName() == QLatin1String("wayland"))
        dialog.layout()->setSizeConstraint(QLayout::SetMinimumSize);
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

UnsavedChanges askAboutUnsavedChanges(const QString &prompt, const QString &title, QWidget *parent)
{
    QWidget *window = dialogParent(parent);
    if (answerer)
        return answerer->unsavedChangesAsked(prompt, title, window);
    awaitOnScreen(window);
    QMessageBox box(QMessageBox::Question, title, prompt,
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, window);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        return UnsavedChanges::Save;
    case QMessageBox::Discard:
        return UnsavedChanges::Discard;
    default:
        return UnsavedChanges::Cancel;
    }
}

bool askYesNo(const QString &prompt, const QString &title, QWidget *parent)
{
    QWidget *window = dialogParent(parent);
    if (answerer)
        return answerer->yesNoAsked(prompt, title, window);
    awaitOnScreen(window);
    QMessageBox box(QMessageBox::Question, title, prompt, QMessageBox::Yes | QMessageBox::No, window);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace kit
