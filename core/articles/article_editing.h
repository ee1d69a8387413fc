// Adding, changing and removing article records in an article text; no window code here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/articles/article_text.h"

// Between article lines and before each record's bar, as the article compiler writes them.
constexpr std::u16string_view ArticleLineEnd = u"\r\n";

// An article is read up to the next record's bar, so its stored length counts the line end that
// closes it: what is typed may hold two units fewer than the article view takes.
constexpr size_t EditedArticleLimit = ArticleLimit - ArticleLineEnd.size();

// The first rule a typed headword and article break, headword first.
enum class ArticleEditProblem {
    None,
    EmptyHeadword,
    LineBreakInHeadword,
    BarInHeadword,
    LongHeadword,
    BarInArticle,
    LongArticle,
    ZeroUnit,
};

// A headword and article as they are stored: the headword without the blanks around it, the
// article with every line end (CR LF, CR or LF) as ArticleLineEnd.
struct ArticleEdit {
    std::u16string headword;
    std::u16string article;
    ArticleEditProblem problem = ArticleEditProblem::None;
};

ArticleEdit PrepareArticleEdit(std::u16string_view headwordField, std::u16string_view articleField);

// What the dialog says about a refused edit; empty when nothing is wrong.
std::u16string ArticleEditMessage(const ArticleEdit& edit);

// The article of the first record whose exact lookup finds `headword`, whole and without the line
// end that closes it, with its line ends as ArticleLineEnd: what the article field shows to edit.
struct StoredArticle {
    bool found = false;
    std::u16string article;
};
StoredArticle FindStoredArticle(const PieceText& text, std::u16string_view headword);
StoredArticle FindStoredArticle(std::u16string_view text, std::u16string_view headword);

enum class RecordChange { Replaced, Inserted, Deleted, NotFound, Refused };

// A whole new text. Offsets into the old text mean nothing in it: whatever remembered one must drop it.
struct EditedText {
    RecordChange change = RecordChange::Refused;
    std::u16string text;
    // What the word list shows afterwards: the saved headword, or a neighbour of the deleted one
    // (the record before it, or after it when it was the first; empty when none is left).
    std::u16string shownHeadword;
};

// One edit as the units it changes: those from `from` up to `to` give way to `insert`.
struct RecordSplice {
    RecordChange change = RecordChange::Refused;
    size_t from = 0;
    size_t to = 0;
    std::u16string insert;
};

// Where one record lies in a text: the separator before its bar (the line feed, and a carriage return before
// it), its headword's first unit, the bar that closes the headword (npos for the compiler's final prefix,
// which is no record) and the next bar (npos when the article runs to the end). All npos: no record.
struct RecordPlace {
    size_t separator = std::u16string_view::npos;
    size_t headword = std::u16string_view::npos;
    size_t headwordEnd = std::u16string_view::npos;
    size_t articleEnd = std::u16string_view::npos;
};
// Where the separator before the record bar at `bar` begins: the bar, with the line feed and the carriage
// return before it where the text has them.
size_t SeparatorStart(const PieceText& text, size_t bar);
// The line end that closes an article and is no part of it: CR LF, LF or none. ClosingLineEnd gives its
// length (2, 1 or 0) at the end of text[from, to).
std::u16string_view WithoutClosingLineEnd(std::u16string_view article);
size_t ClosingLineEnd(const PieceText& text, size_t from, size_t to);

// Replaces the article of the first record that the exact lookup of the headword finds, or inserts a
// record where the article compiler would put it: before the first record whose headword sorts after
// it. Refused, with no text, when `edit` has a problem.
EditedText SaveArticleRecord(std::u16string_view text, const ArticleEdit& edit);
RecordSplice SaveRecordSplice(const PieceText& text, const ArticleEdit& edit);
RecordSplice SaveRecordSplice(std::u16string_view text, const ArticleEdit& edit);

// Removes the first record that the exact lookup of `headword` finds. The text never ends up empty,
// which the program would take for a missing file: the last record leaves at least a line end behind.
EditedText DeleteArticleRecord(std::u16string_view text, std::u16string_view headword);
RecordSplice DeleteRecordSplice(const PieceText& text, std::u16string_view headword);
RecordSplice DeleteRecordSplice(std::u16string_view text, std::u16string_view headword);
// The headword the list shows in `text` after a delete removed the record that started at `removed`.
std::u16string HeadwordBeside(const PieceText& text, size_t removed);
std::u16string HeadwordBeside(std::u16string_view text, size_t removed);
