// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The texts a program's labels show, written down as they reach the screen,
// for the tests that drive a program under Wine, where no accessibility tree
// reaches them. Linked only into a program's test build (<program>_probe,
// made by kit_add_program for Windows), never into the program itself.
//
// With KIT_TRANSCRIPT naming a file, each time a label is painted with a text
// other than the one it last showed, a line goes to the end of that file:
//
//     <window title> TAB <label's object name> TAB whole|cut TAB <text>
//
// "cut" when the label is lower than its text, broken into lines at its
// width in the font it is drawn with, needs; line breaks of the text are
// written as \n.
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QLabel>

namespace {

class Transcript : public QObject
{
public:
    Transcript(const QString &path, QObject *parent)
        : QObject(parent)
        , m_file(path)
    {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            qFatal("KIT_TRANSCRIPT: cannot write %s", qPrintable(path));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            if (auto *label = qobject_cast<QLabel *>(watched))
                record(label);
        return false;
    }

private:
    void record(QLabel *label)
    {
        const QString text = label->text();
        const auto shown = m_shown.constFind(label);
        if (shown != m_shown.constEnd() && *shown == text)
            return;
        if (shown == m_shown.constEnd())
            connect(label, &QObject::destroyed, this, [this, label] { m_shown.remove(label); });
        m_shown.insert(label, text);
        const bool cut = label->heightForWidth(label->width()) > label->height();
        QString line = label->window()->windowTitle() + u'\t' + label->objectName() + u'\t'
            + (cut ? QStringLiteral("cut") : QStringLiteral("whole")) + u'\t' + text;
        line.replace(u'\n', QStringLiteral("\\n"));
        m_file.write((line + u'\n').toUtf8());
    }

    QFile m_file;
    QHash<const QLabel *, QString> m_shown;
};

void startTranscript()
{
    const QString path = qEnvironmentVariable("KIT_TRANSCRIPT");
    if (path.isEmpty())
        return;
    qApp->installEventFilter(new Transcript(path, qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startTranscript)
