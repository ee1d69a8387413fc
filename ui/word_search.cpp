// Word search: a panel's search text, looked up in the side's text as the file stores it (through its index once
// built), fills the list and article view.
#include "ui/word_search.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <string>

#include "core/articles/article_text.h"
#include "core/messages/user_messages.h"
#include "core/speech/voice_choice.h"
#include "core/languages/web_links.h"
#include "program/info_message.h"
#include "program/wide_text.h"
#include "program/window_text.h"

std::u16string_view SearchText::View() const
{
    return SearchableText(std::u16string_view(reinterpret_cast<const char16_t*>(units_), read_));
}

SearchText ReadSearchText(const DirectionTab& tab)
{
    SearchText text;
    text.units_[0] = L'\0';
    const LRESULT length =
        SendMessageW(tab.panel.searchBox, WM_GETTEXT, std::size(text.units_), reinterpret_cast<LPARAM>(text.units_));
    text.read_ = std::min<size_t>(length > 0 ? static_cast<size_t>(length) : 0, SearchTextLimit + 1);
    return text;
}

std::u16string_view SearchableText(std::u16string_view text)
{
    return CutToLimit(text, SearchTextLimit);
}

void PutSearchText(const DirectionTab& tab, std::u16string_view text)
{
    SendMessageW(tab.panel.searchBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(ToWide(text).c_str()));
}

namespace {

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

void ClearArticleView(DirectionTab& tab)
{
    tab.shownHeadword.clear();
    SendMessageW(tab.panel.articleView, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
}

// Out of memory for the text: the box is skipped rather than taking the program down.
void ShowArticleFileMessage(HWND owner, std::u16string (*compose)(std::u16string_view))
{
    try {
        ShowInfoMessage(owner, compose(BaseUrl), InfoIcon::None);
    } catch (...) {
    }
}

// What a lookup read from a file lost meanwhile is not shown: the panel is emptied and the file named once.
bool FileLostDuringLookup(DirectionTab& tab)
{
    const std::optional<DWORD> error = tab.side.TakeLostFile();
    if (!error)
        return false;
    SendMessageW(tab.panel.wordList, LVM_DELETEALLITEMS, 0, 0);
    ClearArticleView(tab);
    ShowUnreadableArticleFileMessage(WindowOf(tab), tab.side.FilePath(), *error);
    return true;
}

// Not missing, only not read yet: the panel is searched again once the files are in.
bool CanSearch(const DirectionTab& tab)
{
    if (tab.side.PairBeingRead() || tab.side.FileLost())
        return false;
    if (!tab.side.PairReady()) {
        ShowMissingArticleFileMessage(WindowOf(tab));
        return false;
    }
    return true;
}

}  // namespace

void RefreshWordList(DirectionTab& tab, std::u16string_view searchText)
{
    if (!CanSearch(tab))
        return;
    const HWND list = tab.panel.wordList;
    const ListRedrawPause pause(list);
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    const size_t first = tab.side.FindListStart(searchText);
    const WordList words = first == std::u16string_view::npos ? WordList{} : ListHeadwordsFrom(tab.side.Text(), first);
    if (FileLostDuringLookup(tab))
        return;
    if (words.count == 0) {
        ClearArticleView(tab);
        return;
    }
    for (size_t i = 0; i < words.count; ++i)
        InsertListedHeadword(list, static_cast<int>(i), words.headwords[i]);
}

ArticleShown ShowArticle(DirectionTab& tab, std::u16string_view searchText)
{
    if (!CanSearch(tab))
        return ArticleShown::NotLookedUp;
    const ArticleLookup lookup = tab.side.LookUpArticleAfterList(searchText);
    if (FileLostDuringLookup(tab))
        return ArticleShown::NotLookedUp;
    if (!lookup.found) {
        ClearArticleView(tab);
    } else {
        // Kept off the stack: 100 KB there would be a lot for one call on the GUI thread.
        static wchar_t article[ArticleLimit + 1];
        SendMessageW(tab.panel.articleView, WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>(Terminated(lookup.article, article)));
        tab.shownHeadword = searchText;
    }
    return ArticleShown::LookedUp;
}

std::optional<std::u16string> PickListedWord(const DirectionTab& tab)
{
    const DirectionPanel& panel = tab.panel;
    const LRESULT mark = SendMessageW(panel.wordList, LVM_GETSELECTIONMARK, 0, 0);
    if (mark < 0)
        return std::nullopt;
    wchar_t picked[PickedHeadwordLimit + 1] = {};
    LVITEMW item = {};
    item.iSubItem = 0;
    item.pszText = picked;
    item.cchTextMax = static_cast<int>(std::size(picked));
    SendMessageW(panel.wordList, LVM_GETITEMTEXTW, static_cast<WPARAM>(mark), reinterpret_cast<LPARAM>(&item));
    SendMessageW(panel.searchBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(picked));
    return ToU16(picked);
}

std::u16string WordToPronounce(const DirectionTab& tab)
{
    const std::u16string searchText = ToU16(WindowText(tab.panel.searchBox));
    return std::u16string(SpokenWord(tab.shownHeadword, searchText));
}

HWND WindowOf(const DirectionTab& tab)
{
    return GetAncestor(tab.panel.searchBox, GA_ROOT);
}

void ShowMissingArticleFileMessage(HWND owner)
{
    ShowArticleFileMessage(owner, MissingArticleFileMessage);
}

void ShowUnsizedArticleFileMessage(HWND owner)
{
    ShowArticleFileMessage(owner, UnsizedArticleFileMessage);
}

void ShowUnreadableArticleFileMessage(HWND owner, const std::wstring& path, DWORD error)
{
    try {
        ShowInfoMessage(owner, UnreadableArticleFileMessage(ToU16(path), ToU16(ArticleFileErrorText(error)), BaseUrl),
                        InfoIcon::None);
    } catch (...) {
    }
}
