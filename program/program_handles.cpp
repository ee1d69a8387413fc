// The process-wide module instance, set by start-up.
#include "program/program_handles.h"

HINSTANCE AppInstance;
