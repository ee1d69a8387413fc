// The user's own articles: laid over the dictionary they give what editing the dictionary itself gave.
#include "core/user_articles.h"

#include <gtest/gtest.h>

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
                RecordDeletedWord(records, step.headword);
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
    RecordDeletedWord(records, u"bank");
    RecordDeletedWord(records, u"bank");
    RecordSavedArticle(records, PrepareArticleEdit(u"bank", u"sponda"));
    EXPECT_EQ(Named(FormatUserRecords(records)),
              Named(u"\r\n|apple|mela\r\n| bank|\r\n| bank|\r\n|bank|sponda\r\n|house|dimora\r\n|"));
    EXPECT_EQ(FormatUserRecords({}), u"");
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
