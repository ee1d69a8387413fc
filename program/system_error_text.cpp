// The system's words for an error code, read once through FormatMessageW.
#include "program/system_error_text.h"

std::wstring SystemErrorText(DWORD error, std::wstring_view fallback)
{
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const bool found = length && text;
    std::wstring words = found ? std::wstring(text, length) : std::wstring(fallback);
    if (text)
        LocalFree(text);
    // The system's messages end with a line end, some with a blank before it.
    while (found && !words.empty() && (words.back() == L'\r' || words.back() == L'\n' || words.back() == L' '))
        words.pop_back();
    return words;
}
