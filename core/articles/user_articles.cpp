// The user's own articles as records, and laying them over a dictionary's text.
#include "core/articles/user_articles.h"

#include <algorithm>
#include <optional>

#include "core/articles/headword_order.h"

namespace {

constexpr size_t npos = std::u16string_view::npos;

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

void RecordDeletedWord(std::vector<UserRecord>& records, std::u16string_view headword, size_t dictionaryRecords)
{
    WordRecords word = RecordsOf(records, headword);
    // What the user deletes is the first record of the word they see: the one their own article made, if any,
    // which stood in place of the dictionary's next record of the word or was added where there was none. An
    // article of their own that stood in place of nothing goes, and nothing is left to hide the word from a
    // dictionary that brings it later; otherwise one more deletion removes the dictionary's record too.
    size_t deletions = 0;
    while (word.first + deletions < word.end && records[word.first + deletions].deleted)
        ++deletions;
    if (word.end > word.first && !records[word.end - 1].deleted) {
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(word.end - 1));
        --word.end;
        if (deletions >= dictionaryRecords)
            return;
    }
    records.insert(records.begin() + static_cast<std::ptrdiff_t>(word.end),
                   {std::u16string(headword), {}, true});
}

namespace {

// The editor's rules hold for a record the user could have saved; others are passed over.
bool Appliable(const UserRecord& record, ArticleEdit& edit)
{
    edit = PrepareArticleEdit(record.headword, record.article);
    return edit.problem == ArticleEditProblem::None && edit.headword == record.headword;
}

template <class Text, class Splice>
void ApplyEach(const Text& text, const std::vector<UserRecord>& records, Splice splice)
{
    for (const UserRecord& record : records) {
        ArticleEdit edit;
        if (!Appliable(record, edit))
            continue;
        const RecordSplice change =
            record.deleted ? DeleteRecordSplice(text, edit.headword) : SaveRecordSplice(text, edit);
        if (change.change == RecordChange::Replaced || change.change == RecordChange::Inserted ||
            change.change == RecordChange::Deleted)
            splice(change);
    }
}

// Places the user's records over a text in dictionary order by binary searches, word by word, as one set of
// splices. On such a text it gives what splicing the records in one at a time gives (the reference in the
// tests and the fuzz target): a word's records only ever touch the run of its own records or the place
// before the first record after it, so words do not meet, and sorted words meet their places in order.
class OnePassMerge {
public:
    explicit OnePassMerge(const PieceText& text) : text_(text), size_(text.size()) {}

    std::vector<RecordSplice> Splices(const std::vector<UserRecord>& records)
    {
        struct Step {
            ArticleEdit edit;
            bool deleted;
        };
        std::vector<Step> steps;
        steps.reserve(records.size());
        for (const UserRecord& record : records) {
            ArticleEdit edit;
            if (Appliable(record, edit))
                steps.push_back({std::move(edit), record.deleted});
        }
        // Stable: a word's records keep the order of the file, which is the order they were made in.
        std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) {
            return CompareHeadwords(a.edit.headword, b.edit.headword) < 0;
        });
        std::vector<RecordSplice> splices;
        if (text_.FindHeadword(u"", HeadwordMatch::Prefix) == npos) {
            // No record prefix at all: every new word goes after whatever is there, as the compiler lays out a
            // text of its own, and nothing is there to replace or delete.
            RecordSplice appended{RecordChange::Inserted, size_, size_, {}};
            for (size_t first = 0; first < steps.size();) {
                size_t end = first;
                std::optional<std::u16string> article;
                for (; end < steps.size() && steps[end].edit.headword == steps[first].edit.headword; ++end) {
                    if (steps[end].deleted)
                        article.reset();
                    else
                        article = steps[end].edit.article;
                }
                if (article)
                    appended.insert.append(Composed(steps[first].edit.headword, *article));
                first = end;
            }
            if (!appended.insert.empty()) {
                appended.insert.append(ArticleLineEnd).append(1, RecordBar);
                splices.push_back(std::move(appended));
            }
            return splices;
        }
        size_t floor = 0;
        for (size_t first = 0; first < steps.size();) {
            const std::u16string& word = steps[first].edit.headword;
            size_t end = first;
            while (end < steps.size() && steps[end].edit.headword == word)
                ++end;
            // The dictionary's records of the word, in order, and the place of the first record after them.
            std::vector<RecordPlace> own;
            RecordPlace next = RecordFrom(FirstNotBefore(word, floor));
            while (next.headwordEnd != npos && HeadwordIs(next, word)) {
                own.push_back(next);
                next = next.articleEnd == npos ? RecordPlace{} : RecordFrom(next.articleEnd - 1);
            }
            const size_t place = PlaceBefore(next);
            // What the word's records leave: the first `dropped` dictionary records gone, and the first left
            // with the user's article, or the user's own record in place of them all.
            size_t dropped = 0;
            bool added = false;
            std::optional<std::u16string> article;
            for (size_t s = first; s < end; ++s) {
                if (steps[s].deleted) {
                    if (added)
                        added = false;
                    else if (dropped < own.size())
                        ++dropped;
                    article.reset();
                } else {
                    added = added || dropped == own.size();
                    article = steps[s].edit.article;
                }
            }
            if (dropped > 0) {
                const size_t from = DeletionStart(own.front());
                const size_t to = dropped == own.size() && added ? place : DeletionEnd(own[dropped - 1]);
                splices.push_back({RecordChange::Deleted, from, to, added ? Composed(word, *article) : u""});
            } else if (added) {
                splices.push_back({RecordChange::Inserted, place, place, Composed(word, *article)});
            }
            if (!added && article && dropped < own.size())
                splices.push_back(Replaced(own[dropped], *article));
            if (next.headword != npos)
                floor = next.headword - 2;
            first = end;
        }
        return splices;
    }

    // How many records of `word` the text has.
    size_t RecordsOf(std::u16string_view word)
    {
        size_t count = 0;
        for (RecordPlace record = RecordFrom(FirstNotBefore(word, 0));
             record.headwordEnd != npos && HeadwordIs(record, word);
             record = record.articleEnd == npos ? RecordPlace{} : RecordFrom(record.articleEnd - 1))
            ++count;
        return count;
    }

