// Word search: reads the selected panel's search box, looks in the decoded text (through its index once built) and fills the list and article view.
#include "ui/word_search.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <string>

#include "dictionary/article_files.h"
#include "dictionary/article_loading.h"
#include "core/article_text.h"
#include "dictionary/headword_indexing.h"
#include "core/prefix_scan_memory.h"

namespace {

// The search box holds any length; only what the searches take is read, so a huge paste costs nothing.
// One unit more than the searches take is read, so that the cut sees a surrogate pair across the limit.
struct SearchText {
    wchar_t units[SearchTextLimit + 2];
    std::u16string_view view;
};

void ReadSearchText(HWND searchBox, SearchText& text)
{
    text.units[0] = L'\0';
    const LRESULT length =
        SendMessageW(searchBox, WM_GETTEXT, std::size(text.units), reinterpret_cast<LPARAM>(text.units));
    const size_t read = std::min<size_t>(length > 0 ? static_cast<size_t>(length) : 0, SearchTextLimit + 1);
    text.view = CutToLimit(std::u16string_view(reinterpret_cast<const char16_t*>(text.units), read), SearchTextLimit);
}

// Copies `units` into `buffer` with a terminator; `buffer` holds at least units.size() + 1.
const wchar_t* Terminated(std::u16string_view units, wchar_t* buffer)
{
    std::copy(units.begin(), units.end(), buffer);
    buffer[units.size()] = L'\0';
    return buffer;
}

void InsertListedHeadword(HWND list, int position, std::u16string_view headword)
{
    wchar_t buffer[ListedHeadwordLimit + 1];
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = position;
    item.pszText = const_cast<wchar_t*>(Terminated(headword, buffer));
    item.cchTextMax = static_cast<int>(headword.size());
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

PrefixScanMemory LastPrefixScan;

// Through the direction's index once it is ready; until then the whole text from its start unless the last
// list was made for this very search.
ArticleLookup LookUpArticleAfterList(int direction, std::u16string_view searchText)
{
    if (const HeadwordIndex* index = ReadyHeadwordIndex(direction)) {
        if (const std::optional<size_t> exact = index->Find(searchText, HeadwordMatch::Exact))
            return LookUpArticleFrom(ArticleText(direction), searchText, HeadwordStart{*exact});
    }
    return LastPrefixScan.LookUp(direction, ArticleTextGeneration(direction), ArticleText(direction), searchText);
}

// Holds a list's drawing while it is emptied and refilled: otherwise every inserted item redraws the
// list and its scroll bar, which costs far more than the search once the list scrolls.
class ListRedrawPause {
public:
    explicit ListRedrawPause(HWND list) : list_(list) { SendMessageW(list_, WM_SETREDRAW, FALSE, 0); }
    ~ListRedrawPause()
    {
        SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list_, nullptr, TRUE);
    }
    ListRedrawPause(const ListRedrawPause&) = delete;
    ListRedrawPause& operator=(const ListRedrawPause&) = delete;

private:
    HWND list_;
};

std::u16string ShownHeadwords[DirectionCount];

void ClearArticleView(const DirectionPanel& panel, int direction)
{
    ShownHeadwords[direction].clear();
    SendMessageW(panel.articleView, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
}

}  // namespace

void RefreshWordList(const DirectionPanel& panel, int direction)
{
    // Not missing, only not read yet: the panel is searched again once the files are in.
    if (ArticleFilesBeingRead())
        return;
    if (!ArticleEngineReady()) {
        ShowMissingArticleFileMessage();
        return;
    }
    if (!IsDirection(direction))
        return;
    const ListRedrawPause pause(panel.wordList);
    SendMessageW(panel.wordList, LVM_DELETEALLITEMS, 0, 0);
    SearchText search;
    ReadSearchText(panel.searchBox, search);
    const std::u16string_view text = ArticleText(direction);
    const size_t first = FindHeadwordWith(ReadyHeadwordIndex(direction), text, search.view, HeadwordMatch::Prefix);
    LastPrefixScan.Remember(direction, ArticleTextGeneration(direction), search.view, first);
    const WordList words = first == std::u16string_view::npos ? WordList{} : ListHeadwordsFrom(text, first);
    if (words.count == 0) {
        ClearArticleView(panel, direction);
        return;
    }
    for (size_t i = 0; i < words.count; ++i)
        InsertListedHeadword(panel.wordList, static_cast<int>(i), words.headwords[i]);
}

ArticleShown ShowArticle(const DirectionPanel& panel, int direction)
{
    if (ArticleFilesBeingRead())
        return ArticleShown::NotLookedUp;
    if (!ArticleEngineReady()) {
        ShowMissingArticleFileMessage();
        return ArticleShown::NotLookedUp;
    }
    if (!IsDirection(direction))
        return ArticleShown::NotLookedUp;
    SearchText search;
    ReadSearchText(panel.searchBox, search);
    const ArticleLookup lookup = LookUpArticleAfterList(direction, search.view);
    if (!lookup.found) {
        ClearArticleView(panel, direction);
    } else {
        // Kept off the stack: 100 KB there would be a lot for one call on the GUI thread.
        static wchar_t article[ArticleLimit + 1];
        SendMessageW(panel.articleView, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Terminated(lookup.article, article)));
        ShownHeadwords[direction] = search.view;
    }
    return ArticleShown::LookedUp;
}

bool PickListedWord(const DirectionPanel& panel, int direction)
{
    if (!IsDirection(direction))
        return false;
    const LRESULT mark = SendMessageW(panel.wordList, LVM_GETSELECTIONMARK, 0, 0);
    if (mark < 0)
        return false;
    wchar_t picked[PickedHeadwordLimit + 1] = {};
    LVITEMW item = {};
    item.iSubItem = 0;
    item.pszText = picked;
    item.cchTextMax = static_cast<int>(std::size(picked));
    SendMessageW(panel.wordList, LVM_GETITEMTEXTW, static_cast<WPARAM>(mark), reinterpret_cast<LPARAM>(&item));
    SendMessageW(panel.searchBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(picked));
    return true;
}

bool IsHeadword(int direction, std::u16string_view text)
{
    if (!ArticleEngineReady() || !IsDirection(direction))
        return false;
    return FindHeadwordWith(ReadyHeadwordIndex(direction), ArticleText(direction), CutToLimit(text, SearchTextLimit),
                            HeadwordMatch::Exact) != std::u16string_view::npos;
}

std::u16string_view ShownHeadword(int direction)
{
    return IsDirection(direction) ? ShownHeadwords[direction] : std::u16string_view();
}
