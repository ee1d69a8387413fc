// What the program tells the user, composed by plain concatenation so that every text is tested natively.
#include "core/messages/user_messages.h"

namespace {

constexpr std::u16string_view ReinstallAdvice =
    u"please try reinstall application or download latest version";

std::u16string Joined(std::initializer_list<std::u16string_view> parts)
{
    std::u16string text;
    for (std::u16string_view part : parts)
        text.append(part);
    return text;
}

}  // namespace

std::u16string_view ErrorWordsInSentence(std::u16string_view words)
{
    while (!words.empty() && std::u16string_view(u"\r\n .").find(words.back()) != std::u16string_view::npos)
        words.remove_suffix(1);
    return words;
}

std::u16string MissingArticleFileMessage(std::u16string_view baseUrl)
{
    return Joined({u"Dictionary article file not found, ", ReinstallAdvice, u" from ", baseUrl});
}

std::u16string UnsizedArticleFileMessage(std::u16string_view baseUrl)
{
    return Joined({u"Dictionary article file not found, ", ReinstallAdvice, u" ", baseUrl});
}

std::u16string UnreadableArticleFileMessage(std::u16string_view path, std::u16string_view words,
                                            std::u16string_view baseUrl)
{
    return Joined({u"Dictionary article file ", path, u" could not be read (", ErrorWordsInSentence(words), u"), ",
                   ReinstallAdvice, u" from ", baseUrl});
}

std::u16string_view ArticleFileTooLargeWords(size_t pointerBytes)
{
    return pointerBytes == 4 ? u"the file is too large for the memory this 32-bit program can address."
                             : u"the file is too large for the memory this program can address.";
}

std::u16string UnreadableArticleFileReason(std::u16string_view name, std::u16string_view words)
{
    return Joined({name, u" could not be read: ", words});
}

std::u16string UnopenedArticleFileReason(std::u16string_view name)
{
    return Joined({name, u" could not be opened."});
}

std::u16string NotArticleFileReason(std::u16string_view name)
{
    return Joined({name, u" is not an article file."});
}

std::u16string LanguageNotLoadedMessage(std::u16string_view chosen, std::u16string_view reason,
                                        std::u16string_view active)
{
    return Joined({chosen, u" could not be loaded: ", reason, u" The dictionary stays English\u2013", active, u"."});
}

std::u16string LanguageNotStorableMessage(std::u16string_view chosen, std::u16string_view active)
{
    return Joined({chosen,
                   u" cannot be chosen: the settings file keeps only names in Western European letters, so the next "
                   u"start would not find it. Rename its two article files with such a name, then add it again. The "
                   u"dictionary stays English\u2013",
                   active, u"."});
}

std::u16string LanguageNotReloadedMessage(std::u16string_view language, std::u16string_view reason)
{
    return Joined({u"The files of ", language, u" could not be loaded after Add...: ", reason, u" Choose ", language,
                   u" again in Languages once its files can be read."});
}

std::u16string InterruptedInstallMessage(std::u16string_view articles, std::u16string_view fault)
{
    return Joined({u"An installation of language files in ", articles,
                   u" was interrupted, and the program could not finish it: ", fault,
                   u". The files named there may be incomplete, and its record, Install.journal, stays until the "
                   u"installation is finished or discarded. To go on, add the language again from its pack with "
                   u"Languages > Add..., which offers to discard the unfinished installation and then installs the "
                   u"pack."});
}

const std::u16string_view FilesStillBeingReadMessage =
    u"The dictionary files are still being read. Try again in a moment.";

std::u16string UnreadableWordFormFileFault(std::u16string_view path)
{
    return Joined({path, u" could not be read, or is larger than a word-form file can be."});
}

std::u16string UnusableWordFormFilesFault(std::u16string_view affixPath, std::u16string_view wordsName,
                                          std::u16string_view reason)
{
    return Joined({u"The word-form files ", affixPath, u" and ", wordsName, u" cannot be used: ", reason, u"."});
}

std::u16string CaptureWithoutWordFormsMessage(std::u16string_view fault)
{
    return Joined({fault, u" Captured words are looked up as they are written."});
}

std::u16string UserArticlesNotChangedMessage(std::u16string_view step, std::u16string_view path,
                                             std::u16string_view words)
{
    return Joined({u"The dictionary was not changed: could not ", step, u" ", path, u".\n\n", words});
}

std::u16string UserArticlesNotReadMessage(std::u16string_view path, std::u16string_view words)
{
    return Joined({u"Your own articles could not be read from ", path, u": ", words,
                   u"\n\nThe dictionary is shown without them. Save and Delete are refused until the file can be "
                   u"read, so that nothing overwrites it; it is read again at the next start, language switch or "
                   u"Add...."});
}

std::u16string UserArticlesKeptApartMessage(std::u16string_view partial, std::u16string_view words)
{
    return Joined({u"Your own articles were saved in ", partial,
                   u", but another program kept them from taking the place of the old file. Wordmere reads them "
                   u"from there at the next start, language switch or Add...; save again once that program lets "
                   u"go.\n\n",
                   words});
}

std::u16string OptionsNotSavedMessage(std::u16string_view path, std::u16string_view words)
{
    return Joined({u"The options could not be saved in ", path.empty() ? u"Configuration.dat" : path,
                   u"; they hold until Wordmere ends.\n\n", words});
}
