// Lookups in the active panel: the word search runs on the panel the tab control has selected.
#include "app/lookups.h"

#include "app/main_window.h"
#include "core/captured_word.h"
#include "dictionary/article_loading.h"
#include "dictionary/headword_indexing.h"
#include "ui/word_search.h"
#include "program/wide_text.h"

namespace {

void ShowActiveArticle()
{
    const int direction = ActiveDirection();
    const DirectionPanel panel = IsDirection(direction) ? Panels[direction] : DirectionPanel{};
    if (ShowArticle(panel, direction) == ArticleShown::LookedUp)
        ShowActivePanel();
}

void RefreshActiveWordList()
{
    const int direction = ActiveDirection();
    RefreshWordList(IsDirection(direction) ? Panels[direction] : DirectionPanel{}, direction);
}

}  // namespace

void LookUpInActivePanel()
{
    RefreshActiveWordList();
    ShowActiveArticle();
}

void PickActiveListedWord()
{
    const int direction = ActiveDirection();
    if (IsDirection(direction) && PickListedWord(Panels[direction], direction))
        ShowActiveArticle();
}

void LookupCapturedText(const std::wstring& text)
{
    // Which form of the word the dictionary has can only be told from the whole text.
    WaitForArticleFiles();
    const int direction = ActiveDirection();
    if (!IsDirection(direction))
        return;
    try {
        // The word the reader meant: "House." at the start of a sentence looks up house when the dictionary
        // has only that; each form tried is one exact lookup in this direction.
        const std::wstring searchText = ToWide(ChooseCapturedSearchText(
            ToU16(text), [direction](std::u16string_view form) { return IsHeadword(direction, form); }));
        SendMessageW(Panels[direction].searchBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(searchText.c_str()));
    } catch (...) {
        return;
    }
    LookUpInActivePanel();
}

void LookUpWordInPanel(int direction, const std::wstring& word)
{
    if (!IsDirection(direction))
        return;
    SendMessageW(Panels[direction].searchBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(word.c_str()));
    RefreshWordList(Panels[direction], direction);
    if (ShowArticle(Panels[direction], direction) == ArticleShown::LookedUp && direction == ActiveDirection())
        ShowActivePanel();
}

void ShowInitialWords()
{
    SendMessageW(Panels[0].searchBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"a"));
    LookUpInActivePanel();
}

void LookUpBothPanelsAgain()
{
    for (int direction = 0; direction < DirectionCount; ++direction) {
        RefreshWordList(Panels[direction], direction);
        ShowArticle(Panels[direction], direction);
    }
    ShowActivePanel();
}

void TakeArticleFilesOnceRead(DWORD milliseconds)
{
    if (!TakeReadArticleFiles(milliseconds))
        return;
    // What was typed while the files were read is answered now; a panel nobody searched stays empty.
    for (int direction = 0; direction < DirectionCount; ++direction) {
        if (GetWindowTextLengthW(Panels[direction].searchBox) == 0)
            continue;
        RefreshWordList(Panels[direction], direction);
        ShowArticle(Panels[direction], direction);
    }
    ShowActivePanel();
    StartHeadwordIndexing();
}

void WaitForArticleFiles()
{
    if (!ArticleFilesBeingRead())
        return;
    const HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    TakeArticleFilesOnceRead(INFINITE);
    SetCursor(previous);
}
