// Checking an article file: record count, dictionary order, and every record the program cannot show whole.
#include "tools/article_compiler/article_check.h"

#include <cstring>

#include "core/articles/article_codec.h"
#include "core/articles/article_text.h"
#include "core/articles/headword_order.h"
#include "tools/article_compiler/utf_text.h"

// The descriptions write the limits out; a change of a limit must change them too.
static_assert(PickedHeadwordLimit == 199 && ArticleLimit == 49999, "the check's descriptions name these limits");

// Pairs each problem kind with the text the report prints. PrintCheckReport lists problems in this
// table's order, so a kind missing from the table is counted but never printed.
static const struct {
    CheckProblem problem;
    const char* description;
} CheckProblemDescriptions[] = {
    {CheckProblem::OddSize, "odd file size: the last byte is half a unit"},
    {CheckProblem::TooLarge, "file too large for the program to load (over 4 GiB)"},
    {CheckProblem::NoRecords, "no records"},
    {CheckProblem::LeadIn, "text does not start with a record"},
    {CheckProblem::LongHeadword, "headword over 199 units"},
    {CheckProblem::LongArticle, "article over 49,999 units"},
    {CheckProblem::ZeroUnit, "U+0000 in headword or article (the program's text ends there)"},
    {CheckProblem::LineBreakInHeadword, "line break in headword"},
    {CheckProblem::UnclosedRecord, "record without closing bar"},
    {CheckProblem::BarWithoutLineFeed, "record bar not after a line feed (listed, but cannot be looked up)"},
    {CheckProblem::RepeatedHeadword, "repeated headword (only the first record's article can be looked up)"},
};

// Searches the table linearly and returns an empty string for a kind the table does not list.
const char* CheckProblemDescription(CheckProblem problem)
{
    for (const auto& entry : CheckProblemDescriptions) {
        if (entry.problem == problem)
            return entry.description;
    }
    return "";
}

// Every call raises the count, but only the first CheckExampleLimit examples of a kind are kept;
// the report prints the rest as a number.
void CheckFindings::Note(CheckProblem problem, const std::string& example)
{
    CheckTally& tally = problems[static_cast<size_t>(problem)];
    ++tally.count;
    if (tally.examples.size() < CheckExampleLimit)
        tally.examples.push_back(example);
}

// Adds the out-of-order pairs to every kind's count. PrintCheckReport takes the out-of-order pairs
// off again because they have their own line.
size_t CheckFindings::ProblemCount() const
{
    size_t total = outOfOrderCount;
    for (const CheckTally& tally : problems)
        total += tally.count;
    return total;
}

namespace {

bool Holds(std::u16string_view text, char16_t unit)
{
    return text.find(unit) != std::u16string_view::npos;
}

// Record numbers are 1-based and `unit` is the UTF-16 offset of the headword's first unit, giving
// e.g. "record 3 at unit 57: " followed by the quoted headword.
std::string DescribeRecord(size_t number, size_t unit, std::u16string_view headword)
{
    return "record " + std::to_string(number) + " at unit " + std::to_string(unit) + ": " + QuoteForMessage(headword);
}

// The lead-in is what comes before the first record's line feed; a line end or byte-order mark there is harmless.
void CheckLeadIn(std::u16string_view leadIn, CheckFindings& findings)
{
    // The walk skipped this bar because no line feed precedes it. This case is tested first, so
    // one lead-in gets at most one LeadIn note either way.
    if (Holds(leadIn, RecordBar)) {
        findings.Note(CheckProblem::LeadIn,
                      "a bar in the " + std::to_string(leadIn.size()) +
                          " units before the first record hides text from the word list: " + QuoteForMessage(leadIn));
    } else if (leadIn.find_first_not_of(u"\r\n\uFEFF") != std::u16string_view::npos) {
        findings.Note(CheckProblem::LeadIn,
                      "the " + std::to_string(leadIn.size()) +
                          " units before the first record are never shown: " + QuoteForMessage(leadIn));
    }
    // Tested apart from the bar and text cases, so one lead-in can give both a LeadIn and a
    // ZeroUnit note.
    if (HoldsZeroUnit(leadIn))
        findings.Note(CheckProblem::ZeroUnit, "before the first record");
}

// Walks the records as the word list does: from the first line feed and bar, headword and article
// alternate between bars; the text's final line end and bar (no headword after it) ends the walk.
void CheckRecords(std::u16string_view text, CheckFindings& findings)
{
    // The search starts at unit 1 so that text[bar - 1] always exists. A bar at unit 0, or after
    // any unit other than a line feed, is skipped because it cannot start a record.
    size_t bar = text.find(RecordBar, 1);
    while (bar != std::u16string_view::npos && text[bar - 1] != RecordLineFeed)
        bar = text.find(RecordBar, bar + 1);
    // The lead-in stops before the line feed that precedes the first bar; with no such bar the
    // whole text is lead-in.
    CheckLeadIn(text.substr(0, bar == std::u16string_view::npos ? text.size() : bar - 1), findings);
    // Without a record, recordCount stays 0 and CheckArticleBytes notes NoRecords.
    if (bar == std::u16string_view::npos)
        return;
    std::u16string_view previous;
    // Headwords start right after a bar; this is the first one.
    size_t position = bar + 1;
    for (;;) {
        const size_t headwordEnd = text.find(RecordBar, position);
        if (headwordEnd == std::u16string_view::npos) {
            // If the text ends right after the bar, as with the final "\r\n|" that
            // ComposeArticleText writes, position equals the size and the walk ends quietly. Any
            // units left are a headword with no bar after it.
            if (position < text.size())
                findings.Note(CheckProblem::UnclosedRecord,
                              DescribeRecord(findings.recordCount + 1, position, text.substr(position)));
            return;
        }
        const std::u16string_view headword = text.substr(position, headwordEnd - position);
        // The article runs to the next bar, or to the end of the text when none follows.
        const size_t articleEnd = text.find(RecordBar, headwordEnd + 1);
        const std::u16string_view article =
            text.substr(headwordEnd + 1, articleEnd == std::u16string_view::npos ? std::u16string_view::npos
                                                                                 : articleEnd - headwordEnd - 1);
        // Counted before the checks so every note names this record's 1-based number.
        // UnclosedRecord above uses recordCount + 1 because that record is never counted.
        const size_t number = ++findings.recordCount;
        // Builds the description only when a problem is actually noted.
        const auto described = [&] { return DescribeRecord(number, position, headword); };
        if (headword.size() > PickedHeadwordLimit)
            findings.Note(CheckProblem::LongHeadword, described());
        if (article.size() > ArticleLimit)
            findings.Note(CheckProblem::LongArticle,
                          described() + ", article of " + std::to_string(article.size()) + " units");
        if (HoldsZeroUnit(headword) || HoldsZeroUnit(article))
            findings.Note(CheckProblem::ZeroUnit, described());
        if (HoldsLineBreak(headword))
            findings.Note(CheckProblem::LineBreakInHeadword, described());
        // Each record is compared only with the one before it. Equal headwords are noted as
        // repeats, not as out of order.
        if (number > 1) {
            const int order = CompareHeadwords(previous, headword);
            if (order == 0) {
                findings.Note(CheckProblem::RepeatedHeadword, described());
            } else if (order > 0 && findings.outOfOrderCount++ == 0) {
                findings.firstOutOfOrder = "record " + std::to_string(number - 1) + " " + QuoteForMessage(previous) +
                                           " before record " + std::to_string(number) + " " + QuoteForMessage(headword);
            }
        }
        // The view points into the caller's block, which outlives the walk.
        previous = headword;
        // A final record whose article runs to the end of the text, with no bar after it, is
        // counted and ends the walk here.
        if (articleEnd == std::u16string_view::npos)
            return;
        position = articleEnd + 1;
        // The bar closing this article starts the next record cleanly only if a line feed precedes
        // it; otherwise the walk still reads on from it but notes the next record. An empty
        // article causes this: in "|a||b|" the unit before the second bar is the first bar. The
        // test is skipped when the bar is the text's last unit.
        if (position < text.size() && text[articleEnd - 1] != RecordLineFeed) {
            // Shows the next headword up to its own bar, or to the end of the text.
            const size_t nextEnd = text.find(RecordBar, position);
            findings.Note(
                CheckProblem::BarWithoutLineFeed,
                DescribeRecord(number + 1, position,
                               text.substr(position, nextEnd == std::u16string_view::npos ? std::u16string_view::npos
                                                                                          : nextEnd - position)));
        }
    }
}

}  // namespace

