// The notification-area icon and its Show / Exit menu.
#pragma once

#include <windows.h>
#include <shellapi.h>

void AddTrayIcon(HINSTANCE instance);
void RemoveTrayIcon();
// Adds the icon again after the shell restarted, which forgets every icon.
bool RestoreTrayIcon(UINT message);
bool ShowTrayMenu(HMENU menu, HWND window);
LRESULT HandleTrayCallback(HWND window, WPARAM wParam, LPARAM lParam);
