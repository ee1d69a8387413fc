// Article records edited in an article text: the rules a typed record must meet, and the text after an edit.
#include "core/articles/article_editing.h"

#include "core/articles/headword_order.h"

namespace {

constexpr size_t npos = std::u16string_view::npos;

// U+0020 alone, as the search box's text is trimmed for a capture; other white space stays part of the word.
std::u16string_view WithoutBlanksAround(std::u16string_view text)
{
    const size_t first = text.find_first_not_of(u' ');
    if (first == npos)
        return {};
    return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

bool Holds(std::u16string_view text, char16_t unit)
{
    return text.find(unit) != npos;
}

std::u16string WithArticleLineEnds(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            out += ArticleLineEnd;
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

ArticleEditProblem HeadwordProblem(std::u16string_view headword)
{
    if (headword.empty())
        return ArticleEditProblem::EmptyHeadword;
    if (HoldsLineBreak(headword))
        return ArticleEditProblem::LineBreakInHeadword;
    if (Holds(headword, RecordBar))
        return ArticleEditProblem::BarInHeadword;
    if (headword.size() > PickedHeadwordLimit)
        return ArticleEditProblem::LongHeadword;
    if (HoldsZeroUnit(headword))
        return ArticleEditProblem::ZeroUnit;
    return ArticleEditProblem::None;
}

ArticleEditProblem ArticleProblem(std::u16string_view article)
{
    if (Holds(article, RecordBar))
        return ArticleEditProblem::BarInArticle;
    if (article.size() > EditedArticleLimit)
        return ArticleEditProblem::LongArticle;
    if (HoldsZeroUnit(article))
        return ArticleEditProblem::ZeroUnit;
    return ArticleEditProblem::None;
}

// 49997 as "49,997", the way the messages write counts.
std::u16string GroupedNumber(size_t number)
{
    std::u16string digits;
    size_t placed = 0;
    do {
        if (placed > 0 && placed % 3 == 0)
            digits.insert(digits.begin(), u',');
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + number % 10));
        number /= 10;
        ++placed;
    } while (number != 0);
    return digits;
}


// The records as the word list walks them: from the first record prefix, headword and article alternate
// between bars. A final bar with no closing bar after it (the compiler's final prefix) is no record.
class RecordWalk {
public:
    explicit RecordWalk(const PieceText& text) : text_(text), next_(text.FindHeadword(u"", HeadwordMatch::Prefix)) {}

