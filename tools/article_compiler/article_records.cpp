// Building article records from source entries: the fixes the format needs, merged repeats, dictionary order.
#include "tools/article_compiler/article_records.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "core/articles/article_editing.h"
#include "core/articles/article_text.h"
#include "tools/article_compiler/utf_text.h"

// The descriptions write the limits out; a change of a limit must change them too.
static_assert(PickedHeadwordLimit == 199 && ArticleLimit == 49999, "the fixes' descriptions name these limits");

// Pairs each fix kind with its summary text. TextFixDescription searches this table and returns an
// empty string for a kind it does not list.
static const struct {
    TextFix fix;
    const char* description;
} TextFixDescriptions[] = {
    {TextFix::BarReplaced, "'|' replaced by U+00A6 (broken bar)"},
    {TextFix::ZeroDropped, "U+0000 dropped"},
    {TextFix::LongHeadwordLeftOut, "headword over 199 UTF-16 units, entry left out"},
    {TextFix::EmptyHeadwordLeftOut, "empty headword, entry left out"},
    {TextFix::LongArticleCut, "article over 49,999 UTF-16 units, cut"},
};

const char* TextFixDescription(TextFix fix)
{
    for (const auto& entry : TextFixDescriptions) {
        if (entry.fix == fix)
            return entry.description;
    }
    return "";
}

// Every call counts, but only the first TextFixExampleLimit examples are kept. Each example is the
// entry's place, a colon and the quoted headword as it stands after cleaning.
void TextFixReport::Note(TextFix fix, const std::string& place, std::u16string_view headword)
{
    TextFixTally& tally = tallies[static_cast<size_t>(fix)];
    ++tally.count;
    if (tally.examples.size() < TextFixExampleLimit)
        tally.examples.push_back(place + ": " + QuoteForMessage(headword));
}

namespace {

// Collects every entry of one headword until the sort. `place` and the headword come from the
// first entry, and `entryCount` counts the entries merged so far.
struct RecordDraft {
    std::u16string headword;
    std::vector<std::u16string> pronunciations;
    std::vector<std::u16string> lines;
    std::string place;
    size_t entryCount = 0;
    // Made only when a second entry arrives; most headwords have one entry.
    std::unique_ptr<std::unordered_set<std::u16string>> seenLines;
};

// Flags shared by all fields of one entry, so each fix is noted at most once per entry however
// many fields needed it.
struct CleanFindings {
    bool bar = false;
    bool zero = false;
};

// Replaces every bar in place, then erases zero units in a second pass that runs only if one was
// seen. Findings are only ever set, never cleared.
void CleanText(std::u16string& text, CleanFindings& findings)
{
    bool zero = false;
    for (char16_t& unit : text) {
        if (unit == RecordBar) {
            unit = BarReplacement;
            findings.bar = true;
        }
        zero = zero || unit == u'\0';
    }
    if (zero) {
        std::erase(text, u'\0');
        findings.zero = true;
    }
}

void MergeEntry(RecordDraft& draft, SourceEntry& entry, TextFixReport& report)
{
    // True only on a headword's second entry. The headword is counted once as merged however many
    // entries follow, and the seen-line set is built then from the first entry's lines.
    if (draft.entryCount++ == 1) {
        ++report.mergedHeadwordCount;
        draft.seenLines = std::make_unique<std::unordered_set<std::u16string>>(draft.lines.begin(), draft.lines.end());
    }
    // An empty pronunciation is never added, and one already held is not added again.
    if (!entry.pronunciation.empty() && std::find(draft.pronunciations.begin(), draft.pronunciations.end(),
                                                  entry.pronunciation) == draft.pronunciations.end())
        draft.pronunciations.push_back(std::move(entry.pronunciation));
    // Lines repeated inside one entry stay; only what an earlier entry already said is dropped.
    std::vector<std::u16string> fresh;
    for (const std::u16string& line : entry.lines) {
        // Empty lines always stay. The set is updated only after this filter, so an entry's own
        // repeats survive: with earlier lines "a", "b" and new lines "b", "c", "c", the draft
        // gains "c", "c".
        if (line.empty() || draft.seenLines->count(line) == 0)
            fresh.push_back(line);
    }
    draft.seenLines->insert(entry.lines.begin(), entry.lines.end());
    for (std::u16string& line : fresh)
        draft.lines.push_back(std::move(line));
}

// Pronunciations come before lines, joined by "\r\n" with none before the first or after the last.
// Pronunciation "/x/" and lines "a", "b" give "/x/\r\na\r\nb"; an empty draft gives an empty
// article.
std::u16string ComposeArticle(const RecordDraft& draft)
{
    std::u16string article;
    bool first = true;
    for (const auto* part : {&draft.pronunciations, &draft.lines}) {
        for (const std::u16string& line : *part) {
            if (!first)
                article += u"\r\n";
            article += line;
            first = false;
        }
    }
    return article;
}

// The article as read runs on to the line end before the next record's bar, so it may hold two units
// fewer than the limit, as a typed one; cut at the last line end that fits, or inside a single line too long to fit.
bool CutLongArticle(std::u16string& article)
{
    const size_t budget = EditedArticleLimit;
    if (article.size() <= budget)
        return false;
    // Finds the last line end starting at or before the budget; cutting there keeps at most
    // `budget` units and drops the line end itself. A line end at unit 0 would leave nothing, so
    // that case cuts inside the text instead.
    const size_t lineEnd = article.rfind(ArticleLineEnd, budget);
    if (lineEnd != std::u16string::npos && lineEnd > 0)
        article.resize(lineEnd);
    else
        article.resize(CutToLimit(article, budget).size());
    // True tells the caller to note the cut.
    return true;
}

}  // namespace

