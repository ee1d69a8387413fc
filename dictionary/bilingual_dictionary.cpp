// The bilingual dictionary: each side's text with what is derived from it, and the pair's lifecycle.
#include "dictionary/bilingual_dictionary.h"

#include <new>
#include <vector>

#include "core/articles/user_articles.h"
#include "dictionary/mapped_file.h"

std::u16string_view DictionarySide::FromLanguage() const
{
    return owner_.Pair().From(direction_);
}

std::u16string_view DictionarySide::ToLanguage() const
{
    return owner_.Pair().To(direction_);
}

std::wstring DictionarySide::FilePath() const
{
    return ArticleFilePath(owner_.Pair(), direction_);
}

std::wstring DictionarySide::UserFilePath() const
{
    return UserArticlesPath(owner_.Pair(), direction_);
}

bool DictionarySide::PairReady() const
{
    return owner_.Ready();
}

bool DictionarySide::PairBeingRead() const
{
    return owner_.Loading();
}

size_t DictionarySide::FindListStart(std::u16string_view searchText)
{
    const size_t first = FindHeadwordWith(ReadyIndex(), Text(), searchText, HeadwordMatch::Prefix);
    lastList_.Remember(generation_, searchText, first);
    return first;
}

ArticleLookup DictionarySide::LookUpArticleAfterList(std::u16string_view searchText)
{
    if (const HeadwordIndex* index = ReadyIndex()) {
        if (const std::optional<size_t> exact = index->Find(searchText, HeadwordMatch::Exact)) {
            ArticleLookup lookup = LookUpArticleFrom(Text(), searchText, HeadwordStart{*exact});
            recordsChanged_ = recordsChanged_ || (*exact != std::u16string_view::npos && !lookup.found);
            return lookup;
        }
    }
    return lastList_.LookUp(generation_, Text(), searchText);
}

bool DictionarySide::IsHeadword(std::u16string_view text) const
{
    if (!PairReady())
        return false;
    return FindHeadwordWith(ReadyIndex(), Text(), CutToLimit(text, SearchTextLimit), HeadwordMatch::Exact) !=
           std::u16string_view::npos;
}

std::vector<std::u16string> DictionarySide::HeadwordsFoldedAs(std::u16string_view folded) const
{
    // Two tell that a match is ambiguous; a third would change nothing.
    constexpr size_t Enough = 3;
    const HeadwordIndex* index = PairReady() ? ReadyIndex() : nullptr;
    return index ? index->HeadwordsFoldedAs(CutToLimit(folded, SearchTextLimit), Enough) : std::vector<std::u16string>{};
}

std::optional<DWORD> DictionarySide::TakeLostFile()
{
    if (lost_ || !buffer_.file)
        return std::nullopt;
    DWORD error = ERROR_FILE_CORRUPT;
    if (!buffer_.file->Lost(error) && !recordsChanged_)
        return std::nullopt;
    DropText();
    lost_ = true;
    return error;
}

// The index and its builder go first. The file stays mapped while any copy of its text is alive, so a builder
// that did not stop keeps it for the rest of the run.
void DictionarySide::DropText()
{
    indexer_.Drop();
    buffer_ = {};
    recordsChanged_ = false;
    ++generation_;
}

void DictionarySide::Install(ArticleFilesRead::Side& read)
{
    Install(std::move(read.buffer), std::move(read.userText), read.userError);
}

void DictionarySide::Install(ArticleBuffer buffer, std::u16string userText, DWORD userFileError)
{
    DropText();
    lost_ = false;
    buffer_ = buffer;
    userText_ = std::move(userText);
    userFileError_ = userFileError;
    if (owner_.indexing_)
        StartIndexing();
}

struct DictionarySide::UserEdit {
    bool deleted;
    ArticleEdit edit;
};

namespace {

// Memory may run out anywhere in an edit in the 32-bit process with a large user's file; the file is written
// before the new text is installed, so the edit is either on disk and shown or neither, and the editor says so.
template <typename Keep>
UserEditResult KeptOrOutOfMemory(Keep keep)
{
    try {
        return keep();
    } catch (const std::bad_alloc&) {
        UserEditResult result;
        result.outOfMemory = true;
        return result;
    }
}

}  // namespace

