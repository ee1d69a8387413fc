// Switching the second language: the dictionary reads the new files first, and only once both are in memory
// does the pair change and everything that names it follow, so that a failure leaves the program as it was.
#include "app/language_switch.h"

#include <windows.h>

#include <string>

#include "app/lookups.h"
#include "app/main_window.h"
#include "core/language_pair.h"
#include "core/user_messages.h"
#include "dictionary/bilingual_dictionary.h"
#include "program/info_message.h"
#include "program/program_handles.h"
#include "program/wide_text.h"
#include "settings/autostart.h"
#include "settings/settings_file.h"
#include "ui/language_dialog.h"
#include "ui/word_search.h"

namespace {

// Exactly one Run entry starts the program: the old pair's goes, the new pair's is written.
void MoveAutostartValue(const LanguagePair& previous, const LanguagePair& current)
{
    if (!Options.loadOnStart)
        return;
    RemoveAutostartValue(previous.second);
    SetAutostart(true, current.second);
}

void StoreLanguageChoice(const LanguagePair&, const LanguagePair& current)
{
    const SettingsSave save = SaveSettings([&current](StoredOptions& options) { options.language = current.second; });
    if (!save.Saved())
        ShowInfoMessage(SettingsSaveMessage(save), InfoIcon::Warning);
}

// The pair is the same, so nothing that names it changes; only what the panels show comes from the files.
void ShowReloadedLanguage(const ActiveLanguageReload& reload)
{
    if (reload.read) {
        LookUpBothPanelsAgain();
        ShowDictionaryLoadMessage(Dictionary.UserFileProblem());
        return;
    }
    // The old files were let go of to be replaced, so there is nothing left to show.
    ShowInfoMessage(LanguageNotReloadedMessage(Dictionary.Pair().second, reload.reason), InfoIcon::Warning);
}

}  // namespace

void FollowTheLanguagePair()
{
    Dictionary.FollowPairChanges(MoveAutostartValue);
    Dictionary.FollowPairChanges([](const LanguagePair&, const LanguagePair& current) {
        SetWindowTextW(MainWindow, ToWide(ComposeMainWindowTitle(current.second)).c_str());
    });
    Dictionary.FollowPairChanges([](const LanguagePair&, const LanguagePair& current) { RelabelDirectionTabs(current); });
    Dictionary.FollowPairChanges(StoreLanguageChoice);
    Dictionary.FollowPairChanges([](const LanguagePair&, const LanguagePair&) { LookUpBothPanelsAgain(); });
}

void OpenLanguagesDialog()
{
    // A switch replaces the texts being read; they must be in place first, to be kept on a failure.
    if (!WaitForArticleFiles())
        return;
    const std::u16string active = Dictionary.Pair().second;
    const std::u16string chosen = ChooseLanguage(MainWindow, active, ShowReloadedLanguage);
    if (chosen.empty())
        return;
    // A choice the settings file cannot hold would be lost at the next start without a word.
    if (!SettingsCanHoldLanguage(chosen)) {
        ShowInfoMessage(LanguageNotStorableMessage(chosen, active), InfoIcon::Warning);
        return;
    }
    std::u16string reason;
    if (!Dictionary.SwitchLanguage(chosen, reason)) {
        ShowInfoMessage(LanguageNotLoadedMessage(chosen, reason, active), InfoIcon::Warning);
        return;
    }
    ShowDictionaryLoadMessage(Dictionary.UserFileProblem());
}
