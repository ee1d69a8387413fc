// Word search: reads a panel's search box, looks in the side's text (through its index once built) and fills the list and article view.
#include "ui/word_search.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <string>

#include "core/article_text.h"
#include "core/user_messages.h"
#include "core/voice_choice.h"
#include "core/web_links.h"
#include "program/info_message.h"
#include "program/wide_text.h"
#include "program/window_text.h"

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

void ClearArticleView(const DirectionPanel& panel, DictionarySide& side)
{
    side.SetShownHeadword({});
    SendMessageW(panel.articleView, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
}

void ShowArticleMessage(std::u16string (*compose)(std::u16string_view))
{
    // Out of memory for the text: the box is skipped rather than taking the program down.
    try {
        ShowInfoMessage(compose(BaseUrl), InfoIcon::None);
    } catch (...) {
    }
}

void ShowUnreadableFileMessage(const std::wstring& path, DWORD error)
{
    try {
        ShowInfoMessage(UnreadableArticleFileMessage(ToU16(path), ToU16(ArticleFileErrorText(error)), BaseUrl),
                        InfoIcon::None);
    } catch (...) {
    }
}

// What a lookup read from a file lost meanwhile is not shown: the panel is emptied and the file named once.
bool FileLostDuringLookup(const DirectionPanel& panel, DictionarySide& side)
{
    const std::optional<DWORD> error = side.TakeLostFile();
    if (!error)
        return false;
    SendMessageW(panel.wordList, LVM_DELETEALLITEMS, 0, 0);
    ClearArticleView(panel, side);
    ShowUnreadableFileMessage(side.FilePath(), *error);
    return true;
}

// Not missing, only not read yet: the panel is searched again once the files are in.
bool CanSearch(const DictionarySide& side)
{
    if (side.PairBeingRead() || side.FileLost())
        return false;
    if (!side.PairReady()) {
        ShowArticleMessage(MissingArticleFileMessage);
        return false;
    }
    return true;
}

}  // namespace

void RefreshWordList(const DirectionPanel& panel, DictionarySide& side)
{
    if (!CanSearch(side))
        return;
    const ListRedrawPause pause(panel.wordList);
    SendMessageW(panel.wordList, LVM_DELETEALLITEMS, 0, 0);
    SearchText search;
    ReadSearchText(panel.searchBox, search);
    const size_t first = side.FindListStart(search.view);
    const WordList words = first == std::u16string_view::npos ? WordList{} : ListHeadwordsFrom(side.Text(), first);
    if (FileLostDuringLookup(panel, side))
        return;
    if (words.count == 0) {
        ClearArticleView(panel, side);
        return;
    }
    for (size_t i = 0; i < words.count; ++i)
        InsertListedHeadword(panel.wordList, static_cast<int>(i), words.headwords[i]);
}

ArticleShown ShowArticle(const DirectionPanel& panel, DictionarySide& side)
{
    if (!CanSearch(side))
        return ArticleShown::NotLookedUp;
    SearchText search;
    ReadSearchText(panel.searchBox, search);
    const ArticleLookup lookup = side.LookUpArticleAfterList(search.view);
    if (FileLostDuringLookup(panel, side))
        return ArticleShown::NotLookedUp;
    if (!lookup.found) {
        ClearArticleView(panel, side);
    } else {
        // Kept off the stack: 100 KB there would be a lot for one call on the GUI thread.
        static wchar_t article[ArticleLimit + 1];
        SendMessageW(panel.articleView, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Terminated(lookup.article, article)));
        side.SetShownHeadword(search.view);
    }
    return ArticleShown::LookedUp;
}

bool PickListedWord(const DirectionPanel& panel)
{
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

std::u16string WordToPronounce(const DirectionPanel& panel, const DictionarySide& side)
{
    const std::u16string searchText = ToU16(WindowText(panel.searchBox));
    return std::u16string(SpokenWord(side.ShownHeadword(), searchText));
}

void ShowDictionaryLoadMessage(const DictionaryLoadReport& load)
{
    if (load.userError != ERROR_SUCCESS)
        ShowInfoMessage(UnreadableUserArticlesMessage(load.unreadableUserPath, load.userError), InfoIcon::Warning);
    switch (load.outcome) {
    case DictionaryLoad::Missing:
        ShowArticleMessage(MissingArticleFileMessage);
        return;
    case DictionaryLoad::Unsized:
        ShowArticleMessage(UnsizedArticleFileMessage);
        return;
    case DictionaryLoad::Unreadable:
        ShowUnreadableFileMessage(load.unreadablePath, load.error);
        return;
    default:
        return;
    }
}
