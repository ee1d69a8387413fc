// The user's own articles as records, and laying them over a dictionary's text.
#include "core/user_articles.h"

#include <algorithm>

#include "core/headword_order.h"

namespace {

constexpr size_t npos = std::u16string_view::npos;

std::u16string_view WithoutClosingLineEnd(std::u16string_view article)
{
    if (article.ends_with(ArticleLineEnd))
        article.remove_suffix(ArticleLineEnd.size());
    else if (article.ends_with(u'\n'))
        article.remove_suffix(1);
    return article;
}

// Where a word's records are, or where they would go: [first, end) in `records`.
struct WordRecords {
    size_t first;
    size_t end;
};

WordRecords RecordsOf(const std::vector<UserRecord>& records, std::u16string_view headword)
{
    size_t first = 0;
    while (first < records.size() && records[first].headword != headword &&
           CompareHeadwords(records[first].headword, headword) <= 0)
        ++first;
    size_t end = first;
    while (end < records.size() && records[end].headword == headword)
        ++end;
    return {first, end};
}

}  // namespace

std::vector<UserRecord> ReadUserRecords(std::u16string_view text)
{
    std::vector<UserRecord> records;
    size_t bar = text.find(RecordBar);
    while (bar != npos) {
        const size_t headwordEnd = text.find(RecordBar, bar + 1);
        // A bar with nothing after it but the end is the compiler's closing one, not a record.
        if (headwordEnd == npos)
            break;
        const size_t nextBar = text.find(RecordBar, headwordEnd + 1);
        std::u16string_view headword = text.substr(bar + 1, headwordEnd - bar - 1);
        const std::u16string_view article =
            text.substr(headwordEnd + 1, (nextBar == npos ? text.size() : nextBar) - headwordEnd - 1);
        UserRecord record;
        if (headword.starts_with(DeletedWordMark)) {
            headword.remove_prefix(1);
            record.deleted = true;
        } else {
            record.article = WithoutClosingLineEnd(article);
        }
        record.headword = headword;
        records.push_back(std::move(record));
        bar = nextBar;
    }
    return records;
}

std::u16string FormatUserRecords(const std::vector<UserRecord>& records)
{
    if (records.empty())
        return {};
    std::u16string text;
    for (const UserRecord& record : records) {
        text.append(ArticleLineEnd).append(1, RecordBar);
        if (record.deleted)
            text.append(1, DeletedWordMark);
        text.append(record.headword).append(1, RecordBar).append(record.article);
    }
    text.append(ArticleLineEnd).append(1, RecordBar);
    return text;
}

void RecordSavedArticle(std::vector<UserRecord>& records, const ArticleEdit& edit)
{
    if (edit.problem != ArticleEditProblem::None)
        return;
    const WordRecords word = RecordsOf(records, edit.headword);
    // A later save of a word changes the article the earlier one put in place, wherever that was.
    if (word.end > word.first && !records[word.end - 1].deleted) {
        records[word.end - 1].article = edit.article;
        return;
    }
    records.insert(records.begin() + static_cast<std::ptrdiff_t>(word.end), {edit.headword, edit.article, false});
}

void RecordDeletedWord(std::vector<UserRecord>& records, std::u16string_view headword)
{
    WordRecords word = RecordsOf(records, headword);
    // What the user deletes is the first record of the word they see: the one their own article made, if any,
    // which stood in place of the dictionary's next record of the word or was added where there was none. One
    // more deletion says both; when there was none it finds nothing to remove.
    if (word.end > word.first && !records[word.end - 1].deleted) {
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(word.end - 1));
        --word.end;
    }
    records.insert(records.begin() + static_cast<std::ptrdiff_t>(word.end),
                   {std::u16string(headword), {}, true});
}

namespace {

template <class Text, class Splice>
void ApplyEach(const Text& text, const std::vector<UserRecord>& records, Splice splice)
{
    for (const UserRecord& record : records) {
        const ArticleEdit edit = PrepareArticleEdit(record.headword, record.article);
        if (edit.problem != ArticleEditProblem::None || edit.headword != record.headword)
            continue;
        const RecordSplice change =
            record.deleted ? DeleteRecordSplice(text, edit.headword) : SaveRecordSplice(text, edit);
        if (change.change == RecordChange::Replaced || change.change == RecordChange::Inserted ||
            change.change == RecordChange::Deleted)
            splice(change);
    }
}

}  // namespace

void ApplyUserRecords(std::u16string& text, const std::vector<UserRecord>& records)
{
    ApplyEach(text, records, [&](const RecordSplice& splice) {
        text.replace(splice.from, splice.to - splice.from, splice.insert);
    });
}

void ApplyUserRecords(PieceText& text, const std::vector<UserRecord>& records)
{
    ApplyEach(text, records, [&](const RecordSplice& splice) { text.Splice(splice.from, splice.to, splice.insert); });
}
