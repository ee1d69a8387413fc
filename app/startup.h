// Entry point, language discovery, main window creation and the message loop.
#pragma once

#include <windows.h>

#include "app/main_window.h"

void DiscoverLanguagePair();
void RegisterMainWindowClass(HINSTANCE instance);
// Creates the main window with `record` as its record and runs start-up in order; false when there is no window.
bool InitializeMainWindow(HINSTANCE instance, int showCommand, DictionaryWindow& record);
