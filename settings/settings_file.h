// The settings map and Configuration.dat beside the executable.
#pragma once

#include <string_view>

#include "core/settings_format.h"

extern SettingsEntries SettingsMap;
// The options of the map, read whenever the map is loaded.
extern StoredOptions Options;

void LoadSettings();
void SaveSettings();
bool SettingIsTrue(std::u16string_view key);
