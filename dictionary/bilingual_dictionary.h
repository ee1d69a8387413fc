// The bilingual dictionary: English and one second language, a side for each direction, and the one place
// where the pair is loaded, switched, edited and released.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/articles/article_editing.h"
#include "core/articles/article_text.h"
#include "core/articles/headword_index.h"
#include "core/languages/language_pair.h"
#include "core/articles/prefix_scan_memory.h"
#include "dictionary/article_files.h"
#include "dictionary/article_loading.h"
#include "dictionary/headword_indexing.h"
#include "dictionary/user_article_files.h"
#include "dictionary/word_form_loading.h"

class BilingualDictionary;

// What became of a save or delete in the editor: the step that failed, if any, and otherwise what changed
// and the headword the list shows afterwards.
struct UserEditResult {
    UserArticlesWrite failure;
    bool outOfMemory = false;
    RecordChange change = RecordChange::Refused;
    std::u16string shownHeadword;
    bool Succeeded() const { return failure.Succeeded() && !outOfMemory; }
};

// One direction: its text and what is derived from it (the text's generation, its index and the thread that
// builds it, the word list's remembered scan position). What a tab shows of it is the tab's.
class DictionarySide {
public:
    DictionarySide(BilingualDictionary& owner, Direction direction) : owner_(owner), direction_(direction) {}
    DictionarySide(const DictionarySide&) = delete;
    DictionarySide& operator=(const DictionarySide&) = delete;

    Direction LookupDirection() const { return direction_; }
    std::u16string_view FromLanguage() const;
    std::u16string_view ToLanguage() const;
    // The dictionary file of this side, which the program only reads, and the user's own articles laid over
    // it; empty when a path does not fit.
    std::wstring FilePath() const;
    std::wstring UserFilePath() const;

    // Whether both sides have their texts, which every lookup needs.
    bool PairReady() const;
    // True while the pair's files are being read: not missing, only not there yet.
    bool PairBeingRead() const;

    // The dictionary file as mapped, with the user's records laid over it as pieces.
    const PieceText& Text() const { return buffer_.text; }
    // Changes whenever the text is replaced; whatever is derived from a text is tied to it.
    uint32_t TextGeneration() const { return generation_; }
    // The index of the current text once it is built; null before, and when it could not be built.
    const HeadwordIndex* ReadyIndex() const { return indexer_.ReadyFor(Text()); }

    // The first headword that begins with `searchText`, remembered for the exact lookup that follows.
    size_t FindListStart(std::u16string_view searchText);
    // The article of `searchText`: through the index once it is ready; until then from where the last list
    // started when it was made for this very search, or from the start of the text.
    ArticleLookup LookUpArticleAfterList(std::u16string_view searchText);
    // Whether `text`, cut as a search text is, is a headword: one exact lookup, as a keystroke makes.
    bool IsHeadword(std::u16string_view text) const;

    // The headwords that are `folded` once accents and case are ignored, a few at most, from the index; none
    // until the index is built.
    std::vector<std::u16string> HeadwordsFoldedAs(std::u16string_view folded) const;

    // The base forms of a word of this side's language ("went": go), for a capture none of whose own forms is
    // a headword; the first call reads the language's word-form files, and waits for them.
    std::vector<std::u16string> BaseFormsOf(std::u16string_view word)
    {
        return wordForms_.BaseFormsOf(FromLanguage(), word);
    }
    // Once per load that found this side's word-form files unusable: the message naming them.
    std::wstring TakeBaseFormsFault() { return wordForms_.TakeFault(); }
    // Whether BaseFormsOf answers without reading the files first.
    bool BaseFormsReady() const { return wordForms_.Ready(FromLanguage()); }

    // Whether the dictionary file under the text was lost while mapped (its medium failed, or it was shortened
    // or changed under the program): the first call that finds so drops the text, so that nothing read from it
    // is shown, and gives the system's words for it, for one message. A lost side answers nothing, silently,
    // until the pair is loaded again.
    std::optional<DWORD> TakeLostFile();
    bool FileLost() const { return lost_; }

    // Keeps an edit in the user's file and shows it: under the file's lock the file is read afresh, so what
    // another instance saved meanwhile is kept and shown too, the edit is recorded, the file replaced, and
    // the side's text becomes the dictionary with the user's records laid over it, which the followers are
    // told of. On failure nothing changes.
    // Refused, with the load's own error, while the user's file could not be read at the last load: nothing may
    // overwrite a file whose records were never seen.
    UserEditResult SaveUserArticle(const ArticleEdit& edit);
    UserEditResult DeleteUserArticle(std::u16string_view headword);
    // The error of the user's file at the last load; ERROR_SUCCESS when it was read (or was not there).
    DWORD UserFileError() const { return userFileError_; }

private:
    friend class BilingualDictionary;
    struct UserEdit;
    UserEditResult KeepUserEdit(const UserEdit& edit);
    ArticleBuffer ReadAfresh(UserEditResult& result) const;
    void Install(ArticleBuffer buffer, std::u16string userText, DWORD userFileError);
    void Install(ArticleFilesRead::Side& read);
    void DropText();
    void StartIndexing() { indexer_.Start(Text(), buffer_.file); }

    BilingualDictionary& owner_;
    const Direction direction_;
    ArticleBuffer buffer_;
    // The user's file as this side's text has it laid over the dictionary.
    std::u16string userText_;
    DWORD userFileError_ = ERROR_SUCCESS;
    uint32_t generation_ = 0;
    HeadwordIndexer indexer_;
    PrefixScanMemory lastList_;
    WordFormLoader wordForms_;
    // The index knew a record that the text no longer has where the index put it.
    bool recordsChanged_ = false;
    bool lost_ = false;
};

