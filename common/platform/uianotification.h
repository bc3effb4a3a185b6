// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QString;
class QWidget;

namespace kit {

// Raises a UI Automation notification with the phrase on the window's
// element, so that a Windows screen reader (NVDA, Narrator) speaks it:
// Qt 6.4's UI Automation bridge raises no event for an announcement. The
// window's provider is the one UI Automation hosts for its native window,
// which it joins with Qt's own. UIAutomationCore.dll is looked up when first
// needed; where it lacks the notification (before Windows 10 1709, under
// Wine) nothing happens. Does nothing outside Windows.
void raiseUiaNotification(QWidget *window, const QString &phrase);

} // namespace kit

#ifdef _WIN32

#include <windows.h>

#include <oleauto.h>
#include <uiautomationcore.h>

namespace kit {

// The two entry points of UIAutomationCore.dll the notification takes,
// null where the library lacks them. The program's test build (the probe)
// puts a recorder in place of the second.
struct UiaNotificationCalls
{
    HRESULT(WINAPI *hostProviderFromHwnd)(HWND window, IRawElementProviderSimple **provider) = nullptr;
    // NotificationKind and NotificationProcessing as ints: the compiler's
    // headers may not have them.
    HRESULT(WINAPI *raiseNotificationEvent)
    (IRawElementProviderSimple *provider, int kind, int processing, BSTR displayString,
        BSTR activityId) = nullptr;
};

UiaNotificationCalls &uiaNotificationCalls();

// The values raiseUiaNotification passes: a phrase that tells the outcome of
// the pupil's action, and a newer one that replaces any not yet spoken.
inline constexpr int kNotificationKindActionCompleted = 2;
inline constexpr int kNotificationProcessingImportantMostRecent = 1;

} // namespace kit

#endif
