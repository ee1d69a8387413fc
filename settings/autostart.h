// Start with Windows: the autostart value of the language pair.
#pragma once

#include <string_view>

// Writes the executable's path as the pair's autostart value, or empties the value.
void SetAutostart(bool on);
// Takes the autostart value of the pair with `targetLanguage` out of both Run keys.
void RemoveAutostartValue(std::u16string_view targetLanguage);
// Start-up's use of the stored option.
void ApplyAutostartSetting();
