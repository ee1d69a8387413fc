// Installing a language's files through a journal, and finishing an installation a crash left behind.
#include "dictionary/language_install.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "core/languages/install_journal.h"
#include "core/messages/user_messages.h"
#include "program/file_replace.h"
#include "program/system_error_text.h"
#include "program/whole_file.h"
#include "program/wide_text.h"

namespace {

// Far beyond any journal the program writes; a larger file is not one of its journals.
constexpr DWORD JournalByteLimit = 1 << 20;

// Builds the path of a file named in a journal inside Articles, with an optional suffix that picks
// its staged or kept copy instead of the file itself.
std::wstring InArticles(const std::wstring& articles, std::u16string_view name, std::u16string_view suffix = {})
{
    return articles + L"\\" + ToWide(name) + ToWide(suffix);
}

// Call this right after the failing call, before anything else can reset the thread's last error.
// ERROR_SUCCESS is replaced by ERROR_GEN_FAILURE, so a fault built here never reads as no error.
InstallFault FaultAt(InstallFault::Act act, const std::wstring& path)
{
    const DWORD error = GetLastError();
    return {act, path, error == ERROR_SUCCESS ? ERROR_GEN_FAILURE : error};
}

// A directory, or a path whose attributes cannot be read, counts as no file. The size joins the
// two 32-bit halves: a high part of 1 and a low part of 0 give 4294967296 bytes.
FoundFile FindFile(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return {};
    return {true, (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow};
}

// Gives one entry per journal file, in the journal's order, so an index into journal.files also
// indexes this vector; RunPlan relies on this for stuckFile.
std::vector<InstallFilesFound> FindInstallFiles(const std::wstring& articles, const InstallJournal& journal)
{
    std::vector<InstallFilesFound> found;
    for (const InstallFileRecord& file : journal.files)
        found.push_back({FindFile(InArticles(articles, file.name)), FindFile(InArticles(articles, file.name, StagedSuffix)),
                         FindFile(InArticles(articles, file.name, KeptSuffix))});
    return found;
}

std::wstring JournalPath(const std::wstring& articles)
{
    return InArticles(articles, InstallJournalName);
}

// Written beside and moved in, so the journal on disk is always a whole record of one stage.
InstallFault WriteJournal(const std::wstring& articles, const InstallJournal& journal)
{
    const std::u16string text = ComposeInstallJournal(journal);
    // The UTF-16 text is written as raw bytes, two per unit. ReadJournalText expects exactly this
    // layout and refuses an odd byte count.
    const FileReplacement written = ReplaceFileContents(
        JournalPath(articles), std::string_view(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)), 0, L"");
    if (written.Succeeded())
        return {};
    return {InstallFault::Act::WriteJournal, written.path, written.error};
}

// The copy is flushed before the journal says it is staged; a copy of a read-only file would stay read-only,
// and could then be neither flushed, replaced later nor removed.
bool CopyFlushed(const std::wstring& from, const std::wstring& to)
{
    // Clearing the attributes right after the copy is what lets the handle below open the copy for
    // writing.
    if (!CopyFileW(from.c_str(), to.c_str(), FALSE) || !SetFileAttributesW(to.c_str(), FILE_ATTRIBUTE_NORMAL))
        return false;
    const HANDLE file = CreateFileW(to.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    // The flush's error is kept across CloseHandle and restored, so a caller's FaultAt reports why
    // the flush failed, not what the close left behind.
    const bool flushed = FlushFileBuffers(file);
    const DWORD error = GetLastError();
    CloseHandle(file);
    SetLastError(error);
    return flushed;
}

InstallFault RunStep(const std::wstring& articles, const InstallJournal& journal, const RecoveryStep& step)
{
    const std::u16string& name = journal.files[step.file].name;
    const std::wstring target = InArticles(articles, name);
    const auto move = [&](std::u16string_view suffix) {
        const std::wstring from = InArticles(articles, name, suffix);
        // With MOVEFILE_WRITE_THROUGH the call returns only once the move is on disk, so a journal
        // written afterwards cannot run ahead of the files.
        if (MoveFileExW(from.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return InstallFault{};
        // A failed move back from the kept copy is reported as Restore and any other failed move
        // as Move, so the message can tell a failed rollback from a failed installation.
        return FaultAt(suffix == KeptSuffix ? InstallFault::Act::Restore : InstallFault::Act::Move, from);
    };
    const auto remove = [&](const std::wstring& path) {
        return DeleteFileW(path.c_str()) ? InstallFault{} : FaultAt(InstallFault::Act::Remove, path);
    };
    switch (step.move) {
    case RecoveryMove::StagedOverTarget:
        return move(StagedSuffix);
    case RecoveryMove::KeptOverTarget:
        return move(KeptSuffix);
    case RecoveryMove::RemoveStaged:
        return remove(InArticles(articles, name, StagedSuffix));
    case RecoveryMove::RemoveKept:
        return remove(InArticles(articles, name, KeptSuffix));
    case RecoveryMove::RemoveTarget:
        return remove(target);
    }
    return {};
}

InstallFault RunPlan(const std::wstring& articles, const InstallJournal& journal, const RecoveryPlan& plan)
{
    // A stuck plan runs no steps. Its fault names the stuck file's kept copy, with
    // ERROR_FILE_CORRUPT when that copy exists and ERROR_FILE_NOT_FOUND when it does not.
    if (plan.outcome == RecoveryOutcome::Stuck) {
        const InstallFilesFound found = FindInstallFiles(articles, journal)[plan.stuckFile];
        const std::wstring kept = InArticles(articles, journal.files[plan.stuckFile].name, KeptSuffix);
        return {InstallFault::Act::Restore, kept, found.kept.exists ? DWORD{ERROR_FILE_CORRUPT} : DWORD{ERROR_FILE_NOT_FOUND}};
    }
    // Steps run in the plan's order; the first fault stops the rest and is returned.
    for (const RecoveryStep& step : plan.steps)
        if (InstallFault fault = RunStep(articles, journal, step))
            return fault;
    return {};
}

// What a settled journal came to: `stopped` is what kept a completion from finishing, `undo` what kept a
// rollback from finishing (the journal then stays).
struct Settled {
    RecoveryOutcome outcome = RecoveryOutcome::Completed;
    InstallFault stopped;
    InstallFault undo;
};

// Takes the journal by value because its stage may be rewritten here. The plan comes from the
// journal and the files found on disk. A completion that fails for any reason but Remove is turned
// into a rollback. The journal is deleted only when the completion or the rollback finishes;
// otherwise it stays on disk with the outcome Stuck.
Settled SettleJournal(const std::wstring& articles, InstallJournal journal)
{
    Settled settled;
    RecoveryPlan plan = PlanInstallRecovery(journal, FindInstallFiles(articles, journal));
    if (plan.outcome == RecoveryOutcome::Completed) {
        settled.stopped = RunPlan(articles, journal, plan);
        if (!settled.stopped) {
            // Deleting the journal is the last step and marks the installation as done.
            DeleteFileW(JournalPath(articles).c_str());
            return settled;
        }
        // Every new file is in place and only a kept copy is left over: the journal stays for the next start.
        if (settled.stopped.act == InstallFault::Act::Remove)
            return settled;
        journal.stage = InstallStage::Undoing;
        // A journal that cannot be rewritten still says Replacing: the next start sees files that are
        // neither all staged nor all in place, and rolls back as well.
        WriteJournal(articles, journal);
        // Planned again from the disk, because the failed completion may already have moved some
        // files.
        plan = PlanInstallRecovery(journal, FindInstallFiles(articles, journal));
    } else if (plan.recordUndoing) {
        journal.stage = InstallStage::Undoing;
        WriteJournal(articles, journal);
    }
    // Any plan except a stuck one counts as rolled back unless running it fails, and then the
    // outcome is Stuck as well.
    settled.outcome = plan.outcome == RecoveryOutcome::Stuck ? RecoveryOutcome::Stuck : RecoveryOutcome::RolledBack;
    settled.undo = RunPlan(articles, journal, plan);
    if (settled.undo)
        settled.outcome = RecoveryOutcome::Stuck;
    else
        DeleteFileW(JournalPath(articles).c_str());
    return settled;
}

std::optional<std::u16string> ReadJournalText(const std::wstring& path, DWORD& error)
{
    // Shares reading only, so the open fails while another handle has the journal open for
    // writing.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        return std::nullopt;
    }
    std::string bytes;
    // The limit is 1 MiB; a 2 MiB file, for example, comes back as ERROR_FILE_TOO_LARGE and is
    // turned into ERROR_INVALID_DATA below.
    error = ReadWholeFile(file, JournalByteLimit, bytes);
    CloseHandle(file);
    // Too large, cut short or of an odd size, it is no journal the program wrote.
    if (error == ERROR_FILE_TOO_LARGE || error == ERROR_HANDLE_EOF || (error == ERROR_SUCCESS && bytes.size() % 2 != 0))
        error = ERROR_INVALID_DATA;
    if (error != ERROR_SUCCESS)
        return std::nullopt;
    // The byte count is even by now, so half of it in units takes all the bytes: 10 bytes become 5
    // units.
    std::u16string text(bytes.size() / 2, u'\0');
    std::memcpy(text.data(), bytes.data(), bytes.size());
    return text;
}

}  // namespace

// Writes a journal in its first stage before any file is touched. It stages a flushed copy of each
// source and keeps a flushed copy of each target that exists, recording both sizes. Only then does
// it record Replacing and let SettleJournal move the files. A fault at any point before Replacing
// is recorded rolls back the copies made so far.
LanguageInstall InstallLanguageFiles(const std::wstring& articles, const std::vector<LanguageFileSource>& files)
{
    LanguageInstall install;
    InstallJournal journal;
    for (const LanguageFileSource& file : files)
        journal.files.push_back({ToU16(file.name), 0, std::nullopt});
    // A fault from this first write means nothing was copied, so nothing needs undoing.
    if ((install.stopped = WriteJournal(articles, journal))) {
        install.outcome = LanguageInstall::Outcome::NothingChanged;
        return install;
    }
    for (size_t i = 0; i < files.size() && !install.stopped; ++i) {
        InstallFileRecord& record = journal.files[i];
        const std::wstring target = InArticles(articles, record.name);
        const std::wstring staged = InArticles(articles, record.name, StagedSuffix);
        const std::wstring kept = InArticles(articles, record.name, KeptSuffix);
        if (!CopyFlushed(files[i].source, staged)) {
            install.stopped = FaultAt(InstallFault::Act::Copy, files[i].source);
            break;
        }
        record.newSize = FindFile(staged).size;
        if (const FoundFile installed = FindFile(target); installed.exists) {
            // The target is copied, not moved, so the installed file stays in place until the plan
            // moves the staged copy over it.
            if (!CopyFlushed(target, kept)) {
                install.stopped = FaultAt(InstallFault::Act::Copy, target);
                break;
            }
            record.oldSize = FindFile(kept).size;
        }
    }
    if (!install.stopped) {
        journal.stage = InstallStage::Replacing;
        install.stopped = WriteJournal(articles, journal);
    }
    if (install.stopped) {
        // The journal on disk still says Copying: the targets were never touched.
        journal.stage = InstallStage::Copying;
        const Settled undone = SettleJournal(articles, journal);
        install.undo = undone.undo;
        install.outcome = undone.undo ? LanguageInstall::Outcome::NotUndone : LanguageInstall::Outcome::NothingChanged;
        return install;
    }
    // The journal on disk says Replacing, with every copy made, so settling it completes the
    // installation or, failing that, rolls it back.
    const Settled settled = SettleJournal(articles, journal);
    install.stopped = settled.stopped;
    install.undo = settled.undo;
    if (settled.outcome == RecoveryOutcome::Completed)
        install.outcome = LanguageInstall::Outcome::Installed;
    else
        install.outcome = settled.undo ? LanguageInstall::Outcome::NotUndone : LanguageInstall::Outcome::NothingChanged;
    return install;
}

InstallRecovery FinishUnfinishedInstall(const std::wstring& articles)
{
    const std::wstring path = JournalPath(articles);
    // A journal being written when the crash came; the install had not begun.
    DeleteFileW((path + L".partial").c_str());
    InstallRecovery recovery;
    DWORD error = ERROR_SUCCESS;
    const std::optional<std::u16string> text = ReadJournalText(path, error);
    // No journal, or no Articles folder, means nothing was left unfinished, and the default
    // recovery is returned. Any other read error is a failure.
    if (!text) {
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
            recovery = {InstallRecovery::Outcome::Failed, {InstallFault::Act::ReadJournal, path, error}};
        return recovery;
    }
    const std::optional<InstallJournal> journal = ReadInstallJournal(*text);
    if (!journal)
        return {InstallRecovery::Outcome::Failed, {InstallFault::Act::ReadJournal, path, ERROR_INVALID_DATA}};
    const Settled settled = SettleJournal(articles, *journal);
    switch (settled.outcome) {
    case RecoveryOutcome::Completed:
        return {InstallRecovery::Outcome::Completed, {}};
    case RecoveryOutcome::RolledBack:
        // Rolled back carries `stopped`, which is empty unless a completion was tried and failed
        // first.
        return {InstallRecovery::Outcome::RolledBack, settled.stopped};
    case RecoveryOutcome::Stuck:
        break;
    }
    // Stuck becomes Failed, with the fault that kept the rollback from finishing.
    return {InstallRecovery::Outcome::Failed, settled.undo};
}

std::optional<std::vector<std::u16string>> InstallCopiesLeftBehind(const std::wstring& articles)
{
    DWORD error = ERROR_SUCCESS;
    const std::optional<std::u16string> text = ReadJournalText(JournalPath(articles), error);
    // A journal that is missing, unreadable or not parsed gives nullopt, and the question is then
    // asked without a list of copies.
    const std::optional<InstallJournal> journal = text ? ReadInstallJournal(*text) : std::nullopt;
    if (!journal)
        return std::nullopt;
    return InstallFilesLeftBehind(*journal, FindInstallFiles(articles, *journal));
}

InstallFault DiscardUnfinishedInstall(const std::wstring& articles)
{
    const std::wstring path = JournalPath(articles);
    // A journal that is already gone counts as discarded. Only the journal is deleted; the staged
    // and kept copies stay in Articles.
    if (DeleteFileW(path.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND)
        return {};
    return FaultAt(InstallFault::Act::Remove, path);
}

std::wstring InstallFaultText(const InstallFault& fault)
{
    // Falls back to "error N" when the system has no text for the code.
    const std::wstring words = SystemErrorText(fault.error, L"error " + std::to_wstring(fault.error));
    // ERROR_INVALID_DATA chooses the not-whole wording. It matches what ReadJournalText and
    // FinishUnfinishedInstall report for a journal that is too large, cut short, of odd size or
    // not parsed.
    const JournalRead journal = fault.error == ERROR_INVALID_DATA ? JournalRead::NotWhole : JournalRead::Read;
    return ToWide(InstallFaultWords(fault.act, ToU16(fault.path), ToU16(words), journal));
}