    // The next record, or false at the end; then Tail() is where a record after the last one goes.
    bool Next(RecordPlace& record)
    {
        if (next_ == npos)
            return false;
        const size_t headwordEnd = text_.find(RecordBar, next_);
        if (headwordEnd == npos) {
            tail_ = SeparatorStart(text_, next_ - 1);
            next_ = npos;
            return false;
        }
        record = {SeparatorStart(text_, next_ - 1), next_, headwordEnd, text_.find(RecordBar, headwordEnd + 1)};
        if (record.articleEnd == npos) {
            const size_t size = text_.size();
            tail_ = size - ClosingLineEnd(text_, 0, size);
            next_ = npos;
        } else {
            next_ = record.articleEnd + 1;
        }
        return true;
    }
    bool FoundRecords() const { return tail_ != npos; }
    size_t Tail() const { return tail_; }

private:
    const PieceText& text_;
    size_t next_;
    size_t tail_ = npos;
};

// The record's headword as plain text, in `out`, whose room is reused from record to record.
void CopyHeadword(const PieceText& text, const RecordPlace& record, std::u16string& out)
{
    text.CopyTo(record.headword, record.headwordEnd - record.headword, out);
}

std::u16string Spliced(std::u16string_view text, const RecordSplice& splice)
{
    std::u16string out;
    out.reserve(text.size() - (splice.to - splice.from) + splice.insert.size());
    out.append(text.substr(0, splice.from)).append(splice.insert).append(text.substr(splice.to));
    return out;
}

std::u16string ComposeRecord(const ArticleEdit& edit)
{
    std::u16string record(ArticleLineEnd);
    record.append(1, RecordBar).append(edit.headword).append(1, RecordBar).append(edit.article);
    return record;
}

RecordSplice ReplacedArticle(const PieceText& text, const ArticleEdit& edit, size_t headword)
{
    const size_t start = headword + edit.headword.size() + 1;
    const size_t bar = text.find(RecordBar, start);
    const size_t end = bar == npos ? text.size() : bar;
    // Only the article's own lines change; the line end that closes it stays as the file has it.
    const size_t closing = ClosingLineEnd(text, start, end);
    return {RecordChange::Replaced, start, end - closing, edit.article};
}

RecordSplice InsertedRecord(const PieceText& text, const ArticleEdit& edit)
{
    RecordWalk walk(text);
    RecordPlace record;
    std::u16string headword;
    while (walk.Next(record)) {
        CopyHeadword(text, record, headword);
        if (CompareHeadwords(edit.headword, headword) < 0)
            return {RecordChange::Inserted, record.separator, record.separator, ComposeRecord(edit)};
    }
    if (walk.FoundRecords())
        return {RecordChange::Inserted, walk.Tail(), walk.Tail(), ComposeRecord(edit)};
    // No record yet: laid out as the compiler lays out a text of one record, after whatever was there.
    std::u16string only = ComposeRecord(edit);
    only.append(ArticleLineEnd).append(1, RecordBar);
    const size_t size = text.size();
    return {RecordChange::Inserted, size, size, std::move(only)};
}

// The headword the list shows after the record that started at `removed` went: the one before it, or
// the one that now starts there when it was the first.
std::u16string NeighbourOf(const PieceText& text, size_t removed)
{
    RecordWalk walk(text);
    RecordPlace record;
    std::u16string before;
    std::u16string headword;
    bool any = false;
    while (walk.Next(record)) {
        CopyHeadword(text, record, headword);
        if (record.separator >= removed)
            return any ? before : headword;
        before.swap(headword);
        any = true;
    }
    return before;
}

}  // namespace

ArticleEdit PrepareArticleEdit(std::u16string_view headwordField, std::u16string_view articleField)
{
    ArticleEdit edit{std::u16string(WithoutBlanksAround(headwordField)), WithArticleLineEnds(articleField)};
    edit.problem = HeadwordProblem(edit.headword);
    if (edit.problem == ArticleEditProblem::None)
        edit.problem = ArticleProblem(edit.article);
    return edit;
}

std::u16string ArticleEditMessage(const ArticleEdit& edit)
{
    switch (edit.problem) {
    case ArticleEditProblem::None:
        return {};
    case ArticleEditProblem::EmptyHeadword:
        return u"The headword is empty. Type the word the article is for.";
    case ArticleEditProblem::LineBreakInHeadword:
        return u"The headword must be on one line: it cannot hold a line break.";
    case ArticleEditProblem::BarInHeadword:
        return u"The headword cannot hold \"|\": the dictionary file separates its records with it.";
    case ArticleEditProblem::LongHeadword:
        return u"The headword is " + GroupedNumber(edit.headword.size()) + u" characters long; it can have at most " +
               GroupedNumber(PickedHeadwordLimit) + u".";
    case ArticleEditProblem::BarInArticle:
        return u"The article cannot hold \"|\": the dictionary file separates its records with it. "
               u"The broken bar \"\u00A6\" can stand in for it.";
    case ArticleEditProblem::LongArticle:
        return u"The article is " + GroupedNumber(edit.article.size()) + u" characters long; it can have at most " +
               GroupedNumber(EditedArticleLimit) + u".";
    case ArticleEditProblem::ZeroUnit:
        return u"The text holds a null character, which the dictionary file cannot keep.";
    }
    return {};
}

