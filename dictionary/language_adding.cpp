// The Add... plan: check the pack, ask, finish what an earlier installation left, install, read again.
#include "dictionary/language_adding.h"

#include "core/languages/language_files.h"
#include "core/languages/language_pair.h"
#include "dictionary/article_files.h"
#include "dictionary/bilingual_dictionary.h"
#include "dictionary/word_form_loading.h"
#include "program/wide_text.h"

namespace {

using Outcome = LanguageAddition::Outcome;

bool FileExists(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::u16string> FileNamesIn(const std::wstring& folder)
{
    std::vector<std::u16string> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(ToU16(found.cFileName));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

bool SamePath(const std::wstring& a, const std::wstring& b)
{
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

// A pack as checked: where its files are, and what of them is to be copied into Articles.
struct LanguagePack {
    std::u16string language;
    std::wstring folder;
    std::wstring sources[2];
};

// The chosen file and its partner are there and are article files, and the pack's word-form files, where it has
// them, are loaded as a capture would load them: a language whose files Hunspell cannot use would only fail
// later, at a capture.
std::optional<LanguageAddition> RefusalOf(const std::wstring& chosenPath, LanguagePack& pack)
{
    const size_t slash = chosenPath.find_last_of(L"\\/");
    pack.folder = slash == std::wstring::npos ? std::wstring() : chosenPath.substr(0, slash);
    LanguageAddition refusal;
    refusal.chosen = chosenPath.substr(slash == std::wstring::npos ? 0 : slash + 1);
    const std::optional<ArticleFileNameParts> parts = ReadArticleFileName(ToU16(refusal.chosen));
    if (!parts) {
        refusal.outcome = Outcome::NotNamed;
        refusal.file = refusal.chosen;
        return refusal;
    }
    pack.language = refusal.language = parts->language;
    LanguagePair pair;
    pair.second = pack.language;
    const Direction other = OtherDirection(parts->direction);
    const std::wstring partnerName = ToWide(ComposeArticleFileName(pair.From(other), pair.To(other)));
    pack.sources[TabIndexOf(parts->direction)] = chosenPath;
    pack.sources[TabIndexOf(other)] = pack.folder + L"\\" + partnerName;
    if (!FileExists(pack.sources[TabIndexOf(other)])) {
        refusal.outcome = Outcome::PartnerMissing;
        refusal.file = partnerName;
        return refusal;
    }
    for (const std::wstring& source : pack.sources) {
        ArticleBuffer buffer;
        const ArticleFileCheck check = CheckArticleFile(source, buffer);
        refusal.file = source;
        refusal.error = check.error;
        switch (check.outcome) {
        case ArticleFileCheck::Outcome::Sound:
            continue;
        case ArticleFileCheck::Outcome::NotOpened:
        case ArticleFileCheck::Outcome::Unreadable:
            refusal.outcome = Outcome::Unreadable;
            return refusal;
        case ArticleFileCheck::Outcome::NotArticles:
            refusal.outcome = Outcome::NotArticles;
            return refusal;
        }
    }
    const std::wstring affixPath = pack.folder + L"\\" + ToWide(ComposeWordFormFileName(pack.language, u".aff"));
    const std::wstring wordsPath = pack.folder + L"\\" + ToWide(ComposeWordFormFileName(pack.language, u".dic"));
    if ((FileExists(affixPath) || FileExists(wordsPath)) &&
        !LoadWordFormFiles(affixPath, wordsPath, std::wstring(), refusal.formsFault)) {
        refusal.outcome = Outcome::FormsUnusable;
        return refusal;
    }
    return std::nullopt;
}

// The pack's files that are not in Articles already: both article files with their notices, and the word-form
// files where the pack has them; `replaces` tells whether an article file of the language is there.
std::vector<LanguageFileSource> FilesToCopy(const LanguagePack& pack, const std::wstring& articles, bool& replaces)
{
    LanguagePair pair;
    pair.second = pack.language;
    std::vector<LanguageFileSource> files;
    replaces = false;
    for (const Direction direction : BothDirections) {
        const std::wstring name = ToWide(ComposeArticleFileName(pair.From(direction), pair.To(direction)));
        const std::wstring& source = pack.sources[TabIndexOf(direction)];
        // Chosen from Articles itself: the files are installed already.
        if (SamePath(source, articles + L"\\" + name))
            continue;
        replaces = replaces || FileExists(articles + L"\\" + name);
        files.push_back({source, name});
        const std::wstring notice = ToWide(ComposeNoticeFileName(pair.From(direction), pair.To(direction)));
        if (FileExists(pack.folder + L"\\" + notice))
            files.push_back({pack.folder + L"\\" + notice, notice});
    }
    for (const std::u16string& name : WordFormFileNames(pack.language)) {
        const std::wstring source = pack.folder + L"\\" + ToWide(name);
        if (!SamePath(source, articles + L"\\" + ToWide(name)) && FileExists(source))
            files.push_back({source, ToWide(name)});
    }
    return files;
}

// A new journal would overwrite the record of an installation a crash left behind, so that one is finished
// first. One that cannot be finished only the user can judge; giving it up is the one way forward short of
// editing Articles by hand, so it is offered, and no leaves everything as it is.
std::optional<LanguageAddition> SettleEarlierInstall(const std::wstring& articles, const LanguageAddingQuestions& questions,
                                                     const std::u16string& language)
{
    const InstallRecovery earlier = FinishUnfinishedInstall(articles);
    if (earlier.outcome != InstallRecovery::Outcome::Failed)
        return std::nullopt;
    LanguageAddition stop;
    stop.language = language;
    if (!questions.discardUnfinished({articles, earlier.fault, InstallCopiesLeftBehind(articles)}))
        return stop;
    if (const InstallFault discarded = DiscardUnfinishedInstall(articles)) {
        stop.outcome = Outcome::NotDiscarded;
        stop.articles = articles;
        stop.stopped = discarded;
        return stop;
    }
    return std::nullopt;
}

}  // namespace

bool SameLanguage(std::u16string_view a, std::u16string_view b)
{
    return CompareStringOrdinal(reinterpret_cast<const wchar_t*>(a.data()), static_cast<int>(a.size()),
                                reinterpret_cast<const wchar_t*>(b.data()), static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

std::vector<std::u16string> FindInstalledLanguages()
{
    return InstalledLanguages(FileNamesIn(ArticlesFolder()));
}

LanguageAddition AddLanguage(BilingualDictionary& dictionary, const std::wstring& chosenPath,
                             const LanguageAddingQuestions& questions)
{
    LanguagePack pack;
    if (std::optional<LanguageAddition> refusal = RefusalOf(chosenPath, pack))
        return std::move(*refusal);
    LanguageAddition added;
    added.language = pack.language;
    const std::wstring articles = ArticlesFolder();
    if (articles.empty() || !CreateDirectoryW(articles.c_str(), nullptr)) {
        const DWORD error = articles.empty() ? ERROR_FILENAME_EXCED_RANGE : GetLastError();
        if (error != ERROR_ALREADY_EXISTS) {
            added.outcome = Outcome::NoArticlesFolder;
            added.error = error;
            return added;
        }
    }
    bool replaces = false;
    const std::vector<LanguageFileSource> files = FilesToCopy(pack, articles, replaces);
    if (files.empty()) {
        added.outcome = Outcome::InstalledAlready;
        return added;
    }
    if (replaces && !questions.replaceInstalled(pack.language))
        return added;
    if (std::optional<LanguageAddition> stop = SettleEarlierInstall(articles, questions, pack.language))
        return std::move(*stop);

    // Windows will not replace a mapped file: the dictionary's own are let go of first, and read again
    // afterwards whatever became of the installation, new or brought back, with the user's edits laid over them.
    const bool active = SameLanguage(pack.language, dictionary.Pair().second);
    if (active)
        dictionary.LetGoOfFiles();
    const LanguageInstall install = InstallLanguageFiles(articles, files);
    if (active)
        dictionary.ReloadLanguage();
    added.articles = articles;
    added.stopped = install.stopped;
    added.undo = install.undo;
    switch (install.outcome) {
    case LanguageInstall::Outcome::Installed:
        added.outcome = Outcome::Installed;
        break;
    case LanguageInstall::Outcome::NothingChanged:
        added.outcome = Outcome::NotInstalled;
        break;
    case LanguageInstall::Outcome::NotUndone:
        added.outcome = Outcome::NotUndone;
        break;
    }
    return added;
}
