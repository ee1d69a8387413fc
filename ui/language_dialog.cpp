// The Languages dialog: the list of languages, and Add... asked for and its outcome shown.
#include "ui/language_dialog.h"

#include <commdlg.h>

#include <optional>
#include <string>
#include <vector>

#include "core/languages/install_journal.h"
#include "core/messages/user_messages.h"
#include "dictionary/article_files.h"
#include "dictionary/bilingual_dictionary.h"
#include "dictionary/language_adding.h"
#include "dictionary/language_install.h"
#include "program/info_message.h"
#include "program/program_handles.h"
#include "program/wide_text.h"
#include "resources/resource.h"

namespace {

// Runs the modal Languages dialog: ChooseLanguage passes a DialogState through DialogBoxParamW,
// and the dialog procedure keeps the pointer under DWLP_USER and reads it back for each command.
// Add... asks for an article file with the open dialog, then hands it to AddLanguage along with
// callbacks that ask Yes/No questions over the dialog. Any failure text is shown, and the list is
// refilled with the new language or the previous selection selected. OK or a double-click stores
// the selected name in `chosen` and ends the dialog. `active` holds the pair's second language
// when the dialog opens.
struct DialogState {
    BilingualDictionary& dictionary;
    std::u16string active;
    std::u16string chosen;
};

// The words for a failed read of an article file.
std::u16string ErrorWords(DWORD error)
{
    return ToU16(ArticleFileErrorText(error));
}

// Add... goes on under the wait cursor; a question shows the arrow again. `style` is the icon, and the default
// button where it is not Yes.
bool Ask(HWND dialog, std::u16string_view question, UINT style)
{
    // Add... runs under the wait cursor set in AddLanguageFrom, so the arrow is shown while the
    // question waits and the previous cursor is put back afterwards.
    const HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    const bool yes = MessageBoxW(dialog, ToWide(question).c_str(), L"Languages", MB_YESNO | style) == IDYES;
    SetCursor(previous);
    return yes;
}

// What the user is told when Add... did not install the language; empty when there is nothing to say.
std::u16string AdditionFailureText(const LanguageAddition& added)
{
    using Outcome = LanguageAddition::Outcome;
    // Installed, InstalledAlready and Declined give empty text, which the caller takes as nothing
    // to report.
    const std::u16string file = ToU16(added.file);
    const std::u16string articles = ToU16(added.articles);
    switch (added.outcome) {
    case Outcome::Installed:
    case Outcome::InstalledAlready:
    case Outcome::Declined:
        break;
    case Outcome::NotNamed:
        return NotNamedAsArticleFileMessage(file);
    case Outcome::PartnerMissing:
        return PartnerFileMissingMessage(file, ToU16(added.chosen));
    case Outcome::Unreadable:
        return PackFileUnreadableMessage(file, ErrorWords(added.error));
    case Outcome::NotArticles:
        return PackFileNotArticlesMessage(file);
    case Outcome::FormsUnusable:
        return WordFormsRefusedMessage(ToU16(added.formsFault), added.language);
    case Outcome::NoArticlesFolder:
        return ArticlesFolderNotMadeMessage(ErrorWords(added.error));
    case Outcome::NotDiscarded:
        return InstallNotDiscardedMessage(articles, ToU16(InstallFaultText(added.stopped)));
    case Outcome::NotInstalled:
        return LanguageNotInstalledMessage(added.language, articles, ToU16(InstallFaultText(added.stopped)));
    case Outcome::NotUndone:
        return LanguageNotUndoneMessage(added.language, articles, ToU16(InstallFaultText(added.stopped)),
                                        ToU16(InstallFaultText(added.undo)));
    }
    // An outcome value outside the listed cases ends here and gives no message.
    return {};
}

// Installs the language of the chosen article file and its partner from the same folder; gives the
// language once its files are in Articles, or nothing after telling the user why not.
std::optional<std::u16string> AddLanguageFrom(HWND dialog, const std::wstring& chosenPath, const DialogState& state)
{
    LanguageAddingQuestions questions;
    questions.replaceInstalled = [dialog](std::u16string_view language) {
        return Ask(dialog, ReplaceInstalledLanguageQuestion(language), MB_ICONQUESTION);
    };
    // Discarding gives up what a crash left: only a deliberate Yes does it.
    questions.discardUnfinished = [dialog](const UnfinishedInstall& unfinished) {
        const std::u16string question = ComposeDiscardInstallQuestion(
            ToU16(unfinished.articles), ToU16(InstallFaultText(unfinished.fault)), unfinished.leftBehind);
        return Ask(dialog, question, MB_ICONWARNING | MB_DEFBUTTON2);
    };
    // The previous cursor is put back once AddLanguage returns, before any message is shown.
    const HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    const LanguageAddition added = AddLanguage(state.dictionary, chosenPath, questions);
    SetCursor(previous);
    // Said over the dialog, which stays open for another try.
    if (const std::u16string failure = AdditionFailureText(added); !failure.empty()) {
        ShowInfoMessage(dialog, failure, InfoIcon::Warning);
        return std::nullopt;
    }
    if (added.outcome == LanguageAddition::Outcome::Declined)
        return std::nullopt;
    return added.language;
}

std::wstring AskForArticleFile(HWND dialog)
{
    // The buffer is sized for long path names, and nMaxFile takes its size from the array; a
    // cancel or a failed dialog gives an empty path, which the caller treats as nothing chosen.
    wchar_t path[32768] = L"";
    OPENFILENAMEW open = {};
    open.lStructSize = sizeof open;
    open.hwndOwner = dialog;
    open.lpstrFilter = L"Article files (Articles_*.dat)\0Articles_*.dat\0";
    open.lpstrFile = path;
    open.nMaxFile = static_cast<DWORD>(std::size(path));
    open.lpstrTitle = L"Add a language";
    // OFN_NOCHANGEDIR leaves the process's current directory as it was after browsing.
    open.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    return GetOpenFileNameW(&open) ? std::wstring(path) : std::wstring();
}

// Rebuilt from FindInstalledLanguages each time, so a language just installed appears; a name not
// found gives LB_ERR, and -1 then leaves nothing selected.
void FillLanguageList(HWND dialog, std::u16string_view selected)
{
    const HWND list = GetDlgItem(dialog, IDC_LANGUAGE_LIST);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const std::u16string& language : FindInstalledLanguages())
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(language).c_str()));
    // Windows matches names whatever their letter case, and so does the list.
    const LRESULT index =
        SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(ToWide(selected).c_str()));
    SendMessageW(list, LB_SETCURSEL, index == LB_ERR ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(index), 0);
}

