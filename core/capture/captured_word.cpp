// Captured word: end marks peeled one at a time and lowered forms tried against the dictionary.
#include "core/capture/captured_word.h"

#include <algorithm>
#include <array>

#include "core/capture/capture_text.h"
#include "core/text/letter_case.h"

namespace {

// Sentence punctuation and single quotes, which are apostrophes too: a headword may begin or end with one
// ("etc.", "e.g.", "'em", "oh!"), so they are dropped one at a time and each form is looked up.
constexpr char16_t WordMarks[] = {
    u'!', u'\'', u',', u'.', u':', u';', u'?',
    u'\u037E', u'\u0387',                          // Greek question mark, ano teleia
    u'\u060C', u'\u061B', u'\u061F', u'\u06D4',      // Arabic comma, semicolon, question mark, full stop
    u'\u2018', u'\u2019', u'\u201A', u'\u201B',      // single quotes
    u'\u203C', u'\u2047', u'\u2048', u'\u2049',      // double exclamation and question marks
    u'\u3001', u'\u3002',                          // ideographic comma and full stop
    u'\uFF01', u'\uFF07', u'\uFF0C', u'\uFF0E', u'\uFF1A', u'\uFF1B', u'\uFF1F', u'\uFF61', u'\uFF64',
};

// Brackets, double quotes, guillemets, inverted marks and the ellipsis: no headword begins or ends with one,
// so a form that does is dropped without a lookup, unless it is the text as captured.
constexpr char16_t EnclosingMarks[] = {
    u'"', u'(', u')', u'<', u'>', u'[', u']', u'{', u'}',
    u'\u00A1', u'\u00AB', u'\u00BB', u'\u00BF',                          // ¡ « » ¿
    u'\u201C', u'\u201D', u'\u201E', u'\u201F',                          // double quotes
    u'\u2026', u'\u2039', u'\u203A',                                     // ellipsis, single guillemets
    u'\u3008', u'\u3009', u'\u300A', u'\u300B', u'\u300C', u'\u300D', u'\u300E', u'\u300F', u'\u3010', u'\u3011',
    u'\u3014', u'\u3015', u'\u3016', u'\u3017', u'\u301D', u'\u301E', u'\u301F',  // CJK brackets and quotes
    u'\uFF02', u'\uFF08', u'\uFF09', u'\uFF1C', u'\uFF1E', u'\uFF3B', u'\uFF3D', u'\uFF5B', u'\uFF5D',
    u'\uFF62', u'\uFF63',                                               // fullwidth and halfwidth forms
};
static_assert(std::is_sorted(std::begin(WordMarks), std::end(WordMarks)), "the marks are searched by halves");
static_assert(std::is_sorted(std::begin(EnclosingMarks), std::end(EnclosingMarks)), "the marks are searched by halves");

bool IsEnclosingMark(char16_t unit)
{
    return std::binary_search(std::begin(EnclosingMarks), std::end(EnclosingMarks), unit);
}

// A mark at the start goes with the white space after it ("\u00AB House \u00BB"), but never leaves a
// combining mark without the character it belongs to.
size_t DropLeadingMark(std::u16string_view text, size_t first, size_t end)
{
    if (first == end || !IsEndMark(text[first]) || JoinsPrecedingCharacterAt(text, first + 1))
        return first;
    ++first;
    while (first < end && IsCaptureWhiteSpace(text[first]) && !JoinsPrecedingCharacterAt(text, first + 1))
        ++first;
    return first;
}

size_t DropTrailingMark(std::u16string_view text, size_t first, size_t end)
{
    if (first == end || !IsEndMark(text[end - 1]))
        return end;
    --end;
    while (end > first && IsCaptureWhiteSpace(text[end - 1]))
        --end;
    return end;
}

// One step from `text[first, end)` towards its core: a mark dropped at the start while there is one, then at
// the end; false at the core. `dropped` is the position of the mark dropped.
bool StepInward(std::u16string_view text, size_t& first, size_t& end, size_t& dropped)
{
    const size_t nextFirst = DropLeadingMark(text, first, end);
    if (nextFirst != first) {
        dropped = first;
        first = nextFirst;
        return true;
    }
    const size_t nextEnd = DropTrailingMark(text, first, end);
    if (nextEnd == end)
        return false;
    dropped = end - 1;
    end = nextEnd;
    return true;
}

struct Form {
    std::u16string_view text;
    // No bracket or double quote is left to drop from it; a headword could look so, and so could it lowered.
    bool unenclosed = false;
};

// Whether lowering every unit changes more than lowering the first one does.
bool LowersAfterFirstUnit(std::u16string_view text)
{
    return std::any_of(text.begin() + (text.empty() ? 0 : 1), text.end(),
                       [](char16_t unit) { return LowerLetter(unit) != unit; });
}

class Tries {
public:
    explicit Tries(const HeadwordTest& isHeadword) : isHeadword_(isHeadword) {}