private:
    static std::u16string Composed(std::u16string_view headword, std::u16string_view article)
    {
        std::u16string record(ArticleLineEnd);
        record.append(1, RecordBar).append(headword).append(1, RecordBar).append(article);
        return record;
    }

    // The record whose prefix is the first at or after `at`.
    RecordPlace RecordFrom(size_t at) const
    {
        RecordPlace record;
        record.headword = at >= size_ ? npos : text_.FindHeadword(u"", HeadwordMatch::Prefix, at);
        if (record.headword == npos)
            return record;
        record.separator = SeparatorStart(text_, record.headword - 1);
        record.headwordEnd = text_.find(RecordBar, record.headword);
        if (record.headwordEnd != npos)
            record.articleEnd = text_.find(RecordBar, record.headwordEnd + 1);
        return record;
    }

    // The record's headword against `word`: only as many units as can decide it are decoded.
    int Compare(const RecordPlace& record, std::u16string_view word)
    {
        text_.CopyTo(record.headword, std::min(record.headwordEnd - record.headword, word.size() + 1), headword_);
        return CompareHeadwords(headword_, word);
    }
    bool HeadwordIs(const RecordPlace& record, std::u16string_view word)
    {
        return record.headwordEnd - record.headword == word.size() && Compare(record, word) == 0;
    }

    // The first record prefix at or after `floor` whose record does not sort before `word` (the compiler's final
    // prefix sorts after every word): a binary search over positions, each probe taking the next prefix.
    size_t FirstNotBefore(std::u16string_view word, size_t floor)
    {
        size_t low = floor;
        size_t high = size_;
        while (low < high) {
            const size_t middle = low + (high - low) / 2;
            const RecordPlace record = RecordFrom(middle);
            const size_t prefix = record.headword == npos ? npos : record.headword - 2;
            if (prefix == npos || prefix >= high)
                high = middle;
            else if (record.headwordEnd != npos && Compare(record, word) < 0)
                low = prefix + 1;
            else
                high = middle;
        }
        return low;
    }

    // Where a record before `next` goes, as the editor inserts one: before the next record, before the
    // compiler's final prefix, or before the line end that closes a last article without one.
    size_t PlaceBefore(const RecordPlace& next) const
    {
        if (next.headword != npos)
            return next.separator;
        return size_ - ClosingLineEnd(text_, 0, size_);
    }

    // As the editor deletes a record: with the separator before it, up to the next one's; a last one from its
    // bar to the end.
    size_t DeletionStart(const RecordPlace& record) const
    {
        return record.articleEnd == npos ? record.headword - 1 : record.separator;
    }
    size_t DeletionEnd(const RecordPlace& record) const
    {
        return record.articleEnd == npos ? size_ : SeparatorStart(text_, record.articleEnd);
    }

    RecordSplice Replaced(const RecordPlace& record, std::u16string article) const
    {
        const size_t start = record.headwordEnd + 1;
        const size_t end = record.articleEnd == npos ? size_ : record.articleEnd;
        return {RecordChange::Replaced, start, end - ClosingLineEnd(text_, start, end), std::move(article)};
    }

    const PieceText& text_;
    const size_t size_;
    std::u16string headword_;
};

// The splices in order and apart: a text out of dictionary order can give places that cross, which are passed
// over rather than spliced into each other.
std::vector<PieceText::Change> InOrder(const std::vector<RecordSplice>& splices, size_t size)
{
    std::vector<PieceText::Change> changes;
    changes.reserve(splices.size());
    size_t kept = 0;
    for (const RecordSplice& splice : splices) {
        if (splice.from < kept || splice.to < splice.from || splice.to > size)
            continue;
        changes.push_back({splice.from, splice.to, splice.insert});
        kept = splice.to;
    }
    return changes;
}

}  // namespace

void ApplyUserRecords(std::u16string& text, const std::vector<UserRecord>& records)
{
    const PieceText pieces = PieceText::OfPlain(text);
    const std::vector<RecordSplice> splices = OnePassMerge(pieces).Splices(records);
    std::u16string merged;
    size_t kept = 0;
    for (const PieceText::Change& change : InOrder(splices, text.size())) {
        merged.append(text, kept, change.from - kept).append(change.insert);
        kept = change.to;
    }
    merged.append(text, kept);
    text = std::move(merged);
}

void ApplyUserRecords(PieceText& text, const std::vector<UserRecord>& records)
{
    if (records.empty())
        return;
    const std::vector<RecordSplice> splices = OnePassMerge(text).Splices(records);
    if (!splices.empty())
        text.SpliceAll(InOrder(splices, text.size()));
}

void ApplyUserRecordsInTurn(std::u16string& text, const std::vector<UserRecord>& records)
{
    ApplyEach(text, records, [&](const RecordSplice& splice) {
        text.replace(splice.from, splice.to - splice.from, splice.insert);
    });
}

void ApplyUserRecordsInTurn(PieceText& text, const std::vector<UserRecord>& records)
{
    ApplyEach(text, records, [&](const RecordSplice& splice) { text.Splice(splice.from, splice.to, splice.insert); });
}

size_t CountWordRecords(const PieceText& text, std::u16string_view headword)
{
    return OnePassMerge(text).RecordsOf(headword);
}