std::u16string SelectedLanguage(HWND dialog)
{
    const HWND list = GetDlgItem(dialog, IDC_LANGUAGE_LIST);
    const LRESULT index = SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR)
        return {};
    // The buffer gets one unit for the terminator LB_GETTEXT writes, which the resize then drops,
    // so "Deutsch" (length 7) is read into 8 units and cut back to 7.
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length <= 0)
        return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return ToU16(text);
}

INT_PTR CALLBACK LanguagesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        // lParam is the DialogState on ChooseLanguage's stack, which lives for the whole modal
        // loop; WM_COMMAND reads it back from here.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        FillLanguageList(dialog, reinterpret_cast<DialogState*>(lParam)->active);
        return TRUE;
    }
    case WM_COMMAND: {
        auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
        switch (LOWORD(wParam)) {
        case IDC_ADD_LANGUAGE_FILE: {
            const std::wstring path = AskForArticleFile(dialog);
            if (path.empty())
                return TRUE;
            const std::optional<std::u16string> added = AddLanguageFrom(dialog, path, *state);
            // The argument is worked out before FillLanguageList empties the list, so without a
            // new language the user's selection is read while it is still there.
            FillLanguageList(dialog, added ? *added : SelectedLanguage(dialog));
            return TRUE;
        }
        // Only a double-click on the list counts as OK; other list notifications are left to
        // default handling.
        case IDC_LANGUAGE_LIST:
            if (HIWORD(wParam) != LBN_DBLCLK)
                return FALSE;
            [[fallthrough]];
        case IDOK:
            state->chosen = SelectedLanguage(dialog);
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    }
    default:
        return FALSE;
    }
}

}  // namespace

std::u16string ChooseLanguage(HWND owner, BilingualDictionary& dictionary)
{
    // The empty result covers three cases: a cancel, OK with nothing selected, and the same
    // language as the pair's second one chosen again.
    const std::u16string_view activeLanguage = dictionary.Pair().second;
    DialogState state{dictionary, std::u16string(activeLanguage), {}};
    const INT_PTR result = DialogBoxParamW(AppInstance, MAKEINTRESOURCEW(IDD_LANGUAGES), owner,
                                           LanguagesDialogProc, reinterpret_cast<LPARAM>(&state));
    if (result != IDOK || state.chosen.empty() || SameLanguage(state.chosen, activeLanguage))
        return {};
    return state.chosen;
}
