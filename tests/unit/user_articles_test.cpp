// The user's own articles: laid over the dictionary they give what editing the dictionary itself gave.
#include "core/articles/user_articles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// "bank" twice and "zebra" last, as dictionaries hold them; the compiler's layout.
const std::u16string Dictionary =
    u"\r\n|apple|mela\r\n|bank|banca\r\n|bank|riva\r\n|house|casa\r\n|zebra|zebra\r\n|";

struct Step {
    enum { Save, Delete } kind;
    std::u16string headword;
    std::u16string article;
};

std::string Named(std::u16string_view text)
{
    return std::string(text.begin(), text.end());
}

// Each sequence is what a user can do in the editor, one step after another; a delete only of a word shown.
TEST(UserArticles, LaidOverTheDictionaryTheyGiveWhatEditingItGave)
{
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"a new word", {{Step::Save, u"cat", u"gatto"}}},
        {"a new first and last word", {{Step::Save, u"aardvark", u"oritteropo"}, {Step::Save, u"zzz", u"z"}}},
        {"a changed article, twice", {{Step::Save, u"house", u"dimora"}, {Step::Save, u"house", u"casa\r\nabitazione"}}},
        {"a deleted word", {{Step::Delete, u"house", {}}}},
        {"the first of two records, then the second", {{Step::Delete, u"bank", {}}, {Step::Delete, u"bank", {}}}},
        {"a changed first of two, then deleted", {{Step::Save, u"bank", u"istituto"}, {Step::Delete, u"bank", {}}}},
        {"deleted, then saved again", {{Step::Delete, u"bank", {}}, {Step::Save, u"bank", u"sponda"}}},
        {"deleted, saved twice, then another word saved",
         {{Step::Delete, u"bank", {}}, {Step::Save, u"bank", u"sponda"}, {Step::Save, u"bank", u"argine"},
          {Step::Save, u"house", u"dimora"}}},
        {"deleted and saved where it was the only one", {{Step::Delete, u"zebra", {}}, {Step::Save, u"zebra", u"z"}}},
        {"an added word deleted", {{Step::Save, u"cat", u"gatto"}, {Step::Delete, u"cat", {}}}},
        {"an added word deleted and added again",
         {{Step::Save, u"cat", u"gatto"}, {Step::Delete, u"cat", {}}, {Step::Save, u"cat", u"micio"}}},
        {"the last word of the dictionary deleted, then one added after it",
         {{Step::Delete, u"zebra", {}}, {Step::Save, u"zoo", u"zoo"}}},
        {"every word deleted", {{Step::Delete, u"apple", {}}, {Step::Delete, u"bank", {}}, {Step::Delete, u"bank", {}},
                                {Step::Delete, u"house", {}}, {Step::Delete, u"zebra", {}}}},
        {"case makes another word", {{Step::Save, u"House", u"Casa"}, {Step::Delete, u"house", {}}}},
        {"an empty article and one ending in a line end",
         {{Step::Save, u"empty", u""}, {Step::Save, u"line", u"riga\r\n"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::u16string edited = Dictionary;
        std::vector<UserRecord> records;
        for (const Step& step : c.steps) {
            if (step.kind == Step::Save) {
                const ArticleEdit edit = PrepareArticleEdit(step.headword, step.article);
                edited = SaveArticleRecord(edited, edit).text;
                RecordSavedArticle(records, edit);
            } else {
                ASSERT_TRUE(FindStoredArticle(edited, step.headword).found);
                edited = DeleteArticleRecord(edited, step.headword).text;
                RecordDeletedWord(records, step.headword,
                                  CountWordRecords(PieceText::OfPlain(Dictionary), step.headword));
            }
            // What the file holds is read back as it was written, and laid over the dictionary anew.
            const std::u16string file = FormatUserRecords(records);
            EXPECT_EQ(ReadUserRecords(file), records);
            // Laid over the dictionary, a second article of a word would show the same; the file must not hold one.
            for (size_t i = 1; i < records.size(); ++i)
                EXPECT_FALSE(records[i].headword == records[i - 1].headword && !records[i - 1].deleted)
                    << "an article of " << Named(records[i].headword) << " before another record of it in "
                    << Named(file);
            std::u16string merged = Dictionary;
            ApplyUserRecords(merged, ReadUserRecords(file));
            EXPECT_EQ(Named(merged), Named(edited));
        }
    }
}

TEST(UserArticles, TheFileHoldsEachWordOnceOrItsDeletionsInDictionaryOrder)
{
    std::vector<UserRecord> records;
    RecordSavedArticle(records, PrepareArticleEdit(u"house", u"casa"));
    RecordSavedArticle(records, PrepareArticleEdit(u"apple", u"mela"));
    RecordSavedArticle(records, PrepareArticleEdit(u"house", u"dimora"));
    RecordDeletedWord(records, u"bank", 2);
    RecordDeletedWord(records, u"bank", 2);
    RecordSavedArticle(records, PrepareArticleEdit(u"bank", u"sponda"));
    EXPECT_EQ(Named(FormatUserRecords(records)),
              Named(u"\r\n|apple|mela\r\n| bank|\r\n| bank|\r\n|bank|sponda\r\n|house|dimora\r\n|"));
    EXPECT_EQ(FormatUserRecords({}), u"");
}

// What Delete leaves in the file: the user's own word goes without a trace, a dictionary word is recorded
// as deleted, also when the user had replaced its article; the count is what the dictionary itself holds.
TEST(UserArticles, DeleteRemovesTheUsersOwnWordAndRecordsADictionaryWordsDeletion)
{
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::u16string file;
    } cases[] = {
        {"a word of the user's own", {{Step::Save, u"photobomb", u"x"}, {Step::Delete, u"photobomb", {}}}, u""},
        {"a dictionary word", {{Step::Delete, u"house", {}}}, u"\r\n| house|\r\n|"},
        {"a dictionary word whose article was replaced",
         {{Step::Save, u"house", u"dimora"}, {Step::Delete, u"house", {}}}, u"\r\n| house|\r\n|"},
        {"the second of two after the first was deleted and replaced",
         {{Step::Delete, u"bank", {}}, {Step::Save, u"bank", u"sponda"}, {Step::Delete, u"bank", {}}},
         u"\r\n| bank|\r\n| bank|\r\n|"},
        {"a dictionary word deleted, then added as the user's own and deleted",
         {{Step::Delete, u"zebra", {}}, {Step::Save, u"zebra", u"z"}, {Step::Delete, u"zebra", {}}},
         u"\r\n| zebra|\r\n|"},
        {"the user's own word beside a deleted one", {{Step::Delete, u"house", {}}, {Step::Save, u"hut", u"capanna"},
                                                     {Step::Delete, u"hut", {}}}, u"\r\n| house|\r\n|"},
    };
    const PieceText dictionary = PieceText::OfPlain(Dictionary);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<UserRecord> records;
        for (const Step& step : c.steps) {
            if (step.kind == Step::Save)
                RecordSavedArticle(records, PrepareArticleEdit(step.headword, step.article));
            else
                RecordDeletedWord(records, step.headword, CountWordRecords(dictionary, step.headword));
        }
        EXPECT_EQ(Named(FormatUserRecords(records)), Named(c.file));
    }
    // A pack that brings the user's deleted own word later shows the pack's article for it.
    std::vector<UserRecord> records;
    RecordSavedArticle(records, PrepareArticleEdit(u"photobomb", u"mine"));
    RecordDeletedWord(records, u"photobomb", CountWordRecords(dictionary, u"photobomb"));
    std::u16string pack = u"\r\n|photo|foto\r\n|photobomb|fotobomba\r\n|";
    ApplyUserRecords(pack, records);
    EXPECT_EQ(FindStoredArticle(pack, u"photobomb").article, u"fotobomba");
}

