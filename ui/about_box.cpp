// About box, help page and web links: opened from the Help menu, the toolbar and the accelerators.
#include "ui/about_box.h"

#include <shellapi.h>

#include <string>

#include "core/languages/web_links.h"
#include "program/module_paths.h"
#include "program/program_handles.h"
#include "program/wide_text.h"
#include "resources/resource.h"

namespace {

// Rewritten at every call; sized for the longest module path the system gives.
std::wstring HelpPathBuffer;

}  // namespace

// lParam is the address of the language string that ShowAboutBox passes. It is read only here,
// while the modal call keeps it alive. Returning TRUE lets the system set the default focus.
INT_PTR CALLBACK AboutBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        const auto* targetLanguage = reinterpret_cast<const std::u16string*>(lParam);
        SetDlgItemTextW(dialog, IDC_VERSION_LINE, ToWide(ComposeVersionLine(ProductVersion)).c_str());
        SetWindowTextW(GetDlgItem(dialog, IDC_PRODUCT_LINE), ToWide(ComposeAboutProductLine(*targetLanguage)).c_str());
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        case IDC_SYSTEM_INFO:
            // The System Info button opens msinfo32 through the shell.
            OpenWithShell(L"msinfo32.exe");
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

void ShowAboutBox(HWND owner, const std::u16string& targetLanguage)
{
    // DialogBoxParamW does not return until the dialog ends, so the reference outlives every use
    // of its address.
    DialogBoxParamW(AppInstance, MAKEINTRESOURCEW(IDD_ABOUT), owner, AboutBoxProc,
                    reinterpret_cast<LPARAM>(&targetLanguage));
}

const wchar_t* HelpFilePath()
{
    // Any exception gives an empty path instead of a throw. The pointer stays valid only until the
    // next call.
    try {
        HelpPathBuffer = PathBesideModule(HelpFileSuffix, LongestModulePathCapacity + HelpFileSuffix.size());
    } catch (...) {
        HelpPathBuffer.clear();
    }
    return HelpPathBuffer.c_str();
}

void OpenWithShell(const wchar_t* target)
{
    // The shell's result is ignored, so a failure to open shows nothing here.
    ShellExecuteW(nullptr, L"open", target, nullptr, nullptr, SW_SHOWNORMAL);
}

void OpenWebLink(std::u16string_view link)
{
    OpenWithShell(ToWide(link).c_str());
}
