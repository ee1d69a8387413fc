// Installing a language's files into Articles so that a failure or a crash at any step leaves either the
// installed files or the new ones, whole: a journal in Articles records each stage, and the next start
// finishes what it records.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "core/messages/user_messages.h"

// One file to install: where it is now, and its name in Articles.
struct LanguageFileSource {
    std::wstring source;
    std::wstring name;
};

// What stopped a step: what was being done, to which file, and the system's error code.
struct InstallFault {
    using Act = InstallAct;
    Act act = Act::None;
    std::wstring path;
    DWORD error = ERROR_SUCCESS;
    explicit operator bool() const { return act != Act::None; }
};

// Installed; NothingChanged: stopped by `stopped` and undone; NotUndone: stopped by `stopped`, and `undo`
// names the file that could not be brought back (the journal stays, for the next start to try again).
struct LanguageInstall {
    enum class Outcome { Installed, NothingChanged, NotUndone };
    Outcome outcome = Outcome::Installed;
    InstallFault stopped;
    InstallFault undo;
};

// Copies every file beside its target and the installed file beside it too, records that all are staged,
// then moves each staged file over its target; undoes all of it on the first failure.
LanguageInstall InstallLanguageFiles(const std::wstring& articles, const std::vector<LanguageFileSource>& files);

// What start-up found: no journal, an installation completed or rolled back, or one it could not finish.
struct InstallRecovery {
    enum class Outcome { NoneFound, Completed, RolledBack, Failed };
    Outcome outcome = Outcome::NoneFound;
    InstallFault fault;
};

// Finishes an installation that a crash left unfinished in `articles`, before its files are read.
InstallRecovery FinishUnfinishedInstall(const std::wstring& articles);

// The staged and kept copies in `articles` that the record of an unfinished installation names, for the
// question before it is discarded; nothing when there is no record that can be read.
std::optional<std::vector<std::u16string>> InstallCopiesLeftBehind(const std::wstring& articles);

// Gives up an installation that could not be finished: removes its journal and leaves every other file in
// `articles` as it is, so that a new installation can begin.
InstallFault DiscardUnfinishedInstall(const std::wstring& articles);

// "<path> could not be moved: <the system's words>", without a full stop, for a sentence of the caller's.
std::wstring InstallFaultText(const InstallFault& fault);
