/*
 * Stands in for a user at the kit's dialogs, from construction to destruction. Both kinds of box
 * are logged in shown_ in the order they appear, while replies leave inputs_ from the front as
 * typeInputs adds them at the back.
 */
#include "scripteddialogs.h"

namespace kit::testing {

ScriptedDialogs::ScriptedDialogs() { kit::setDialogAnswerer(this); }

ScriptedDialogs::~ScriptedDialogs() { kit::setDialogAnswerer(nullptr); }

void ScriptedDialogs::typeInputs(const QStringList& answers)
{
    inputs_.insert(inputs_.end(), answers.begin(), answers.end());
}

void ScriptedDialogs::onMessage(std::function<void(const QString&)> action)
{
    onMessage_ = std::move(action);
}

QStringList ScriptedDialogs::messagePrompts() const
{
    QStringList prompts;
    for (const Shown& s : shown_)
        if (s.kind == Shown::Message)
            prompts << s.prompt;
    return prompts;
}

void ScriptedDialogs::messageShown(const QString& prompt, const QString& title)
{
    shown_.push_back({Shown::Message, prompt, title});
    // Calling an empty std::function would throw, so a message without an action is just logged.
    if (onMessage_)
        onMessage_(prompt);
}

QString ScriptedDialogs::inputAsked(const QString& prompt, const QString& title)
{
    shown_.push_back({Shown::Input, prompt, title});
    if (inputs_.empty())
        return QString();
    QString answer = inputs_.front();
    inputs_.pop_front();
    return answer;
}

} // namespace kit::testing
