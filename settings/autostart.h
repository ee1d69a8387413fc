// Start with Windows: the autostart value of the language pair.
#pragma once

// Writes the executable's path as the pair's autostart value, or empties the value.
void SetAutostart(bool on);
// Start-up's use of the stored option.
void ApplyAutostartSetting();
