// The user's own articles: what they added, changed and deleted, kept apart from the dictionary and laid
// over its text at every load. No window code here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/articles/article_editing.h"

// One record of the user's file. A deleted dictionary word is a record with an empty article whose
// headword is the word after one blank: no typed headword starts with a blank, as the editor trims them.
struct UserRecord {
    std::u16string headword;  // the word, without the blank that marks a deletion
    std::u16string article;
    bool deleted = false;
    bool operator==(const UserRecord&) const = default;
};

constexpr char16_t DeletedWordMark = u' ';

// The records of a user's file in file order; a text in any other layout gives what its bars delimit.
std::vector<UserRecord> ReadUserRecords(std::u16string_view text);
// The text of a user's file, laid out as the article compiler lays out a dictionary; empty for no records.
std::u16string FormatUserRecords(const std::vector<UserRecord>& records);

// Records what a save or a delete in the editor did, so that laying the records over the dictionary again
// gives what the edit gave. A word's records stay together, deletions first, at most one article last,
// and words in dictionary order, so the file reads as a small dictionary.
void RecordSavedArticle(std::vector<UserRecord>& records, const ArticleEdit& edit);
// `dictionaryRecords` is how many records of the word the dictionary itself has: a word that only the user's
// own article gives loses that record and leaves nothing behind, so a dictionary that brings the word later
// shows it; a dictionary word is recorded as deleted, also one whose article the user replaced (the word goes,
// rather than the dictionary's article coming back).
void RecordDeletedWord(std::vector<UserRecord>& records, std::u16string_view headword, size_t dictionaryRecords);
// How many records of `headword` a text in dictionary order has, found by binary search.
size_t CountWordRecords(const PieceText& text, std::u16string_view headword);

// Lays the records over `text` in one pass: sorted by word, each word's records in file order are placed by a
// binary search over the text in dictionary order. On such a text the result is that of ApplyUserRecordsInTurn:
// each article replaces the first record of its word or is inserted where the compiler would put it, each
// deletion removes the first record of its word (none left: nothing happens). Records that break the editor's
// rules are passed over, as they could not have been saved. A text out of order gets its records somewhere
// within it, never out of bounds.
void ApplyUserRecords(std::u16string& text, const std::vector<UserRecord>& records);
// The same as pieces over the dictionary's own units, which stay as they are.
void ApplyUserRecords(PieceText& text, const std::vector<UserRecord>& records);

// The records spliced in one at a time in file order, each with a scan of the whole text: what the one pass
// must give, kept for the tests and the fuzz target to compare with, and for the benchmark's figures.
void ApplyUserRecordsInTurn(std::u16string& text, const std::vector<UserRecord>& records);
void ApplyUserRecordsInTurn(PieceText& text, const std::vector<UserRecord>& records);
