// The process-wide handles, set by start-up.
#include "program/program_handles.h"

HINSTANCE AppInstance;
HWND MainWindow;
