// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/dialogs.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <initializer_list>

namespace kit::tests {

// Answers the kit's dialogs from a script and records what they showed.
// Installed for its lifetime.
class ScriptedDialogs : public kit::DialogAnswerer
{
public:
    struct Shown
    {
        enum Kind { Message, Input, UnsavedChanges, YesNo } kind;
        QString prompt;
        QString title;
        // The window the box would have stood over, or none.
        QWidget *window = nullptr;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // Answers for the coming input boxes, in order; an empty text is Cancel.
    void typeInputs(const QStringList &answers);
    // Answers for the coming questions about unsaved changes, in order;
    // past them the answer is «Отмена», which loses nothing.
    void answerUnsavedChanges(std::initializer_list<kit::UnsavedChanges> answers);
    // Answers for the coming yes-or-no questions, in order (true: «Да»);
    // past them the answer is «Нет», which changes nothing.
    void answerYesNo(std::initializer_list<bool> answers);
    // Runs while a message box stands, before it is closed.
    void onMessage(std::function<void(const QString &prompt)> action);

    const std::vector<Shown> &shown() const { return m_shown; }
    QStringList messagePrompts() const;
    QStringList yesNoPrompts() const;
    void clear() { m_shown.clear(); }

    void messageShown(const QString &prompt, const QString &title, QWidget *window) override;
    QString inputAsked(const QString &prompt, const QString &title, QWidget *window) override;
    kit::UnsavedChanges unsavedChangesAsked(
        const QString &prompt, const QString &title, QWidget *window) override;
    bool yesNoAsked(const QString &prompt, const QString &title, QWidget *window) override;

private:
    std::vector<Shown> m_shown;
    std::deque<QString> m_inputs;
    std::deque<kit::UnsavedChanges> m_unsavedAnswers;
    std::deque<bool> m_yesNoAnswers;
    std::function<void(const QString &)> m_onMessage;
};

} // namespace kit::tests