    bool Exhausted() const { return count_ == CapturedWordTryLimit; }

    bool Accepts(std::u16string_view form)
    {
        if (form.empty() || Exhausted())
            return false;
        ++count_;
        return isHeadword_(form);
    }

private:
    const HeadwordTest& isHeadword_;
    size_t count_ = 0;
};

}  // namespace

bool IsEndMark(char16_t unit)
{
    return std::binary_search(std::begin(WordMarks), std::end(WordMarks), unit) || IsEnclosingMark(unit);
}

bool IsApostrophe(char16_t unit)
{
    return unit == u'\'' || unit == u'\u2019';
}

std::u16string ChooseCapturedSearchText(std::u16string_view captured, const HeadwordTest& isHeadword)
{
    return ChooseCapturedForm(captured, isHeadword).text;
}

CapturedChoice ChooseCapturedForm(std::u16string_view captured, const HeadwordTest& isHeadword)
{
    const std::u16string_view text = TrimWhiteSpace(captured);

    // One mark at a time, those at the start first: the full stop of "etc." or "e.g." may belong to the
    // headword, so "(e.g.)," tries "e.g.," and "e.g." before "e.g". No two forms have the same length, which is
    // why a lowered form can only repeat the form it was made from. The first walk finds the innermost
    // bracket or double quote at each end, which the forms outside it still carry.
    const size_t npos = std::u16string_view::npos;
    size_t lastLeadingEnclosing = npos;
    size_t firstTrailingEnclosing = npos;
    size_t first = 0;
    size_t end = text.size();
    for (size_t dropped = 0; StepInward(text, first, end, dropped);) {
        if (!IsEnclosingMark(text[dropped]))
            continue;
        // The walk goes inwards, so the last found at each end is the innermost.
        if (dropped < first)
            lastLeadingEnclosing = dropped;
        else
            firstTrailingEnclosing = dropped;
    }
    const std::u16string_view cleaned = text.substr(first, end - first);

    std::array<Form, CapturedWordTryLimit> forms;
    size_t formCount = 0;
    first = 0;
    end = text.size();
    size_t dropped = 0;
    do {
        const bool enclosed = (lastLeadingEnclosing != npos && lastLeadingEnclosing >= first) ||
                              (firstTrailingEnclosing != npos && firstTrailingEnclosing < end);
        // The text as captured is always looked up, the other forms only once their brackets are gone.
        if (first == end || (formCount > 0 && enclosed))
            continue;
        forms[formCount++] = Form{text.substr(first, end - first), !enclosed};
    } while (formCount < forms.size() && StepInward(text, first, end, dropped));

    Tries tries(isHeadword);
    for (size_t i = 0; i < formCount && !tries.Exhausted(); ++i)
        if (tries.Accepts(forms[i].text))
            return {std::u16string(forms[i].text), true};
    for (size_t i = 0; i < formCount && !tries.Exhausted(); ++i) {
        const std::u16string_view form = forms[i].text;
        if (!forms[i].unenclosed || LowerLetter(form[0]) == form[0])
            continue;
        std::u16string lowered = LowerFirstLetter(form);
        if (tries.Accepts(lowered))
            return {std::move(lowered), true};
    }
    for (size_t i = 0; i < formCount && !tries.Exhausted(); ++i) {
        const std::u16string_view form = forms[i].text;
        if (!forms[i].unenclosed || !LowersAfterFirstUnit(form))
            continue;
        std::u16string lowered = LowerAllLetters(form);
        if (tries.Accepts(lowered))
            return {std::move(lowered), true};
    }
    const size_t cleanedEnd = static_cast<size_t>(cleaned.data() - text.data()) + cleaned.size();
    return {std::u16string(cleaned), false, cleanedEnd < text.size() && IsApostrophe(text[cleanedEnd])};
}
