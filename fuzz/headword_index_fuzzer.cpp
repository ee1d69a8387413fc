// Fuzz target: the headword index against the headword scans on any text, for the input's search and the text's own headwords.
#include <algorithm>
#include <memory>
#include <string>
#include <optional>
#include <vector>

#include "core/articles/article_text.h"
#include "core/articles/headword_index.h"
#include "core/articles/piece_text.h"
#include "fuzz/fuzz_check.h"

namespace {

constexpr size_t npos = std::u16string_view::npos;
// Headwords of the text tried as searches, spread over its records.
constexpr size_t HeadwordsTried = 8;
// The word search's cut of what was typed, written out rather than taken from the header.
constexpr size_t SearchUnits = 494;
// What the index may keep beside the text: 12 bytes a record and its own few fixed parts.
constexpr size_t BytesPerRecord = 12;
constexpr size_t FixedBytes = 512;

const char* MatchName(HeadwordMatch match)
{
    return match == HeadwordMatch::Exact ? "exact" : "prefix";
}

// The text as the program maps it: its units as stored, cut into pieces at `cut` and near its end as the user's
// records cut it; its own scans and its own index answer as the plain scan does.
void CheckMapped(const PieceText& pieces, std::u16string_view text, std::u16string_view search)
{
    const std::unique_ptr<HeadwordIndex> index = HeadwordIndex::Build(pieces);
    CheckThat(index != nullptr, "the index of a small mapped text could not be built");
    for (const HeadwordMatch match : {HeadwordMatch::Prefix, HeadwordMatch::Exact}) {
        const size_t scanned = FindHeadword(text, search, match);
        if (pieces.FindHeadword(search, match) == scanned && FindHeadwordWith(index.get(), pieces, search, match) == scanned)
            continue;
        PrintUnits("search", search);
        PrintUnits("text", text);
        FailCheck("the mapped text answers otherwise than the plain scan");
    }
}

PieceText Pieces(std::u16string_view text, const std::shared_ptr<const std::u16string>& stored, size_t cut)
{
    PieceText pieces = PieceText::OfStored(*stored, stored);
    if (!text.empty()) {
        const size_t at = cut % text.size();
        pieces.Splice(at, std::min(text.size(), at + 2), text.substr(at, 2));
        pieces.Splice(text.size() - 1, text.size() - 1, u"");
    }
    return pieces;
}

void CheckSearch(const HeadwordIndex& index, std::u16string_view text, std::u16string_view search)
{
    const ExactCopy searchCopy = CopyExactly(search);
    const bool answerable = search.find_first_of(u"|\n") == npos;
    for (const HeadwordMatch match : {HeadwordMatch::Prefix, HeadwordMatch::Exact}) {
        const size_t scanned = FindHeadword(text, searchCopy.view, match);
        const std::optional<size_t> indexed = index.Find(searchCopy.view, match);
        const size_t either = FindHeadwordWith(&index, text, searchCopy.view, match);
        if (indexed.has_value() == answerable && (!indexed || *indexed == scanned) && either == scanned)
            continue;
        std::fprintf(stderr, "%s: the scan found %zu, the index %s%zu, the index or the scan %zu\n", MatchName(match),
                     scanned, indexed ? "" : "nothing, ", indexed.value_or(npos), either);
        PrintUnits("search", search);
        PrintUnits("text", text);
        FailCheck("the headword index answers otherwise than the scan");
    }
}

// The headword of the record prefix at `prefix`: up to the next bar, or to the end of the text.
std::u16string_view HeadwordAt(std::u16string_view text, size_t prefix)
{
    const std::u16string_view rest = text.substr(prefix + 2);
    return rest.substr(0, rest.find(u'|'));
}

std::vector<size_t> RecordPrefixes(std::u16string_view text)
{
    std::vector<size_t> prefixes;
    for (size_t at = text.find(u"\n|"); at != npos; at = text.find(u"\n|", at + 1))
        prefixes.push_back(at);
    return prefixes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    UnitReader reader(data, size);
    const char16_t searchLength = reader.TakeUnit();
    const char16_t cut = reader.TakeUnit();
    const std::u16string search = ExpandRuns(reader.TakeUnits(searchLength));
    const std::u16string text = ExpandRuns(reader.TakeUnits(reader.UnitsLeft()));
    const ExactCopy textCopy = CopyExactly(text);

    const std::unique_ptr<HeadwordIndex> index = HeadwordIndex::Build(textCopy.view);
    CheckThat(index != nullptr, "the index of a small text could not be built");
    const std::vector<size_t> prefixes = RecordPrefixes(textCopy.view);
    CheckThat(index->RecordCount() == prefixes.size(), "the index holds another number of records than the text");
    CheckThat(index->MemoryBytes() <= BytesPerRecord * prefixes.size() + FixedBytes,
              "the index takes more than 12 bytes a record");

    CheckSearch(*index, textCopy.view, search);
    CheckSearch(*index, textCopy.view, CutToLimit(search, SearchUnits));
    // Stored with a zero unit after it, which ends the mapped text, and a record beyond that must never be found.
    const auto stored =
        std::make_shared<const std::u16string>(StoredText(text + std::u16string(1, u'\0') + u"\n|" + search + u"|"));
    if (text.find(u'\0') == npos) {
        CheckMapped(PieceText::OfStored(*stored, stored), textCopy.view, CutToLimit(search, SearchUnits));
        CheckMapped(Pieces(text, stored, cut), textCopy.view, CutToLimit(search, SearchUnits));
    }
    // The text's own headwords hit far more often than the input's search: whole, cut, cut as typing cuts
    // them, and one unit longer.
    const size_t step = std::max<size_t>(1, prefixes.size() / HeadwordsTried);
    for (size_t i = 0, tried = 0; i < prefixes.size() && tried < HeadwordsTried; i += step, ++tried) {
        const std::u16string_view headword = HeadwordAt(textCopy.view, prefixes[i]);
        CheckSearch(*index, textCopy.view, headword);
        CheckSearch(*index, textCopy.view, headword.substr(0, cut % (headword.size() + 1)));
        if (headword.size() > SearchUnits)
            CheckSearch(*index, textCopy.view, CutToLimit(headword, SearchUnits));
        CheckSearch(*index, textCopy.view, std::u16string(headword) + cut);
    }
    return 0;
}