UserEditResult DictionarySide::SaveUserArticle(const ArticleEdit& edit)
{
    return KeptOrOutOfMemory([&] { return KeepUserEdit({false, edit}); });
}

UserEditResult DictionarySide::DeleteUserArticle(std::u16string_view headword)
{
    return KeptOrOutOfMemory([&] { return KeepUserEdit({true, PrepareArticleEdit(headword, u"")}); });
}

// Maps this side's dictionary file again and lays the user's file over it, for when another instance
// changed that file since this side's text was made.
ArticleBuffer DictionarySide::ReadAfresh(UserEditResult& result) const
{
    ArticleBuffer buffer;
    const std::wstring path = FilePath();
    const ArticleFileRead read = ReadArticleFile(path, buffer);
    if (read.outcome != ArticleFileRead::Outcome::Loaded) {
        result.failure = {read.error == ERROR_SUCCESS ? DWORD{ERROR_FILE_NOT_FOUND} : read.error, L"read", path};
        return {};
    }
    std::u16string userText;
    const ArticleFileRead laid = LayUserArticlesOver(UserFilePath(), buffer, userText);
    if (laid.outcome != ArticleFileRead::Outcome::Loaded) {
        result.failure = {laid.error, L"read", UserFilePath()};
        return {};
    }
    return buffer;
}

UserEditResult DictionarySide::KeepUserEdit(const UserEdit& change)
{
    UserEditResult result;
    // A text read from a lost file is no base for an edit; the next load maps the file again.
    DWORD lostError = ERROR_READ_FAULT;
    if (lost_ || (buffer_.file && buffer_.file->Lost(lostError))) {
        result.failure = {lostError, L"read", FilePath()};
        return result;
    }
    const std::wstring userPath = UserFilePath();
    if (userFileError_ != ERROR_SUCCESS) {
        result.failure = {userFileError_, std::wstring(UnreadableUserArticlesStep), userPath};
        return result;
    }
    const UserArticlesLock lock(userPath);
    if (!lock.Held()) {
        result.failure = {lock.Error(), L"lock", userPath};
        return result;
    }
    const UserArticlesRead fresh = ReadUserArticles(userPath);
    if (!fresh.Succeeded()) {
        result.failure = {fresh.error, L"read", userPath};
        return result;
    }
    // The new text is made before the file is written, so that once the file holds the change nothing can keep
    // the program from showing it. Its pieces share the dictionary's mapped units; only the user's are new.
    ArticleBuffer next;
    if (fresh.text != userText_) {
        next = ReadAfresh(result);
        if (!result.Succeeded())
            return result;
    } else {
        next = buffer_;
    }
    std::vector<UserRecord> records = ReadUserRecords(fresh.text);
    const RecordSplice splice = change.deleted ? DeleteRecordSplice(next.text, change.edit.headword)
                                               : SaveRecordSplice(next.text, change.edit);
    // A word the other instance deleted meanwhile leaves nothing to record; its text is shown all the same.
    const bool changes = splice.change == RecordChange::Replaced || splice.change == RecordChange::Inserted ||
                         splice.change == RecordChange::Deleted;
    if (changes && change.deleted)
        RecordDeletedWord(records, change.edit.headword, CountWordRecords(next.dictionary, change.edit.headword));
    else if (changes)
        RecordSavedArticle(records, change.edit);
    if (changes)
        next.text.Splice(splice.from, splice.to, splice.insert);
    const std::u16string userText = changes ? FormatUserRecords(records) : fresh.text;
    if (userText != fresh.text) {
        result.failure = WriteUserArticles(userPath, userText);
        if (!result.Succeeded())
            return result;
    }
    Install(std::move(next), userText, ERROR_SUCCESS);
    result.change = splice.change;
    if (change.deleted)
        result.shownHeadword = changes ? HeadwordBeside(Text(), splice.from) : std::u16string();
    else
        result.shownHeadword = change.edit.headword;
    owner_.Tell({DictionaryChangeKind::Edited, owner_.Pair(), owner_.Pair(), nullptr, direction_, result.shownHeadword});
    return result;
}

