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
    {u"s", u""},    {u"ses", u"s"}, {u"ves", u"f"}, {u"xes", u"x"}, {u"zes", u"z"},  {u"ches", u"ch"}, {u"shes", u"sh"},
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

bool EndsWith(std::u16string_view word, std::u16string_view ending)
{
    return word.size() > ending.size() && word.substr(word.size() - ending.size()) == ending;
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

// What the steps of one capture share: the cleaned text, the words found so far to take further, and every
// form looked up, which no step looks up again.
struct CaptureTries {
    const HeadwordTest& isHeadword;
    CapturedChoice choice;
    // The cleaned text's case forms, then the shortened forms' case forms.
    std::vector<std::u16string> words;
    // The cleaned text with typewriter apostrophes, and the words its apostrophe part leaves.
    std::vector<std::u16string> shortened;
    // Words whose base forms were asked for and did not name the word itself: the language's rules take
    // endings off those.
    std::vector<std::u16string> detachable;
    // Those whose base forms named the word itself first.
    std::vector<std::u16string> ownWords;
    // Shared by both rounds of a German capture.
    std::vector<std::u16string>& tried;
};

using Found = std::optional<std::u16string>;

// (5) The word as the dictionary writes its apostrophes, then the word its apostrophe part leaves.
Found TryShortenedForms(CaptureTries& tries, std::u16string_view language)
{
    std::u16string straight = tries.choice.text;
    std::replace(straight.begin(), straight.end(), u'\u2019', u'\'');
    if (straight != tries.choice.text)
        tries.shortened.push_back(std::move(straight));
    for (std::u16string& form : ShortenedForms(tries.choice.text, language))
        AddOnce(tries.shortened, std::move(form));
    Step step(tries.tried, tries.isHeadword, ShortenedFormTryLimit);
    for (const std::u16string& form : tries.shortened) {
        for (std::u16string& cased : CaseForms(form)) {
            if (step.Accepts(cased))
                return std::move(cased);
            AddOnce(tries.words, std::move(cased));
        }
    }
    return std::nullopt;
}

// (5b) A German noun (a capital first) in its other spelling of ß and ss, as it stands, before the base forms
// of its lowered form, which are mostly a verb's ("Schloß": Schloss, not schließen through "schloß").
Found TryRespelledNoun(CaptureTries& tries, std::u16string_view language)
{
    const std::u16string& text = tries.choice.text;
    if (language != u"German" || text.front() == LowerLetter(text.front()))
        return std::nullopt;
    Step step(tries.tried, tries.isHeadword, 1);
    std::u16string respelled = RespelledSharpS(text);
    if (step.Accepts(respelled))
        return respelled;
    return std::nullopt;
}

// (6) The base forms of each word so far, in turn.
Found TryBaseForms(CaptureTries& tries, const BaseFormSource& baseFormsOf)
{
    if (!baseFormsOf)
        return std::nullopt;
    Step step(tries.tried, tries.isHeadword, BaseFormTryLimit);
    for (const std::u16string& word : tries.words) {
        if (step.Exhausted())
            break;
        const std::vector<std::u16string> bases = baseFormsOf(word);
        if (bases.empty() || bases.front() != word)
            tries.detachable.push_back(word);
        else
            tries.ownWords.push_back(word);
        for (const std::u16string& base : bases)
            if (step.Accepts(base))
                return base;
    }
    return std::nullopt;
}

// (7) The language's own endings, taken off the words that are no words of their own: English by WordNet's
// rules, German genitives; and German comparisons and superlatives of adjectives the full-form lexicon
// confirms, off every word (Hunspell's German list has many of them as words of their own: "klügste").
Found TryDetachedForms(CaptureTries& tries, std::u16string_view language, const BaseFormSource& baseFormsOf)
{
    Step step(tries.tried, tries.isHeadword, DetachedFormTryLimit);
    std::vector<std::u16string> words = tries.detachable;
    if (language == u"German")
        words.insert(words.end(), tries.ownWords.begin(), tries.ownWords.end());
    for (const std::u16string& word : words) {
        std::vector<std::u16string> forms;
        const bool own = std::find(tries.ownWords.begin(), tries.ownWords.end(), word) != tries.ownWords.end();
        if (language == u"English" && word == LowerAllLetters(word))
            forms = DetachedForms(word);
        else if (language == u"German" && !(own && word.front() != LowerLetter(word.front())))
            forms = GermanDetachedForms(word, baseFormsOf);
        for (std::u16string& form : forms)
            if (step.Accepts(form))
                return std::move(form);
    }
    return std::nullopt;
}

// (8) An apostrophe after a word that ends with a vowel: the vowel with each of its accents ("perche'").
Found TryAccentedForms(CaptureTries& tries)
{
    if (!tries.choice.apostropheAfter)
        return std::nullopt;
    Step step(tries.tried, tries.isHeadword, AccentedFormTryLimit);
    for (const std::u16string& word : CaseForms(tries.choice.text)) {
        const auto vowel = std::find_if(std::begin(VowelAccents), std::end(VowelAccents),
                                        [&](const Accents& accents) { return accents.vowel == word.back(); });
        if (vowel == std::end(VowelAccents))
            continue;
        for (const char16_t accented : vowel->accented) {
            std::u16string form = word;
            form.back() = accented;
            if (step.Accepts(form))
                return form;
        }
    }
    return std::nullopt;
}

// (9) Accents left out ("universita", "citta"), or the case of a headword that has capitals: the word and the
// words its apostrophe part leaves, against the headwords with accents and case ignored.
Found TryFoldedForms(CaptureTries& tries, const FoldedHeadwordSource& foldedHeadwordsOf)
{
    if (!foldedHeadwordsOf)
        return std::nullopt;
    std::vector<std::u16string> folds;
    Step step(tries.tried, tries.isHeadword, FoldedFormTryLimit);
    std::vector<std::u16string> unfolded = {tries.choice.text};
    for (const std::u16string& form : tries.shortened)
        AddOnce(unfolded, form);
    for (const std::u16string& word : unfolded) {
        std::u16string folded = FoldedLetters(word);
        if (folded.empty() || std::find(folds.begin(), folds.end(), folded) != folds.end() ||
            folds.size() == FoldedFormTryLimit)
            continue;
        folds.push_back(folded);
        std::vector<std::u16string> candidates = foldedHeadwordsOf(folded);
        // A headword that folding leaves as it is has no place among the folded ones: it is looked up.
        if (std::find(candidates.begin(), candidates.end(), folded) == candidates.end() && step.Accepts(folded))
            candidates.push_back(std::move(folded));
        if (Found headword = UnambiguousHeadword(word, std::move(candidates)))
            return headword;
    }
    return std::nullopt;
}

// Steps 1 to 9; the cleaned text in `cleaned`, and what was looked up added to `tried`.
Found FindCapturedOrBaseForm(std::u16string_view captured, const HeadwordTest& isHeadword,
                             const BaseFormSource& baseFormsOf, std::u16string_view language,
                             const FoldedHeadwordSource& foldedHeadwordsOf, std::u16string& cleaned,
                             std::vector<std::u16string>& tried)
{
    // A second round looks up none of the first's forms again.
    const HeadwordTest lookUpOnce = [&](std::u16string_view form) {
        if (std::find(tried.begin(), tried.end(), form) != tried.end())
            return false;
        tried.emplace_back(form);
        return isHeadword(form);
    };
    CaptureTries tries{isHeadword, ChooseCapturedForm(captured, lookUpOnce), {}, {}, {}, {}, tried};
    cleaned = tries.choice.text;
    if (tries.choice.headword)
        return std::move(tries.choice.text);
    if (tries.choice.text.empty())
        return std::nullopt;
    // The cleaned text as captured and lowered were all looked up already.
    tries.words = CaseForms(tries.choice.text);
    for (const std::u16string& word : tries.words)
        AddOnce(tries.tried, word);
    if (Found form = TryShortenedForms(tries, language))
        return form;
    if (Found form = TryRespelledNoun(tries, language))
        return form;
    if (Found form = TryBaseForms(tries, baseFormsOf))
        return form;
    if (Found form = TryDetachedForms(tries, language, baseFormsOf))
        return form;
    if (Found form = TryAccentedForms(tries))
        return form;
    return TryFoldedForms(tries, foldedHeadwordsOf);
}

}  // namespace

