// Fuzz target: the user's own file read and written back, and edits kept as records laid over a dictionary
// giving what the same edits made in the dictionary itself give.
#include <memory>
#include <string>
#include <vector>

#include "core/articles/article_text.h"
#include "core/articles/piece_text.h"
#include "core/articles/user_articles.h"
#include "fuzz/fuzz_check.h"

namespace {

// Headwords from a few units that sort and fold in every way that matters: case, a folded Latin-1 letter,
// a blank, and a prefix of another.
std::u16string Headword(char16_t unit)
{
    static const std::u16string_view letters[] = {u"a", u"A", u"ab", u"b", u"\u00C0", u"\u00E0", u"a b", u"z"};
    std::u16string word(letters[unit % std::size(letters)]);
    if (unit & 0x100)
        word += letters[(unit >> 4) % std::size(letters)];
    return word;
}

// A dictionary in the compiler's layout and order, with a word twice when the input says so.
std::u16string Dictionary(char16_t shape)
{
    std::u16string text;
    for (const std::u16string_view word : {u"A", u"a", u"ab", u"b", u"z"}) {
        for (int copy = 0; copy < 1 + ((shape >> (word.size() + word[0] % 4)) & 1); ++copy)
            text.append(u"\r\n|").append(word).append(u"|").append(word).append(u" article");
        if (shape & 0x8000)
            break;
    }
    return text + u"\r\n|";
}

// The records laid over the dictionary as stored and mapped, as pieces: the same text, and every headword's
// scans and lookups answer as in the merged copy.
void CheckPieces(const std::u16string& dictionary, const std::vector<UserRecord>& records, const std::u16string& merged)
{
    const auto stored = std::make_shared<const std::u16string>(StoredText(dictionary));
    PieceText pieces = PieceText::OfStored(*stored, stored);
    ApplyUserRecords(pieces, records);
    CheckSameUnits(pieces.substr(0), merged, "the records laid over the dictionary as pieces differ from the merged copy");
    for (const std::u16string_view word : {u"", u"A", u"a", u"ab", u"b", u"z", u"a b", u"\u00E0", u"x\r\ny", u"a|"}) {
        for (const HeadwordMatch match : {HeadwordMatch::Prefix, HeadwordMatch::Exact})
            CheckThat(pieces.FindHeadword(word, match) == FindHeadword(merged, word, match),
                      "a scan of the pieces finds another record than in the merged copy");
        const ArticleLookup lookup = LookUpArticle(pieces, word);
        const ArticleLookup expected = LookUpArticle(merged, word);
        CheckThat(lookup.found == expected.found && lookup.article == expected.article,
                  "the pieces give another article than the merged copy");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    UnitReader reader(data, size);
    const std::u16string file = reader.TakeUnits(reader.TakeUnit() % 512);

    // Whatever a file holds, its records are written back so that they read the same, and laying them over
    // any text stays in bounds.
    const std::vector<UserRecord> read = ReadUserRecords(ExpandRuns(file));
    CheckThat(ReadUserRecords(FormatUserRecords(read)) == read, "records written back do not read the same");
    const std::u16string raw = ExpandRuns(reader.TakeUnits(reader.TakeUnit() % 512));
    std::u16string any = raw;
    ApplyUserRecords(any, read);
    // On any text, in order or not, the pieces hold what the plain text holds. A stored text ends at its first
    // zero unit, as a mapped file does, so the plain text is cut there too.
    std::u16string anyCut = raw.substr(0, raw.find(u'\0'));
    const auto anyStored = std::make_shared<const std::u16string>(StoredText(anyCut));
    ApplyUserRecords(anyCut, read);
    PieceText laid = PieceText::OfStored(*anyStored, anyStored);
    ApplyUserRecords(laid, read);
    CheckSameUnits(laid.substr(0), anyCut, "records laid over a text as pieces differ from the merged copy");

    // Edits as the editor makes them, each a delete only of a word the text shows.
    const std::u16string dictionary = Dictionary(reader.TakeUnit());
    std::u16string edited = dictionary;
    std::vector<UserRecord> records;
    while (reader.UnitsLeft() > 0) {
        const char16_t step = reader.TakeUnit();
        const std::u16string headword = Headword(step);
        if (step & 0x8000) {
            if (!FindStoredArticle(edited, headword).found)
                continue;
            edited = DeleteArticleRecord(edited, headword).text;
            RecordDeletedWord(records, headword, CountWordRecords(PieceText::OfPlain(dictionary), headword));
        } else {
            const ArticleEdit edit = PrepareArticleEdit(headword, step & 0x4000 ? u"" : u"x\r\ny");
            edited = SaveArticleRecord(edited, edit).text;
            RecordSavedArticle(records, edit);
        }
        std::u16string merged = dictionary;
        const std::vector<UserRecord> kept = ReadUserRecords(FormatUserRecords(records));
        ApplyUserRecords(merged, kept);
        CheckSameUnits(merged, edited, "the records laid over the dictionary differ from the edits made in it");
        // Whatever records a file holds, in any order, one pass gives what splicing them in turn gives.
        std::vector<UserRecord> shuffled = kept;
        shuffled.insert(shuffled.end(), read.begin(), read.end());
        std::u16string inTurn = dictionary;
        ApplyUserRecordsInTurn(inTurn, shuffled);
        std::u16string onePass = dictionary;
        ApplyUserRecords(onePass, shuffled);
        CheckSameUnits(onePass, inTurn, "one pass over the dictionary differs from splicing the records in turn");
        CheckPieces(dictionary, kept, merged);
    }
    return 0;
}
