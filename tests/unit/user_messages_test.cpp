// The texts the user is told, whole, and the system's words fitted into a sentence.
#include "core/messages/user_messages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UserMessages, ErrorWordsInSentenceLoseWhatEndsThem)
{
    const struct {
        std::u16string words;
        std::u16string inSentence;
    } cases[] = {
        {u"Access denied.", u"Access denied"},
        {u"Access denied. \r\n", u"Access denied"},
        {u"Access denied", u"Access denied"},
        {u"error 5.", u"error 5"},
        {u"Not e.g. this...", u"Not e.g. this"},
        {u"A.b", u"A.b"},
        {u"\r\n", u""},
        {u"", u""},
        {u"Stop.\tTab", u"Stop.\tTab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.words));
        EXPECT_EQ(ErrorWordsInSentence(c.words), c.inSentence);
    }
}

TEST(UserMessages, EveryTextWhole)
{
    const struct {
        const char* name;
        std::u16string text;
        std::u16string expected;
    } cases[] = {
        {"missing article file", MissingArticleFileMessage(u"http://h/"),
         u"Dictionary article file not found, please try reinstall application or download latest version from "
         u"http://h/"},
        {"unsized article file: no from", UnsizedArticleFileMessage(u"http://h/"),
         u"Dictionary article file not found, please try reinstall application or download latest version http://h/"},
        {"unreadable article file: the words without their stop",
         UnreadableArticleFileMessage(u"C:\\A\\x.dat", u"The device is not ready.", u"http://h/"),
         u"Dictionary article file C:\\A\\x.dat could not be read (The device is not ready), please try reinstall "
         u"application or download latest version from http://h/"},
        {"too large, 32-bit", std::u16string(ArticleFileTooLargeWords(4)),
         u"the file is too large for the memory this 32-bit program can address."},
        {"too large, 64-bit", std::u16string(ArticleFileTooLargeWords(8)),
         u"the file is too large for the memory this program can address."},
        {"unreadable file reason", UnreadableArticleFileReason(u"a.dat", u"Sharing violation."),
         u"a.dat could not be read: Sharing violation."},
        {"unopened file reason", UnopenedArticleFileReason(u"a.dat"), u"a.dat could not be opened."},
        {"not an article file", NotArticleFileReason(u"a.dat"), u"a.dat is not an article file."},
        {"language not loaded", LanguageNotLoadedMessage(u"Greek", u"a.dat could not be opened.", u"Italian"),
         u"Greek could not be loaded: a.dat could not be opened. The dictionary stays English\u2013Italian."},
        {"language name the file cannot keep", LanguageNotStorableMessage(u"\u0395", u"Italian"),
         u"\u0395 cannot be chosen: the settings file keeps only names in Western European letters, so the next "
         u"start would not find it. Rename its two article files with such a name, then add it again. The "
         u"dictionary stays English\u2013Italian."},
        {"language not reloaded", LanguageNotReloadedMessage(u"Greek", u"a.dat is not an article file."),
         u"The files of Greek could not be loaded after Add...: a.dat is not an article file. Choose Greek again in "
         u"Languages once its files can be read."},
        {"interrupted installation", InterruptedInstallMessage(u"C:\\W\\Articles", u"a.dat could not be moved back"),
         u"An installation of language files in C:\\W\\Articles was interrupted, and the program could not finish "
         u"it: a.dat could not be moved back. The files named there may be incomplete, and its record, "
         u"Install.journal, stays until the installation is finished or discarded. To go on, add the language "
         u"again from its pack with Languages > Add..., which offers to discard the unfinished installation and "
         u"then installs the pack."},
        {"still being read", std::u16string(FilesStillBeingReadMessage),
         u"The dictionary files are still being read. Try again in a moment."},
        {"unreadable word-form file", UnreadableWordFormFileFault(u"C:\\A\\Forms_Greek.aff"),
         u"C:\\A\\Forms_Greek.aff could not be read, or is larger than a word-form file can be."},
        {"unusable word-form files", UnusableWordFormFilesFault(u"C:\\A\\f.aff", u"f.dic", u"no SET line"),
         u"The word-form files C:\\A\\f.aff and f.dic cannot be used: no SET line."},
        {"a capture without word forms", CaptureWithoutWordFormsMessage(u"Fault."),
         u"Fault. Captured words are looked up as they are written."},
        {"user articles not changed", UserArticlesNotChangedMessage(u"replace", u"C:\\A\\M.dat", u"Access denied."),
         u"The dictionary was not changed: could not replace C:\\A\\M.dat.\n\nAccess denied."},
        {"user articles kept apart", UserArticlesKeptApartMessage(u"C:\\A\\M.dat.partial", u"Error 32."),
         u"Your own articles were saved in C:\\A\\M.dat.partial, but another program kept them from taking the "
         u"place of the old file. Wordmere reads them from there at the next start, language switch or Add...; "
         u"save again once that program lets go.\n\nError 32."},
        {"unreadable user articles", UserArticlesNotReadMessage(u"C:\\A\\M.dat", u"Error 23."),
         u"Your own articles could not be read from C:\\A\\M.dat: Error 23.\n\nThe dictionary is shown without "
         u"them. Save and Delete are refused until the file can be read, so that nothing overwrites it; it is read "
         u"again at the next start, language switch or Add...."},
        {"options not saved", OptionsNotSavedMessage(u"C:\\W\\Configuration.dat", u"Access denied."),
         u"The options could not be saved in C:\\W\\Configuration.dat; they hold until Wordmere ends.\n\nAccess "
         u"denied."},
        {"options not saved, no path", OptionsNotSavedMessage(u"", u"Error 206."),
         u"The options could not be saved in Configuration.dat; they hold until Wordmere ends.\n\nError 206."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, c.expected);
    }
}

}  // namespace
