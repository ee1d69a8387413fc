// The install journal's text and what start-up does with an unfinished installation.
#include "core/languages/install_journal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Move = RecoveryMove;

// Three files: two article files that replace installed ones, and a notice new to the folder.
InstallJournal JournalAt(InstallStage stage, uint64_t firstNewSize = 20)
{
    // Each entry reads as name, new size, old size; the notice has no old size because it is new
    // to the folder. Passing 10 for firstNewSize gives the first article equal new and old sizes,
    // so a found size of 10 no longer tells which version a file holds.
    return {stage,
            {{u"Articles_English_Greek.dat", firstNewSize, 10},
             {u"Articles_Greek_English.dat", 21, 11},
             {u"Notice_English_Greek.txt", 5, std::nullopt}}};
}

// Marks an absent file for Found. Real sizes are never negative, so -1 cannot clash with one.
constexpr long long None = -1;

// An absent file is the default FoundFile, and a present one carries true and its size: On(20)
// gives {true, 20}, On(None) gives {}.
FoundFile On(long long size)
{
    return size == None ? FoundFile{} : FoundFile{true, static_cast<uint64_t>(size)};
}

// Sizes of what the target, its staged copy and its kept copy hold; None for no file.
InstallFilesFound Found(long long target, long long staged, long long kept)
{
    return {On(target), On(staged), On(kept)};
}

// Renders a plan as one line, so each case's expected plan is a plain string. Both arrays are
// indexed by enum value, so their order must follow the order of the RecoveryOutcome and
// RecoveryMove enumerators. For example, Stuck with stuckFile 1 and no steps gives "Stuck at 1".
std::string Describe(const RecoveryPlan& plan)
{
    const char* outcomes[] = {"Completed", "RolledBack", "Stuck"};
    const char* moves[] = {"StagedOverTarget", "KeptOverTarget", "RemoveStaged", "RemoveKept", "RemoveTarget"};
    std::string text = outcomes[static_cast<int>(plan.outcome)];
    if (plan.outcome == RecoveryOutcome::Stuck)
        text += " at " + std::to_string(plan.stuckFile);
    if (plan.recordUndoing)
        text += ", recorded as Undoing";
    for (const RecoveryStep& step : plan.steps)
        text += std::string(", ") + moves[static_cast<int>(step.move)] + " " + std::to_string(step.file);
    return text;
}

