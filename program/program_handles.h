// The module instance every part of the program loads its resources from.
#pragma once

#include <windows.h>

// Set once by start-up, before any feature runs, and kept until the process ends.
extern HINSTANCE AppInstance;