// User files laid over dictionaries in one pass give what splicing their records in one at a time gives:
// inserts at the start, in the middle and at the end, replaced, deleted and re-added words, words twice in the
// dictionary or in the file, in any order in the file.
TEST(UserArticles, OnePassGivesWhatSplicingEachRecordInTurnGives)
{
    const std::u16string twice = u"\r\n|a|1\r\n|b|2\r\n|b|3\r\n|b|4\r\n|c|5\r\n|";
    const std::u16string lineFeeds = u"\n|apple|mela\n|house|casa\n|";
    const std::u16string oneRecord = u"\r\n|house|casa\r\n|";
    const std::u16string noRecord = u"\r\n|";
    const std::u16string noFinalBar = u"\r\n|apple|mela\r\n|house|casa\r\n";
    const struct {
        const char* name;
        const std::u16string& dictionary;
        std::u16string file;
    } cases[] = {
        {"inserts at the start, in the middle and at the end", Dictionary,
         u"\r\n|aa|x\r\n|cat|gatto\r\n|zz|z\r\n|"},
        {"before and after every word, out of order in the file", Dictionary,
         u"\r\n|zzz|9\r\n|Apple|0\r\n|applf|1\r\n|bank0|2\r\n|house!|3\r\n|Zebra|4\r\n|"},
        {"replaced words", Dictionary, u"\r\n|apple|pomo\r\n|zebra|\r\n|house|casa\r\nabitazione\r\n|"},
        {"deleted words, the last included", Dictionary, u"\r\n| apple|\r\n| house|\r\n| zebra|\r\n|"},
        {"both records of a word deleted, then re-added", Dictionary,
         u"\r\n| bank|\r\n| bank|\r\n|bank|sponda\r\n|"},
        {"more deletions than records, then re-added", Dictionary,
         u"\r\n| bank|\r\n| bank|\r\n| bank|\r\n|bank|sponda\r\n| house|\r\n|"},
        {"a word twice in the file, the later article wins", Dictionary,
         u"\r\n|cat|gatto\r\n|cat|micio\r\n|house|a\r\n|house|b\r\n|"},
        {"added, deleted and added again", Dictionary, u"\r\n|cat|gatto\r\n| cat|\r\n|cat|micio\r\n|"},
        {"added and deleted", Dictionary, u"\r\n|cat|gatto\r\n| cat|\r\n|"},
        {"a deletion of a word the dictionary lacks", Dictionary, u"\r\n| cat|\r\n|"},
        {"the middle of three records of a word", twice, u"\r\n| b|\r\n|b|x\r\n|"},
        {"every record of every word deleted", twice,
         u"\r\n| a|\r\n| b|\r\n| b|\r\n| b|\r\n| c|\r\n|"},
        {"inserted between words deleted on both sides", twice,
         u"\r\n| a|\r\n|aa|x\r\n| b|\r\n| b|\r\n| b|\r\n|bb|y\r\n| c|\r\n|d|z\r\n|"},
        {"line feeds alone between records", lineFeeds, u"\r\n|apple|pomo\r\n|cat|gatto\r\n| house|\r\n|"},
        {"a dictionary of one record", oneRecord, u"\r\n|a|1\r\n| house|\r\n|z|2\r\n|"},
        {"a dictionary of no record", noRecord, u"\r\n|b|1\r\n|a|2\r\n| c|\r\n|"},
        {"the first of two records replaced, then deleted", Dictionary, u"\r\n|bank|sponda\r\n| bank|\r\n|"},
        {"a record after the last article, which no bar follows", noFinalBar, u"\r\n|zebra|zebra\r\n|"},
        {"records the editor could not have saved", Dictionary,
         u"\r\n|two\nlines|x\r\n||x\r\n| |\r\n|cat|gatto\r\n|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<UserRecord> records = ReadUserRecords(c.file);
        std::u16string inTurn = c.dictionary;
        ApplyUserRecordsInTurn(inTurn, records);
        std::u16string onePass = c.dictionary;
        ApplyUserRecords(onePass, records);
        EXPECT_EQ(Named(onePass), Named(inTurn));
        // The same as pieces over the units as stored.
        const auto stored = std::make_shared<const std::u16string>(StoredText(c.dictionary));
        PieceText pieces = PieceText::OfStored(*stored, stored);
        ApplyUserRecords(pieces, records);
        EXPECT_EQ(Named(pieces.substr(0)), Named(inTurn));
    }
}

// A file changed by hand or cut short still gives its whole records and passes over what could not be saved.
TEST(UserArticles, AFileInAnotherLayoutGivesWhatItsBarsDelimit)
{
    const struct {
        const char* name;
        std::u16string file;
        std::vector<UserRecord> records;
    } cases[] = {
        {"empty", u"", {}},
        {"no closing bar", u"\r\n|cat|gatto", {{u"cat", u"gatto", false}}},
        {"line feeds only", u"\n|cat|gatto\n|dog|cane\n|", {{u"cat", u"gatto", false}, {u"dog", u"cane", false}}},
        {"cut after a headword", u"\r\n|cat|gatto\r\n|dog", {{u"cat", u"gatto", false}}},
        {"text before the first bar", u"notes\r\n|cat|gatto\r\n|", {{u"cat", u"gatto", false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadUserRecords(c.file), c.records);
    }
    std::u16string merged = Dictionary;
    ApplyUserRecords(merged, {{u"", u"x", false}, {u"two\nlines", u"x", false}, {u" blank", u"x", false},
                              {u"cat", u"a|b", false}});
    EXPECT_EQ(Named(merged), Named(Dictionary));
}

}  // namespace
