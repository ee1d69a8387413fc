// Lookups in the tabs: the word search runs on a tab's panel and its side of the dictionary, with the search
// text handed down from the one place that read or chose it.
#include "app/lookups.h"

#include <optional>
#include <utility>

#include "core/messages/user_messages.h"
#include "core/capture/word_forms.h"
#include "desktop/hotkey_capture.h"
#include "program/info_message.h"
#include "program/program_handles.h"
#include "program/wide_text.h"
#include "ui/word_search.h"

namespace {

// Longest the window waits for a pair being read before a command that needs it says it is not ready yet.
constexpr DWORD ArticleFilesWaitMilliseconds = 3000;

// A capture made while the pair was being read, looked up once it is in; a later capture replaces it.
std::optional<std::u16string> PendingCapture;

// `shown` is the direction of the tab shown, as the event that looks up asked it: a new article in the shown
// tab shows its panel again.
void ShowArticleIn(DictionaryWindow& window, DirectionTab& tab, std::u16string_view searchText,
                   std::optional<Direction> shown)
{
    if (ShowArticle(tab.panel, tab.side, searchText) == ArticleShown::LookedUp && tab.direction == shown)
        window.ShowPanelOf(shown);
}

void LookUp(DictionaryWindow& window, DirectionTab& tab, std::u16string_view searchText,
            std::optional<Direction> shown)
{
    if (!window.Dictionary().Ready())
        tab.searchedBeforeRead = true;
    RefreshWordList(tab.panel, tab.side, searchText);
    ShowArticleIn(window, tab, searchText, shown);
}

// What the tab's box holds now, once more: the texts under it changed.
void SearchAgain(DirectionTab& tab)
{
    const SearchText typed = ReadSearchText(tab.panel);
    RefreshWordList(tab.panel, tab.side, typed.View());
    ShowArticle(tab.panel, tab.side, typed.View());
}

void LookUpCapture(DictionaryWindow& window, std::u16string_view captured)
{
    const std::optional<Direction> shown = window.SelectedDirection();
    if (!shown)
        return;
    DirectionTab& tab = window.Tab(*shown);
    DictionarySide& side = tab.side;
    std::u16string searchText;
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
        searchText = ChooseCapturedOrBaseForm(captured, isHeadword, baseFormsOf, side.FromLanguage(), foldedHeadwordsOf);
        const std::wstring fault = side.TakeBaseFormsFault();
        if (!fault.empty())
            ShowInfoMessage(CaptureWithoutWordFormsMessage(ToU16(fault)), InfoIcon::Warning);
        // The box shows what is looked up, as if it had been typed.
        PutSearchText(tab.panel, searchText);
    } catch (...) {
        return;
    }
    LookUp(window, tab, SearchableText(searchText), shown);
}

}  // namespace

void LookUpTypedText(DictionaryWindow& window)
{
    const std::optional<Direction> shown = window.SelectedDirection();
    if (!shown)
        return;
    DirectionTab& tab = window.Tab(*shown);
    const SearchText typed = ReadSearchText(tab.panel);
    LookUp(window, tab, typed.View(), shown);
}

void PickActiveListedWord(DictionaryWindow& window)
{
    const std::optional<Direction> shown = window.SelectedDirection();
    if (!shown)
        return;
    DirectionTab& tab = window.Tab(*shown);
    if (const std::optional<std::u16string> picked = PickListedWord(tab.panel))
        ShowArticleIn(window, tab, SearchableText(*picked), shown);
}

void LookupCapturedText(DictionaryWindow& window, std::u16string captured)
{
    // Which form of the word the dictionary has can only be told from the whole text: the capture waits
    // for it, and the window keeps answering meanwhile.
    if (window.Dictionary().Loading()) {
        PendingCapture = std::move(captured);
        return;
    }
    LookUpCapture(window, captured);
}

void ShowInitialWords(DictionaryWindow& window)
{
    PutSearchText(window.Tab(Direction::FromEnglish).panel, u"a");
    LookUpTypedText(window);
}

void FollowDictionaryInTabs(DictionaryWindow& window, const DictionaryChange& change)
{
    switch (change.kind) {
    case DictionaryChangeKind::Loading:
        return;
    case DictionaryChangeKind::Loaded:
        // A tab nobody searched while the files were read stays empty.
        for (const Direction direction : BothDirections) {
            DirectionTab& tab = window.Tab(direction);
            if (std::exchange(tab.searchedBeforeRead, false))
                SearchAgain(tab);
        }
        window.ShowActivePanel();
        return;
    case DictionaryChangeKind::Switched:
    case DictionaryChangeKind::Reloaded:
        for (const Direction direction : BothDirections)
            SearchAgain(window.Tab(direction));
        window.ShowActivePanel();
        return;
    case DictionaryChangeKind::Edited: {
        DirectionTab& tab = window.Tab(*change.editedSide);
        PutSearchText(tab.panel, change.shownHeadword);
        LookUp(window, tab, SearchableText(change.shownHeadword), window.SelectedDirection());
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
    // A read that failed has said so itself; the capture has nothing to be looked up in.
    const std::optional<std::u16string> capture = std::exchange(PendingCapture, std::nullopt);
    if (capture && load.outcome == DictionaryLoad::Loaded) {
        BringMainWindowToFront();
        LookUpCapture(window, *capture);
    }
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
        ShowInfoMessage(FilesStillBeingReadMessage, InfoIcon::Information);
    return read;
}
