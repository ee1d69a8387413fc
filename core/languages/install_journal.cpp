// The install journal's text and the recovery decisions, without window code so they are tested natively.
#include "core/languages/install_journal.h"

#include "core/text/ascii_text.h"

namespace {

// The first and last lines frame the journal, so a journal whose writing stopped partway lacks
// LastLine and is read as nothing.
constexpr std::u16string_view FirstLine = u"Wordmere install journal";
constexpr std::u16string_view LastLine = u"End";
constexpr std::u16string_view StagePrefix = u"Stage=";
constexpr std::u16string_view FilePrefix = u"File=";

struct StageName {
    InstallStage stage;
    std::u16string_view name;
};
// Used both ways: ComposeInstallJournal writes the name of the journal's stage, and
// ReadInstallJournal maps a name back; a stage missing here would get no Stage line and could not
// be read back.
constexpr StageName StageNames[] = {
    {InstallStage::Copying, u"Copying"},
    {InstallStage::Replacing, u"Replacing"},
    {InstallStage::Undoing, u"Undoing"},
};

// Digits only, with no sign or blanks, and empty text is nothing. The check before each step
// rejects a value that would pass UINT64_MAX: "18446744073709551615" is read, and that text with
// one more digit is nothing.
std::optional<uint64_t> ReadDecimal(std::u16string_view text)
{
    if (text.empty())
        return std::nullopt;
    uint64_t value = 0;
    for (char16_t unit : text) {
        const uint64_t digit = unit - u'0';
        if (unit < u'0' || unit > u'9' || value > (UINT64_MAX - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// Only a name inside Articles: the journal is read back from disk, and the names in it are moved and removed.
bool IsPlainFileName(std::u16string_view name)
{
    if (name.empty() || name == u"." || name == u"..")
        return false;
    for (char16_t unit : name)
        if (unit < 0x20 || std::u16string_view(u"\\/:*?\"<>|").find(unit) != std::u16string_view::npos)
            return false;
    return true;
}

// A file line after "File=" is "new|old|name", with "-" for no old size: "1200|-|a.dat" gives
// newSize 1200, no oldSize and the name a.dat. A missing bar, a bad number or a name that is not
// plain gives nothing.
std::optional<InstallFileRecord> ReadFileLine(std::u16string_view line)
{
    const size_t firstBar = line.find(u'|');
    // Stays npos when there is no first bar, so a single missing bar rejects the line.
    const size_t secondBar = firstBar == std::u16string_view::npos ? firstBar : line.find(u'|', firstBar + 1);
    if (secondBar == std::u16string_view::npos)
        return std::nullopt;
    InstallFileRecord file;
    const std::optional<uint64_t> newSize = ReadDecimal(line.substr(0, firstBar));
    const std::u16string_view oldText = line.substr(firstBar + 1, secondBar - firstBar - 1);
    file.name = line.substr(secondBar + 1);
    if (!newSize || !IsPlainFileName(file.name))
        return std::nullopt;
    file.newSize = *newSize;
    if (oldText != u"-") {
        file.oldSize = ReadDecimal(oldText);
        if (!file.oldSize)
            return std::nullopt;
    }
    return file;
}

bool IsWhole(const FoundFile& file, uint64_t size)
{
    return file.exists && file.size == size;
}

// Every recorded file's new copy must be whole in one place: staged at its new size, or moved in,
// with no staged copy left and the target at the new size. A staged copy of the wrong size blocks
// completion even when the target has the new size.
bool CanComplete(const InstallJournal& journal, const std::vector<InstallFilesFound>& found)
{
    if (journal.stage != InstallStage::Replacing)
        return false;
    for (size_t i = 0; i < journal.files.size(); ++i) {
        const uint64_t size = journal.files[i].newSize;
        const bool staged = IsWhole(found[i].staged, size);
        const bool inPlace = !found[i].staged.exists && IsWhole(found[i].target, size);
        if (!staged && !inPlace)
            return false;
    }
    return true;
}

// All moves come before any removal, so the kept copies of the installed files stay until every
// new file is in place.
RecoveryPlan PlanCompletion(const std::vector<InstallFilesFound>& found)
{
    RecoveryPlan plan;
    plan.outcome = RecoveryOutcome::Completed;
    for (size_t i = 0; i < found.size(); ++i)
        if (found[i].staged.exists)
            plan.steps.push_back({i, RecoveryMove::StagedOverTarget});
    for (size_t i = 0; i < found.size(); ++i)
        if (found[i].kept.exists)
            plan.steps.push_back({i, RecoveryMove::RemoveKept});
    return plan;
}

RecoveryPlan Stuck(size_t file)
{
    RecoveryPlan plan;
    plan.outcome = RecoveryOutcome::Stuck;
    plan.stuckFile = file;
    return plan;
}

// Files whose staged copy is still there were never moved in: their targets hold the installed files.
// The others were moved in, or already brought back, and come back from their kept copies.
RecoveryPlan PlanRollback(const InstallJournal& journal, const std::vector<InstallFilesFound>& found)
{
    RecoveryPlan plan;
    plan.outcome = RecoveryOutcome::RolledBack;
    plan.recordUndoing = journal.stage == InstallStage::Replacing;
    std::vector<RecoveryStep> removals;
    for (size_t i = 0; i < found.size(); ++i) {
        const InstallFilesFound& files = found[i];
        const std::optional<uint64_t>& oldSize = journal.files[i].oldSize;
        const bool movedIn = journal.stage != InstallStage::Copying && !files.staged.exists;
        // Moved in over an installed file: its kept copy, when present, must have the old size and
        // goes back over the target; when it is gone it was already brought back, so the target
        // must hold the old size. Either mismatch makes the plan Stuck with no steps.
        if (movedIn && oldSize) {
            if (files.kept.exists) {
                if (files.kept.size != *oldSize)
                    return Stuck(i);
                plan.steps.push_back({i, RecoveryMove::KeptOverTarget});
                continue;
            }
            if (!IsWhole(files.target, *oldSize))
                return Stuck(i);
        } else if (movedIn && files.target.exists) {
            removals.push_back({i, RecoveryMove::RemoveTarget});
        }
        if (files.staged.exists)
            removals.push_back({i, RecoveryMove::RemoveStaged});
        if (files.kept.exists)
            removals.push_back({i, RecoveryMove::RemoveKept});
    }
    // Removals follow every restoring move. Because Stuck returns a fresh plan, a file found
    // unrecoverable later in the loop also drops the steps already gathered for earlier files.
    plan.steps.insert(plan.steps.end(), removals.begin(), removals.end());
    return plan;
}

}  // namespace

std::u16string ComposeInstallJournal(const InstallJournal& journal)
{
    // Every line, the last one too, ends in CR LF, which ReadInstallJournal requires.
    std::u16string text(FirstLine);
    text += u"\r\n";
    for (const StageName& stage : StageNames)
        if (stage.stage == journal.stage)
            text.append(StagePrefix).append(stage.name).append(u"\r\n");
    for (const InstallFileRecord& file : journal.files) {
        text.append(FilePrefix).append(DecimalText(file.newSize)).append(u"|");
        text.append(file.oldSize ? DecimalText(*file.oldSize) : u"-").append(u"|").append(file.name).append(u"\r\n");
    }
    text.append(LastLine).append(u"\r\n");
    return text;
}

std::optional<InstallJournal> ReadInstallJournal(std::u16string_view text)
{
    std::vector<std::u16string_view> lines;
    // Text after the last CR LF, such as a line whose writing was cut off, makes the whole journal
    // nothing.
    while (!text.empty()) {
        const size_t end = text.find(u"\r\n");
        if (end == std::u16string_view::npos)
            return std::nullopt;
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 2);
    }
    // Header, stage and End at least; a journal with no file lines is accepted.
    if (lines.size() < 3 || lines.front() != FirstLine || lines.back() != LastLine || !lines[1].starts_with(StagePrefix))
        return std::nullopt;
    InstallJournal journal;
    const std::u16string_view stageName = lines[1].substr(StagePrefix.size());
    bool stageKnown = false;
    for (const StageName& stage : StageNames)
        if (stage.name == stageName) {
            journal.stage = stage.stage;
            stageKnown = true;
        }
    if (!stageKnown)
        return std::nullopt;
    // Every line between the stage line and End must be a valid file line; one bad line rejects
    // the journal.
    for (size_t i = 2; i + 1 < lines.size(); ++i) {
        if (!lines[i].starts_with(FilePrefix))
            return std::nullopt;
        std::optional<InstallFileRecord> file = ReadFileLine(lines[i].substr(FilePrefix.size()));
        if (!file)
            return std::nullopt;
        journal.files.push_back(std::move(*file));
    }
    return journal;
}

RecoveryPlan PlanInstallRecovery(const InstallJournal& journal, const std::vector<InstallFilesFound>& found)
{
    // Findings whose count does not match the journal's files cannot be planned, and are reported
    // as stuck on the first file.
    if (found.size() != journal.files.size())
        return Stuck(0);
    return CanComplete(journal, found) ? PlanCompletion(found) : PlanRollback(journal, found);
}

std::vector<std::u16string> InstallFilesLeftBehind(const InstallJournal& journal, const std::vector<InstallFilesFound>& found)
{
    std::vector<std::u16string> names;
    // Bounded by both lists, so a shorter `found` lists copies only for the files it covers.
    for (size_t i = 0; i < journal.files.size() && i < found.size(); ++i) {
        if (found[i].staged.exists)
            names.push_back(journal.files[i].name + std::u16string(StagedSuffix));
        if (found[i].kept.exists)
            names.push_back(journal.files[i].name + std::u16string(KeptSuffix));
    }
    return names;
}

std::u16string ComposeDiscardInstallQuestion(std::u16string_view articles, std::u16string_view fault,
                                             const std::optional<std::vector<std::u16string>>& leftBehind)
{
    std::u16string text = u"An earlier installation in ";
    text.append(articles).append(u" is unfinished and could not be finished: ").append(fault);
    text.append(u". Discard it and install the chosen files? Only its record, ").append(InstallJournalName);
    text.append(u", is removed; the files in ").append(articles).append(u" stay as they are");
    if (!leftBehind) {
        text += u". Its record cannot be read, so the copies it left there are not known.";
    } else if (leftBehind->empty()) {
        text += u", and it left no copies of its files there.";
    } else {
        text += u", among them the copies it left: ";
        for (size_t i = 0; i < leftBehind->size(); ++i)
            text.append(i ? u", " : u"").append((*leftBehind)[i]);
        text += u".";
    }
    return text;
}
