// The HTTP HEAD notifications sent to the vendor web host at start and at exit, each on a thread of its own.
#pragma once

#include <windows.h>

DWORD WINAPI SendStartNotification(LPVOID request);
DWORD WINAPI SendExitNotification(LPVOID request);
void StartStartNotification();
void StartExitNotification();
void CloseNotificationThread();
