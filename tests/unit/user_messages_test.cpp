// The texts the user is told, whole, and the system's words fitted into a sentence.
#include "core/messages/user_messages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The cases pin down that only the end of the system's words is trimmed: a full stop, spaces and a
// line end all go, so "Access denied. \r\n" becomes "Access denied" and "Not e.g. this..." loses
// all three stops but keeps the inner ones. A stop followed by anything else, as in "A.b" or
// "Stop.\tTab", stays. A text of line ends alone comes out empty, like the empty text.
TEST(UserMessages, ErrorWordsInSentenceLoseWhatEndsThem)
{
    // Each case pairs words as the system gives them with the form expected once they are fitted
    // into a sentence.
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
        // The cases carry no name, so the input itself, printed by gtest, identifies a failing
        // case; a UTF-16 string is not written to the trace directly.
        SCOPED_TRACE(testing::PrintToString(c.words));
        EXPECT_EQ(ErrorWordsInSentence(c.words), c.inSentence);
    }
}

// Each builder's result is compared with its whole text, so any change to wording, punctuation,
// spacing or the order of the inserted parts fails here. Some rules shown only by these texts: the
// unreadable-file message drops the stop of the system words inside its brackets; the size
// argument 4 alone adds "32-bit"; an empty options path falls back to the bare name
// Configuration.dat; one page is "page", twelve are "pages"; the pack message drops "\r\n" but
// keeps the stop.
TEST(UserMessages, EveryTextWhole)
{
    // Every text is built while the array is initialized, before the loop runs, so a builder that
    // throws fails the whole test without naming a case.
    const struct {
        const char* name;
        // The built message, compared whole with expected below.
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
         u"again at the next start, language switch or Add..."},
        {"options not saved", OptionsNotSavedMessage(u"C:\\W\\Configuration.dat", u"Access denied."),
         u"The options could not be saved in C:\\W\\Configuration.dat; they hold until Wordmere ends.\n\nAccess "
         u"denied."},
        {"options not saved, no path", OptionsNotSavedMessage(u"", u"Error 206."),
         u"The options could not be saved in Configuration.dat; they hold until Wordmere ends.\n\nError 206."},
        {"editor caption", ArticleEditorCaption(u"English", u"Italian"), u"English to Italian: add or edit an article"},
        {"edit without memory", std::u16string(EditWithoutMemoryMessage),
         u"The dictionary was not changed: there is not enough memory for its new text."},
        {"delete question", DeleteArticleQuestion(u"house", u"English", u"Italian"),
         u"Delete the article of \"house\" from the English to Italian dictionary?"},
        {"nothing to print", std::u16string(NothingToPrintMessage), u"Look a word up first, then print its article."},
        {"no printer", NoPrinterMessage(u"house"),
         u"No printer is installed, so the article of \"house\" cannot be printed. Add a printer in Windows, then "
         u"print again."},
        {"print dialog failed", PrintDialogFailedMessage(4107),
         u"The print dialog failed (error 4107), so nothing was printed."},
        {"print dialog failed, error 0", PrintDialogFailedMessage(0),
         u"The print dialog failed (error 0), so nothing was printed."},
        {"one page, not those asked for", PagesNotInArticleMessage(u"house", 1),
         u"The article of \"house\" has 1 page; the pages asked for are not among them, so nothing was printed."},
        {"pages not those asked for", PagesNotInArticleMessage(u"long", 12),
         u"The article of \"long\" has 12 pages; the pages asked for are not among them, so nothing was printed."},
        {"printer refused", PrinterRefusedMessage(u"house"),
         u"The printer did not accept the article of \"house\", so nothing was printed. Check the printer, then "
         u"print again."},
        {"replace installed", ReplaceInstalledLanguageQuestion(u"Italian"),
         u"Italian is installed already. Replace its files with the chosen ones?"},
        {"not named", NotNamedAsArticleFileMessage(u"C:\\P\\x.dat"),
         u"C:\\P\\x.dat is not named as an article file. A language's files are named "
         u"Articles_English_<Language>.dat and Articles_<Language>_English.dat."},
        {"partner missing", PartnerFileMissingMessage(u"Articles_Greek_English.dat", u"C:\\P\\Articles_English_Greek.dat"),
         u"Articles_Greek_English.dat is missing beside C:\\P\\Articles_English_Greek.dat. A language needs the "
         u"article files of both directions in the same folder."},
        {"pack file unreadable", PackFileUnreadableMessage(u"C:\\P\\a.dat", u"Access denied.\r\n"),
         u"C:\\P\\a.dat could not be read: Access denied."},
        {"pack file not articles", PackFileNotArticlesMessage(u"C:\\P\\a.dat"),
         u"C:\\P\\a.dat is not an article file: it does not decode to dictionary records."},
        {"word forms refused", WordFormsRefusedMessage(u"The word-form files a and b cannot be used: no SET line.", u"Greek"),
         u"The word-form files a and b cannot be used: no SET line. Greek was not added."},
        {"no articles folder", ArticlesFolderNotMadeMessage(u"Access denied."),
         u"The folder Articles beside the program could not be made: Access denied."},
        {"not discarded", InstallNotDiscardedMessage(u"C:\\W\\Articles", u"j could not be removed: Access denied"),
         u"The unfinished installation in C:\\W\\Articles could not be discarded: j could not be removed: Access "
         u"denied. Nothing was changed."},
        {"not installed", LanguageNotInstalledMessage(u"Greek", u"C:\\W\\Articles", u"a could not be copied: Disk full"),
         u"The files of Greek could not be copied into C:\\W\\Articles: a could not be copied: Disk full. Nothing "
         u"was changed."},
        {"not undone", LanguageNotUndoneMessage(u"Greek", u"C:\\W\\Articles", u"a could not be copied: Disk full",
                                                u"b could not be moved back: Access denied"),
         u"The files of Greek could not be copied into C:\\W\\Articles: a could not be copied: Disk full. Bringing "
         u"the installed files back failed too: b could not be moved back: Access denied. Articles may hold old and "
         u"new files of Greek side by side; the program tries again to bring the old ones back when it next starts."},
    };
    for (const auto& c : cases) {
        // The name set in the trace marks the failing message; the texts themselves can be long.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, c.expected);
    }
}

