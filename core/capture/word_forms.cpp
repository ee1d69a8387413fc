// A captured word's shortened, base, detached and accented forms, tried once its own forms are not headwords.
#include "core/capture/word_forms.h"

#include <algorithm>
#include <optional>

#include "core/text/letter_case.h"

namespace {

// Articles, prepositions and pronouns that drop their vowel before one, lower case and without the apostrophe.
constexpr std::u16string_view ItalianElisions[] = {
    u"l", u"gl", u"un", u"dell", u"nell", u"all", u"dall", u"sull", u"coll", u"pell", u"quell", u"quest",
    u"bell", u"sant", u"nessun", u"alcun", u"ciascun", u"qualcun", u"c", u"d", u"m", u"t", u"s", u"v", u"n",
    u"dov", u"com", u"cos",
};
constexpr std::u16string_view FrenchElisions[] = {
    u"l", u"d", u"qu", u"j", u"n", u"s", u"c", u"m", u"t", u"jusqu", u"lorsqu", u"puisqu", u"quoiqu", u"presqu",
};

// English endings that go with the word before them; an apostrophe stands for either one.
constexpr std::u16string_view EnglishEndings[] = {u"n't", u"'s", u"'re", u"'ll", u"'ve", u"'m", u"'d"};

struct Detachment {
    std::u16string_view ending;
    std::u16string_view replacement;
};
// WordNet's lemmatiser's rules, nouns, then verbs, then adjectives.
constexpr Detachment EnglishDetachments[] = {
    {u"s", u""},    {u"ses", u"s"}, {u"xes", u"x"}, {u"zes", u"z"},  {u"ches", u"ch"}, {u"shes", u"sh"},
    {u"men", u"man"}, {u"ies", u"y"}, {u"s", u""},  {u"ies", u"y"}, {u"es", u"e"},    {u"es", u""},
    {u"ed", u"e"},  {u"ed", u""},   {u"ing", u"e"}, {u"ing", u""},  {u"er", u""},     {u"est", u""},
    {u"er", u"e"},  {u"est", u"e"},
};

struct Accents {
    char16_t vowel;
    std::u16string_view accented;
};
constexpr Accents VowelAccents[] = {
    {u'a', u"\u00E0"}, {u'e', u"\u00E8\u00E9"}, {u'i', u"\u00EC\u00ED"}, {u'o', u"\u00F2\u00F3"},
    {u'u', u"\u00F9\u00FA"}, {u'A', u"\u00C0"}, {u'E', u"\u00C8\u00C9"}, {u'I', u"\u00CC\u00CD"},
    {u'O', u"\u00D2\u00D3"}, {u'U', u"\u00D9\u00DA"},
};

// Whether `text` is `pattern` in any case, an apostrophe in the pattern matching either one.
bool MatchesPart(std::u16string_view text, std::u16string_view pattern)
{
    if (text.size() != pattern.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (pattern[i] == u'\'' ? !IsApostrophe(text[i]) : LowerLetter(text[i]) != pattern[i])
            return false;
    return true;
}

void AddOnce(std::vector<std::u16string>& forms, std::u16string form)
{
    if (!form.empty() && std::find(forms.begin(), forms.end(), form) == forms.end())
        forms.push_back(std::move(form));
}

// The text, its first letter lowered and all lower, each once.
std::vector<std::u16string> CaseForms(std::u16string_view text)
{
    std::vector<std::u16string> forms;
    AddOnce(forms, std::u16string(text));
    AddOnce(forms, LowerFirstLetter(text));
    AddOnce(forms, LowerAllLetters(text));
    return forms;
}

// Lookups of one step, within its limit; what any step looked up is not looked up again.
class Step {
public:
    Step(std::vector<std::u16string>& tried, const HeadwordTest& isHeadword, size_t limit)
        : tried_(tried), isHeadword_(isHeadword), limit_(limit)
    {
    }

    bool Exhausted() const { return count_ == limit_; }

    bool Accepts(const std::u16string& form)
    {
        if (form.empty() || Exhausted() || std::find(tried_.begin(), tried_.end(), form) != tried_.end())
            return false;
        ++count_;
        tried_.push_back(form);
        return isHeadword_(form);
    }

private:
    std::vector<std::u16string>& tried_;
    const HeadwordTest& isHeadword_;
    const size_t limit_;
    size_t count_ = 0;
};

}  // namespace

std::vector<std::u16string> ShortenedForms(std::u16string_view word, std::u16string_view language)
{
    std::vector<std::u16string> forms;
    if (language == u"English") {
        for (const std::u16string_view ending : EnglishEndings) {
            if (word.size() <= ending.size() || !MatchesPart(word.substr(word.size() - ending.size()), ending))
                continue;
            std::u16string before(word.substr(0, word.size() - ending.size()));
            const std::u16string lowered = LowerAllLetters(before);
            // The negatives that change their verb: can't, won't, shan't.
            if (ending == u"n't" && lowered == u"ca")
                before += u'n';
            else if (ending == u"n't" && lowered == u"sha")
                before += u"ll";
            else if (ending == u"n't" && lowered == u"wo")
                before = u"will";
            AddOnce(forms, before);
            // WordNet leaves "does" to its rules, which a word of its own never gets ("does" is also doe's plural).
            if (LowerAllLetters(before) == u"does")
                AddOnce(forms, u"do");
            break;
        }
        return forms;
    }

    const std::u16string_view* elisions = nullptr;
    size_t elisionCount = 0;
    if (language == u"Italian") {
        elisions = ItalianElisions;
        elisionCount = std::size(ItalianElisions);
    } else if (language == u"French") {
        elisions = FrenchElisions;
        elisionCount = std::size(FrenchElisions);
    }
    const size_t apostrophe = std::find_if(word.begin(), word.end(), IsApostrophe) - word.begin();
    if (apostrophe == 0 || apostrophe + 1 >= word.size())
        return forms;
    const std::u16string elided = LowerAllLetters(word.substr(0, apostrophe));
    if (std::find(elisions, elisions + elisionCount, elided) != elisions + elisionCount)
        AddOnce(forms, std::u16string(word.substr(apostrophe + 1)));
    return forms;
}

std::vector<std::u16string> DetachedForms(std::u16string_view word)
{
    std::vector<std::u16string> forms;
    for (const Detachment& rule : EnglishDetachments) {
        if (word.size() <= rule.ending.size() || word.substr(word.size() - rule.ending.size()) != rule.ending)
            continue;
        AddOnce(forms, std::u16string(word.substr(0, word.size() - rule.ending.size())) +
                           std::u16string(rule.replacement));
    }
    return forms;
}

namespace {

// The one headword among those that `word` matches with accents and case ignored: the one that also keeps the
// word's case, when only one does, or else the only one there is. None when the match is not unambiguous.
std::optional<std::u16string> UnambiguousHeadword(std::u16string_view word, std::vector<std::u16string> candidates)
{
    const std::u16string plainWord = WithoutAccents(word);
    std::vector<std::u16string> sameCase;
    for (const std::u16string& candidate : candidates)
        if (WithoutAccents(candidate) == plainWord)
            sameCase.push_back(candidate);
    if (sameCase.size() == 1)
        return std::move(sameCase.front());
    if (candidates.size() == 1)
        return std::move(candidates.front());
    return std::nullopt;
}

}  // namespace

std::u16string ChooseCapturedOrBaseForm(std::u16string_view captured, const HeadwordTest& isHeadword,
                                        const BaseFormSource& baseFormsOf, std::u16string_view language,
                                        const FoldedHeadwordSource& foldedHeadwordsOf)
{
    CapturedChoice choice = ChooseCapturedForm(captured, isHeadword);
    if (choice.headword || choice.text.empty())
        return std::move(choice.text);

    // The cleaned text as captured and lowered were all looked up already.
    std::vector<std::u16string> words = CaseForms(choice.text);
    std::vector<std::u16string> tried = words;

    // The word as the dictionary writes its apostrophes, then the word its apostrophe part leaves.
    std::vector<std::u16string> shortened;
    std::u16string straight = choice.text;
    std::replace(straight.begin(), straight.end(), u'\u2019', u'\'');
    if (straight != choice.text)
        shortened.push_back(std::move(straight));
    for (std::u16string& form : ShortenedForms(choice.text, language))
        AddOnce(shortened, std::move(form));
    Step shortenedStep(tried, isHeadword, ShortenedFormTryLimit);
    for (const std::u16string& form : shortened) {
        for (std::u16string& cased : CaseForms(form)) {
            if (shortenedStep.Accepts(cased))
                return std::move(cased);
            AddOnce(words, std::move(cased));
        }
    }

    // Whose base forms were asked for and did not name the word itself: English rules may detach from those.
    std::vector<std::u16string> detachable;
    if (baseFormsOf) {
        Step baseStep(tried, isHeadword, BaseFormTryLimit);
        for (const std::u16string& word : words) {
            if (baseStep.Exhausted())
                break;
            const std::vector<std::u16string> bases = baseFormsOf(word);
            if (bases.empty() || bases.front() != word)
                detachable.push_back(word);
            for (const std::u16string& base : bases)
                if (baseStep.Accepts(base))
                    return base;
        }
    }

    if (language == u"English") {
        Step detachedStep(tried, isHeadword, DetachedFormTryLimit);
        for (const std::u16string& word : detachable) {
            if (word != LowerAllLetters(word))
                continue;
            for (std::u16string& form : DetachedForms(word))
                if (detachedStep.Accepts(form))
                    return std::move(form);
        }
    }

    if (choice.apostropheAfter) {
        Step accentedStep(tried, isHeadword, AccentedFormTryLimit);
        for (const std::u16string& word : CaseForms(choice.text)) {
            const auto vowel = std::find_if(std::begin(VowelAccents), std::end(VowelAccents),
                                            [&](const Accents& accents) { return accents.vowel == word.back(); });
            if (vowel == std::end(VowelAccents))
                continue;
            for (const char16_t accented : vowel->accented) {
                std::u16string form = word;
                form.back() = accented;
                if (accentedStep.Accepts(form))
                    return form;
            }
        }
    }

    // Accents left out ("universita", "citta"), or the case of a headword that has capitals: the word and
    // the words its apostrophe part leaves, against the headwords with accents and case ignored.
    if (foldedHeadwordsOf) {
        std::vector<std::u16string> folds;
        Step foldedStep(tried, isHeadword, FoldedFormTryLimit);
        std::vector<std::u16string> unfolded = {choice.text};
        for (const std::u16string& form : shortened)
            AddOnce(unfolded, form);
        for (const std::u16string& word : unfolded) {
            std::u16string folded = FoldedLetters(word);
            if (folded.empty() || std::find(folds.begin(), folds.end(), folded) != folds.end() ||
                folds.size() == FoldedFormTryLimit)
                continue;
            folds.push_back(folded);
            std::vector<std::u16string> candidates = foldedHeadwordsOf(folded);
            // A headword that folding leaves as it is has no place among the folded ones: it is looked up.
            if (std::find(candidates.begin(), candidates.end(), folded) == candidates.end() &&
                foldedStep.Accepts(folded))
                candidates.push_back(std::move(folded));
            if (std::optional<std::u16string> headword = UnambiguousHeadword(word, std::move(candidates)))
                return std::move(*headword);
        }
    }
    return std::move(choice.text);
}
