// The notification-area icon and its Show / Exit menu.
#pragma once

#include <windows.h>
#include <shellapi.h>

// The icon is the main window's: its clicks come to `window`.
void AddTrayIcon(HINSTANCE instance, HWND window);
void RemoveTrayIcon();
// Adds the icon again after the shell restarted, which forgets every icon.
bool RestoreTrayIcon(UINT message);
bool ShowTrayMenu(HMENU menu, HWND window);
LRESULT HandleTrayCallback(HWND window, WPARAM wParam, LPARAM lParam);