bool BilingualDictionary::Ready() const
{
    // A side whose file was lost has said so once; the other keeps answering.
    for (const DictionarySide& side : sides_)
        if (!side.buffer_.size && !side.lost_)
            return false;
    return true;
}

void BilingualDictionary::Tell(const DictionaryChange& change) const
{
    for (const Follower& follower : followers_)
        follower(change);
}

void BilingualDictionary::StartLoading(HWND notify)
{
    reader_.Start(pair_, notify);
    Tell({DictionaryChangeKind::Loading, pair_, pair_});
}

DictionaryLoadReport BilingualDictionary::TakeLoaded(DWORD milliseconds)
{
    std::optional<ArticleFilesRead> read = reader_.Take(milliseconds);
    if (!read)
        return {};
    DictionaryLoadReport report(DictionaryLoad::Stopped);
    switch (read->outcome) {
    case ArticleFilesRead::Outcome::Read:
        Install(*read);
        report = UserFileProblem();
        break;
    case ArticleFilesRead::Outcome::Missing:
        report = {DictionaryLoad::Missing};
        break;
    case ArticleFilesRead::Outcome::Unsized:
        report = {DictionaryLoad::Unsized};
        break;
    case ArticleFilesRead::Outcome::Unreadable:
        report = {DictionaryLoad::Unreadable, read->unreadablePath, read->error};
        break;
    case ArticleFilesRead::Outcome::Stopped:
        break;
    }
    // A load that failed is told too: what was searched while it was read is answered with what it left.
    Tell({DictionaryChangeKind::Loaded, pair_, pair_, &report});
    return report;
}

void BilingualDictionary::StartIndexing()
{
    indexing_ = true;
    for (DictionarySide& side : sides_)
        side.StartIndexing();
}

bool BilingualDictionary::SwitchLanguage(std::u16string_view language, std::u16string& reason)
{
    LanguagePair next;
    next.second = language;
    next.named = true;
    ArticleFilesRead read = ReadCheckedArticleFiles(next, reason);
    if (read.outcome != ArticleFilesRead::Outcome::Read)
        return false;
    const LanguagePair previous = pair_;
    pair_ = next;
    Install(read);
    // The second language's word forms are of the language left; English's stay loaded.
    Side(Direction::ToEnglish).wordForms_.Release();
    Tell({DictionaryChangeKind::Switched, previous, pair_});
    return true;
}

LanguageReload BilingualDictionary::ReloadLanguage()
{
    LanguageReload reload;
    ArticleFilesRead read = ReadCheckedArticleFiles(pair_, reload.reason);
    reload.read = read.outcome == ArticleFilesRead::Outcome::Read;
    if (reload.read) {
        Install(read);
        // Add... may have replaced the language's word-form files too: they are read again when next needed.
        Side(Direction::ToEnglish).wordForms_.Release();
    }
    Tell({DictionaryChangeKind::Reloaded, pair_, pair_, nullptr, std::nullopt, {}, &reload});
    return reload;
}

void BilingualDictionary::Install(ArticleFilesRead& read)
{
    for (const Direction direction : BothDirections)
        Side(direction).Install(read.Of(direction));
}

DictionaryLoadReport BilingualDictionary::UserFileProblem() const
{
    DictionaryLoadReport report(DictionaryLoad::Loaded);
    for (const DictionarySide& side : sides_) {
        if (side.userFileError_ != ERROR_SUCCESS) {
            report.unreadableUserPath = side.UserFilePath();
            report.userError = side.userFileError_;
            break;
        }
    }
    return report;
}

void BilingualDictionary::LetGoOfFiles()
{
    for (DictionarySide& side : sides_)
        side.DropText();
    // The second language's full-form lexicon is mapped too, and Add... may replace it.
    Side(Direction::ToEnglish).wordForms_.Release();
    Tell({DictionaryChangeKind::LetGo, pair_, pair_});
}

void BilingualDictionary::Release()
{
    reader_.Stop();
    for (DictionarySide& side : sides_) {
        side.DropText();
        side.wordForms_.Release();
    }
}
