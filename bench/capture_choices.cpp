// How often a capture finds the headword a reader means, on words of real text whose headword was checked by
// hand: found, wrong and nothing, for the captured forms with Hunspell's stems alone, for the tries without the
// full-form lexicon and the folded headwords, and for every try; then the memory of the lexicon and of the
// folded headwords of each dictionary given.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_texts.h"
#include "core/articles/article_text.h"
#include "core/capture/form_exceptions.h"
#include "core/articles/headword_index.h"
#include "core/text/letter_case.h"
#include "core/text/utf8_text.h"
#include "core/capture/word_forms.h"
#include "forms/word_stemmer.h"

namespace {

// The headword meant; where the dictionary has a more precise headword of the same word as well (the
// comparative "größer" for "größeren"), the list says "groß|größer" and either is found.
struct Word {
    // The word as captured, from the line's first column.
    std::u16string captured;
    // The first headword after the tab.
    std::u16string meant;
    // Every further headword after a '|', any of which also counts as found.
    std::vector<std::u16string> alsoRight;
};

// Each line reads "captured<TAB>meant|other|..."; blank lines, lines starting with '#' and lines
// without a tab are skipped, and text that is not valid UTF-8 becomes an empty string.
std::vector<Word> ReadWords(const std::string& path)
{
    std::vector<Word> words;
    std::istringstream lines(ReadFileBytes(path));
    for (std::string line; std::getline(lines, line);) {
        const size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos)
            continue;
        Word word{Utf16FromUtf8(line.substr(0, tab)).value_or(u""), {}, {}};
        std::istringstream meant(line.substr(tab + 1));
        for (std::string headword; std::getline(meant, headword, '|');)
            (word.meant.empty() ? word.meant : word.alsoRight.emplace_back()) = Utf16FromUtf8(headword).value_or(u"");
        words.push_back(std::move(word));
    }
    return words;
}

