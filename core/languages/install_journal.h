// The record an installation of a language's files keeps in Articles while it runs, and what to do with one
// that a crash or a failure left behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Copying: the new files are being staged beside their targets, and the installed ones copied beside them;
// no target has been touched. Replacing: every new file is staged and flushed; the staged files are being
// moved over their targets. Undoing: a replacement failed; the installed files are being brought back.
enum class InstallStage { Copying, Replacing, Undoing };

// One file of the installation, by its name in Articles. The sizes are measured once the files are staged,
// so a Copying record carries none.
struct InstallFileRecord {
    std::u16string name;
    uint64_t newSize = 0;
    // The installed file's size when the new one replaces it; nothing when the name is new to the folder.
    std::optional<uint64_t> oldSize;
    bool operator==(const InstallFileRecord&) const = default;
};

struct InstallJournal {
    InstallStage stage = InstallStage::Copying;
    std::vector<InstallFileRecord> files;
    bool operator==(const InstallJournal&) const = default;
};

// The journal's own name in Articles, and the names a file goes by while it is installed.
constexpr std::u16string_view InstallJournalName = u"Install.journal";
constexpr std::u16string_view StagedSuffix = u".partial";
constexpr std::u16string_view KeptSuffix = u".previous";

// The journal as text, a record a line, and back; nothing for text that is not a whole journal, or that
// names anything but a plain file name, so a damaged journal can never move a file outside Articles.
std::u16string ComposeInstallJournal(const InstallJournal& journal);
std::optional<InstallJournal> ReadInstallJournal(std::u16string_view text);

// What one name holds on disk: a file and its size, or nothing (a folder in the way counts as nothing).
struct FoundFile {
    bool exists = false;
    uint64_t size = 0;
};
// A recorded file's target, its staged copy (name + StagedSuffix) and its kept copy (name + KeptSuffix).
struct InstallFilesFound {
    FoundFile target;
    FoundFile staged;
    FoundFile kept;
};

enum class RecoveryMove { StagedOverTarget, KeptOverTarget, RemoveStaged, RemoveKept, RemoveTarget };
struct RecoveryStep {
    size_t file = 0;  // index into the journal's files
    RecoveryMove move = RecoveryMove::RemoveStaged;
    bool operator==(const RecoveryStep&) const = default;
};

// Completed: the new files go in. RolledBack: the installed files stay or come back. Stuck: neither is
// whole on disk; nothing is to be moved, and `stuckFile` names the file that cannot be made whole.
enum class RecoveryOutcome { Completed, RolledBack, Stuck };
struct RecoveryPlan {
    RecoveryOutcome outcome = RecoveryOutcome::RolledBack;
    // A rollback of a Replacing record is recorded as Undoing before any step, so that a crash during it
    // is never taken for a replacement with the old files already moved in.
    bool recordUndoing = false;
    std::vector<RecoveryStep> steps;
    size_t stuckFile = 0;
};

// What to do, given the journal and what each of its files' names holds now (`found` in the journal's
// order). Completes only a Replacing record whose every new file is whole, staged or already in place;
// otherwise rolls back. Planning again after some of the steps were done gives the rest of them.
RecoveryPlan PlanInstallRecovery(const InstallJournal& journal, const std::vector<InstallFilesFound>& found);

// The staged and kept copies that an unfinished installation left in Articles, by name, in the journal's
// order: what stays there when the user discards an installation the program could not finish.
std::vector<std::u16string> InstallFilesLeftBehind(const InstallJournal& journal, const std::vector<InstallFilesFound>& found);

// The question before such an installation in `articles` is discarded: what stopped it (`fault`, a clause
// without its full stop) and the copies it left, or nothing when its record cannot be read.
std::u16string ComposeDiscardInstallQuestion(std::u16string_view articles, std::u16string_view fault,
                                             const std::optional<std::vector<std::u16string>>& leftBehind);