std::vector<std::u16string> GermanDetachedForms(std::u16string_view word, const BaseFormSource& baseFormsOf)
{
    std::vector<std::u16string> forms;
    if (word.size() < 4)
        return forms;
    // Genitives of nouns, which begin with a capital: "Hauses" Haus, "Jahrs" Jahr.
    if (word.front() != LowerLetter(word.front())) {
        if (EndsWith(word, u"es"))
            AddOnce(forms, std::u16string(word.substr(0, word.size() - 2)));
        if (EndsWith(word, u"s"))
            AddOnce(forms, std::u16string(word.substr(0, word.size() - 1)));
        return forms;
    }
    if (!baseFormsOf)
        return forms;
    // Comparisons and superlatives of adjectives, longest ending first; "-t..." only after s, ß, x and z
    // ("größten": größ). Each stem as it stands and with its last umlaut taken off ("größ": groß), kept
    // only when the lexicon has it as an adjective ("große" is a form of groß).
    static constexpr std::u16string_view endings[] = {
        u"esten", u"estem", u"ester", u"estes", u"este", u"est", u"sten", u"stem", u"ster", u"stes", u"ste",
        u"st",    u"eren",  u"erem",  u"erer",  u"eres", u"ere", u"er",   u"ten",  u"tem",  u"ter",  u"tes",
        u"te",    u"t",
    };
    for (const std::u16string_view ending : endings) {
        if (word.size() < ending.size() + 2 || !EndsWith(word, ending))
            continue;
        std::u16string stem(word.substr(0, word.size() - ending.size()));
        if (ending.front() == u't' && std::u16string_view(u"s\u00DFxz").find(stem.back()) == std::u16string_view::npos)
            continue;
        std::vector<std::u16string> stems = {stem};
        const size_t umlaut = stem.find_last_of(u"\u00E4\u00F6\u00FC");
        if (umlaut != std::u16string::npos) {
            stems.push_back(stem);
            stems.back()[umlaut] = stem[umlaut] == u'\u00E4' ? u'a' : stem[umlaut] == u'\u00F6' ? u'o' : u'u';
        }
        for (std::u16string& candidate : stems) {
            const std::vector<std::u16string> bases = baseFormsOf(candidate + u"e");
            if (std::find(bases.begin(), bases.end(), candidate) != bases.end())
                AddOnce(forms, std::move(candidate));
        }
    }
    return forms;
}

