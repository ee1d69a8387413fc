// Always on top: the main window's topmost state and the check mark of its menu item.
#include "settings/always_on_top.h"

#include <windows.h>

#include "resources/resource.h"
#include "settings/settings_file.h"

bool TopmostFlag;

void SetAlwaysOnTop(HWND window, bool on)
{
    SetWindowPos(window, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
    TopmostFlag = on;
    CheckMenuItem(GetMenu(window), IDM_ALWAYS_ON_TOP, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

void ApplyAlwaysOnTopSetting(HWND window)
{
    if (Options.alwaysOnTop)
        SetAlwaysOnTop(window, true);
}
