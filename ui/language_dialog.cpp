// The Languages dialog and the installing of a language's files into Articles.
#include "ui/language_dialog.h"

#include <commdlg.h>

#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "core/article_codec.h"
#include "core/install_journal.h"
#include "core/language_files.h"
#include "core/language_pair.h"
#include "core/user_messages.h"
#include "dictionary/article_files.h"
#include "dictionary/language_install.h"
#include "dictionary/word_form_loading.h"
#include "program/info_message.h"
#include "program/module_paths.h"
#include "program/program_handles.h"
#include "program/system_error_text.h"
#include "program/wide_text.h"
#include "resources/resource.h"

namespace {

struct DialogState {
    std::u16string active;
    std::u16string chosen;
    const ActiveLanguageFiles* activeFiles;
};

std::wstring ArticlesFolder()
{
    return PathBesideModule(u"\\Articles");
}

bool FileExists(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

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

std::vector<std::u16string> FileNamesIn(const std::wstring& folder)
{
    std::vector<std::u16string> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(ToU16(found.cFileName));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

// Reads a whole file and tells whether it decodes to an article file's text; `error` says why it could not be read.
enum class ArticleFileVerdict { Sound, Unreadable, NotArticles };

ArticleFileVerdict CheckArticleFile(const std::wstring& path, DWORD& error)
{
    ArticleBuffer buffer;
    const ArticleFileRead read = ReadArticleFile(path, buffer);
    switch (read.outcome) {
    case ArticleFileRead::Outcome::Loaded:
        break;
    case ArticleFileRead::Outcome::NotOpened:
    case ArticleFileRead::Outcome::NotSized:
        error = GetLastError();
        if (error == ERROR_SUCCESS)
            error = ERROR_READ_FAULT;
        return ArticleFileVerdict::Unreadable;
    case ArticleFileRead::Outcome::Unreadable:
    case ArticleFileRead::Outcome::Stopped:
        error = read.error == ERROR_SUCCESS ? ERROR_READ_FAULT : read.error;
        return ArticleFileVerdict::Unreadable;
    }
    const bool sound = IsArticleText(buffer.text, buffer.size);
    return sound ? ArticleFileVerdict::Sound : ArticleFileVerdict::NotArticles;
}

bool SamePath(const std::wstring& a, const std::wstring& b)
{
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

// A language whose files are in Articles after Add..., and whether Add... put them there just now.
struct AddedLanguage {
    std::u16string language;
    bool filesInstalled = false;
};

// Installs the language of the chosen article file and its partner from the same folder; gives the
// language once its files are in Articles, or nothing after telling the user why not.
bool SameLanguage(std::u16string_view a, std::u16string_view b);

std::optional<AddedLanguage> AddLanguageFrom(HWND dialog, const std::wstring& chosenPath, const DialogState& state)
{
    const size_t slash = chosenPath.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? std::wstring() : chosenPath.substr(0, slash);
    const std::wstring chosenName = chosenPath.substr(slash == std::wstring::npos ? 0 : slash + 1);
    const std::optional<ArticleFileNameParts> parts = ReadArticleFileName(ToU16(chosenName));
    if (!parts) {
        Tell(dialog, chosenName + L" is not named as an article file. A language's files are named "
                                  L"Articles_English_<Language>.dat and Articles_<Language>_English.dat.");
        return std::nullopt;
    }
    const std::u16string& language = parts->language;
    LanguagePair pair;
    pair.second = language;
    const auto nameOf = [&pair](Direction direction) {
        return ToWide(ComposeArticleFileName(pair.From(direction), pair.To(direction)));
    };
    const std::wstring partnerName = nameOf(OtherDirection(parts->direction));
    const std::wstring partnerPath = folder + L"\\" + partnerName;
    if (!FileExists(partnerPath)) {
        Tell(dialog, partnerName + L" is missing beside " + chosenName +
                         L". A language needs the article files of both directions in the same folder.");
        return std::nullopt;
    }
    const auto sourceOf = [&](Direction direction) { return direction == parts->direction ? chosenPath : partnerPath; };
    for (const Direction direction : BothDirections) {
        const std::wstring source = sourceOf(direction);
        DWORD error = 0;
        switch (CheckArticleFile(source, error)) {
        case ArticleFileVerdict::Sound:
            break;
        case ArticleFileVerdict::Unreadable:
            Tell(dialog, source + L" could not be read: " + ErrorTextInSentence(error) + L".");
            return std::nullopt;
        case ArticleFileVerdict::NotArticles:
            Tell(dialog, source + L" is not an article file: it does not decode to dictionary records.");
            return std::nullopt;
        }
    }

    // The pack's word-form files, where it has them, are loaded as a capture would load them, before anything
    // is installed: a language whose files Hunspell cannot use would only fail later, at a capture.
    const std::wstring affixPath = folder + L"\\" + ToWide(ComposeWordFormFileName(language, u".aff"));
    const std::wstring wordsPath = folder + L"\\" + ToWide(ComposeWordFormFileName(language, u".dic"));
    if (FileExists(affixPath) || FileExists(wordsPath)) {
        std::wstring fault;
        const HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        const bool usable = LoadWordFormFiles(affixPath, wordsPath, std::wstring(), fault) != nullptr;
        SetCursor(previous);
        if (!usable) {
            Tell(dialog, fault + L" " + ToWide(language) + L" was not added.");
            return std::nullopt;
        }
    }

    const std::wstring articles = ArticlesFolder();
    if (articles.empty() || !CreateDirectoryW(articles.c_str(), nullptr)) {
        const DWORD error = articles.empty() ? ERROR_FILENAME_EXCED_RANGE : GetLastError();
        if (error != ERROR_ALREADY_EXISTS) {
            Tell(dialog, L"The folder Articles beside the program could not be made: " + ErrorTextInSentence(error) + L".");
            return std::nullopt;
        }
    }
    std::vector<LanguageFileSource> files;
    bool replaces = false;
    for (const Direction direction : BothDirections) {
        const std::wstring target = articles + L"\\" + nameOf(direction);
        // Chosen from Articles itself: the files are installed already.
        if (SamePath(sourceOf(direction), target))
            continue;
        replaces = replaces || FileExists(target);
        files.push_back({sourceOf(direction), nameOf(direction)});
        const std::wstring notice = ToWide(ComposeNoticeFileName(pair.From(direction), pair.To(direction)));
        if (FileExists(folder + L"\\" + notice))
            files.push_back({folder + L"\\" + notice, notice});
    }
    // The language's word-form files, where its pack has them, go with its articles.
    for (const std::u16string& name : WordFormFileNames(language)) {
        const std::wstring source = folder + L"\\" + ToWide(name);
        if (!SamePath(source, articles + L"\\" + ToWide(name)) && FileExists(source))
            files.push_back({source, ToWide(name)});
    }
    if (files.empty())
        return AddedLanguage{language};
    if (replaces && MessageBoxW(dialog,
                                (ToWide(language) + L" is installed already. Replace its files with the chosen ones?").c_str(),
                                L"Languages", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return std::nullopt;
    // An installation a crash left behind is finished first: a new journal would overwrite its record.
    const InstallRecovery earlier = FinishUnfinishedInstall(articles);
    if (earlier.outcome == InstallRecovery::Outcome::Failed) {
        // Only the user can judge the files it left; giving it up is the one way forward short of editing
        // Articles by hand, so it is offered, and No leaves everything as it is.
        const std::u16string question = ComposeDiscardInstallQuestion(
            ToU16(articles), ToU16(InstallFaultText(earlier.fault)), InstallCopiesLeftBehind(articles));
        if (MessageBoxW(dialog, ToWide(question).c_str(), L"Languages", MB_YESNO | MB_ICONWARNING) != IDYES)
            return std::nullopt;
        if (const InstallFault discarded = DiscardUnfinishedInstall(articles)) {
            Tell(dialog, L"The unfinished installation in " + articles + L" could not be discarded: " +
                             InstallFaultText(discarded) + L". Nothing was changed.");
            return std::nullopt;
        }
    }
    const bool active = SameLanguage(language, state.active);
    if (active)
        state.activeFiles->letGo();
    const LanguageInstall install = InstallLanguageFiles(articles, files);
    // The active language's files, new or brought back, are shown again, and edits are laid over them.
    if (active)
        state.activeFiles->reload();
    switch (install.outcome) {
    case LanguageInstall::Outcome::Installed:
        return AddedLanguage{language, true};
    case LanguageInstall::Outcome::NothingChanged:
        Tell(dialog, L"The files of " + ToWide(language) + L" could not be copied into " + articles + L": " +
                         InstallFaultText(install.stopped) + L". Nothing was changed.");
        break;
    case LanguageInstall::Outcome::NotUndone:
        Tell(dialog, L"The files of " + ToWide(language) + L" could not be copied into " + articles + L": " +
                         InstallFaultText(install.stopped) + L". Bringing the installed files back failed too: " +
                         InstallFaultText(install.undo) + L". Articles may hold old and new files of " +
                         ToWide(language) + L" side by side; the program tries again to bring the old ones back "
                         L"when it next starts.");
        break;
    }
    return std::nullopt;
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
    for (const std::u16string& language : InstalledLanguages(FileNamesIn(ArticlesFolder())))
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

bool SameLanguage(std::u16string_view a, std::u16string_view b)
{
    return CompareStringOrdinal(reinterpret_cast<const wchar_t*>(a.data()), static_cast<int>(a.size()),
                                reinterpret_cast<const wchar_t*>(b.data()), static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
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
            const std::optional<AddedLanguage> added = AddLanguageFrom(dialog, path, *state);
            FillLanguageList(dialog, added ? added->language : SelectedLanguage(dialog));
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

std::u16string ChooseLanguage(HWND owner, std::u16string_view activeLanguage, const ActiveLanguageFiles& active)
{
    DialogState state{std::u16string(activeLanguage), {}, &active};
    const INT_PTR result = DialogBoxParamW(AppInstance, MAKEINTRESOURCEW(IDD_LANGUAGES), owner,
                                           LanguagesDialogProc, reinterpret_cast<LPARAM>(&state));
    if (result != IDOK || state.chosen.empty() || SameLanguage(state.chosen, activeLanguage))
        return {};
    return state.chosen;
}
