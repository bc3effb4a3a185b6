// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scripted_dialogs.h"

namespace kit::tests {

// Makes this object the one answerer of the kit's dialogs. The destructor sets none instead of an
// earlier one, so two scripts should not overlap.
ScriptedDialogs::ScriptedDialogs()
{
    kit::setDialogAnswerer(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    kit::setDialogAnswerer(nullptr);
}

void ScriptedDialogs::typeInputs(const QStringList &answers)
{
    // Added after the answers still waiting: typing "a" and later "b" answers the next two boxes
    // with "a", then "b".
    m_inputs.insert(m_inputs.end(), answers.begin(), answers.end());
}

void ScriptedDialogs::answerUnsavedChanges(std::initializer_list<kit::UnsavedChanges> answers)
{
    m_unsavedAnswers.insert(m_unsavedAnswers.end(), answers.begin(), answers.end());
}

void ScriptedDialogs::answerYesNo(std::initializer_list<bool> answers)
{
    m_yesNoAnswers.insert(m_yesNoAnswers.end(), answers.begin(), answers.end());
}

void ScriptedDialogs::onMessage(std::function<void(const QString &)> action)
{
    m_onMessage = std::move(action);
}

// Filtered from the record at each call, in the order shown. After clear() it starts empty, while
// answers still queued remain.
QStringList ScriptedDialogs::messagePrompts() const
{
    QStringList prompts;
    for (const Shown &s : m_shown)
        if (s.kind == Shown::Message)
            prompts << s.prompt;
    return prompts;
}

QStringList ScriptedDialogs::yesNoPrompts() const
{
    QStringList prompts;
    for (const Shown &s : m_shown)
        if (s.kind == Shown::YesNo)
            prompts << s.prompt;
    return prompts;
}

void ScriptedDialogs::messageShown(const QString &prompt, const QString &title, QWidget *window)
{
    // Recorded before the action runs, so the action already finds this message in shown().
    m_shown.push_back({Shown::Message, prompt, title, window});
    if (m_onMessage)
        m_onMessage(prompt);
}

QString ScriptedDialogs::inputAsked(const QString &prompt, const QString &title, QWidget *window)
{
    // The box is recorded even when no answer is left; the empty text returned then counts as
    // Cancel.
    m_shown.push_back({Shown::Input, prompt, title, window});
    if (m_inputs.empty())
        return QString();
    QString answer = m_inputs.front();
    m_inputs.pop_front();
    return answer;
}

kit::UnsavedChanges ScriptedDialogs::unsavedChangesAsked(
    const QString &prompt, const QString &title, QWidget *window)
{
    m_shown.push_back({Shown::UnsavedChanges, prompt, title, window});
    // Checked first because front() on an empty deque is undefined; an unscripted question thus
    // gets Cancel and leaves the queue alone.
    if (m_unsavedAnswers.empty())
        return kit::UnsavedChanges::Cancel;
    const kit::UnsavedChanges answer = m_unsavedAnswers.front();
    m_unsavedAnswers.pop_front();
    return answer;
}

bool ScriptedDialogs::yesNoAsked(const QString &prompt, const QString &title, QWidget *window)
{
    m_shown.push_back({Shown::YesNo, prompt, title, window});
    if (m_yesNoAnswers.empty())
        return false;
    // Copied out before pop_front() destroys the element, so each answer serves one question only.
    const bool answer = m_yesNoAnswers.front();
    m_yesNoAnswers.pop_front();
    return answer;
}

} // namespace kit::tests
