// Options dialog: shows the stored options, and on Save applies and stores them.
#include "ui/options_dialog.h"

#include <commctrl.h>

#include <string>

#include "core/languages/language_pair.h"
#include "program/info_message.h"
#include "program/program_handles.h"
#include "program/wide_text.h"
#include "resources/resource.h"
#include "settings/always_on_top.h"
#include "settings/autostart.h"
#include "settings/settings_file.h"

namespace {

// What Save chose, for the caller once the dialog has ended.
struct OptionsDialogState {
    LanguagePair pair;
    std::optional<Direction> direction;
};

void FillOptions(HWND dialog, const LanguagePair& pair)
{
    const HWND list = GetDlgItem(dialog, IDC_DIRECTION_LIST);
    for (const Direction direction : BothDirections)
        SendMessageW(list, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(ToWide(ComposeDirectionLabel(pair.From(direction), pair.To(direction))).c_str()));
    // A stored number that names no tab shows no entry; asked for with -1, since not every combo box clears
    // the selection for an index past its end.
    const std::optional<Direction> tab = Options.startTab;
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(tab ? TabIndexOf(*tab) : -1), 0);
    if (Options.loadOnStart)
        CheckDlgButton(dialog, IDC_LOAD_ON_START, BST_CHECKED);
    if (Options.alwaysOnTop)
        CheckDlgButton(dialog, IDC_ALWAYS_ON_TOP, BST_CHECKED);
}

std::optional<Direction> SaveOptions(HWND dialog, const LanguagePair& pair)
{
    // No entry selected names no tab, and is stored so.
    const std::optional<Direction> direction =
        DirectionAtTab(static_cast<int>(SendDlgItemMessageW(dialog, IDC_DIRECTION_LIST, CB_GETCURSEL, 0, 0)));
    const bool loadOnStart = IsDlgButtonChecked(dialog, IDC_LOAD_ON_START) != BST_UNCHECKED;
    const bool alwaysOnTop = IsDlgButtonChecked(dialog, IDC_ALWAYS_ON_TOP) != BST_UNCHECKED;
    SetAutostart(loadOnStart, pair.second);
    // The dialog's owner is the main window.
    SetAlwaysOnTop(GetWindow(dialog, GW_OWNER), alwaysOnTop);
    const SettingsSave save = SaveSettings([&](StoredOptions& options) {
        options.loadOnStart = loadOnStart;
        options.alwaysOnTop = alwaysOnTop;
        options.startTab = direction;
    });
    if (!save.Saved())
        ShowInfoMessage(dialog, SettingsSaveMessage(save), InfoIcon::Warning);
    // With none, the current tab stays.
    return direction;
}

}  // namespace

INT_PTR CALLBACK OptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        FillOptions(dialog, reinterpret_cast<OptionsDialogState*>(lParam)->pair);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_SAVE_OPTIONS: {
            auto& state = *reinterpret_cast<OptionsDialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
            state.direction = SaveOptions(dialog, state.pair);
            EndDialog(dialog, IDC_SAVE_OPTIONS);
            return TRUE;
        }
        case IDOK:
        case IDCANCEL:
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

std::optional<Direction> ShowOptionsDialog(HWND owner, const LanguagePair& pair)
{
    OptionsDialogState state{pair, std::nullopt};
    DialogBoxParamW(AppInstance, MAKEINTRESOURCEW(IDD_OPTIONS), owner, OptionsDialogProc,
                    reinterpret_cast<LPARAM>(&state));
    return state.direction;
}
