// What the program tells the user, composed by plain concatenation so that every text is tested natively.
#include "core/messages/user_messages.h"

#include "core/text/ascii_text.h"

namespace {

constexpr std::u16string_view ReinstallAdvice =
    u"please try reinstall application or download latest version";

// The parts are views, appended in order. They must outlive the call, which holds for temporaries
// made in the same full expression, as in every call below.
std::u16string Joined(std::initializer_list<std::u16string_view> parts)
{
    std::u16string text;
    for (std::u16string_view part : parts)
        text.append(part);
    return text;
}

// Straight double quotes on both sides: the headword cat becomes "cat" inside the sentence.
std::u16string Quoted(std::u16string_view text)
{
    return Joined({u"\"", text, u"\""});
}

}  // namespace

std::u16string_view ErrorWordsInSentence(std::u16string_view words)
{
    // Only the end is trimmed, stopping at the first other unit: "Access is denied.\r\n" becomes
    // "Access is denied", and words made only of such units become empty. The result views the
    // caller's text.
    while (!words.empty() && std::u16string_view(u"\r\n .").find(words.back()) != std::u16string_view::npos)
        words.remove_suffix(1);
    return words;
}

std::u16string MissingArticleFileMessage(std::u16string_view baseUrl)
{
    // This text and the one for an unsized file differ only in " from " versus a single blank
    // before the address.
    return Joined({u"Dictionary article file not found, ", ReinstallAdvice, u" from ", baseUrl});
}

std::u16string UnsizedArticleFileMessage(std::u16string_view baseUrl)
{
    return Joined({u"Dictionary article file not found, ", ReinstallAdvice, u" ", baseUrl});
}

std::u16string UnreadableArticleFileMessage(std::u16string_view path, std::u16string_view words,
                                            std::u16string_view baseUrl)
{
    // The words are trimmed so that ")" follows them directly: "(Access is denied), please try
    // ...".
    return Joined({u"Dictionary article file ", path, u" could not be read (", ErrorWordsInSentence(words), u"), ",
                   ReinstallAdvice, u" from ", baseUrl});
}

std::u16string_view ArticleFileTooLargeWords(size_t pointerBytes)
{
    // Only a pointer size of exactly 4 gets the 32-bit wording; every other size gets the general
    // one. Both texts are literals, so the returned view stays valid, and each ends with a full
    // stop as a reason must.
    return pointerBytes == 4 ? u"the file is too large for the memory this 32-bit program can address."
                             : u"the file is too large for the memory this program can address.";
}

std::u16string UnreadableArticleFileReason(std::u16string_view name, std::u16string_view words)
{
    // The words go in untrimmed, so the sentence ends with their own full stop, as the one from
    // ArticleFileTooLargeWords does.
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
    // The refusal names the cause found by SettingsCanHoldLanguage: the settings file is written
    // in Latin-1, so a name with other letters would not read back.
    return Joined({chosen,
                   u" cannot be chosen: the settings file keeps only names in Western European letters, so the next "
                   u"start would not find it. Rename its two article files with such a name, then add it again. The "
                   u"dictionary stays English\u2013",
                   active, u"."});
}

std::u16string LanguageNotReloadedMessage(std::u16string_view language, std::u16string_view reason)
{
    // The language is named twice, once for the failure and once in the advice to choose it again.
    return Joined({u"The files of ", language, u" could not be loaded after Add...: ", reason, u" Choose ", language,
                   u" again in Languages once its files can be read."});
}

std::u16string InterruptedInstallMessage(std::u16string_view articles, std::u16string_view fault)
{
    // `fault` carries no full stop of its own; the text after it supplies ". ".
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
    // One text covers both a failed read and a file too large, so the caller needs no separate
    // reason for either.
    return Joined({path, u" could not be read, or is larger than a word-form file can be."});
}

std::u16string UnusableWordFormFilesFault(std::u16string_view affixPath, std::u16string_view wordsName,
                                          std::u16string_view reason)
{
    return Joined({u"The word-form files ", affixPath, u" and ", wordsName, u" cannot be used: ", reason, u"."});
}

std::u16string CaptureWithoutWordFormsMessage(std::u16string_view fault)
{
    // The fault is a whole sentence, so a blank alone separates it from what a capture does
    // without word forms.
    return Joined({fault, u" Captured words are looked up as they are written."});
}

std::u16string UserArticlesNotChangedMessage(std::u16string_view step, std::u16string_view path,
                                             std::u16string_view words)
{
    // With step "replace" and path "MyArticles_English_Italian.dat", the text reads "could not
    // replace MyArticles_English_Italian.dat.", followed by a blank line and the system's whole
    // sentence.
    return Joined({u"The dictionary was not changed: could not ", step, u" ", path, u".\n\n", words});
}

std::u16string UserArticlesNotReadMessage(std::u16string_view path, std::u16string_view words)
{
    return Joined({u"Your own articles could not be read from ", path, u": ", words,
                   u"\n\nThe dictionary is shown without them. Save and Delete are refused until the file can be "
                   u"read, so that nothing overwrites it; it is read again at the next start, language switch or "
                   u"Add..."});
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
    // An empty path falls back to the file name; the literal and the view meet as a
    // u16string_view.
    return Joined({u"The options could not be saved in ", path.empty() ? u"Configuration.dat" : path,
                   u"; they hold until Wordmere ends.\n\n", words});
}