// In Copying, everything is rolled back. In Replacing, completion needs each file's new version,
// as target or staged copy; otherwise the plan rolls back and first records Undoing. In Undoing,
// each kept copy must match its old size, or the plan is Stuck.
TEST(InstallJournal, RecoveryDecisions)
{
    const struct {
        const char* name;
        InstallStage stage;
        std::vector<InstallFilesFound> found;
        std::string plan;
        uint64_t firstNewSize = 20;  // the same as its old size: an update that only changes the text
    } cases[] = {
        {"crash before the first copy", InstallStage::Copying,
         {Found(10, None, None), Found(11, None, None), Found(None, None, None)},
         "RolledBack"},
        {"crash in the middle of a copy", InstallStage::Copying,
         {Found(10, 20, 10), Found(11, 7, None), Found(None, None, None)},
         "RolledBack, RemoveStaged 0, RemoveKept 0, RemoveStaged 1"},
        {"every copy made but not yet recorded as staged", InstallStage::Copying,
         {Found(10, 20, 10), Found(11, 21, 11), Found(None, 5, None)},
         "RolledBack, RemoveStaged 0, RemoveKept 0, RemoveStaged 1, RemoveKept 1, RemoveStaged 2"},
        {"crash before the first move", InstallStage::Replacing,
         {Found(10, 20, 10), Found(11, 21, 11), Found(None, 5, None)},
         "Completed, StagedOverTarget 0, StagedOverTarget 1, StagedOverTarget 2, RemoveKept 0, RemoveKept 1"},
        {"crash between the two article files", InstallStage::Replacing,
         {Found(20, None, 10), Found(11, 21, 11), Found(None, 5, None)},
         "Completed, StagedOverTarget 1, StagedOverTarget 2, RemoveKept 0, RemoveKept 1"},
        {"crash while removing the kept copies", InstallStage::Replacing,
         {Found(20, None, None), Found(21, None, 11), Found(5, None, None)},
         "Completed, RemoveKept 1"},
        {"crash before the journal went", InstallStage::Replacing,
         {Found(20, None, None), Found(21, None, None), Found(5, None, None)},
         "Completed"},
        {"a staged file cut short by a power cut", InstallStage::Replacing,
         {Found(20, None, 10), Found(11, 9, 11), Found(None, 5, None)},
         "RolledBack, recorded as Undoing, KeptOverTarget 0, RemoveStaged 1, RemoveKept 1, RemoveStaged 2"},
        {"a staged file cut short beside an old file of the new file's size", InstallStage::Replacing,
         {Found(10, 4, 10), Found(11, 21, 11), Found(None, 5, None)},
         "RolledBack, recorded as Undoing, RemoveStaged 0, RemoveKept 0, RemoveStaged 1, RemoveKept 1, RemoveStaged 2",
         10},
        {"a staged file gone before it was moved", InstallStage::Replacing,
         {Found(10, 20, 10), Found(11, None, 11), Found(None, 5, None)},
         "RolledBack, recorded as Undoing, KeptOverTarget 1, RemoveStaged 0, RemoveKept 0, RemoveStaged 2"},
        {"a failed move being undone, the first file moved in", InstallStage::Undoing,
         {Found(20, None, 10), Found(11, 21, 11), Found(None, 5, None)},
         "RolledBack, KeptOverTarget 0, RemoveStaged 1, RemoveKept 1, RemoveStaged 2"},
        {"an undo interrupted after the first file came back", InstallStage::Undoing,
         {Found(10, None, None), Found(21, None, 11), Found(5, None, None)},
         "RolledBack, KeptOverTarget 1, RemoveTarget 2"},
        {"an undo interrupted before the journal went", InstallStage::Undoing,
         {Found(10, None, None), Found(11, None, None), Found(None, None, None)},
         "RolledBack"},
        {"a kept copy cut short", InstallStage::Undoing,
         {Found(10, None, None), Found(21, None, 4), Found(5, None, None)},
         "Stuck at 1"},
        {"a kept copy longer than the file it kept", InstallStage::Undoing,
         {Found(10, None, None), Found(21, None, 15), Found(5, None, None)},
         "Stuck at 1"},
        {"a moved-in file whose kept copy is gone", InstallStage::Undoing,
         {Found(20, None, None), Found(11, None, None), Found(None, None, None)},
         "Stuck at 0"},
        {"fewer files found than recorded", InstallStage::Replacing,
         {Found(10, 20, 10)},
         "Stuck at 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The journal takes each case's stage and first new size, so the same three-file record is
        // judged against different folder states.
        EXPECT_EQ(Describe(PlanInstallRecovery(JournalAt(c.stage, c.firstNewSize), c.found)), c.plan);
    }
}

// Left-behind names are the recorded name plus ".partial" for a staged copy and ".previous" for a
// kept copy, listed in file order with the staged copy before the kept one. With fewer files found
// than recorded, only the found entries are named.
TEST(InstallJournal, DiscardingAnUnfinishedInstallationNamesTheCopiesItLeft)
{
    const struct {
        const char* name;
        std::vector<InstallFilesFound> found;
        std::vector<std::u16string> leftBehind;
    } cases[] = {
        {"a kept copy cut short beside a staged copy", {Found(10, None, None), Found(21, 9, 4), Found(5, None, None)},
         {u"Articles_Greek_English.dat.partial", u"Articles_Greek_English.dat.previous"}},
        {"copies of every file", {Found(20, 20, None), Found(21, None, 11), Found(None, 5, None)},
         {u"Articles_English_Greek.dat.partial", u"Articles_Greek_English.dat.previous", u"Notice_English_Greek.txt.partial"}},
        {"a moved-in file whose kept copy is gone", {Found(20, None, None), Found(11, None, None), Found(None, None, None)},
         {}},
        {"fewer files found than recorded", {Found(10, 20, 10)},
         {u"Articles_English_Greek.dat.partial", u"Articles_English_Greek.dat.previous"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InstallFilesLeftBehind(JournalAt(InstallStage::Undoing), c.found), c.leftBehind);
    }

    // The shared start of the question. The folder and the reason are passed in, and the ending
    // depends on leftBehind: the names listed, a note that none were left, or, for nullopt, that
    // the record cannot be read.
    const std::u16string head = u"An earlier installation in C:\\W\\Articles is unfinished and could not be finished: "
                                u"a.dat.previous could not be moved back: File not found. Discard it and install the "
                                u"chosen files? Only its record, Install.journal, is removed; the files in "
                                u"C:\\W\\Articles stay as they are";
    const struct {
        const char* name;
        std::optional<std::vector<std::u16string>> leftBehind;
        std::u16string question;
    } questions[] = {
        {"two copies", std::vector<std::u16string>{u"a.dat.partial", u"b.dat.previous"},
         head + u", among them the copies it left: a.dat.partial, b.dat.previous."},
        {"no copies", std::vector<std::u16string>{}, head + u", and it left no copies of its files there."},
        {"a record that cannot be read", std::nullopt,
         head + u". Its record cannot be read, so the copies it left there are not known."},
    };
    for (const auto& q : questions) {
        SCOPED_TRACE(q.name);
        EXPECT_EQ(ComposeDiscardInstallQuestion(u"C:\\W\\Articles", u"a.dat.previous could not be moved back: File not found",
                                                q.leftBehind),
                  q.question);
    }
}

// Each step of the first plan is applied to the found state, as the file system would show it, and
// the plan is then made again.
TEST(InstallJournal, ReplanningAfterEachStepFinishesTheSameWay)
{
    // A crash after any step of a recovery leaves a folder that the next start recovers the same way.
    const struct {
        const char* name;
        InstallStage stage;
        std::vector<InstallFilesFound> found;
    } cases[] = {
        {"completion", InstallStage::Replacing, {Found(10, 20, 10), Found(11, 21, 11), Found(None, 5, None)}},
        {"rollback", InstallStage::Undoing, {Found(20, None, 10), Found(21, None, 11), Found(5, None, None)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<InstallFilesFound> found = c.found;
        const RecoveryPlan first = PlanInstallRecovery(JournalAt(c.stage), found);
        ASSERT_NE(first.outcome, RecoveryOutcome::Stuck);
        for (size_t done = 0; done < first.steps.size(); ++done) {
            // The step's file index picks the entry that the move changes.
            InstallFilesFound& files = found[first.steps[done].file];
            switch (first.steps[done].move) {
            case Move::StagedOverTarget:
                // std::exchange moves the staged FoundFile into the target and leaves the staged
                // copy absent, as a rename over the target would.
                files.target = std::exchange(files.staged, {});
                break;
            case Move::KeptOverTarget:
                files.target = std::exchange(files.kept, {});
                break;
            case Move::RemoveStaged:
                files.staged = {};
                break;
            case Move::RemoveKept:
                files.kept = {};
                break;
            case Move::RemoveTarget:
                files.target = {};
                break;
            }
            const RecoveryPlan again = PlanInstallRecovery(JournalAt(c.stage), found);
            EXPECT_EQ(again.outcome, first.outcome) << "after step " << done;
            // The new plan must be exactly the first plan's steps after this one. A crash after
            // step k then repeats none of steps 0 to k and reaches the same outcome.
            EXPECT_EQ(again.steps, std::vector<RecoveryStep>(first.steps.begin() + done + 1, first.steps.end()))
                << "after step " << done << ": " << Describe(again);
        }
    }
}

// Every stage goes through compose and read. The added file has a Greek name, a new size of
// 18446744073709551615 (UINT64_MAX) and an old size of 0, covering a name beyond ASCII, the widest
// number and a zero that must not read as "no old size".
TEST(InstallJournal, TextRoundTrip)
{
    for (const InstallStage stage : {InstallStage::Copying, InstallStage::Replacing, InstallStage::Undoing}) {
        InstallJournal journal = JournalAt(stage);
        journal.files.push_back({u"Articles_English_\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC.dat",
                                 18446744073709551615u, 0});
        const std::optional<InstallJournal> read = ReadInstallJournal(ComposeInstallJournal(journal));
        ASSERT_TRUE(read.has_value()) << static_cast<int>(stage);
        EXPECT_EQ(*read, journal);
    }
    // The exact text: a header line, the stage, then File=new|old|name per file, with "-" for no
    // old size. Each line ends in CRLF, and the text closes with End.
    EXPECT_EQ(ComposeInstallJournal(JournalAt(InstallStage::Replacing)),
              u"Wordmere install journal\r\nStage=Replacing\r\nFile=20|10|Articles_English_Greek.dat\r\n"
              u"File=21|11|Articles_Greek_English.dat\r\nFile=5|-|Notice_English_Greek.txt\r\nEnd\r\n");
}

// One flaw anywhere rejects the whole text. The cases cover a size one past UINT64_MAX and names
// that would leave the folder: "..", a slash, a backslash or a drive. A cut-off text fails even
// when every line so far is valid.
TEST(InstallJournal, DamagedOrForeignTextIsNoJournal)
{
    const std::u16string head = u"Wordmere install journal\r\nStage=Replacing\r\n";
    const struct {
        const char* name;
        std::u16string text;
    } cases[] = {
        {"empty", u""},
        {"cut before its end", head + u"File=20|10|Articles_English_Greek.dat\r\n"},
        {"cut inside a line", head + u"File=20|10|Articles_English_Gr"},
        {"no line end after End", head + u"End"},
        {"another first line", u"Wordmere journal\r\nStage=Replacing\r\nEnd\r\n"},
        {"no stage", u"Wordmere install journal\r\nEnd\r\n"},
        {"an unknown stage", u"Wordmere install journal\r\nStage=Moving\r\nEnd\r\n"},
        {"an unknown line", head + u"Files=20|10|a.dat\r\nEnd\r\n"},
        {"a size that is no number", head + u"File=2x|10|a.dat\r\nEnd\r\n"},
        {"an empty size", head + u"File=|10|a.dat\r\nEnd\r\n"},
        {"a size beyond 64 bits", head + u"File=18446744073709551616|10|a.dat\r\nEnd\r\n"},
        {"one bar only", head + u"File=20|a.dat\r\nEnd\r\n"},
        {"a path upwards", head + u"File=20|10|..\\Configuration.dat\r\nEnd\r\n"},
        {"a path with a slash", head + u"File=20|10|sub/a.dat\r\nEnd\r\n"},
        {"a drive", head + u"File=20|10|C:a.dat\r\nEnd\r\n"},
        {"the folder itself", head + u"File=20|10|..\r\nEnd\r\n"},
        {"no name", head + u"File=20|10|\r\nEnd\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A damaged record yields no journal at all, never a partial list of files.
        EXPECT_FALSE(ReadInstallJournal(c.text).has_value());
    }
}

}  // namespace
