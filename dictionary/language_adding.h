// The languages in Articles, and Add...: a language pack's files checked, then installed into Articles through
// the journal, with the dictionary's own files let go of and read again when they are the ones replaced.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/language_install.h"

class BilingualDictionary;

// Whether two names are one language: Windows matches file names whatever their letter case, and so do they.
bool SameLanguage(std::u16string_view a, std::u16string_view b);

// The languages with both article files in Articles, sorted.
std::vector<std::u16string> FindInstalledLanguages();

// An installation a crash left in Articles that start-up could not finish: its record's fault and the copies
// it names, for the question whether to give it up.
struct UnfinishedInstall {
    std::wstring articles;
    InstallFault fault;
    std::optional<std::vector<std::u16string>> leftBehind;
};

// What Add... asks on its way; true goes on, false stops it with nothing changed.
struct LanguageAddingQuestions {
    // The language is installed already: replace its files with the chosen ones?
    std::function<bool(std::u16string_view language)> replaceInstalled;
    // An earlier installation cannot be finished: give it up, leaving its files as they are, and go on?
    std::function<bool(const UnfinishedInstall& unfinished)> discardUnfinished;
};

// What became of Add....
struct LanguageAddition {
    enum class Outcome {
        Installed,         // the pack's files are in Articles
        InstalledAlready,  // chosen from Articles itself: nothing to copy
        Declined,          // a question was answered no: nothing changed
        NotNamed,          // `file`, the chosen one, is not named as an article file
        PartnerMissing,    // `file`, the other direction's, is missing beside `chosen`
        Unreadable,        // `file` could not be read: `error`
        NotArticles,       // `file` is not an article file
        FormsUnusable,     // `formsFault` says which word-form files Hunspell cannot use
        NoArticlesFolder,  // Articles could not be made: `error`
        NotDiscarded,      // the unfinished installation in `articles` could not be discarded: `stopped`
        NotInstalled,      // the files could not be copied into `articles`: `stopped`; nothing changed
        NotUndone,         // as NotInstalled, and bringing the installed files back failed too: `undo`
    };
    Outcome outcome = Outcome::Declined;
    std::u16string language;
    std::wstring file;
    std::wstring chosen;
    DWORD error = ERROR_SUCCESS;
    std::wstring formsFault;
    std::wstring articles;
    InstallFault stopped;
    InstallFault undo;
};

// Adds the language of the article file at `chosenPath` with its partner from the same folder: checks both
// files and the pack's word-form files (loading them as a capture would), asks `questions`, and copies the
// language's files with their notices into Articles. When the language is the dictionary's own, its files are
// let go of for the installation and read again after it, which the dictionary tells its followers of.
LanguageAddition AddLanguage(BilingualDictionary& dictionary, const std::wstring& chosenPath,
                             const LanguageAddingQuestions& questions);
