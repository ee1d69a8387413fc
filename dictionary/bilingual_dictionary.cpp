// The bilingual dictionary: each side's text with what is derived from it, and the pair's lifecycle.
#include "dictionary/bilingual_dictionary.h"

#include <vector>

#include "core/user_articles.h"

BilingualDictionary Dictionary;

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
    lastList_.Remember(TabIndexOf(direction_), generation_, searchText, first);
    return first;
}

ArticleLookup DictionarySide::LookUpArticleAfterList(std::u16string_view searchText) const
{
    if (const HeadwordIndex* index = ReadyIndex()) {
        if (const std::optional<size_t> exact = index->Find(searchText, HeadwordMatch::Exact))
            return LookUpArticleFrom(Text(), searchText, HeadwordStart{*exact});
    }
    return lastList_.LookUp(TabIndexOf(direction_), generation_, Text(), searchText);
}

bool DictionarySide::IsHeadword(std::u16string_view text) const
{
    if (!PairReady())
        return false;
    return FindHeadwordWith(ReadyIndex(), Text(), CutToLimit(text, SearchTextLimit), HeadwordMatch::Exact) !=
           std::u16string_view::npos;
}

// The index and its builder go first: the old block is freed only when nothing reads it any more, and a
// builder that did not stop keeps it for the rest of the run.
void DictionarySide::DropText()
{
    if (indexer_.Drop())
        FreeArticleBuffer(buffer_);
    buffer_ = {};
    ++generation_;
}

void DictionarySide::Install(ArticleBuffer buffer, std::u16string userText)
{
    DropText();
    buffer_ = buffer;
    userText_ = std::move(userText);
    if (owner_.indexing_)
        StartIndexing();
}

struct DictionarySide::UserEdit {
    bool deleted;
    ArticleEdit edit;
};

UserEditResult DictionarySide::SaveUserArticle(const ArticleEdit& edit)
{
    return KeepUserEdit({false, edit});
}

UserEditResult DictionarySide::DeleteUserArticle(std::u16string_view headword)
{
    return KeepUserEdit({true, PrepareArticleEdit(headword, u"")});
}

UserEditResult DictionarySide::KeepUserEdit(const UserEdit& change)
{
    UserEditResult result;
    const std::wstring userPath = UserFilePath();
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
    // Another instance saved since this text was made: the dictionary is read again with the file as it is now.
    ArticleBuffer current = buffer_;
    bool currentIsOwn = false;
    if (fresh.text != userText_) {
        const std::wstring path = FilePath();
        const ArticleFileRead read = ReadArticleFile(path, current);
        if (read.outcome != ArticleFileRead::Outcome::Loaded || !current.text) {
            result.failure = {read.outcome == ArticleFileRead::Outcome::Loaded ? DWORD{ERROR_NOT_ENOUGH_MEMORY}
                                                                                : read.error,
                              L"read", path};
            if (result.failure.error == ERROR_SUCCESS)
                result.failure.error = ERROR_FILE_NOT_FOUND;
            return result;
        }
        DecodeArticleBuffer(current);
        std::u16string unused;
        const ArticleFileRead laid = LayUserArticlesOver(userPath, current, unused);
        if (laid.outcome != ArticleFileRead::Outcome::Loaded || !current.text) {
            FreeArticleBuffer(current);
            result.failure = {laid.error, L"read", userPath};
            result.outOfMemory = laid.outcome == ArticleFileRead::Outcome::Loaded;
            return result;
        }
        currentIsOwn = true;
    }
    std::vector<UserRecord> records = ReadUserRecords(fresh.text);
    EditedText edited;
    try {
        if (change.deleted) {
            edited = DeleteArticleRecord(current.decoded, change.edit.headword);
            RecordDeletedWord(records, change.edit.headword);
        } else {
            edited = SaveArticleRecord(current.decoded, change.edit);
            RecordSavedArticle(records, change.edit);
        }
    } catch (const std::bad_alloc&) {
        edited = {};
    }
    ArticleBuffer next;
    if (edited.change == RecordChange::Replaced || edited.change == RecordChange::Inserted ||
        edited.change == RecordChange::Deleted) {
        next = MakeArticleBuffer(edited.text);
        if (!next.text) {
            if (currentIsOwn)
                FreeArticleBuffer(current);
            result.outOfMemory = true;
            return result;
        }
    } else {
        // The word was deleted meanwhile by the other instance: nothing to record, its text is shown.
        next = current;
        currentIsOwn = false;
        records = ReadUserRecords(fresh.text);
    }
    const std::u16string userText = FormatUserRecords(records);
    if (userText != fresh.text) {
        result.failure = WriteUserArticles(userPath, userText);
        if (!result.Succeeded()) {
            if (next.text != buffer_.text && next.text != current.text)
                FreeArticleBuffer(next);
            if (currentIsOwn)
                FreeArticleBuffer(current);
            return result;
        }
    }
    if (currentIsOwn)
        FreeArticleBuffer(current);
    result.change = edited.change;
    result.shownHeadword = std::move(edited.shownHeadword);
    if (next.text != buffer_.text)
        Install(next, userText);
    return result;
}

bool BilingualDictionary::Ready() const
{
    for (const DictionarySide& side : sides_)
        if (!side.buffer_.text || !side.buffer_.size)
            return false;
    return true;
}

DictionaryLoadReport BilingualDictionary::TakeLoaded(DWORD milliseconds)
{
    std::optional<ArticleFilesRead> read = reader_.Take(milliseconds);
    if (!read)
        return {};
    switch (read->outcome) {
    case ArticleFilesRead::Outcome::Read:
        for (const Direction direction : BothDirections)
            Side(direction).Install(read->Of(direction), std::move(read->UserTextOf(direction)));
        return {DictionaryLoad::Loaded};
    case ArticleFilesRead::Outcome::Missing:
        return {DictionaryLoad::Missing};
    case ArticleFilesRead::Outcome::Unsized:
        return {DictionaryLoad::Unsized};
    case ArticleFilesRead::Outcome::Unreadable:
        return {DictionaryLoad::Unreadable, read->unreadablePath, read->error};
    case ArticleFilesRead::Outcome::Stopped:
        break;
    }
    return {DictionaryLoad::Stopped};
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
    ArticleFilesRead read = ReadCheckedArticleFiles(next, reason);
    if (read.outcome != ArticleFilesRead::Outcome::Read)
        return false;
    const LanguagePair previous = pair_;
    pair_ = next;
    for (const Direction direction : BothDirections)
        Side(direction).Install(read.Of(direction), std::move(read.UserTextOf(direction)));
    for (const PairFollower& follower : followers_)
        follower(previous, pair_);
    return true;
}

void BilingualDictionary::Release()
{
    reader_.Stop();
    for (DictionarySide& side : sides_)
        side.DropText();
}
