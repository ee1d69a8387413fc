// The base forms of one language's words: its exception list first, then Hunspell's stems, from the bytes of
// its word-form files; no window code here, so the native tests, fuzzers and benchmarks build it too.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/capture/english_lemmas.h"
#include "core/capture/form_exceptions.h"

class Hunspell;

// What a language's word-form files hold: Hunspell's affix rules and word list, both UTF-8, the exception list
// or full-form lexicon, and for English WordNet's lemma list; any of them empty for a language without them
// (English has no Hunspell files: WordNet's lemmatiser finds its inflections), the last two searched where they
// lie when they are held so.
struct WordFormFiles {
    std::string affixes;
    std::string words;
    HeldText exceptions;
    HeldText lemmas = HeldText();
};

// The affix file with every table's count, read as Hunspell reads it (atoi: leading white space and a sign),
// no larger than the lines that follow it: Hunspell reserves room for the whole count before it reads a line.
std::string ClampedAffixes(const std::string& affixes);

class WordStemmer {
public:
    // Null, with the reason, when the affix file does not declare UTF-8, the word list does not start with its
    // count of words, either holds a line that is not UTF-8 text, or Hunspell knows none of the list's first
    // words once loaded: Hunspell itself reads anything and would only find nothing. Counts of words or of a
    // table's lines larger than the lines there are taken as that many, as they are damaged. With neither
    // Hunspell file, a stemmer of the other two alone.
    static std::unique_ptr<WordStemmer> Load(const WordFormFiles& files, std::string& reason);
    ~WordStemmer();
    WordStemmer(const WordStemmer&) = delete;
    WordStemmer& operator=(const WordStemmer&) = delete;

    // The base forms of `word`, exactly as written: the word itself first when it is a word of its own
    // (Hunspell's list has it, or without Hunspell WordNet lists it), then the exception list's, then, with a
    // lemma list, the lemmas WordNet's lemmatiser gives for the word all lower, each also in the case of the
    // word's first letters ("Sundays": sunday, Sunday), then Hunspell's stems but those that begin otherwise
    // than the word, which only take a prefix off ("remember" is no form of member), and, for a word of its own,
    // those that only take an ending off; each once, and none but the first equal to the word; none for a word
    // longer than WordLengthLimit, with a blank, or with an unpaired surrogate. Not for two threads at once:
    // Hunspell keeps state between calls.
    std::vector<std::u16string> BaseFormsOf(std::u16string_view word);

    // Longer words are no inflected forms of any list here, and Hunspell's buffers are fixed.
    static constexpr size_t WordLengthLimit = 60;

private:
    WordStemmer(std::unique_ptr<Hunspell> hunspell, FormExceptions exceptions, EnglishLemmas lemmas);

    std::unique_ptr<Hunspell> hunspell_;
    FormExceptions exceptions_;
    EnglishLemmas lemmas_;
};