CheckFindings CheckArticleBytes(std::string_view bytes)
{
    CheckFindings findings;
    findings.fileSize = bytes.size();
    // Over 4 GiB only TooLarge is noted and no text is read; fileSize still holds the real size.
    if (bytes.size() > UINT32_MAX) {
        findings.Note(CheckProblem::TooLarge, std::to_string(bytes.size()) + " bytes");
        return findings;
    }
    // An odd size is noted, but the check goes on over the whole units.
    if (bytes.size() % 2 != 0)
        findings.Note(CheckProblem::OddSize, std::to_string(bytes.size()) + " bytes");
    // Laid out as the program loads it: zero-filled block, file bytes decoded, then units.
    const uint32_t fileSize = static_cast<uint32_t>(bytes.size());
    // The file's bytes are copied to the start of the zero-filled block and decoded in place
    // there.
    std::u16string block(ArticleBlockSize(fileSize) / 2, u'\0');
    std::memcpy(block.data(), bytes.data(), bytes.size());
    DecodeArticleBytes(reinterpret_cast<uint8_t*>(block.data()), bytes.size());
    // The half unit of an odd size is reported as such, not again as text.
    CheckRecords(std::u16string_view(block.data(), bytes.size() / 2), findings);
    // Also reached for an empty file, or for a text with no line feed before any bar.
    if (findings.recordCount == 0)
        findings.Note(CheckProblem::NoRecords, "nothing for the word list to show");
    return findings;
}

// Prints size, record count and order, then each noted kind in table order with its kept examples.
void PrintCheckReport(const std::string& path, const CheckFindings& findings, std::ostream& out)
{
    out << "file: " << path << "\n";
    out << "size: " << findings.fileSize << " bytes\n";
    out << "records: " << findings.recordCount << "\n";
    if (findings.outOfOrderCount == 0)
        out << "order: ok\n";
    else
        out << "order: " << findings.outOfOrderCount << " out of order, first: " << findings.firstOutOfOrder << "\n";
    // Out-of-order pairs are left out here since the order line already reports them.
    const size_t problemCount = findings.ProblemCount() - findings.outOfOrderCount;
    if (problemCount == 0) {
        out << "problems: none\n";
        return;
    }
    out << "problems: " << problemCount << "\n";
    for (const auto& entry : CheckProblemDescriptions) {
        const CheckTally& tally = findings.Tally(entry.problem);
        if (tally.count == 0)
            continue;
        out << "  " << entry.description << ": " << tally.count << "\n";
        for (const std::string& example : tally.examples)
            out << "    " << example << "\n";
        // Counts the notes beyond the kept examples: 8 notes of which 5 were kept print "(3 more
        // not listed)".
        if (tally.count > tally.examples.size())
            out << "    (" << tally.count - tally.examples.size() << " more not listed)\n";
    }
}
