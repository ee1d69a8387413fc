// Start with Windows: the autostart value of the language pair.
#pragma once

#include <string_view>

// Writes the executable's path as the autostart value of the pair with `targetLanguage`, or empties the value.
void SetAutostart(bool on, std::u16string_view targetLanguage);
// Takes the autostart value of the pair with `targetLanguage` out of both Run keys.
void RemoveAutostartValue(std::u16string_view targetLanguage);
// Start-up's use of the stored option.
void ApplyAutostartSetting(std::u16string_view targetLanguage);
