// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

namespace kit {

// Modal message box: the information icon, one «ОК» button, the prompt and
// the title (an empty title leaves the title bar empty).
void messageBox(const QString &prompt, const QString &title);
void messageBox(int prompt, const QString &title);

// Modal input box with «ОК» and «Отмена»: the typed text, or an empty text
// when cancelled.
QString inputBox(const QString &prompt, const QString &title);

// What to do with changes not yet saved.
enum class UnsavedChanges { Save, Discard, Cancel };

// Modal question over `parent` whether changes not yet saved are to be
// saved: «Сохранить» (the default), «Отклонить» and «Отмена».
UnsavedChanges askAboutUnsavedChanges(const QString &prompt, const QString &title, QWidget *parent);

// Modal question over `parent` with «Да» and «Нет» (the default, which
// changes nothing): true for «Да».
bool askYesNo(const QString &prompt, const QString &title, QWidget *parent);

// Stands in for the person at the screen, so that tests can answer the
// dialogs. While one is installed no dialog is shown.
class DialogAnswerer
{
public:
    virtual ~DialogAnswerer() = default;
    virtual void messageShown(const QString &prompt, const QString &title) = 0;
    // The text typed, or an empty text for «Отмена».
    virtual QString inputAsked(const QString &prompt, const QString &title) = 0;
    virtual UnsavedChanges unsavedChangesAsked(const QString &prompt, const QString &title) = 0;
    virtual bool yesNoAsked(const QString &prompt, const QString &title) = 0;
};

// Installs an answerer (nullptr: the real dialogs again).
void setDialogAnswerer(DialogAnswerer *answerer);

} // namespace kit