std::u16string ArticleEditorCaption(std::u16string_view from, std::u16string_view to)
{
    return Joined({from, u" to ", to, u": add or edit an article"});
}

const std::u16string_view EditWithoutMemoryMessage =
    u"The dictionary was not changed: there is not enough memory for its new text.";

std::u16string DeleteArticleQuestion(std::u16string_view headword, std::u16string_view from, std::u16string_view to)
{
    return Joined({u"Delete the article of ", Quoted(headword), u" from the ", from, u" to ", to, u" dictionary?"});
}

const std::u16string_view NothingToPrintMessage = u"Look a word up first, then print its article.";

std::u16string NoPrinterMessage(std::u16string_view headword)
{
    return Joined({u"No printer is installed, so the article of ", Quoted(headword),
                   u" cannot be printed. Add a printer in Windows, then print again."});
}

std::u16string PrintDialogFailedMessage(uint32_t error)
{
    // The error code is written as an unsigned decimal number.
    return Joined({u"The print dialog failed (error ", DecimalText(error), u"), so nothing was printed."});
}

std::u16string PagesNotInArticleMessage(std::u16string_view headword, size_t pages)
{
    // Only exactly 1 takes the singular: "has 1 page", but "has 0 pages" and "has 2 pages".
    return Joined({u"The article of ", Quoted(headword), u" has ", DecimalText(pages), pages == 1 ? u" page" : u" pages",
                   u"; the pages asked for are not among them, so nothing was printed."});
}

std::u16string PrinterRefusedMessage(std::u16string_view headword)
{
    return Joined({u"The printer did not accept the article of ", Quoted(headword),
                   u", so nothing was printed. Check the printer, then print again."});
}

std::u16string ReplaceInstalledLanguageQuestion(std::u16string_view language)
{
    return Joined({language, u" is installed already. Replace its files with the chosen ones?"});
}

std::u16string NotNamedAsArticleFileMessage(std::u16string_view file)
{
    return Joined({file, u" is not named as an article file. A language's files are named "
                         u"Articles_English_<Language>.dat and Articles_<Language>_English.dat."});
}

std::u16string PartnerFileMissingMessage(std::u16string_view file, std::u16string_view chosen)
{
    return Joined({file, u" is missing beside ", chosen,
                   u". A language needs the article files of both directions in the same folder."});
}

std::u16string PackFileUnreadableMessage(std::u16string_view file, std::u16string_view words)
{
    // The words are trimmed and then given one full stop: "a.dat could not be read: Access is
    // denied.".
    return Joined({file, u" could not be read: ", ErrorWordsInSentence(words), u"."});
}

std::u16string PackFileNotArticlesMessage(std::u16string_view file)
{
    return Joined({file, u" is not an article file: it does not decode to dictionary records."});
}

std::u16string WordFormsRefusedMessage(std::u16string_view fault, std::u16string_view language)
{
    return Joined({fault, u" ", language, u" was not added."});
}

std::u16string ArticlesFolderNotMadeMessage(std::u16string_view words)
{
    // The same trimming, so the system's stop is not doubled.
    return Joined({u"The folder Articles beside the program could not be made: ", ErrorWordsInSentence(words), u"."});
}

std::u16string InstallNotDiscardedMessage(std::u16string_view articles, std::u16string_view fault)
{
    // Like the other Add... failures, this one assures the user that nothing was changed.
    return Joined({u"The unfinished installation in ", articles, u" could not be discarded: ", fault,
                   u". Nothing was changed."});
}

std::u16string LanguageNotInstalledMessage(std::u16string_view language, std::u16string_view articles,
                                           std::u16string_view fault)
{
    return Joined({u"The files of ", language, u" could not be copied into ", articles, u": ", fault,
                   u". Nothing was changed."});
}

std::u16string LanguageNotUndoneMessage(std::u16string_view language, std::u16string_view articles,
                                        std::u16string_view fault, std::u16string_view undoFault)
{
    // The language is named three times, and the text promises a retry at the next start rather
    // than saying nothing was changed.
    return Joined({u"The files of ", language, u" could not be copied into ", articles, u": ", fault,
                   u". Bringing the installed files back failed too: ", undoFault, u". Articles may hold old and new "
                   u"files of ", language, u" side by side; the program tries again to bring the old ones back when "
                   u"it next starts."});
}

std::u16string InstallFaultWords(InstallAct act, std::u16string_view path, std::u16string_view words,
                                 JournalRead journal)
{
    // Stays unset only for None, which returns an empty text before any words are joined; every
    // other act sets it.
    std::u16string_view what;
    switch (act) {
    case InstallAct::None:
        return {};
    case InstallAct::WriteJournal:
        what = u" could not be written";
        break;
    case InstallAct::ReadJournal:
        // `journal` is read only for ReadJournal; for every other act its value is ignored.
        what = journal == JournalRead::NotWhole ? u" is not a whole installation record" : u" could not be read";
        break;
    case InstallAct::Copy:
        what = u" could not be copied";
        break;
    case InstallAct::Move:
        what = u" could not be moved into place";
        break;
    case InstallAct::Remove:
        what = u" could not be removed";
        break;
    case InstallAct::Restore:
        what = u" could not be moved back";
        break;
    }
    // Copy of "a.dat" with "Access is denied.\r\n" gives "a.dat could not be copied: Access is
    // denied", with no full stop, so it fits as a sentence's middle.
    return Joined({path, what, u": ", ErrorWordsInSentence(words)});
}
