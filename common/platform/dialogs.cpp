#include "dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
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

} // namespace

void setDialogAnswerer(DialogAnswerer *a)
{
    answerer = a;
}

void messageBox(const QString &prompt, const QString &title)
{
    if (answerer) {
        answerer->messageShown(prompt, title);
        return;
    }
    QMessageBox box(QMessageBox::Information, title, prompt, QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MessageBox"));
    box.button(QMessageBox::Ok)->setText(kOkText);
    BlankTitleBar blankTitleBar;
    if (title.isEmpty())
        box.installEventFilter(&blankTitleBar);
    box.exec();
}

void messageBox(int prompt, const QString &title)
{
    messageBox(QString::number(prompt), title);
}

QString inputBox(const QString &prompt, const QString &title)
{
    if (answerer)
        return answerer->inputAsked(prompt, title);
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("InputBox"));
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setOkButtonText(kOkText);
    dialog.setCancelButtonText(kCancelText);
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

} // namespace kit
