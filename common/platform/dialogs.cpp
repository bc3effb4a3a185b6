#include "dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace kit {

namespace {

DialogAnswerer* answerer = nullptr;

const QString OkText = QStringLiteral("ОК");
const QString CancelText = QStringLiteral("Отмена");

} // namespace

void setDialogAnswerer(DialogAnswerer* a) { answerer = a; }

void messageBox(const QString& prompt, const QString& title)
{
    if (answerer) {
        answerer->messageShown(prompt, title);
        return;
    }
    QMessageBox box(QMessageBox::Information, title, prompt, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MessageBox"));
    box.button(QMessageBox::Ok)->setText(OkText);
    box.exec();
}

void messageBox(int prompt, const QString& title) { messageBox(QString::number(prompt), title); }

QString inputBox(const QString& prompt, const QString& title)
{
    if (answerer)
        return answerer->inputAsked(prompt, title);
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("InputBox"));
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setOkButtonText(OkText);
    dialog.setCancelButtonText(CancelText);
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

} // namespace kit
