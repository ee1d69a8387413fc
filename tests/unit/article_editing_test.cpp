// Editing article records: the rules a typed record meets, and the text after a save or delete at every place.
#include "core/articles/article_editing.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace {

// Line ends and bars spelled out, so a failure shows where a text differs.
std::string Printable(std::u16string_view text)
{
    std::string out;
    for (char16_t unit : text) {
        if (unit == u'\r')
            out += "\\r";
        else if (unit == u'\n')
            out += "\\n";
        else if (unit >= 0x20 && unit < 0x7F)
            out += static_cast<char>(unit);
        else
            out += "\\u{" + std::to_string(unit) + "}";
    }
    return out;
}

std::u16string Repeated(char16_t unit, size_t count)
{
    return std::u16string(count, unit);
}

TEST(ArticleEditRules, EachRuleAndWhatIsStored)
{
    // The longest headword and article the rules accept; one unit more must be refused.
    const std::u16string longest = Repeated(u'h', PickedHeadwordLimit);
    const std::u16string longestArticle = Repeated(u'a', EditedArticleLimit);
    // Each case gives the input, the expected problem, and the headword and article
    // PrepareArticleEdit stores. The stored values are checked even when a problem is found.
    const struct {
        const char* name;
        std::u16string headword;
        std::u16string article;
        ArticleEditProblem problem;
        std::u16string storedHeadword;
        std::u16string storedArticle;
    } cases[] = {
        {"plain", u"zebra crossing", u"strisce pedonali", ArticleEditProblem::None, u"zebra crossing",
         u"strisce pedonali"},
        {"blanks around the headword dropped", u"  house ", u"casa", ArticleEditProblem::None, u"house", u"casa"},
        {"tab is no blank", u"\thouse", u"casa", ArticleEditProblem::None, u"\thouse", u"casa"},
        {"empty article", u"house", u"", ArticleEditProblem::None, u"house", u""},
        {"every line end as CR LF", u"house", u"a\rb\nc\r\nd\n\re", ArticleEditProblem::None, u"house",
         u"a\r\nb\r\nc\r\nd\r\n\r\ne"},
        {"line end at the end kept", u"house", u"casa\n", ArticleEditProblem::None, u"house", u"casa\r\n"},
        {"longest headword", longest, u"x", ArticleEditProblem::None, longest, u"x"},
        {"longest headword with blanks", u" " + longest + u" ", u"x", ArticleEditProblem::None, longest, u"x"},
        {"longest article", u"house", longestArticle, ArticleEditProblem::None, u"house", longestArticle},
        {"empty headword", u"", u"casa", ArticleEditProblem::EmptyHeadword, u"", u"casa"},
        {"only blanks", u"   ", u"casa", ArticleEditProblem::EmptyHeadword, u"", u"casa"},
        {"line feed in headword", u"ho\nuse", u"casa", ArticleEditProblem::LineBreakInHeadword, u"ho\nuse", u"casa"},
        {"carriage return in headword", u"ho\ruse", u"casa", ArticleEditProblem::LineBreakInHeadword, u"ho\ruse",
         u"casa"},
        {"bar in headword", u"ho|use", u"casa", ArticleEditProblem::BarInHeadword, u"ho|use", u"casa"},
        {"headword over 199", longest + u"h", u"x", ArticleEditProblem::LongHeadword, longest + u"h", u"x"},
        {"zero unit in headword", u"ho"s + u'\0' + u"use", u"casa", ArticleEditProblem::ZeroUnit,
         u"ho"s + u'\0' + u"use", u"casa"},
        {"bar in article", u"house", u"casa|home", ArticleEditProblem::BarInArticle, u"house", u"casa|home"},
        {"article over the limit", u"house", longestArticle + u"a", ArticleEditProblem::LongArticle, u"house",
         longestArticle + u"a"},
        {"article over the limit once its line feeds are CR LF", u"house",
         Repeated(u'a', EditedArticleLimit - 1) + u"\n", ArticleEditProblem::LongArticle, u"house",
         Repeated(u'a', EditedArticleLimit - 1) + u"\r\n"},
        {"zero unit in article", u"house", u"ca"s + u'\0' + u"sa", ArticleEditProblem::ZeroUnit, u"house",
         u"ca"s + u'\0' + u"sa"},
        {"headword checked before article", u"", u"a|b", ArticleEditProblem::EmptyHeadword, u"", u"a|b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // PrepareArticleEdit trims only blanks from the headword, so a tab stays. It turns each
        // CR, LF and CR LF of the article into CR LF, so "d\n\re" becomes "d\r\n\r\ne", two line
        // ends. The article limit is tested after this step, so an article of limit - 1 units
        // ending in LF grows to limit + 1 and is refused.
        const ArticleEdit edit = PrepareArticleEdit(c.headword, c.article);
        // When several rules are broken, the headword is judged first: an empty headword with a
        // bar in the article reports EmptyHeadword.
        EXPECT_EQ(edit.problem, c.problem);
        EXPECT_EQ(edit.headword, c.storedHeadword) << Printable(edit.headword);
        EXPECT_EQ(edit.article, c.storedArticle) << Printable(edit.article.substr(0, 40));
        // A message exists exactly when a problem does.
        EXPECT_EQ(ArticleEditMessage(edit).empty(), c.problem == ArticleEditProblem::None);
    }
}

TEST(ArticleEditRules, MessagesNameTheRuleAndTheCounts)
{
    // Each case names one rule and a part of its message. Counts appear with a thousands comma, as
    // in 50,000.
    const struct {
        const char* name;
        std::u16string headword;
        std::u16string article;
        std::u16string expected;
    } cases[] = {
        {"empty headword", u" ", u"", u"The headword is empty"},
        {"line break", u"a\nb", u"", u"one line"},
        {"bar in headword", u"a|b", u"", u"The headword cannot hold \"|\""},
        {"long headword", Repeated(u'h', 250), u"", u"The headword is 250 characters long; it can have at most 199."},
        {"bar in article", u"a", u"b|c", u"The article cannot hold \"|\""},
        {"long article", u"a", Repeated(u'a', 50000), u"The article is 50,000 characters long; it can have at most 49,997."},
        {"zero unit", u"a", u"b"s + u'\0', u"null character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only a substring is matched, so the rest of each message may change without failing
        // these cases.
        const std::u16string message = ArticleEditMessage(PrepareArticleEdit(c.headword, c.article));
        EXPECT_NE(message.find(c.expected), std::u16string::npos)
            << "expected \"" << Printable(c.expected) << "\" in \"" << Printable(message) << "\"";
    }
}

TEST(ArticleEditing, StoredArticleIsWholeWithoutItsClosingLineEnd)
{
    // ArticleLimit + 100 units, to show that FindStoredArticle returns an article past
    // ArticleLimit in full.
    const std::u16string huge = Repeated(u'x', ArticleLimit + 100);
    const struct {
        const char* name;
        std::u16string text;
        std::u16string headword;
        bool found;
        std::u16string article;
    } cases[] = {
        {"middle record", u"\r\n|a|1\r\n|b|2\r\n|c|3\r\n|", u"b", true, u"2"},
        {"lines kept, closing line end dropped", u"\r\n|a|x\r\ny\r\n|", u"a", true, u"x\r\ny"},
        {"only the closing line end dropped", u"\r\n|a|x\r\n\r\n|", u"a", true, u"x\r\n"},
        {"last record without final prefix", u"\r\n|a|1\r\n|b|2", u"b", true, u"2"},
        {"line feeds shown as CR LF", u"\n|a|x\ny\n|", u"a", true, u"x\r\ny"},
        {"exact, not prefix", u"\r\n|apple|1\r\n|app|2\r\n|", u"app", true, u"2"},
        {"first of repeated records", u"\r\n|a|1\r\n|a|2\r\n|", u"a", true, u"1"},
        {"case matters", u"\r\n|Apple|1\r\n|", u"apple", false, u""},
        {"missing", u"\r\n|a|1\r\n|", u"b", false, u""},
        {"empty text", u"", u"a", false, u""},
        {"longer than the view takes, whole", u"\r\n|a|" + huge + u"\r\n|", u"a", true, huge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // FindStoredArticle matches the headword exactly, case included, and takes the first of
        // repeated records. It turns lone LFs into CR LF and drops only the one line end that
        // closes the record, so "x\r\n\r\n|" gives "x\r\n".
        const StoredArticle stored = FindStoredArticle(c.text, c.headword);
        EXPECT_EQ(stored.found, c.found);
        EXPECT_EQ(stored.article, c.article) << Printable(stored.article.substr(0, 40));
    }
}

TEST(ArticleEditing, SaveReplacesOrInsertsWhereTheCompilerWould)
{
    // Three records in CR LF, ending in the final "|", used as the starting text of most cases.
    const std::u16string abc = u"\r\n|a|1\r\n|b|2\r\n|c|3\r\n|";
    const struct {
        const char* name;
        std::u16string text;
        std::u16string headword;
        std::u16string article;
        RecordChange change;
        std::u16string expected;
    } cases[] = {
        {"replace in the middle", abc, u"b", u"X", RecordChange::Replaced, u"\r\n|a|1\r\n|b|X\r\n|c|3\r\n|"},
        {"replace the first", abc, u"a", u"X", RecordChange::Replaced, u"\r\n|a|X\r\n|b|2\r\n|c|3\r\n|"},
        {"replace the last", abc, u"c", u"X", RecordChange::Replaced, u"\r\n|a|1\r\n|b|2\r\n|c|X\r\n|"},
        {"replace with lines", abc, u"b", u"X\nY", RecordChange::Replaced, u"\r\n|a|1\r\n|b|X\r\nY\r\n|c|3\r\n|"},
        {"replace with nothing", abc, u"b", u"", RecordChange::Replaced, u"\r\n|a|1\r\n|b|\r\n|c|3\r\n|"},
        {"replace a many-line article", u"\r\n|a|x\r\ny\r\nz\r\n|b|2\r\n|", u"a", u"X", RecordChange::Replaced,
         u"\r\n|a|X\r\n|b|2\r\n|"},
        {"replace the last without final prefix", u"\r\n|a|1\r\n|b|2", u"b", u"X", RecordChange::Replaced,
         u"\r\n|a|1\r\n|b|X"},
        {"replace the last without final prefix, line end kept", u"\r\n|a|1\r\n|b|2\r\n", u"b", u"X",
         RecordChange::Replaced, u"\r\n|a|1\r\n|b|X\r\n"},
        {"replace the first of repeated records", u"\r\n|a|1\r\n|a|2\r\n|", u"a", u"X", RecordChange::Replaced,
         u"\r\n|a|X\r\n|a|2\r\n|"},
        {"replace the exact match, not the prefix", u"\r\n|app|1\r\n|apple|2\r\n|", u"apple", u"X",
         RecordChange::Replaced, u"\r\n|app|1\r\n|apple|X\r\n|"},
        {"replace where records end in line feeds", u"\n|a|1\n|b|2\n|", u"b", u"X", RecordChange::Replaced,
         u"\n|a|1\n|b|X\n|"},
        {"insert in the middle", u"\r\n|a|1\r\n|c|3\r\n|", u"b", u"2", RecordChange::Inserted, abc},
        {"insert first", u"\r\n|b|2\r\n|c|3\r\n|", u"a", u"1", RecordChange::Inserted, abc},
        {"insert last", u"\r\n|a|1\r\n|b|2\r\n|", u"c", u"3", RecordChange::Inserted, abc},
        {"insert first after a byte-order mark", u"\uFEFF\r\n|b|2\r\n|", u"a", u"1", RecordChange::Inserted,
         u"\uFEFF\r\n|a|1\r\n|b|2\r\n|"},
        {"insert last without final prefix", u"\r\n|a|1", u"b", u"2", RecordChange::Inserted, u"\r\n|a|1\r\n|b|2"},
        {"insert last without final prefix, line end kept last", u"\r\n|a|1\r\n", u"b", u"2", RecordChange::Inserted,
         u"\r\n|a|1\r\n|b|2\r\n"},
        {"insert before an unclosed last record", u"\r\n|a|1\r\n|junk", u"b", u"2", RecordChange::Inserted,
         u"\r\n|a|1\r\n|b|2\r\n|junk"},
        {"insert into an empty text", u"", u"a", u"1", RecordChange::Inserted, u"\r\n|a|1\r\n|"},
        {"insert into a final prefix alone", u"\r\n|", u"a", u"1", RecordChange::Inserted, u"\r\n|a|1\r\n|"},
        {"insert after a lead-in without records", u"\uFEFF", u"a", u"1", RecordChange::Inserted,
         u"\uFEFF\r\n|a|1\r\n|"},
        {"insert with lines", u"\r\n|a|1\r\n|", u"b", u"x\ry", RecordChange::Inserted, u"\r\n|a|1\r\n|b|x\r\ny\r\n|"},
        {"small after capital of the same word", u"\r\n|Apple|1\r\n|banana|2\r\n|", u"apple", u"X",
         RecordChange::Inserted, u"\r\n|Apple|1\r\n|apple|X\r\n|banana|2\r\n|"},
        {"capital before small of the same word", u"\r\n|apple|1\r\n|banana|2\r\n|", u"Apple", u"X",
         RecordChange::Inserted, u"\r\n|Apple|X\r\n|apple|1\r\n|banana|2\r\n|"},
        {"all capitals first of the three", u"\r\n|Apple|1\r\n|apple|2\r\n|", u"APPLE", u"X", RecordChange::Inserted,
         u"\r\n|APPLE|X\r\n|Apple|1\r\n|apple|2\r\n|"},
        {"case does not matter between words", u"\r\n|apple|1\r\n|cherry|3\r\n|", u"Banana", u"X",
         RecordChange::Inserted, u"\r\n|apple|1\r\n|Banana|X\r\n|cherry|3\r\n|"},
        {"shorter prefix first", u"\r\n|hour|1\r\n|house|2\r\n|", u"hous", u"X", RecordChange::Inserted,
         u"\r\n|hour|1\r\n|hous|X\r\n|house|2\r\n|"},
        {"blank before letters", u"\r\n|zebra|1\r\n|zebras|2\r\n|", u"zebra crossing", u"X", RecordChange::Inserted,
         u"\r\n|zebra|1\r\n|zebra crossing|X\r\n|zebras|2\r\n|"},
        {"Latin-1 after ASCII", u"\r\n|eclair|1\r\n|zulu|2\r\n|", u"\u00C9clair", u"X", RecordChange::Inserted,
         u"\r\n|eclair|1\r\n|zulu|2\r\n|\u00C9clair|X\r\n|"},
        {"Latin-1 capital beside its small letter", u"\r\n|\u00E4b|1\r\n|", u"\u00C4a", u"X", RecordChange::Inserted,
         u"\r\n|\u00C4a|X\r\n|\u00E4b|1\r\n|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ArticleEdit edit = PrepareArticleEdit(c.headword, c.article);
        ASSERT_EQ(edit.problem, ArticleEditProblem::None);
        // SaveArticleRecord replaces the first exact match in place and keeps the record's own
        // line-end style (LF records stay LF) and whatever the text ends with. A new record goes
        // where the compiler would put it, with CR LF, after any lead-in such as a byte-order
        // mark.
        const EditedText edited = SaveArticleRecord(c.text, edit);
        EXPECT_EQ(edited.change, c.change);
        EXPECT_EQ(edited.text, c.expected) << "expected " << Printable(c.expected) << "\n    seen " << Printable(edited.text);
        // After a save, the shown headword is the one saved.
        EXPECT_EQ(edited.shownHeadword, edit.headword);
        // The saved record must be found by the lookup the program uses.
        const ArticleLookup lookup = LookUpArticle(edited.text, edit.headword);
        EXPECT_TRUE(lookup.found);
        // The looked-up article may carry the record's closing line end, so only its first
        // edit.article.size() units are compared.
        EXPECT_EQ(lookup.article.substr(0, edit.article.size()), edit.article);
    }
}

TEST(ArticleEditing, RefusedEditLeavesNoText)
{
    // A headword holding a bar is refused.
    const EditedText edited = SaveArticleRecord(u"\r\n|a|1\r\n|", PrepareArticleEdit(u"b|", u"2"));
    EXPECT_EQ(edited.change, RecordChange::Refused);
    // The refused save returns an empty text rather than the unchanged one.
    EXPECT_TRUE(edited.text.empty());
}

TEST(ArticleEditing, DeleteRemovesTheRecordAndNamesANeighbour)
{
    const std::u16string abc = u"\r\n|a|1\r\n|b|2\r\n|c|3\r\n|";
    const struct {
        const char* name;
        std::u16string text;
        std::u16string headword;
        RecordChange change;
        std::u16string expected;
        std::u16string shown;
    } cases[] = {
        {"middle", abc, u"b", RecordChange::Deleted, u"\r\n|a|1\r\n|c|3\r\n|", u"a"},
        {"first", abc, u"a", RecordChange::Deleted, u"\r\n|b|2\r\n|c|3\r\n|", u"b"},
        {"last", abc, u"c", RecordChange::Deleted, u"\r\n|a|1\r\n|b|2\r\n|", u"b"},
        {"last without final prefix", u"\r\n|a|1\r\n|b|2", u"b", RecordChange::Deleted, u"\r\n|a|1\r\n", u"a"},
        {"last without final prefix, line end after it", u"\r\n|a|1\r\n|b|2\r\n", u"b", RecordChange::Deleted,
         u"\r\n|a|1\r\n", u"a"},
        {"the only record", u"\r\n|a|1\r\n|", u"a", RecordChange::Deleted, u"\r\n|", u""},
        {"the only record without final prefix", u"\r\n|a|1", u"a", RecordChange::Deleted, u"\r\n", u""},
        {"the only record after a line feed alone", u"\n|a|1", u"a", RecordChange::Deleted, u"\n", u""},
        {"first of repeated records", u"\r\n|a|1\r\n|a|2\r\n|", u"a", RecordChange::Deleted, u"\r\n|a|2\r\n|", u"a"},
        {"exact, not prefix", u"\r\n|app|1\r\n|apple|2\r\n|", u"apple", RecordChange::Deleted, u"\r\n|app|1\r\n|",
         u"app"},
        {"records ending in line feeds", u"\n|a|1\n|b|2\n|", u"a", RecordChange::Deleted, u"\n|b|2\n|", u"b"},
        {"first after a byte-order mark", u"\uFEFF\r\n|a|1\r\n|b|2\r\n|", u"a", RecordChange::Deleted,
         u"\uFEFF\r\n|b|2\r\n|", u"b"},
        {"missing", abc, u"d", RecordChange::NotFound, u"", u""},
        {"prefix only", abc, u"", RecordChange::NotFound, u"", u""},
        {"case matters", abc, u"B", RecordChange::NotFound, u"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // DeleteArticleRecord removes the first exact match and names a neighbour to show. That is
        // the record before it, or the one after when it was first, or none when it was the only
        // record. NotFound gives an empty text.
        const EditedText edited = DeleteArticleRecord(c.text, c.headword);
        EXPECT_EQ(edited.change, c.change);
        EXPECT_EQ(edited.text, c.expected) << "expected " << Printable(c.expected) << "\n    seen " << Printable(edited.text);
        EXPECT_EQ(edited.shownHeadword, c.shown);
        // A Deleted result keeps at least the leading line end, so the only record leaves "\r\n",
        // or "\n" when the text used LF.
        if (c.change == RecordChange::Deleted) {
            EXPECT_FALSE(edited.text.empty());
        }
    }
}

TEST(ArticleEditing, NeighboursKeepTheirArticles)
{
    // The last record has no final "|", which is the case where an insert after it changes a
    // neighbour's article.
    const std::u16string text = u"\r\n|a|1\r\n|b|2\r\n|c|3";
    for (const std::u16string headword : {u"a", u"b", u"c"}) {
        SCOPED_TRACE(Printable(headword));
        const EditedText deleted = DeleteArticleRecord(text, headword);
        // headword + "x" sorts directly after headword, so the new record goes right after it.
        const EditedText saved = SaveArticleRecord(text, PrepareArticleEdit(headword + u"x", u"new"));
        for (const std::u16string other : {u"a", u"b", u"c"}) {
            const ArticleLookup before = LookUpArticle(text, other);
            if (other != headword) {
                EXPECT_EQ(LookUpArticle(deleted.text, other).article, before.article) << Printable(other);
            }
            // Inserting "cx" after the unclosed last record "c" puts "\r\n|cx|new" after it, so
            // the lookup gives c's article as "3\r\n". Every other article stays as it was.
            EXPECT_EQ(LookUpArticle(saved.text, other).article, headword == u"c" && other == u"c" ? u"3\r\n" : before.article)
                << Printable(other);
        }
        // The deleted headword must be gone.
        EXPECT_FALSE(LookUpArticle(deleted.text, headword).found);
    }
}

}  // namespace