std::u16string RespelledSharpS(std::u16string_view word)
{
    std::u16string respelled;
    if (word.find(u'\u00DF') != std::u16string_view::npos) {
        for (const char16_t unit : word)
            if (unit == u'\u00DF')
                respelled += u"ss";
            else
                respelled += unit;
        return respelled;
    }
    for (size_t i = 0; i < word.size(); ++i) {
        if (word.substr(i, 2) == u"ss") {
            respelled.push_back(u'\u00DF');
            ++i;
        } else {
            respelled.push_back(word[i]);
        }
    }
    return respelled == word ? std::u16string() : respelled;
}

std::u16string ChooseCapturedOrBaseForm(std::u16string_view captured, const HeadwordTest& isHeadword,
                                        const BaseFormSource& baseFormsOf, std::u16string_view language,
                                        const FoldedHeadwordSource& foldedHeadwordsOf)
{
    std::u16string cleaned;
    std::vector<std::u16string> tried;
    if (Found form =
            FindCapturedOrBaseForm(captured, isHeadword, baseFormsOf, language, foldedHeadwordsOf, cleaned, tried))
        return std::move(*form);
    // (10) German spelled before the 1996 reform ("muß", "Schloß") or after it where the dictionary keeps the
    // old spelling: the other spelling, through the same tries but folding, whose limit the first round used.
    if (language == u"German") {
        const std::u16string respelled = RespelledSharpS(cleaned);
        std::u16string unused;
        if (!respelled.empty())
            if (Found form = FindCapturedOrBaseForm(respelled, isHeadword, baseFormsOf, language,
                                                    FoldedHeadwordSource(), unused, tried))
                return std::move(*form);
    }
    return cleaned;
}
