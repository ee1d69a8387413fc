// The handles every part of the program needs: its module instance and its main window.
#pragma once

#include <windows.h>

// Set once by start-up, before any feature runs, and kept until the process ends.
extern HINSTANCE AppInstance;
extern HWND MainWindow;
