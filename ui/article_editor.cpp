// The article editor dialog: a headword, its article, and Save, Delete and Cancel that keep the change in the
// user's own articles file.
#include "ui/article_editor.h"

#include <string_view>

#include "core/articles/article_editing.h"
#include "core/messages/user_messages.h"
#include "program/info_message.h"
#include "program/program_handles.h"
#include "program/wide_text.h"
#include "program/window_text.h"
#include "resources/resource.h"
#include "ui/word_search.h"

namespace {

// More than any article may hold, so that an over-long one reaches the length rule and its message
// instead of being stopped silently at the field's limit.
constexpr WPARAM ArticleFieldLimit = 4 * ArticleLimit;

struct EditorState {
    DictionarySide& side;
    std::u16string headword;
};

std::u16string FieldText(HWND dialog, int control)
{
    return ToU16(WindowText(GetDlgItem(dialog, control)));
}

void SetFieldText(HWND dialog, int control, std::u16string_view text)
{
    SetDlgItemTextW(dialog, control, ToWide(text).c_str());
}

std::wstring EditorCaption(const DictionarySide& side)
{
    return ToWide(ArticleEditorCaption(side.FromLanguage(), side.ToLanguage()));
}

EditorState& StateOf(HWND dialog)
{
    return *reinterpret_cast<EditorState*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// Delete's question, the editor's only box of its own; what it tells goes through the Info Message box.
bool AskEditor(HWND dialog, std::u16string_view question)
{
    const std::wstring caption = EditorCaption(StateOf(dialog).side);
    return MessageBoxW(dialog, ToWide(question).c_str(), caption.c_str(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) ==
           IDYES;
}

ArticleEdit TypedHeadword(HWND dialog)
{
    return PrepareArticleEdit(FieldText(dialog, IDC_EDITOR_HEADWORD), u"");
}

// The article field follows the headword: it shows the article of a headword that has a record, and
// is emptied when the headword stops naming one, unless the user has typed into it since.
void FollowHeadword(HWND dialog)
{
    const ArticleEdit typed = TypedHeadword(dialog);
    const StoredArticle stored = typed.problem == ArticleEditProblem::None
                                     ? FindStoredArticle(StateOf(dialog).side.Text(), typed.headword)
                                     : StoredArticle{};
    const HWND article = GetDlgItem(dialog, IDC_EDITOR_ARTICLE);
    if (stored.found || !SendMessageW(article, EM_GETMODIFY, 0, 0)) {
        SetFieldText(dialog, IDC_EDITOR_ARTICLE, stored.article);
        SendMessageW(article, EM_SETMODIFY, FALSE, 0);
    }
    EnableWindow(GetDlgItem(dialog, IDC_EDITOR_DELETE), stored.found);
}

// On failure the dialog stays open with what was typed, and nothing has changed on disk or on screen.
bool Kept(HWND dialog, const UserEditResult& result)
{
    if (result.outOfMemory) {
        ShowInfoMessage(dialog, EditWithoutMemoryMessage, InfoIcon::Error);
        return false;
    }
    if (!result.failure.Succeeded()) {
        // A user's file unreadable since the load is said as the load said it.
        const InfoIcon icon = result.failure.step == UnreadableUserArticlesStep ? InfoIcon::Warning : InfoIcon::Error;
        ShowInfoMessage(dialog, UserArticlesWriteMessage(result.failure), icon);
        return false;
    }
    return true;
}


void SaveArticle(HWND dialog)
{
    const ArticleEdit edit =
        PrepareArticleEdit(FieldText(dialog, IDC_EDITOR_HEADWORD), FieldText(dialog, IDC_EDITOR_ARTICLE));
    if (edit.problem != ArticleEditProblem::None) {
        ShowInfoMessage(dialog, ArticleEditMessage(edit), InfoIcon::Warning);
        const bool inArticle =
            edit.problem == ArticleEditProblem::BarInArticle || edit.problem == ArticleEditProblem::LongArticle;
        SetFocus(GetDlgItem(dialog, inArticle ? IDC_EDITOR_ARTICLE : IDC_EDITOR_HEADWORD));
        return;
    }
    if (Kept(dialog, StateOf(dialog).side.SaveUserArticle(edit)))
        EndDialog(dialog, IDOK);
}

void DeleteArticle(HWND dialog)
{
    const ArticleEdit typed = TypedHeadword(dialog);
    DictionarySide& side = StateOf(dialog).side;
    if (typed.problem != ArticleEditProblem::None || !FindStoredArticle(side.Text(), typed.headword).found)
        return;
    if (!AskEditor(dialog, DeleteArticleQuestion(typed.headword, side.FromLanguage(), side.ToLanguage())))
        return;
    if (Kept(dialog, side.DeleteUserArticle(typed.headword)))
        EndDialog(dialog, IDOK);
}

void InitializeEditor(HWND dialog, EditorState* state)
{
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(state));
    SetWindowTextW(dialog, EditorCaption(state->side).c_str());
    SendDlgItemMessageW(dialog, IDC_EDITOR_ARTICLE, EM_SETLIMITTEXT, ArticleFieldLimit, 0);
    SetFieldText(dialog, IDC_EDITOR_HEADWORD, state->headword);
    FollowHeadword(dialog);
    SetFocus(GetDlgItem(dialog, state->headword.empty() ? IDC_EDITOR_HEADWORD : IDC_EDITOR_ARTICLE));
}

INT_PTR CALLBACK ArticleEditorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        InitializeEditor(dialog, reinterpret_cast<EditorState*>(lParam));
        // The focus is set above.
        return FALSE;
    case WM_COMMAND:
        // Edit fields may report changes before WM_INITDIALOG has put the state in place.
        if (!GetWindowLongPtrW(dialog, DWLP_USER))
            return FALSE;
        switch (LOWORD(wParam)) {
        case IDC_EDITOR_HEADWORD:
            if (HIWORD(wParam) == EN_CHANGE)
                FollowHeadword(dialog);
            return TRUE;
        case IDC_EDITOR_SAVE:
            SaveArticle(dialog);
            return TRUE;
        case IDC_EDITOR_DELETE:
            DeleteArticle(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

}  // namespace

void EditArticles(HWND owner, const DirectionTab& tab)
{
    if (!tab.side.PairReady()) {
        ShowMissingArticleFileMessage(owner);
        return;
    }
    EditorState state{tab.side, PrepareArticleEdit(ToU16(WindowText(tab.panel.searchBox)), u"").headword};
    DialogBoxParamW(AppInstance, MAKEINTRESOURCEW(IDD_ARTICLE_EDITOR), owner, ArticleEditorProc,
                    reinterpret_cast<LPARAM>(&state));
}
