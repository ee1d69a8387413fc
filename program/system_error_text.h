// The system's own words for an error code, for the messages that say why a file could not be used.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// What Windows says for `error`, without the line end and blanks FormatMessage leaves after it; `fallback`
// when the system has no text for the code. Callers that finish the sentence themselves trim further.
std::wstring SystemErrorText(DWORD error, std::wstring_view fallback);
