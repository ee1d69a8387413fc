// Writing an article file crash-safely: a flushed file beside the old one, a backup, and one move over it.
#include "dictionary/article_file_writer.h"

#include "core/article_codec.h"
#include "program/file_replace.h"
#include "program/system_error_text.h"

namespace {

const wchar_t* StepWords(FileReplaceStep step)
{
    switch (step) {
    case FileReplaceStep::KeepCopy:
        return L"keep a copy of";
    case FileReplaceStep::Replace:
        return L"replace";
    case FileReplaceStep::None:
    case FileReplaceStep::CreatePartial:
    case FileReplaceStep::WritePartial:
        break;
    }
    // The user is told of the partial file by its own name: making it is part of writing it.
    return L"write";
}

}  // namespace

ArticleFileWrite WriteArticleFile(const std::wstring& path, std::u16string_view text)
{
    // An empty path would put the partial file in whatever folder is current.
    if (path.empty())
        return {ERROR_INVALID_NAME, L"write", path};
    const FileReplacement replacement = ReplaceFileContents(path, EncodeArticleText(text), 0, path + L".bak");
    if (replacement.Succeeded())
        return {};
    return {replacement.error, StepWords(replacement.step), replacement.path};
}

std::wstring ArticleFileWriteMessage(const ArticleFileWrite& write)
{
    // A text of nothing but line ends says as little as none, so it gets the number too.
    std::wstring words = SystemErrorText(write.error, L"");
    if (words.empty())
        words = L"Error " + std::to_wstring(write.error) + L".";
    return L"The dictionary was not changed: could not " + write.step + L" " + write.path + L".\n\n" + words;
}
