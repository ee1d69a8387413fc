// The stored options and Configuration.dat beside the executable.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "core/options/settings_format.h"

// The options as last read from the file or saved; the file is written from them.
extern StoredOptions Options;

void LoadSettings();

// What a save did: the system's error for the file, or none.
struct SettingsSave {
    DWORD error = ERROR_SUCCESS;
    std::wstring path;
    bool Saved() const { return error == ERROR_SUCCESS; }
};
// Reads the file afresh, so that what another running copy stored meanwhile is kept, lets `change` set what
// the caller changes, writes the result in place of the file and takes it as Options; on failure Options hold
// the change for this run all the same.
SettingsSave SaveSettings(const std::function<void(StoredOptions&)>& change);
// The message box text for a failed save, with the system's own words for the error.
std::wstring SettingsSaveMessage(const SettingsSave& save);
