// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "uianotification.h"

#include <QString>
#include <QWidget>

#ifdef _WIN32

namespace kit {

namespace {

// An entry point of the library as its own type: GetProcAddress gives every
// one as a FARPROC, and void (*)() is the type a function pointer passes
// through unchanged.
template<typename Function>
Function entryPoint(HMODULE library, const char *name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

UiaNotificationCalls resolvedCalls()
{
    UiaNotificationCalls calls;
    HMODULE core = LoadLibraryW(L"UIAutomationCore.dll");
    if (!core)
        return calls;
    calls.hostProviderFromHwnd =
        entryPoint<decltype(calls.hostProviderFromHwnd)>(core, "UiaHostProviderFromHwnd");
    calls.raiseNotificationEvent =
        entryPoint<decltype(calls.raiseNotificationEvent)>(core, "UiaRaiseNotificationEvent");
    return calls;
}

} // namespace

UiaNotificationCalls &uiaNotificationCalls()
{
    static UiaNotificationCalls calls = resolvedCalls();
    return calls;
}

void raiseUiaNotification(QWidget *window, const QString &phrase)
{
    const UiaNotificationCalls &calls = uiaNotificationCalls();
    // A window not yet on screen has no native window to speak from.
    if (!calls.hostProviderFromHwnd || !calls.raiseNotificationEvent
        || !window->testAttribute(Qt::WA_WState_Created))
        return;
    IRawElementProviderSimple *provider = nullptr;
    const auto hwnd = reinterpret_cast<HWND>(window->winId());
    if (FAILED(calls.hostProviderFromHwnd(hwnd, &provider)) || !provider)
        return;
    BSTR text = SysAllocStringLen(reinterpret_cast<const OLECHAR *>(phrase.utf16()), UINT(phrase.size()));
    BSTR activity = SysAllocString(L"kit.announcement");
    calls.raiseNotificationEvent(provider, kNotificationKindActionCompleted,
        kNotificationProcessingImportantMostRecent, text, activity);
    SysFreeString(activity);
    SysFreeString(text);
    provider->Release();
}

} // namespace kit

#else

namespace kit {

void raiseUiaNotification(QWidget *, const QString &) { }

} // namespace kit

#endif
