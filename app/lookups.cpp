// Lookups in the panels: the word search runs on a panel and its side of the dictionary.
#include "app/lookups.h"

#include <optional>
#include <utility>

#include "app/main_window.h"
#include "core/user_messages.h"
#include "core/word_forms.h"
#include "desktop/hotkey_capture.h"
#include "dictionary/bilingual_dictionary.h"
#include "program/info_message.h"
#include "program/program_handles.h"
#include "program/wide_text.h"
#include "ui/word_search.h"

namespace {

// Longest the window waits for a pair being read before a command that needs it says it is not ready yet.
constexpr DWORD ArticleFilesWaitMilliseconds = 3000;

// Panels searched while the pair was still being read, answered once it is in: what a start that read the
// pair at once would have shown.
bool SearchedBeforeRead[2] = {};

// A capture made while the pair was being read, looked up once it is in; a later capture replaces it.
std::optional<std::wstring> PendingCapture;

void ShowArticleIn(Direction direction)
{
    if (ShowArticle(PanelOf(direction), Dictionary.Side(direction)) == ArticleShown::LookedUp &&
        direction == ActiveDirection())
        ShowActivePanel();
}

void LookUpIn(Direction direction)
{
    if (!Dictionary.Ready())
        SearchedBeforeRead[TabIndexOf(direction)] = true;
    RefreshWordList(PanelOf(direction), Dictionary.Side(direction));
    ShowArticleIn(direction);
}

void LookUpCapture(const std::wstring& text)
{
    const std::optional<Direction> direction = ActiveDirection();
    if (!direction)
        return;
    DictionarySide& side = Dictionary.Side(*direction);
    try {
        // The word the reader meant: "House." at the start of a sentence looks up house when the dictionary
        // has only that, and "went" looks up go when no form of "went" is a headword; each form tried is one
        // exact lookup in this direction; elisions, English endings and accents typed as apostrophes follow the
        // side's language, and a word written without its accents finds the one headword it can be. The
        // word-form files are read at the first capture that needs them.
        const HeadwordTest isHeadword = [&side](std::u16string_view form) { return side.IsHeadword(form); };
        const BaseFormSource baseFormsOf = [&side](std::u16string_view word) {
            if (side.BaseFormsReady())
                return side.BaseFormsOf(word);
            const HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
            std::vector<std::u16string> forms = side.BaseFormsOf(word);
            SetCursor(previous);
            return forms;
        };
        const FoldedHeadwordSource foldedHeadwordsOf = [&side](std::u16string_view folded) {
            return side.HeadwordsFoldedAs(folded);
        };
        const std::wstring searchText = ToWide(
            ChooseCapturedOrBaseForm(ToU16(text), isHeadword, baseFormsOf, side.FromLanguage(), foldedHeadwordsOf));
        const std::wstring fault = side.TakeBaseFormsFault();
        if (!fault.empty())
            ShowInfoMessage(CaptureWithoutWordFormsMessage(ToU16(fault)), InfoIcon::Warning);
        SendMessageW(PanelOf(*direction).searchBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(searchText.c_str()));
    } catch (...) {
        return;
    }
    LookUpInActivePanel();
}

}  // namespace

void LookUpInActivePanel()
{
    if (const std::optional<Direction> direction = ActiveDirection())
        LookUpIn(*direction);
}

void PickActiveListedWord()
{
    const std::optional<Direction> direction = ActiveDirection();
    if (direction && PickListedWord(PanelOf(*direction)))
        ShowArticleIn(*direction);
}

void LookupCapturedText(const std::wstring& text)
{
    // Which form of the word the dictionary has can only be told from the whole text: the capture waits
    // for it, and the window keeps answering meanwhile.
    if (Dictionary.Loading()) {
        PendingCapture = text;
        return;
    }
    LookUpCapture(text);
}

void LookUpWordInPanel(Direction direction, const std::wstring& word)
{
    SendMessageW(PanelOf(direction).searchBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(word.c_str()));
    LookUpIn(direction);
}

void ShowInitialWords()
{
    SendMessageW(PanelOf(Direction::FromEnglish).searchBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"a"));
    LookUpInActivePanel();
}

void LookUpBothPanelsAgain()
{
    for (const Direction direction : BothDirections) {
        RefreshWordList(PanelOf(direction), Dictionary.Side(direction));
        ShowArticle(PanelOf(direction), Dictionary.Side(direction));
    }
    ShowActivePanel();
}

bool TakeArticleFilesOnceRead(DWORD milliseconds)
{
    const DictionaryLoadReport load = Dictionary.TakeLoaded(milliseconds);
    if (load.outcome == DictionaryLoad::NotYet)
        return false;
    ShowDictionaryLoadMessage(load);
    // What was searched while the files were read is answered now; a panel nobody searched stays empty.
    for (const Direction direction : BothDirections) {
        if (!std::exchange(SearchedBeforeRead[TabIndexOf(direction)], false))
            continue;
        RefreshWordList(PanelOf(direction), Dictionary.Side(direction));
        ShowArticle(PanelOf(direction), Dictionary.Side(direction));
    }
    ShowActivePanel();
    Dictionary.StartIndexing();
    // A read that failed has said so itself; the capture has nothing to be looked up in.
    const std::optional<std::wstring> capture = std::exchange(PendingCapture, std::nullopt);
    if (capture && load.outcome == DictionaryLoad::Loaded) {
        BringMainWindowToFront();
        LookUpCapture(*capture);
    }
    return true;
}

bool WaitForArticleFiles()
{
    if (!Dictionary.Loading())
        return true;
    const HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    const bool read = TakeArticleFilesOnceRead(ArticleFilesWaitMilliseconds);
    SetCursor(previous);
    if (!read)
        ShowInfoMessage(FilesStillBeingReadMessage, InfoIcon::Information);
    return read;
}
