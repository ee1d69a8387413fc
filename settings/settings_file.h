// The settings map and Configuration.dat beside the executable.
#pragma once

#include <string_view>

#include "core/settings_format.h"

extern SettingsEntries SettingsMap;
// The options of the map, read whenever the map is loaded; the file is written from them.
extern StoredOptions Options;

void LoadSettings();
// Writes Options to the file.
void SaveSettings();
bool SettingIsTrue(std::u16string_view key);
