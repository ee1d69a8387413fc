// Lookups in the tabs: the word search runs on a tab, with the search text handed down from the one place that
// read or chose it.
#include "app/lookups.h"

#include <optional>
#include <utility>

#include "core/capture/word_forms.h"
#include "core/messages/user_messages.h"
#include "desktop/hotkey_capture.h"
#include "program/info_message.h"
#include "program/wide_text.h"
#include "ui/word_search.h"

namespace {

// Longest the window waits for a pair being read before a command that needs it says it is not ready yet.
constexpr DWORD ArticleFilesWaitMilliseconds = 3000;

// A new article in the shown tab shows its panel again; `shown` is the tab shown, as the event that looks up
// asked it.
void ShowArticleIn(DictionaryWindow& window, DirectionTab& tab, std::u16string_view searchText, const DirectionTab* shown)
{
    if (ShowArticle(tab, searchText) == ArticleShown::LookedUp && &tab == shown)
        window.ShowPanelOf(tab.direction);
}

void LookUp(DictionaryWindow& window, DirectionTab& tab, std::u16string_view searchText, const DirectionTab* shown)
{
    if (!window.Dictionary().Ready())
        tab.searchedBeforeRead = true;
    RefreshWordList(tab, searchText);
    ShowArticleIn(window, tab, searchText, shown);
}

// What the tab's box holds now, once more: the texts under it changed.
void SearchAgain(DirectionTab& tab)
{
    const SearchText typed = ReadSearchText(tab);
    RefreshWordList(tab, typed.View());
    ShowArticle(tab, typed.View());
}

// The word the reader meant: "House." at the start of a sentence looks up house when the dictionary has only
// that, and "went" looks up go when no form of "went" is a headword; each form tried is one exact lookup in this
// direction; elisions, English endings and accents typed as apostrophes follow the side's language, and a word
// written without its accents finds the one headword it can be. The word-form files are read at the first
// capture that needs them.
std::u16string ChooseCaptureForm(HWND window, DictionarySide& side, std::u16string_view captured)
{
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
    std::u16string chosen =
        ChooseCapturedOrBaseForm(captured, isHeadword, baseFormsOf, side.FromLanguage(), foldedHeadwordsOf);
    const std::wstring fault = side.TakeBaseFormsFault();
    if (!fault.empty())
        ShowInfoMessage(window, CaptureWithoutWordFormsMessage(ToU16(fault)), InfoIcon::Warning);
    return chosen;
}

void LookUpCapture(DictionaryWindow& window, std::u16string_view captured)
{
    DirectionTab* tab = window.ShownTab();
    if (!tab)
        return;
    std::u16string searchText;
    try {
        searchText = ChooseCaptureForm(window.Handle(), tab->side, captured);
        // The box shows what is looked up, as if it had been typed.
        PutSearchText(*tab, searchText);
    } catch (...) {
        return;
    }
    LookUp(window, *tab, SearchableText(searchText), tab);
}

// The capture made while the pair was read: looked up once it is in; after a read that failed, which has said
// so itself, it stands in the shown tab's box as a capture leaves it, with nothing to look it up in.
void AnswerPendingCapture(DictionaryWindow& window, const DictionaryLoadReport& load)
{
    const std::optional<std::u16string> capture = std::exchange(window.pendingCapture, std::nullopt);
    if (!capture)
        return;
    BringMainWindowToFront(window.Handle());
    if (load.outcome == DictionaryLoad::Loaded) {
        LookUpCapture(window, *capture);
        return;
    }
    if (DirectionTab* tab = window.ShownTab()) {
        try {
            PutSearchText(*tab, ChooseCaptureForm(window.Handle(), tab->side, *capture));
        } catch (...) {
        }
    }
}

}  // namespace

void LookUpTypedText(DictionaryWindow& window)
{
    DirectionTab* tab = window.ShownTab();
    if (!tab)
        return;
    const SearchText typed = ReadSearchText(*tab);
    LookUp(window, *tab, typed.View(), tab);
}

void PickActiveListedWord(DictionaryWindow& window)
{
    DirectionTab* tab = window.ShownTab();
    if (!tab)
        return;
    if (const std::optional<std::u16string> picked = PickListedWord(*tab))
        ShowArticleIn(window, *tab, SearchableText(*picked), tab);
}

void LookupCapturedText(DictionaryWindow& window, std::u16string captured)
{
    // Which form of the word the dictionary has can only be told from the whole text: the capture waits
    // for it, and the window keeps answering meanwhile.
    if (window.Dictionary().Loading()) {
        window.pendingCapture = std::move(captured);
        return;
    }
    LookUpCapture(window, captured);
}

void ShowInitialWords(DictionaryWindow& window)
{
    PutSearchText(window.Tab(Direction::FromEnglish), u"a");
    LookUpTypedText(window);
}

void FollowDictionaryInTabs(DictionaryWindow& window, const DictionaryChange& change)
{
    switch (change.kind) {
    case DictionaryChangeKind::Loading:
    case DictionaryChangeKind::LetGo:
        return;
    case DictionaryChangeKind::Loaded:
        // A tab nobody searched while the files were read stays empty.
        for (const Direction direction : BothDirections) {
            DirectionTab& tab = window.Tab(direction);
            if (std::exchange(tab.searchedBeforeRead, false))
                SearchAgain(tab);
        }
        window.ShowActivePanel();
        AnswerPendingCapture(window, *change.load);
        return;
    case DictionaryChangeKind::Reloaded:
        // Files that did not read again leave the tabs as they were; their next search says the files are missing.
        if (!change.reload->read)
            return;
        [[fallthrough]];
    case DictionaryChangeKind::Switched:
        for (const Direction direction : BothDirections)
            SearchAgain(window.Tab(direction));
        window.ShowActivePanel();
        return;
    case DictionaryChangeKind::Edited: {
        DirectionTab& tab = window.Tab(*change.editedSide);
        PutSearchText(tab, change.shownHeadword);
        LookUp(window, tab, SearchableText(change.shownHeadword), window.ShownTab());
        return;
    }
    }
}

bool TakeArticleFilesOnceRead(DictionaryWindow& window, DWORD milliseconds)
{
    BilingualDictionary& dictionary = window.Dictionary();
    const DictionaryLoadReport load = dictionary.TakeLoaded(milliseconds);
    if (load.outcome == DictionaryLoad::NotYet)
        return false;
    dictionary.StartIndexing();
    return true;
}

bool WaitForArticleFiles(DictionaryWindow& window)
{
    if (!window.Dictionary().Loading())
        return true;
    const HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    const bool read = TakeArticleFilesOnceRead(window, ArticleFilesWaitMilliseconds);
    SetCursor(previous);
    if (!read)
        ShowInfoMessage(window.Handle(), FilesStillBeingReadMessage, InfoIcon::Information);
    return read;
}
