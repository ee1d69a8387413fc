// The toolbar and the main window's command dispatch.
#pragma once

#include <windows.h>

#include "app/main_window.h"

HWND CreateToolbar(HWND window);
void GrayUnusedFileItems(HWND window);
LRESULT DispatchCommand(DictionaryWindow& window, WPARAM wParam, LPARAM lParam);
