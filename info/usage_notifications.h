// The HTTP HEAD notifications sent to the vendor web host at start and at exit, each on a thread of its own.
#pragma once

#include <windows.h>

#include <string_view>

DWORD WINAPI SendStartNotification(LPVOID request);
DWORD WINAPI SendExitNotification(LPVOID request);
// The start notification names the second language.
void StartStartNotification(std::u16string_view targetLanguage);
void StartExitNotification();
void CloseNotificationThread();