// What became of the files read at start-up.
enum class DictionaryLoad { NotYet, Loaded, Missing, Unsized, Unreadable, Stopped };
struct DictionaryLoadReport {
    DictionaryLoadReport(DictionaryLoad outcome = DictionaryLoad::NotYet, std::wstring unreadablePath = {},
                         DWORD error = ERROR_SUCCESS)
        : outcome(outcome), unreadablePath(std::move(unreadablePath)), error(error)
    {
    }
    DictionaryLoad outcome;
    // For Unreadable: the file and the system's error.
    std::wstring unreadablePath;
    DWORD error;
    // For Loaded: a user's file that could not be read, and why; the dictionary is shown without it.
    std::wstring unreadableUserPath;
    DWORD userError = ERROR_SUCCESS;
};

// What became of reading the pair's files again after Add... replaced them: whether they were read, and why not.
struct LanguageReload {
    bool read = false;
    std::u16string reason;
};

// What changed the texts of the sides, as the dictionary tells those that follow it.
enum class DictionaryChangeKind {
    // Start-up named the pair, and its files are being read.
    Loading,
    // The files read at start-up are in place, or could not be loaded: the report says which.
    Loaded,
    // Another second language's files took the place of the pair's.
    Switched,
    // The pair's files were let go of, for Add... to replace them: both sides are empty until Reloaded.
    LetGo,
    // The pair's files were read again, after Add... replaced them, or could not be: the reload says which.
    Reloaded,
    // One side's text took the user's save or delete.
    Edited,
};

struct DictionaryChange {
    DictionaryChange(DictionaryChangeKind kind, const LanguagePair& previous, const LanguagePair& current,
                     const DictionaryLoadReport* load = nullptr, std::optional<Direction> editedSide = std::nullopt,
                     std::u16string_view shownHeadword = {}, const LanguageReload* reload = nullptr)
        : kind(kind), previous(previous), current(current), load(load), editedSide(editedSide),
          shownHeadword(shownHeadword), reload(reload)
    {
    }

    DictionaryChangeKind kind;
    // The pair before and after; the same but for a switch.
    const LanguagePair& previous;
    const LanguagePair& current;
    // Loaded: what became of the files.
    const DictionaryLoadReport* load;
    // Edited: the side, and the headword its panel shows now: the one saved, or a neighbour of the one deleted.
    std::optional<Direction> editedSide;
    std::u16string_view shownHeadword;
    // Reloaded: whether the files were read again.
    const LanguageReload* reload;

    // Whether the pair was named anew, which whatever names it follows: at start-up and at a switch.
    bool NamesPair() const { return kind == DictionaryChangeKind::Loading || kind == DictionaryChangeKind::Switched; }
    // Whether `direction`'s text changed.
    bool Changes(Direction direction) const { return !editedSide || *editedSide == direction; }
};

class BilingualDictionary {
public:
    // Told of every change of the sides' texts, once the change is in place, in the order they were registered.
    using Follower = std::function<void(const DictionaryChange& change)>;

    BilingualDictionary() = default;
    BilingualDictionary(const BilingualDictionary&) = delete;
    BilingualDictionary& operator=(const BilingualDictionary&) = delete;

    const LanguagePair& Pair() const { return pair_; }
    DictionarySide& Side(Direction direction) { return sides_[TabIndexOf(direction)]; }
    const DictionarySide& Side(Direction direction) const { return sides_[TabIndexOf(direction)]; }
    // Both sides have their texts.
    bool Ready() const;

    // Before loading: the second language that start-up found or the settings named.
    void SetSecondLanguage(std::u16string_view language)
    {
        pair_.second = language;
        pair_.named = true;
    }

    // Starts reading the pair's files, the first change the followers are told of; `notify` gets
    // ARTICLE_FILES_READ_MESSAGE once they are read.
    void StartLoading(HWND notify);
    bool LoadingIsQuick() const { return reader_.QuickToRead(); }
    bool Loading() const { return reader_.Reading(); }
    // Waits up to `milliseconds` for the files, puts both texts in place and tells the followers what became of
    // them; NotYet, told to nobody, while they are still being read, and for every call after the one that took them.
    DictionaryLoadReport TakeLoaded(DWORD milliseconds);
    // Builds each side's index on a thread of its own, now and after every later change of its text.
    void StartIndexing();

    // Reads the files of `language` and puts them in place of the current pair, then tells the followers;
    // on failure keeps the current pair and gives false with the reason in `reason`.
    bool SwitchLanguage(std::u16string_view language, std::u16string& reason);
    // Registers one follower of every change: the first load, a switch, a reload and an edit.
    void FollowChanges(Follower follower) { followers_.push_back(std::move(follower)); }
    // Reads the current pair's files again, as a switch reads them, after they were replaced on disk, and tells
    // the followers what became of it; on failure the sides stay empty.
    LanguageReload ReloadLanguage();
    // After a load, switch or reload: the first user's file that could not be read, for the one message.
    DictionaryLoadReport UserFileProblem() const;

    // Lets go of both files, which Windows will not replace while they are mapped, and tells the followers; the
    // pair is not ready until ReloadLanguage maps them again.
    void LetGoOfFiles();
    // For the end of the program: stops the reading and the indexing and frees both texts.
    void Release();

private:
    friend class DictionarySide;
    void Tell(const DictionaryChange& change) const;
    // Both sides take what was read.
    void Install(ArticleFilesRead& read);

    LanguagePair pair_;
    DictionarySide sides_[2] = {{*this, Direction::FromEnglish}, {*this, Direction::ToEnglish}};
    ArticleFilesReader reader_;
    bool indexing_ = false;
    std::vector<Follower> followers_;
};