size_t SeparatorStart(const PieceText& text, size_t bar)
{
    size_t start = bar;
    if (start > 0 && text[start - 1] == RecordLineFeed) {
        --start;
        if (start > 0 && text[start - 1] == u'\r')
            --start;
    }
    return start;
}

std::u16string_view WithoutClosingLineEnd(std::u16string_view article)
{
    if (article.ends_with(ArticleLineEnd))
        article.remove_suffix(ArticleLineEnd.size());
    else if (article.ends_with(RecordLineFeed))
        article.remove_suffix(1);
    return article;
}

size_t ClosingLineEnd(const PieceText& text, size_t from, size_t to)
{
    if (to >= from + 2 && text[to - 2] == u'\r' && text[to - 1] == u'\n')
        return 2;
    return to >= from + 1 && text[to - 1] == u'\n' ? 1 : 0;
}

StoredArticle FindStoredArticle(const PieceText& text, std::u16string_view headword)
{
    const size_t found = text.FindHeadword(headword, HeadwordMatch::Exact);
    if (found == npos)
        return {};
    const size_t start = found + headword.size() + 1;
    const size_t bar = text.find(RecordBar, start);
    std::u16string article = text.substr(start, bar == npos ? npos : bar - start);
    article.resize(WithoutClosingLineEnd(article).size());
    return {true, WithArticleLineEnds(article)};
}

RecordSplice SaveRecordSplice(const PieceText& text, const ArticleEdit& edit)
{
    if (edit.problem != ArticleEditProblem::None)
        return {};
    const size_t found = text.FindHeadword(edit.headword, HeadwordMatch::Exact);
    return found == npos ? InsertedRecord(text, edit) : ReplacedArticle(text, edit, found);
}

RecordSplice DeleteRecordSplice(const PieceText& text, std::u16string_view headword)
{
    const size_t found = text.FindHeadword(headword, HeadwordMatch::Exact);
    if (found == npos)
        return {RecordChange::NotFound, 0, 0, {}};
    const size_t nextBar = text.find(RecordBar, found + headword.size() + 1);
    // The record before keeps its article as it was, closing line end included: a record in the middle
    // goes with the line end and bar before it, the last one from its bar to the end. Either way a line
    // feed and bar stay (the next record's, or the line feed before this one's), so the text is never empty.
    const size_t start = nextBar == npos ? found - 1 : SeparatorStart(text, found - 1);
    const size_t end = nextBar == npos ? text.size() : SeparatorStart(text, nextBar);
    return {RecordChange::Deleted, start, end, {}};
}

std::u16string HeadwordBeside(const PieceText& text, size_t removed)
{
    return NeighbourOf(text, removed);
}

StoredArticle FindStoredArticle(std::u16string_view text, std::u16string_view headword)
{
    return FindStoredArticle(PieceText::OfPlain(text), headword);
}

RecordSplice SaveRecordSplice(std::u16string_view text, const ArticleEdit& edit)
{
    return SaveRecordSplice(PieceText::OfPlain(text), edit);
}

RecordSplice DeleteRecordSplice(std::u16string_view text, std::u16string_view headword)
{
    return DeleteRecordSplice(PieceText::OfPlain(text), headword);
}

EditedText SaveArticleRecord(std::u16string_view text, const ArticleEdit& edit)
{
    const RecordSplice splice = SaveRecordSplice(text, edit);
    if (splice.change == RecordChange::Refused)
        return {};
    return {splice.change, Spliced(text, splice), edit.headword};
}

EditedText DeleteArticleRecord(std::u16string_view text, std::u16string_view headword)
{
    const RecordSplice splice = DeleteRecordSplice(text, headword);
    if (splice.change != RecordChange::Deleted)
        return {splice.change, {}, {}};
    EditedText edited{RecordChange::Deleted, Spliced(text, splice), {}};
    edited.shownHeadword = HeadwordBeside(edited.text, splice.from);
    return edited;
}

std::u16string HeadwordBeside(std::u16string_view text, size_t removed)
{
    return NeighbourOf(PieceText::OfPlain(text), removed);
}
