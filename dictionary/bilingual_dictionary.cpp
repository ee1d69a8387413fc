// The bilingual dictionary: each side's text with what is derived from it, and the pair's lifecycle.
#include "dictionary/bilingual_dictionary.h"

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

void DictionarySide::Install(ArticleBuffer buffer)
{
    DropText();
    buffer_ = buffer;
    if (owner_.indexing_)
        StartIndexing();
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
            Side(direction).Install(read->Of(direction));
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
        Side(direction).Install(read.Of(direction));
    for (const PairFollower& follower : followers_)
        follower(previous, pair_);
    return true;
}

bool BilingualDictionary::ReloadLanguage(std::u16string& reason)
{
    ArticleFilesRead read = ReadCheckedArticleFiles(pair_, reason);
    if (read.outcome != ArticleFilesRead::Outcome::Read)
        return false;
    for (const Direction direction : BothDirections)
        Side(direction).Install(read.Of(direction));
    return true;
}

void BilingualDictionary::Release()
{
    reader_.Stop();
    for (DictionarySide& side : sides_)
        side.DropText();
}
