// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt 6.4's UI Automation bridge passes on no announcement: it ignores the
// notification object's show and hide events. Windows 10 version 1709 and
// later have the call for this, UiaRaiseNotificationEvent, which Narrator
// and NVDA speak.

#include "systemannouncement.h"

#include <QGuiApplication>
#include <QWidget>

#include <windows.h>

#include <oleauto.h>
// Not uiautomationcoreapi.h: MinGW-w64 10 names a parameter "new" there.
#include <uiautomationcore.h>

namespace
{

// uiautomationcore.h's NotificationKind_ActionCompleted and
// NotificationProcessing_ImportantMostRecent, which MinGW-w64's headers lack.
constexpr int ActionCompleted = 2;
constexpr int ImportantMostRecent = 1;

using RaiseNotificationEvent = HRESULT(WINAPI *)(IRawElementProviderSimple *, int, int, BSTR, BSTR);
using HostProviderFromHwnd = HRESULT(WINAPI *)(HWND, IRawElementProviderSimple **);

struct TUiAutomation {
    RaiseNotificationEvent raiseNotificationEvent = nullptr;
    HostProviderFromHwnd hostProviderFromHwnd = nullptr;
};

template <typename Function> Function lookUp(HMODULE module, const char *name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(module, name)));
}

// Looked up at run time, so that the program starts where the call is
// missing (older Windows, Wine 8), and only in the system folder, as Qt loads
// the library: a DLL of that name beside the program, say in a Downloads
// folder, is never loaded.
const TUiAutomation &uiAutomation()
{
    static const TUiAutomation functions = [] {
        TUiAutomation found;
        if (HMODULE core =
                LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
            found.raiseNotificationEvent =
                lookUp<RaiseNotificationEvent>(core, "UiaRaiseNotificationEvent");
            found.hostProviderFromHwnd =
                lookUp<HostProviderFromHwnd>(core, "UiaHostProviderFromHwnd");
        }
        return found;
    }();
    return functions;
}

class TBstr
{
public:
    explicit TBstr(const QString &text)
        : bstr(
              SysAllocStringLen(reinterpret_cast<const OLECHAR *>(text.utf16()), UINT(text.size())))
    {
    }
    ~TBstr() { SysFreeString(bstr); }
    TBstr(const TBstr &) = delete;
    TBstr &operator=(const TBstr &) = delete;

    BSTR bstr;
};

} // namespace

void SayThroughSystem(QWidget &window, const QString &sentence)
{
    const TUiAutomation &functions = uiAutomation();
    // Only Qt's windows platform gives the window a Windows window handle.
    if (functions.raiseNotificationEvent == nullptr || functions.hostProviderFromHwnd == nullptr ||
        QGuiApplication::platformName() != QLatin1String("windows"))
        return;
    // Qt keeps its provider of the window's element inside its platform plugin,
    // out of reach. UI Automation's own provider for the window's handle
    // stands for the same element: a client builds it from this one together
    // with the provider Qt gives for the handle (WM_GETOBJECT), so the
    // notification comes from the window "Matice" as Qt presents it.
    IRawElementProviderSimple *provider = nullptr;
    if (FAILED(functions.hostProviderFromHwnd(reinterpret_cast<HWND>(window.winId()), &provider)) ||
        provider == nullptr)
        return;
    const TBstr text(sentence);
    // Notifications of one activity supersede each other; the id names it.
    const TBstr activity(QStringLiteral("Matice.Announcement"));
    functions.raiseNotificationEvent(provider, ActionCompleted, ImportantMostRecent, text.bstr,
                                     activity.bstr);
    provider->Release();
}