// Takes the entries by value and moves out of them. Each entry's place is the text every note for
// it names.
std::vector<ArticleRecord> BuildArticleRecords(std::vector<SourceEntry> entries, TextFixReport& report)
{
    std::vector<RecordDraft> drafts;
    drafts.reserve(entries.size());
    // Keys are cleaned headwords, so "a|b" and "a¦b" in the source end up as one record.
    std::unordered_map<std::u16string, size_t> draftOfHeadword;
    draftOfHeadword.reserve(entries.size());
    for (SourceEntry& entry : entries) {
        ++report.entryCount;
        CleanFindings findings;
        CleanText(entry.headword, findings);
        CleanText(entry.pronunciation, findings);
        for (std::u16string& line : entry.lines)
            CleanText(line, findings);
        if (findings.bar)
            report.Note(TextFix::BarReplaced, entry.place, entry.headword);
        if (findings.zero)
            report.Note(TextFix::ZeroDropped, entry.place, entry.headword);
        // Tested after cleaning, so a headword made only of zero units is left out and noted
        // twice: as zero dropped and as empty.
        if (entry.headword.empty()) {
            report.Note(TextFix::EmptyHeadwordLeftOut, entry.place, entry.headword);
            continue;
        }
        // Length is also measured after cleaning, in UTF-16 units.
        if (entry.headword.size() > PickedHeadwordLimit) {
            report.Note(TextFix::LongHeadwordLeftOut, entry.place, entry.headword);
            continue;
        }
        // The first entry of a headword claims the next draft index; later entries merge into that
        // draft in source order.
        const auto [found, added] = draftOfHeadword.try_emplace(entry.headword, drafts.size());
        if (!added) {
            MergeEntry(drafts[found->second], entry, report);
            continue;
        }
        RecordDraft& draft = drafts.emplace_back();
        draft.headword = std::move(entry.headword);
        if (!entry.pronunciation.empty())
            draft.pronunciations.push_back(std::move(entry.pronunciation));
        draft.lines = std::move(entry.lines);
        draft.place = std::move(entry.place);
        draft.entryCount = 1;
    }
    // Swapping with empty containers releases their memory before the keys are built, where
    // clear() would keep the capacity.
    std::unordered_map<std::u16string, size_t>().swap(draftOfHeadword);
    std::vector<SourceEntry>().swap(entries);

    // Sort keys compared as bytes: the folded units big-endian, a zero unit (no headword holds one, so it
    // sorts a shorter folded text first), then the units themselves.
    std::vector<std::string> keys(drafts.size());
    for (size_t i = 0; i < drafts.size(); ++i) {
        const std::u16string& headword = drafts[i].headword;
        std::string& key = keys[i];
        // Each unit gives two folded bytes and two raw bytes, plus the two zero bytes, so "ab"
        // needs 4 × 2 + 2 = 10 bytes. std::string compares bytes as unsigned char, so big-endian
        // pairs order as unit values.
        key.resize(4 * headword.size() + 2);
        char* next = key.data();
        for (char16_t unit : headword) {
            const char16_t folded = FoldHeadwordUnit(unit);
            *next++ = static_cast<char>(folded >> 8);
            *next++ = static_cast<char>(folded & 0xFF);
        }
        *next++ = 0;
        *next++ = 0;
        // The raw units decide only between headwords whose folded units match.
        for (char16_t unit : headword) {
            *next++ = static_cast<char>(unit >> 8);
            *next++ = static_cast<char>(unit & 0xFF);
        }
    }
    // Indices are sorted rather than drafts, so no draft moves during the sort.
    std::vector<size_t> order(drafts.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    // Frees each key's buffer once the order is known.
    keys.clear();

    std::vector<ArticleRecord> records;
    records.reserve(drafts.size());
    for (size_t index : order) {
        RecordDraft& draft = drafts[index];
        ArticleRecord record{std::move(draft.headword), ComposeArticle(draft), std::move(draft.place)};
        // The cut applies to the merged article, so the limit holds for the whole record.
        if (CutLongArticle(record.article))
            report.Note(TextFix::LongArticleCut, record.place, record.headword);
        records.push_back(std::move(record));
        // Resetting the draft releases its memory as each record is built.
        draft = RecordDraft();
    }
    return records;
}

std::u16string ComposeArticleText(const std::vector<ArticleRecord>& records)
{
    // Three units for the final "\r\n|", and four per record for its "\r\n|" and middle bar. One
    // record "a" with article "x" gives 3 + 4 + 1 + 1 = 9 units: "\r\n|a|x\r\n|".
    size_t total = 3;
    for (const ArticleRecord& record : records)
        total += 4 + record.headword.size() + record.article.size();
    std::u16string text;
    text.reserve(total);
    for (const ArticleRecord& record : records) {
        text += u"\r\n|";
        text += record.headword;
        text += RecordBar;
        text += record.article;
    }
    text += u"\r\n|";
    return text;
}
