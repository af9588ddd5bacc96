// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The tests' stand-in for Windows' UI Automation core (uiautomationcore.dll),
// put in a Wine prefix's system folder in place of Wine's, which lacks
// notifications. It has what the program uses: a provider for a window
// handle, and notifications, each appended as one line to the file named by
// MATICE_UIA_NOTIFICATIONS, in UTF-8:
//     window handle (decimal, or "unknown" for a provider not made here)
//     TAB kind TAB processing TAB activity id TAB text
#include <windows.h>

#include <oleauto.h>
#include <uiautomationcore.h>

#include <cstdio>
#include <set>
#include <string>

namespace
{

// The provider UI Automation gives for a window handle; here it only
// remembers the handle.
class THostProvider final : public IRawElementProviderSimple
{
public:
    explicit THostProvider(HWND window) : window(window) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void **object) override
    {
        if (id == __uuidof(IUnknown) || id == __uuidof(IRawElementProviderSimple)) {
            *object = static_cast<IRawElementProviderSimple *>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references); }
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions *options) override
    {
        *options = ProviderOptions_ServerSideProvider;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID, IUnknown **provider) override
    {
        *provider = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID, VARIANT *value) override
    {
        VariantInit(value);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple **host) override
    {
        *host = nullptr;
        return S_OK;
    }

    const HWND window;

private:
    LONG references = 1;
};

// Windows' own lock, so that the stand-in needs no DLL beside Windows'.
SRWLOCK providersLock = SRWLOCK_INIT;
std::set<const IRawElementProviderSimple *> liveProviders;

ULONG THostProvider::Release()
{
    const LONG left = InterlockedDecrement(&references);
    if (left == 0) {
        AcquireSRWLockExclusive(&providersLock);
        liveProviders.erase(this);
        ReleaseSRWLockExclusive(&providersLock);
        delete this;
    }
    return ULONG(left);
}

std::string utf8(const wchar_t *text, int length)
{
    if (text == nullptr || length == 0)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string bytes(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

std::string utf8(BSTR text)
{
    return utf8(text, text != nullptr ? int(SysStringLen(text)) : 0);
}

std::string windowOf(IRawElementProviderSimple *provider)
{
    AcquireSRWLockShared(&providersLock);
    const bool ours = liveProviders.count(provider) != 0;
    ReleaseSRWLockShared(&providersLock);
    if (!ours)
        return "unknown";
    return std::to_string(
        reinterpret_cast<ULONG_PTR>(static_cast<THostProvider *>(provider)->window));
}

} // namespace

extern "C" __declspec(dllexport) HRESULT WINAPI
    UiaHostProviderFromHwnd(HWND window, IRawElementProviderSimple **provider)
{
    if (provider == nullptr || !IsWindow(window))
        return E_INVALIDARG;
    auto *made = new THostProvider(window);
    AcquireSRWLockExclusive(&providersLock);
    liveProviders.insert(made);
    ReleaseSRWLockExclusive(&providersLock);
    *provider = made;
    return S_OK;
}

extern "C" __declspec(dllexport) HRESULT WINAPI
    UiaRaiseNotificationEvent(IRawElementProviderSimple *provider, int kind, int processing,
                              BSTR displayString, BSTR activityId)
{
    if (provider == nullptr)
        return E_INVALIDARG;
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"MATICE_UIA_NOTIFICATIONS", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return S_OK;
    const std::string line = windowOf(provider) + '\t' + std::to_string(kind) + '\t' +
                             std::to_string(processing) + '\t' + utf8(activityId) + '\t' +
                             utf8(displayString) + '\n';
    if (FILE *file = _wfopen(path, L"ab")) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fclose(file);
    }
    return S_OK;
}
