// WordNet's lemmas and its lemmatiser (morphy, as NLTK and WordNet's own tools apply it): the lemmas an English
// word can be a form of, each confirmed in a part of speech the rule that reaches it makes; no window code here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/capture/form_exceptions.h"

enum PartOfSpeech : uint8_t { Noun = 1, Verb = 2, Adjective = 4, Adverb = 8 };

class EnglishLemmas {
public:
    EnglishLemmas() = default;
    // From lines "lemma n4 v13": the lemma, then each part of speech it has (n, v, a, r) with the count of its
    // senses tagged in WordNet's corpus; sorted by lemma, as word_form_files.sh writes them. Other text is
    // copied sorted.
    explicit EnglishLemmas(HeldText text);

    bool Empty() const { return lines_.Text().empty(); }
    // The parts of speech WordNet lists `lemma` in, as a mask of PartOfSpeech; 0 when none.
    uint8_t PartsOf(std::u16string_view lemma) const;

    // The lemmas of a lower-case word, most likely first: the bases its exception list gives that WordNet lists,
    // then, for each part of speech, the results of its detachment rules that WordNet lists in it, ordered by
    // their tagged senses. The word itself is none.
    std::vector<std::u16string> LemmasOf(std::u16string_view word, const FormExceptions& exceptions) const;

private:
    // The tagged senses of `lemma` in the part of speech, or -1 when WordNet does not list it there.
    int TaggedSenses(std::string_view lemma, PartOfSpeech part) const;

    SortedLines lines_;
};
