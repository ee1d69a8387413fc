// WordNet's lemmatiser over its lemma list, searched where it lies.
#include "core/capture/english_lemmas.h"

#include <algorithm>
#include <optional>

#include "core/text/utf8_text.h"

namespace {

// An ending to cut off a word and the text put in its place: with {"ves", "f"}, "wolves" gives
// "wolf".
struct Detachment {
    std::u16string_view ending;
    std::u16string_view replacement;
};
// Each rule is tried on its own, in this order, and each that matches adds a form: "boxes" gives
// "boxe" by "s", then "box" by "xes".
constexpr Detachment NounDetachments[] = {
    {u"s", u""},     {u"ses", u"s"},   {u"ves", u"f"},   {u"xes", u"x"}, {u"zes", u"z"},
    {u"ches", u"ch"}, {u"shes", u"sh"}, {u"men", u"man"}, {u"ies", u"y"},
};
constexpr Detachment VerbDetachments[] = {
    {u"s", u""},  {u"ies", u"y"}, {u"es", u"e"},   {u"es", u""},  {u"ed", u"e"},
    {u"ed", u""}, {u"ied", u"y"}, {u"ing", u"e"},  {u"ing", u""},
};
// Beyond morphy's own: -ier and -iest of adjectives in -y, and -ly adverbs of their adjective, which WordNet's
// exception lists hold only in part (stickiest, readied, quickly).
constexpr Detachment AdjectiveDetachments[] = {
    {u"er", u""},  {u"est", u""},  {u"er", u"e"},   {u"est", u"e"}, {u"ier", u"y"},
    {u"iest", u"y"}, {u"ly", u""}, {u"ily", u"y"},  {u"ally", u""}, {u"ly", u"le"},
};

// The part whose listing confirms a rule's result, with its rules as a range. Adverb's range is
// empty, so it detaches nothing, but PartsOf still asks for it.
struct PartRules {
    PartOfSpeech part;
    const Detachment* begin;
    const Detachment* end;
};
const PartRules Rules[] = {
    {Noun, std::begin(NounDetachments), std::end(NounDetachments)},
    {Verb, std::begin(VerbDetachments), std::end(VerbDetachments)},
    {Adjective, std::begin(AdjectiveDetachments), std::end(AdjectiveDetachments)},
    {Adverb, nullptr, nullptr},
};

// The letter that opens a part's field in a lemma line, as "v" in "v13"; '?' for a value that is
// none of the four.
char LetterOf(PartOfSpeech part)
{
    switch (part) {
    case Noun: return 'n';
    case Verb: return 'v';
    case Adjective: return 'a';
    case Adverb: return 'r';
    }
    return '?';
}

// The word must be longer than the ending, so no rule cuts a word down to nothing but its
// replacement.
bool EndsWith(std::u16string_view word, std::u16string_view ending)
{
    return word.size() > ending.size() && word.substr(word.size() - ending.size()) == ending;
}

// Empty forms and repeats are dropped, and first-seen order is kept, so forms come out in the
// order of the rules.
void AddOnce(std::vector<std::u16string>& forms, std::u16string form)
{
    if (!form.empty() && std::find(forms.begin(), forms.end(), form) == forms.end())
        forms.push_back(std::move(form));
}

// Results are not fed back through the rules: "paintings" gives "painting", never "paint".
std::vector<std::u16string> Detached(const std::vector<std::u16string>& words, const PartRules& rules)
{
    std::vector<std::u16string> forms;
    for (const std::u16string& word : words)
        for (const Detachment* rule = rules.begin; rule != rules.end; ++rule)
            if (EndsWith(word, rule->ending))
                AddOnce(forms, word.substr(0, word.size() - rule->ending.size()) + std::u16string(rule->replacement));
    return forms;
}

}  // namespace

EnglishLemmas::EnglishLemmas(HeldText text) : lines_(std::move(text)) {}

int EnglishLemmas::TaggedSenses(std::string_view lemma, PartOfSpeech part) const
{
    // LinesOf gives every line whose first field is the lemma. Six fields are enough for the lemma
    // and its four part fields.
    for (const std::string_view line : lines_.LinesOf(lemma)) {
        const std::vector<std::string_view> fields = FieldsOfLine(line, 6);
        for (size_t i = 1; i < fields.size(); ++i) {
            // FieldsOfLine returns no empty field, so reading the first unit is always in range.
            if (fields[i][0] != LetterOf(part))
                continue;
            int count = 0;
            // Non-digits are skipped. The cap stops growth before an int can overflow: "paint n3
            // v13" asked for Verb gives 13, and a bare "v" gives 0, which still counts as listed.
            for (const char digit : fields[i].substr(1))
                if (digit >= '0' && digit <= '9' && count < 1000000)
                    count = count * 10 + (digit - '0');
            return count;
        }
    }
    return -1;
}

uint8_t EnglishLemmas::PartsOf(std::u16string_view lemma) const
{
    const std::optional<std::string> lemma8 = Utf8FromUtf16(lemma);
    if (!lemma8 || lemma8->empty())
        return 0;
    uint8_t parts = 0;
    // "paint n3 v13" sets Noun | Verb, which is 3.
    for (const PartRules& rules : Rules)
        if (TaggedSenses(*lemma8, rules.part) >= 0)
            parts |= rules.part;
    return parts;
}

std::vector<std::u16string> EnglishLemmas::LemmasOf(std::u16string_view word, const FormExceptions& exceptions) const
{
    std::vector<std::u16string> lemmas;
    if (Empty() || word.empty())
        return lemmas;
    // Exception bases come first. Only those other than the word itself that WordNet lists in some
    // part are kept.
    for (std::u16string& base : exceptions.BasesOf(word))
        if (base != word && PartsOf(base) != 0)
            AddOnce(lemmas, std::move(base));

    struct Found {
        std::u16string lemma;
        int senses;
    };
    std::vector<Found> found;
    const auto listed = [&](const std::u16string& form, PartOfSpeech part) {
        const std::optional<std::string> form8 = Utf8FromUtf16(form);
        // A form that does not convert to UTF-8 counts as unlisted.
        return form8 ? TaggedSenses(*form8, part) : -1;
    };
    // Each rule once, as WordNet's own morph does: NLTK applies them again while none is listed, which makes
    // "paintings" a form of the verb paint through "painting".
    for (const PartRules& rules : Rules) {
        for (const std::u16string& form : Detached({std::u16string(word)}, rules)) {
            const int senses = listed(form, rules.part);
            // A negative count drops a form the rule's own part does not list: "paints" reaches
            // "paint" by both the noun and the verb "s" rule, and each is kept only if its part
            // has a field.
            if (senses < 0 || form == word)
                continue;
            // A form reached through several parts is kept once, with its highest count: with
            // "paint n3 v13", "paint" is held at 13.
            const auto known = std::find_if(found.begin(), found.end(), [&](const Found& f) { return f.lemma == form; });
            if (known == found.end())
                found.push_back({form, senses});
            else
                known->senses = std::max(known->senses, senses);
        }
    }
    // Ties keep the order they were found in: noun rules, then verb rules, then adjective rules.
    std::stable_sort(found.begin(), found.end(), [](const Found& left, const Found& right) { return left.senses > right.senses; });
    // This also skips any form already taken from the exception list.
    for (Found& form : found)
        AddOnce(lemmas, std::move(form.lemma));
    return lemmas;
}