// Returns what follows the first argument that begins with name; an argument that is absent and
// one with nothing after '=' both give an empty string.
std::string Argument(int argc, char** argv, const char* name)
{
    const size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, length) == 0)
            return argv[i] + length;
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string dictionaryPath = Argument(argc, argv, "--dictionary=");
    const std::string formsBase = Argument(argc, argv, "--forms=");
    const std::string wordsPath = Argument(argc, argv, "--words=");
    const std::string languageName = Argument(argc, argv, "--language=");
    // All four options are required; a missing one gives the usage text and exit code 2.
    if (dictionaryPath.empty() || formsBase.empty() || wordsPath.empty() || languageName.empty()) {
        std::fprintf(stderr, "usage: capture_choices --dictionary=Articles_X_Y.dat --forms=.../Forms_<Language> "
                             "--language=<Language> --words=<file> [--folded=Articles_*.dat ...]\n");
        return 2;
    }
    const std::u16string language = *Utf16FromUtf8(languageName);

    BenchText bench;
    // The index is built only after a successful load, so a null index covers both an unreadable
    // file and a failed build.
    if (LoadArticleFile(dictionaryPath, dictionaryPath, bench))
        bench.index = HeadwordIndex::Build(bench.text);
    if (!bench.index) {
        std::fprintf(stderr, "capture_choices: cannot read %s\n", dictionaryPath.c_str());
        return 1;
    }
    // The .aff, .dic, .exc and .lem files share one base path; a file that cannot be read is
    // empty.
    const WordFormFiles files{ReadFileBytes(formsBase + ".aff"), ReadFileBytes(formsBase + ".dic"),
                              ReadFileBytes(formsBase + ".exc"), ReadFileBytes(formsBase + ".lem")};
    std::string reason;
    const std::unique_ptr<WordStemmer> withLexicon = WordStemmer::Load(files, reason);
    // English's exception list was there before; its lemma list and other languages' full-form lexicons are
    // what the last way adds.
    const bool lexicon = language != u"English";
    // For every language but English this stemmer gets neither the exceptions nor the lemma list;
    // for English it keeps the exceptions and drops only the lemma list.
    const std::unique_ptr<WordStemmer> withoutLexicon =
        WordStemmer::Load({files.affixes, files.words, lexicon ? HeldText() : files.exceptions, HeldText()}, reason);
    // Only the affix and word files, with no exceptions and no lemma list.
    const std::unique_ptr<WordStemmer> stemsAlone = WordStemmer::Load({files.affixes, files.words, HeldText(), HeldText()}, reason);
    if (!withLexicon || !withoutLexicon || !stemsAlone) {
        std::fprintf(stderr, "capture_choices: %s\n", reason.c_str());
        return 1;
    }

    const HeadwordIndex& index = *bench.index;
    // An exact lookup through the index, with the form cut to SearchTextLimit first, as the
    // program's search does.
    const HeadwordTest isHeadword = [&](std::u16string_view form) {
        return FindHeadwordWith(&index, bench.text, CutToLimit(form, SearchTextLimit), HeadwordMatch::Exact) !=
               std::u16string_view::npos;
    };
    const FoldedHeadwordSource folded = [&](std::u16string_view word) { return index.HeadwordsFoldedAs(word, 3); };

    // The values index the counter arrays below, and Ways is their size.
    enum { StemsAlone, WithoutLexiconAndFolding, Every, Ways };
    const char* names[Ways] = {"captured forms and Hunspell's stems alone", "every try but the lexicon and folding",
                               "every try"};
    // The first way is spelled out here: the captured forms, then the stems of each case variant;
    // the other two hand everything to ChooseCapturedOrBaseForm and differ only in the stemmer and
    // in whether folded headwords are offered.
    const auto choose = [&](int way, std::u16string_view captured) -> std::u16string {
        if (way == StemsAlone) {
            const CapturedChoice choice = ChooseCapturedForm(captured, isHeadword);
            if (choice.headword)
                return choice.text;
            // The variants are tried in the order written: the chosen form, then its first letter
            // lowered, then all letters lowered; the first base form that is a headword wins.
            for (const std::u16string& word : {choice.text, LowerFirstLetter(choice.text), LowerAllLetters(choice.text)})
                for (const std::u16string& base : stemsAlone->BaseFormsOf(word))
                    if (isHeadword(base))
                        return base;
            // Not a headword, so the scoring below counts it as nothing.
            return choice.text;
        }
        WordStemmer& stemmer = way == Every ? *withLexicon : *withoutLexicon;
        return ChooseCapturedOrBaseForm(
            captured, isHeadword, [&](std::u16string_view word) { return stemmer.BaseFormsOf(word); }, language,
            way == Every ? folded : FoldedHeadwordSource());
    };

    size_t measured = 0, asWritten = 0, meantMissing = 0;
    size_t found[Ways] = {}, wrong[Ways] = {}, nothing[Ways] = {};
    // Words whose meant headword the dictionary lacks: right when the capture finds nothing.
    size_t missingWrong[Ways] = {};
    // Plurals of "-ing" nouns, measured or not: any other headword is a wrong answer.
    size_t ingsWords = 0, ingsWrong[Ways] = {};
    // Lowercased words longer than five units that end in "ings": "things" counts, "rings" does
    // not.
    const auto isIngs = [](const std::u16string& word) {
        const std::u16string lower = LowerAllLetters(word);
        return lower.size() > 5 && lower.compare(lower.size() - 4, 4, u"ings") == 0;
    };
    for (const Word& word : ReadWords(wordsPath)) {
        // Words already a headword as captured are left out of every count and only tallied.
        if (ChooseCapturedForm(word.captured, isHeadword).headword) {
            ++asWritten;
            continue;
        }
        // When the meant headword is not in the dictionary, the right answer is to find nothing,
        // so any chosen headword counts as wrong.
        const bool meantThere = isHeadword(word.meant);
        const bool ings = isIngs(word.captured);
        ingsWords += ings;
        if (!meantThere) {
            ++meantMissing;
            for (int way = 0; way < Ways; ++way) {
                const std::u16string chosen = choose(way, word.captured);
                const bool wrongHere = isHeadword(chosen);
                missingWrong[way] += wrongHere;
                ingsWrong[way] += ings && wrongHere;
                if (way == Every)
                    std::printf("  not measured: %s means %s, which is no headword; chosen %s\n",
                                ToUtf8(word.captured).c_str(), ToUtf8(word.meant).c_str(),
                                wrongHere ? ("wrong " + ToUtf8(chosen)).c_str() : "nothing (right)");
            }
            continue;
        }
        ++measured;
        for (int way = 0; way < Ways; ++way) {
            const std::u16string chosen = choose(way, word.captured);
            // Right when the choice equals meant or any of alsoRight.
            const bool right = chosen == word.meant ||
                               std::find(word.alsoRight.begin(), word.alsoRight.end(), chosen) != word.alsoRight.end();
            // Every measured word falls into one of three counts: right, another headword, or
            // something that is no headword at all.
            if (right)
                ++found[way];
            else if (isHeadword(chosen))
                ++wrong[way];
            else
                ++nothing[way];
            // "-ings" words are counted as wrong both when measured and when their meant headword
            // is missing, so the "-ings" totals span both groups.
            ingsWrong[way] += ings && !right && isHeadword(chosen);
            if (way == Every && !right)
                std::printf("  %s: %s, meant %s\n", ToUtf8(word.captured).c_str(),
                            isHeadword(chosen) ? ("wrong " + ToUtf8(chosen)).c_str() : "nothing",
                            ToUtf8(word.meant).c_str());
        }
    }
    std::printf("%s on %s: %zu words measured (%zu headwords as written and %zu whose meant headword the "
                "dictionary lacks left out)\n",
                languageName.c_str(), dictionaryPath.c_str(), measured, asWritten, meantMissing);
    for (int way = 0; way < Ways; ++way)
        std::printf("  %-44s found %3zu  wrong %2zu  nothing %3zu | meant lacking: wrong %2zu of %zu | "
                    "\"-ings\": wrong %zu of %zu\n",
                    names[way], found[way], wrong[way], nothing[way], missingWrong[way], meantMissing, ingsWrong[way],
                    ingsWords);

    // Only shown when the .exc file had content.
    if (!files.exceptions.empty()) {
        const FormExceptions exceptions(files.exceptions);
        std::printf("Forms_%s.exc: %zu pairs, %.1f MB in memory beside the file's %.1f MB\n", languageName.c_str(),
                    exceptions.PairCount(), exceptions.MemoryBytes() / 1e6, files.exceptions.View().size() / 1e6);
    }
    // Each --folded= argument names one more dictionary; one that cannot be read or indexed is
    // passed over without a message.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--folded=", 9) != 0)
            continue;
        BenchText other;
        // The index is assigned inside the condition, so it is built only once the load has
        // worked, and a null result skips the line.
        if (!LoadArticleFile(argv[i] + 9, argv[i] + 9, other) || !(other.index = HeadwordIndex::Build(other.text)))
            continue;
        std::printf("%s: %zu records, index %.1f MB, of it the folded headwords %zu, %.2f MB\n", argv[i] + 9,
                    other.index->RecordCount(), other.index->MemoryBytes() / 1e6,
                    other.index->FoldedHeadwordCount(), other.index->FoldedHeadwordCount() * 8 / 1e6);
    }
    return 0;
}