// Each result is the path, the phrase for the act, a colon and the system words without their stop
// and line end, so "Disk full.\r\n" becomes "Disk full". InstallAct::None gives an empty string
// whatever path and words are passed. JournalRead::NotWhole changes the phrase only together with
// InstallAct::ReadJournal; with Copy the usual phrase stays.
TEST(UserMessages, InstallFaultWordsNameTheFileAndWhatFailed)
{
    const struct {
        InstallAct act;
        // Whether the journal was read whole; only ReadJournal's phrase depends on it.
        JournalRead journal;
        std::u16string expected;
    } cases[] = {
        {InstallAct::None, JournalRead::Read, u""},
        {InstallAct::WriteJournal, JournalRead::Read, u"C:\\f could not be written: Disk full"},
        {InstallAct::ReadJournal, JournalRead::Read, u"C:\\f could not be read: Disk full"},
        {InstallAct::ReadJournal, JournalRead::NotWhole, u"C:\\f is not a whole installation record: Disk full"},
        {InstallAct::Copy, JournalRead::Read, u"C:\\f could not be copied: Disk full"},
        {InstallAct::Move, JournalRead::Read, u"C:\\f could not be moved into place: Disk full"},
        {InstallAct::Remove, JournalRead::Read, u"C:\\f could not be removed: Disk full"},
        {InstallAct::Restore, JournalRead::Read, u"C:\\f could not be moved back: Disk full"},
        // Only the journal's read tells a record that is not whole.
        {InstallAct::Copy, JournalRead::NotWhole, u"C:\\f could not be copied: Disk full"},
    };
    for (const auto& c : cases) {
        // The act is an enum, so the expected text names the case in the trace.
        SCOPED_TRACE(testing::PrintToString(c.expected));
        EXPECT_EQ(InstallFaultWords(c.act, u"C:\\f", u"Disk full.\r\n", c.journal), c.expected);
    }
}

}  // namespace
