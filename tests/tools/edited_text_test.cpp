// Texts edited in the program stay what the compiler writes: same layout, same order, and --check passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/articles/article_codec.h"
#include "core/articles/article_editing.h"
#include "core/articles/article_text.h"
#include "tests/tools/compiler_test_files.h"
#include "tools/article_compiler/article_check.h"
#include "tools/article_compiler/article_records.h"

namespace {

// What the program's loader makes of an encoded file: the bytes decoded in a zero-filled block.
std::u16string DecodedAsLoaded(const std::string& bytes)
{
    // Follows the loader's steps: a zero-filled block, the encoded bytes copied in, decoding in
    // place, then the text view cut at the file's size.
    std::u16string block(ArticleBlockSize(static_cast<uint32_t>(bytes.size())) / 2, u'\0');
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<char*>(block.data()));
    DecodeArticleBytes(reinterpret_cast<uint8_t*>(block.data()), bytes.size());
    return std::u16string(ArticleTextView(block.data(), static_cast<uint32_t>(bytes.size())));
}

// The records the edits should leave, kept in the compiler's order.
class RecordModel {
public:
    // Holds the expected records as a plain vector that the test edits alongside the text. After
    // each step the text is compared with what ComposeArticleText makes from it.
    explicit RecordModel(std::vector<ArticleRecord> records) : records_(std::move(records)) {}

    // Replaces the article of the first record with exactly this headword. Otherwise it inserts
    // before the first record that CompareHeadwords ranks after the new headword, or at the end,
    // so a sorted list stays sorted.
    void Save(const ArticleEdit& edit)
    {
        const auto at = Find(edit.headword);
        if (at != records_.end()) {
            at->article = edit.article;
            return;
        }
        const auto before = std::find_if(records_.begin(), records_.end(), [&](const ArticleRecord& record) {
            return CompareHeadwords(edit.headword, record.headword) < 0;
        });
        records_.insert(before, ArticleRecord{edit.headword, edit.article, ""});
    }

    // Removes the first exact match. Returns false when the headword is absent, which pairs with
    // RecordChange::NotFound.
    bool Delete(const std::u16string& headword)
    {
        const auto at = Find(headword);
        if (at == records_.end())
            return false;
        records_.erase(at);
        return true;
    }

    const std::vector<ArticleRecord>& Records() const { return records_; }

private:
    // Plain equality, so case and accents count.
    std::vector<ArticleRecord>::iterator Find(const std::u16string& headword)
    {
        return std::find_if(records_.begin(), records_.end(),
                            [&](const ArticleRecord& record) { return record.headword == headword; });
    }

    std::vector<ArticleRecord> records_;
};

TEST(EditedArticleText, ManyEditsKeepTheCompiledLayoutAndPassTheCheck)
{
    // Case variants, near-prefixes, a blank, accented letters, a surrogate pair and U+FFFD, so
    // inserts land at many places in the compiler's order.
    const std::u16string pool[] = {
        u"Apple", u"apple", u"APPLE", u"app", u"house", u"House", u"hous", u"housing", u"hour",
        u"zebra", u"zebra crossing", u"zebras", u"\u00C9clair", u"eclair", u"\u00E9clair", u"a b",
        u"ab", u"\u0141\u00F3d\u017A", u"\u0142\u00F3d\u017A", u"Zulu", u"zulu", u"\U0001F600", u"\uFFFD",
    };
    // Articles with no line end, with LF, CR and CR LF mixed, and an empty one. The last holds a
    // character other than the bar, so every pairing passes PrepareArticleEdit.
    const std::u16string articles[] = {u"casa", u"line one\nline two", u"", u"x\r\ny\rz", u"\u00A6 kept"};
    RecordModel model({{u"Apple", u"first\r\nsecond", ""}, {u"house", u"casa", ""}, {u"zebra", u"zebra", ""}});
    std::u16string text = ComposeArticleText(model.Records());
    // A fixed seed for a linear congruential generator, so every run makes the same 400 edits and
    // a failure can be replayed.
    uint32_t state = 12345;
    const auto next = [&state](uint32_t bound) {
        state = state * 1103515245u + 12345u;
        // The high bits are used because the low bits of such a generator repeat with short
        // periods.
        return (state >> 16) % bound;
    };
    for (int step = 0; step < 400; ++step) {
        const std::u16string& headword = pool[next(std::size(pool))];
        SCOPED_TRACE("step " + std::to_string(step) + ": " + Printable(headword));
        // About one step in three deletes.
        if (next(3) == 0) {
            const EditedText edited = DeleteArticleRecord(text, headword);
            const bool removed = model.Delete(headword);
            ASSERT_EQ(edited.change, removed ? RecordChange::Deleted : RecordChange::NotFound);
            // A NotFound delete returns an empty text, so the text is kept unless a record was
            // removed.
            if (removed)
                text = edited.text;
        } else {
            const ArticleEdit edit = PrepareArticleEdit(headword, articles[next(std::size(articles))]);
            const EditedText edited = SaveArticleRecord(text, edit);
            ASSERT_NE(edited.change, RecordChange::Refused);
            // The model takes the prepared edit, whose headword is trimmed and whose line ends are
            // CR LF, so it stores what the text stores.
            model.Save(edit);
            text = edited.text;
        }
        // Editing in place must give exactly the text the compiler composes from the same records.
        ASSERT_EQ(text, ComposeArticleText(model.Records())) << Printable(text);
        if (model.Records().empty())
            continue;
        // Encoding, loading back and checking run only while at least one record remains.
        const std::string bytes = EncodeArticleText(text);
        ASSERT_EQ(DecodedAsLoaded(bytes), text);
        const CheckFindings findings = CheckArticleBytes(bytes);
        EXPECT_EQ(findings.recordCount, model.Records().size());
        EXPECT_EQ(findings.outOfOrderCount, 0u) << findings.firstOutOfOrder;
        EXPECT_EQ(findings.ProblemCount(), 0u);
    }
}

// The file the program would write, read back through the core's scans and checked by the compiler itself.
TEST(EditedArticleText, SavedFileReadsBackAndTheCompilerChecksIt)
{
    // Records end in CR LF and the text ends in the final "|", the layout the later edits keep.
    const std::u16string compiled = u"\r\n|hour|ora\r\n|house|casa\r\n|housing|alloggio\r\n|zebra|zebra\r\n|";
    std::u16string text = SaveArticleRecord(compiled, PrepareArticleEdit(u"zebra crossing", u"strisce pedonali")).text;
    text = SaveArticleRecord(text, PrepareArticleEdit(u"house", u"casa\nabitazione")).text;
    text = DeleteArticleRecord(text, u"hour").text;
    ScratchFolder folder;
    folder.Write("edited.dat", EncodeArticleText(text));
    // LookUpArticle, which ReadShownRecords uses, gives each article with its record's closing CR
    // LF.
    const std::vector<ShownRecord> expected = {
        {u"house", u"casa\r\nabitazione\r\n"},
        {u"housing", u"alloggio\r\n"},
        {u"zebra", u"zebra\r\n"},
        {u"zebra crossing", u"strisce pedonali\r\n"},
    };
    EXPECT_EQ(ReadShownRecords(folder.PathOf("edited.dat")), expected);
    const ProgramRun run = RunCompilerProgram({"--check", folder.PathOf("edited.dat")}, folder);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    // Looks for the three report lines as one block, in this order.
    EXPECT_NE(run.out.find("records: 4\norder: ok\nproblems: none\n"), std::string::npos) << run.out;
}

}  // namespace
