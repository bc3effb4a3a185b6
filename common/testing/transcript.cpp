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
//
// With KIT_NOTIFICATIONS naming a file, each UI Automation notification the
// program raises (kit::raiseUiaNotification) goes to the end of that file in
// place of UIAutomationCore's, which Wine lacks:
//
//     <title of the provider's window> TAB <kind> TAB <processing> TAB <text>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QLabel>

#include "platform/uianotification.h"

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

#ifdef _WIN32
QFile *notifications = nullptr;

// The title of the native window a provider stands for, "?" when it does
// not say.
QString windowTitleOf(IRawElementProviderSimple *provider)
{
    VARIANT handle;
    VariantInit(&handle);
    QString title = QStringLiteral("?");
    if (SUCCEEDED(provider->GetPropertyValue(30020 /* UIA_NativeWindowHandlePropertyId */, &handle))
        && handle.vt == VT_I4) {
        wchar_t text[256] = {};
        GetWindowTextW(reinterpret_cast<HWND>(static_cast<INT_PTR>(handle.lVal)), text, 256);
        title = QString::fromWCharArray(text);
    }
    VariantClear(&handle);
    return title;
}

HRESULT WINAPI recordNotification(
    IRawElementProviderSimple *provider, int kind, int processing, BSTR text, BSTR)
{
    if (!provider || !text)
        return E_INVALIDARG;
    const QString line = windowTitleOf(provider) + u'\t' + QString::number(kind) + u'\t'
        + QString::number(processing) + u'\t' + QString::fromWCharArray(text, int(SysStringLen(text)));
    notifications->write((line + u'\n').toUtf8());
    return S_OK;
}

void recordNotifications()
{
    const QString path = qEnvironmentVariable("KIT_NOTIFICATIONS");
    if (path.isEmpty())
        return;
    notifications = new QFile(path, qApp);
    if (!notifications->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        qFatal("KIT_NOTIFICATIONS: cannot write %s", qPrintable(path));
    kit::uiaNotificationCalls().raiseNotificationEvent = recordNotification;
}
#else
void recordNotifications() { }
#endif

void startTranscript()
{
    recordNotifications();
    const QString path = qEnvironmentVariable("KIT_TRANSCRIPT");
    if (path.isEmpty())
        return;
    qApp->installEventFilter(new Transcript(path, qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startTranscript)
