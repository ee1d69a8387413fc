// The "Info Message" box, shown the same way for every message.
#include "program/info_message.h"

#include <string>

#include "program/program_handles.h"
#include "program/wide_text.h"

namespace {

UINT IconStyle(InfoIcon icon)
{
    switch (icon) {
    case InfoIcon::Information:
        return MB_ICONINFORMATION;
    case InfoIcon::Warning:
        return MB_ICONWARNING;
    case InfoIcon::None:
        break;
    }
    return 0;
}

void ShowBox(const wchar_t* text, InfoIcon icon, HWND owner)
{
    MessageBoxW(owner ? owner : MainWindow, text, L"Info Message", MB_OK | IconStyle(icon));
}

}  // namespace

void ShowInfoMessage(std::wstring_view text, InfoIcon icon, HWND owner)
{
    try {
        ShowBox(std::wstring(text).c_str(), icon, owner);
    } catch (...) {
    }
}

void ShowInfoMessage(std::u16string_view text, InfoIcon icon, HWND owner)
{
    try {
        ShowBox(ToWide(text).c_str(), icon, owner);
    } catch (...) {
    }
}
