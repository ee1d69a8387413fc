// Entry point, language discovery, main window creation and the message loop.
#pragma once

#include <windows.h>

void DiscoverLanguagePair();
void RegisterMainWindowClass(HINSTANCE instance);
bool InitializeMainWindow(HINSTANCE instance, int showCommand);
