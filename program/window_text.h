// The text of a window or control of this program, whole.
#pragma once

#include <windows.h>

#include <string>

std::wstring WindowText(HWND window);
