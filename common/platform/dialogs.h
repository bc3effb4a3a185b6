// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

namespace kit {

// Every box is given the widget it is asked from, `owner`: it belongs to that
// widget's window, stands over it and takes the keyboard from it, whichever
// window the desktop has made active meanwhile (on Wayland none yet, just
// after a window is shown). A box asked before its window is on screen, or
// with no owner, stands on its own in the middle of the screen.

// Modal message box: the information icon, one «ОК» button, the prompt and
// the title (an empty title leaves the title bar empty).
void messageBox(const QString &prompt, const QString &title, QWidget *owner);
void messageBox(int prompt, const QString &title, QWidget *owner);

// Modal input box with «ОК» and «Отмена»: the typed text, or an empty text
// when cancelled.
QString inputBox(const QString &prompt, const QString &title, QWidget *owner);

// What to do with changes not yet saved.
enum class UnsavedChanges { Save, Discard, Cancel };

// Modal question over `parent`'s window whether changes not yet saved are to be
// saved: «Сохранить» (the default), «Отклонить» and «Отмена».
UnsavedChanges askAboutUnsavedChanges(const QString &prompt, const QString &title, QWidget *parent);

// Modal question over `parent` with «Да» and «Нет» (the default, which
// changes nothing): true for «Да».
bool askYesNo(const QString &prompt, const QString &title, QWidget *parent);

// The window a box asked from `owner` stands over: owner's window once it is
// on screen, otherwise none.
QWidget *dialogParent(QWidget *owner);

// Stands in for the person at the screen, so that tests can answer the
// dialogs. While one is installed no dialog is shown. `window` is the one
// the box would stand over (dialogParent).
class DialogAnswerer
{
public:
    virtual ~DialogAnswerer() = default;
    virtual void messageShown(const QString &prompt, const QString &title, QWidget *window) = 0;
    // The text typed, or an empty text for «Отмена».
    virtual QString inputAsked(const QString &prompt, const QString &title, QWidget *window) = 0;
    virtual UnsavedChanges unsavedChangesAsked(
        const QString &prompt, const QString &title, QWidget *window) = 0;
    virtual bool yesNoAsked(const QString &prompt, const QString &title, QWidget *window) = 0;
};

// Installs an answerer (nullptr: the real dialogs again).
void setDialogAnswerer(DialogAnswerer *answerer);

} // namespace kit
