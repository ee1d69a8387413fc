// The "Info Message" box, shown the same way for every message.
#include "program/info_message.h"

#include <string>

#include "program/wide_text.h"

namespace {

// Maps each icon to its MessageBox style flag; InfoIcon::None, and any value outside the enum,
// falls through to 0, so the box shows no icon.
UINT IconStyle(InfoIcon icon)
{
    switch (icon) {
    case InfoIcon::Information:
        return MB_ICONINFORMATION;
    case InfoIcon::Warning:
        return MB_ICONWARNING;
    case InfoIcon::Error:
        return MB_ICONERROR;
    case InfoIcon::None:
        break;
    }
    return 0;
}

void ShowBox(HWND owner, const wchar_t* text, InfoIcon icon)
{
    MessageBoxW(owner, text, L"Info Message", MB_OK | IconStyle(icon));
}

}  // namespace

void ShowInfoMessage(HWND owner, std::wstring_view text, InfoIcon icon)
{
    try {
        // A string_view need not end in a terminator, so the text is copied into a wstring whose
        // c_str MessageBoxW can read.
        ShowBox(owner, std::wstring(text).c_str(), icon);
    } catch (...) {
    }
}

void ShowInfoMessage(HWND owner, std::u16string_view text, InfoIcon icon)
{
    try {
        // The UTF-16 text is converted the same way, by a copy that can fail for want of memory.
        ShowBox(owner, ToWide(text).c_str(), icon);
    } catch (...) {
    }
}
