// Start with Windows: the program's value in the machine's Run key, or the user's where the machine's is closed.
#include "settings/autostart.h"

#include <windows.h>

#include <string>

#include "core/languages/language_pair.h"
#include "program/module_paths.h"
#include "program/wide_text.h"
#include "settings/settings_file.h"

namespace {

const wchar_t CurrentVersionKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion";

std::wstring AutostartValueName(std::u16string_view targetLanguage)
{
    return ToWide(SourceLanguage + std::u16string(targetLanguage) + u"Dictionary");
}

// Sets the value in the Run key under `root`; false when a key cannot be opened or the value written.
bool WriteRunValue(HKEY root, const std::wstring& name, const std::wstring& data)
{
    HKEY currentVersion = nullptr;
    if (RegCreateKeyW(root, CurrentVersionKey, &currentVersion) != ERROR_SUCCESS)
        return false;
    HKEY run = nullptr;
    bool written = false;
    if (RegCreateKeyW(currentVersion, L"Run", &run) == ERROR_SUCCESS) {
        written = RegSetValueExW(run, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                                 static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
        RegCloseKey(run);
    }
    RegCloseKey(currentVersion);
    return written;
}

// The user's own Run key serves when the machine's cannot be written; an entry left there must not
// start a second copy, so it is emptied whenever it is not the one in use.
void EmptyUserRunValue(const std::wstring& name)
{
    HKEY run = nullptr;
    const std::wstring runKey = std::wstring(CurrentVersionKey) + L"\\Run";
    if (RegOpenKeyExW(HKEY_CURRENT_USER, runKey.c_str(), 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &run) != ERROR_SUCCESS)
        return;
    if (RegQueryValueExW(run, name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS)
        RegSetValueExW(run, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(L""), sizeof(wchar_t));
    RegCloseKey(run);
}

}  // namespace

void SetAutostart(bool on, std::u16string_view targetLanguage)
{
    const std::wstring name = AutostartValueName(targetLanguage);
    const std::wstring modulePath = ModuleFilePath();
    const std::wstring data = on ? modulePath : std::wstring();
    if (on && modulePath.empty())
        return;
    if (WriteRunValue(HKEY_LOCAL_MACHINE, name, data)) {
        EmptyUserRunValue(name);
        return;
    }
    // Without administrative rights the machine's key is closed; the user's own starts the program as well.
    if (on)
        WriteRunValue(HKEY_CURRENT_USER, name, data);
    else
        EmptyUserRunValue(name);
}

void RemoveAutostartValue(std::u16string_view targetLanguage)
{
    const std::wstring name = AutostartValueName(targetLanguage);
    const std::wstring runKey = std::wstring(CurrentVersionKey) + L"\\Run";
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        HKEY run = nullptr;
        if (RegOpenKeyExW(root, runKey.c_str(), 0, KEY_SET_VALUE, &run) != ERROR_SUCCESS)
            continue;
        RegDeleteValueW(run, name.c_str());
        RegCloseKey(run);
    }
}

void ApplyAutostartSetting(std::u16string_view targetLanguage)
{
    if (Options.loadOnStart)
        SetAutostart(true, targetLanguage);
}
