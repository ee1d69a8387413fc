// Always on top: the main window above all others, for the session or from the stored option.
#pragma once

#include <windows.h>

// Whether the main window is topmost now; View > Always on Top toggles it.
extern bool TopmostFlag;

void SetAlwaysOnTop(HWND window, bool on);
// Start-up's use of the stored option.
void ApplyAlwaysOnTopSetting(HWND window);
