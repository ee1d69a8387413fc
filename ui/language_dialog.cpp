// The Languages dialog: the list of languages, and Add... asked for and its outcome shown.
#include "ui/language_dialog.h"

#include <commdlg.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/languages/install_journal.h"
#include "core/messages/user_messages.h"
#include "dictionary/article_files.h"
#include "dictionary/bilingual_dictionary.h"
#include "dictionary/language_install.h"
#include "program/info_message.h"
#include "program/program_handles.h"
#include "program/wide_text.h"
#include "resources/resource.h"

namespace {

struct DialogState {
    std::u16string active;
    std::u16string chosen;
    const std::function<void(const ActiveLanguageReload&)>* reloaded;
};

// The words for a failed read of an article file, inside a sentence of ours.
std::wstring ErrorTextInSentence(DWORD error)
{
    return ToWide(ErrorWordsInSentence(ToU16(ArticleFileErrorText(error))));
}

// Said over the dialog, which stays open for another try.
void Tell(HWND dialog, const std::wstring& text)
{
    ShowInfoMessage(text, InfoIcon::Warning, dialog);
}

// Add... goes on under the wait cursor; a question shows the arrow again.
bool Ask(HWND dialog, const std::wstring& question, UINT icon)
{
    const HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    const bool yes = MessageBoxW(dialog, question.c_str(), L"Languages", MB_YESNO | icon) == IDYES;
    SetCursor(previous);
    return yes;
}

// What the user is told when Add... did not install the language; empty when there is nothing to say.
std::wstring AdditionFailureText(const LanguageAddition& added)
{
    using Outcome = LanguageAddition::Outcome;
    const std::wstring language = ToWide(added.language);
    switch (added.outcome) {
    case Outcome::Installed:
    case Outcome::InstalledAlready:
    case Outcome::Declined:
        break;
    case Outcome::NotNamed:
        return added.file + L" is not named as an article file. A language's files are named "
                            L"Articles_English_<Language>.dat and Articles_<Language>_English.dat.";
    case Outcome::PartnerMissing:
        return added.file + L" is missing beside " + added.chosen +
               L". A language needs the article files of both directions in the same folder.";
    case Outcome::Unreadable:
        return added.file + L" could not be read: " + ErrorTextInSentence(added.error) + L".";
    case Outcome::NotArticles:
        return added.file + L" is not an article file: it does not decode to dictionary records.";
    case Outcome::FormsUnusable:
        return added.formsFault + L" " + language + L" was not added.";
    case Outcome::NoArticlesFolder:
        return L"The folder Articles beside the program could not be made: " + ErrorTextInSentence(added.error) + L".";
    case Outcome::NotDiscarded:
        return L"The unfinished installation in " + added.articles + L" could not be discarded: " +
               InstallFaultText(added.stopped) + L". Nothing was changed.";
    case Outcome::NotInstalled:
        return L"The files of " + language + L" could not be copied into " + added.articles + L": " +
               InstallFaultText(added.stopped) + L". Nothing was changed.";
    case Outcome::NotUndone:
        return L"The files of " + language + L" could not be copied into " + added.articles + L": " +
               InstallFaultText(added.stopped) + L". Bringing the installed files back failed too: " +
               InstallFaultText(added.undo) + L". Articles may hold old and new files of " + language +
               L" side by side; the program tries again to bring the old ones back when it next starts.";
    }
    return {};
}

// Installs the language of the chosen article file and its partner from the same folder; gives the
// language once its files are in Articles, or nothing after telling the user why not.
std::optional<std::u16string> AddLanguageFrom(HWND dialog, const std::wstring& chosenPath, const DialogState& state)
{
    LanguageAddingQuestions questions;
    questions.replaceInstalled = [dialog](std::u16string_view language) {
        return Ask(dialog, ToWide(language) + L" is installed already. Replace its files with the chosen ones?",
                   MB_ICONQUESTION);
    };
    questions.discardUnfinished = [dialog](const UnfinishedInstall& unfinished) {
        const std::u16string question = ComposeDiscardInstallQuestion(
            ToU16(unfinished.articles), ToU16(InstallFaultText(unfinished.fault)), unfinished.leftBehind);
        return Ask(dialog, ToWide(question), MB_ICONWARNING);
    };
    const HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    const LanguageAddition added = AddLanguage(Dictionary, chosenPath, questions);
    SetCursor(previous);
    if (added.reload)
        (*state.reloaded)(*added.reload);
    if (const std::wstring failure = AdditionFailureText(added); !failure.empty()) {
        Tell(dialog, failure);
        return std::nullopt;
    }
    if (added.outcome == LanguageAddition::Outcome::Declined)
        return std::nullopt;
    return added.language;
}

std::wstring AskForArticleFile(HWND dialog)
{
    wchar_t path[32768] = L"";
    OPENFILENAMEW open = {};
    open.lStructSize = sizeof open;
    open.hwndOwner = dialog;
    open.lpstrFilter = L"Article files (Articles_*.dat)\0Articles_*.dat\0";
    open.lpstrFile = path;
    open.nMaxFile = static_cast<DWORD>(std::size(path));
    open.lpstrTitle = L"Add a language";
    open.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    return GetOpenFileNameW(&open) ? std::wstring(path) : std::wstring();
}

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
            FillLanguageList(dialog, added ? *added : SelectedLanguage(dialog));
            return TRUE;
        }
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

std::u16string ChooseLanguage(HWND owner, std::u16string_view activeLanguage,
                              const std::function<void(const ActiveLanguageReload&)>& reloaded)
{
    DialogState state{std::u16string(activeLanguage), {}, &reloaded};
    const INT_PTR result = DialogBoxParamW(AppInstance, MAKEINTRESOURCEW(IDD_LANGUAGES), owner,
                                           LanguagesDialogProc, reinterpret_cast<LPARAM>(&state));
    if (result != IDOK || state.chosen.empty() || SameLanguage(state.chosen, activeLanguage))
        return {};
    return state.chosen;
}
