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

SearchText ReadSearchText(const DirectionPanel& panel)
{
    SearchText text;
    text.units_[0] = L'\0';
    const LRESULT length =
        SendMessageW(panel.searchBox, WM_GETTEXT, std::size(text.units_), reinterpret_cast<LPARAM>(text.units_));
    text.read_ = std::min<size_t>(length > 0 ? static_cast<size_t>(length) : 0, SearchTextLimit + 1);
    return text;
}

std::u16string_view SearchableText(std::u16string_view text)
{
    return CutToLimit(text, SearchTextLimit);
}

void PutSearchText(const DirectionPanel& panel, std::u16string_view text)
{
    SendMessageW(panel.searchBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(ToWide(text).c_str()));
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

void RefreshWordList(const DirectionPanel& panel, DictionarySide& side, std::u16string_view searchText)
{
    if (!CanSearch(side))
        return;
    const ListRedrawPause pause(panel.wordList);
    SendMessageW(panel.wordList, LVM_DELETEALLITEMS, 0, 0);
    const size_t first = side.FindListStart(searchText);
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

ArticleShown ShowArticle(const DirectionPanel& panel, DictionarySide& side, std::u16string_view searchText)
{
    if (!CanSearch(side))
        return ArticleShown::NotLookedUp;
    const ArticleLookup lookup = side.LookUpArticleAfterList(searchText);
    if (FileLostDuringLookup(panel, side))
        return ArticleShown::NotLookedUp;
    if (!lookup.found) {
        ClearArticleView(panel, side);
    } else {
        // Kept off the stack: 100 KB there would be a lot for one call on the GUI thread.
        static wchar_t article[ArticleLimit + 1];
        SendMessageW(panel.articleView, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Terminated(lookup.article, article)));
        side.SetShownHeadword(searchText);
    }
    return ArticleShown::LookedUp;
}

std::optional<std::u16string> PickListedWord(const DirectionPanel& panel)
{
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
