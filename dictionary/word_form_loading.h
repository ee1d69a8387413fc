// A language's word-form files (Forms_<Language>.aff, .dic, .exc and .lem in Articles), read and loaded on a thread
// of their own at the first capture that needs base forms, so that start-up and typing never pay for them.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/background_job.h"
#include "forms/word_stemmer.h"

// Loads the word-form files at these paths (the exception list and lemma list may be missing, and are mapped
// and searched where they lie; both Hunspell paths empty for a language without Hunspell files); null, with `fault` naming the files and saying why, when they cannot be read or
// Hunspell cannot use them. Add... checks a pack with it before it installs anything.
std::unique_ptr<WordStemmer> LoadWordFormFiles(const std::wstring& affixPath, const std::wstring& wordsPath,
                                               const std::wstring& exceptionsPath, std::wstring& fault,
                                               const std::wstring& lemmasPath = std::wstring());

class WordFormLoader {
public:
    WordFormLoader() = default;
    WordFormLoader(const WordFormLoader&) = delete;
    WordFormLoader& operator=(const WordFormLoader&) = delete;
    ~WordFormLoader() { Release(); }

    // Whether the base forms of `language` can be given without waiting: loaded, or known to have none.
    bool Ready(std::u16string_view language) const;
    // The base forms of `word` in `language`, most likely first. The first call for a language starts reading
    // its files and waits for them up to LoadWaitMilliseconds; a language without files, files that cannot be
    // read or that Hunspell cannot use, and a load still going on after the wait give none (a later call
    // takes the load once it is done).
    std::vector<std::u16string> BaseFormsOf(std::u16string_view language, std::u16string_view word);
    // For the end of the program and a change of language: drops what was loaded, and waits a moment for a
    // load still going on, whose thread otherwise frees its own work when it ends.
    void Release();
    // Once, after a load that found the language's word-form files unusable: the message naming them.
    std::wstring TakeFault();

    // English loads in about half a second under Wine here; only a stuck disk takes longer.
    static constexpr DWORD LoadWaitMilliseconds = 5000;

private:
    struct Job;
    bool TakeLoaded(DWORD milliseconds);

    std::u16string language_;
    std::shared_ptr<Job> job_;
    BackgroundJob thread_;
    std::unique_ptr<WordStemmer> stemmer_;
    std::wstring fault_;
    bool tried_ = false;
};
