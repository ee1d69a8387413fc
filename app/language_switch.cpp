// Switching the second language: the dictionary reads the new files first, and only once both are in memory
// does the pair change and everything that names it follow, so that a failure leaves the program as it was.
#include "app/language_switch.h"

#include <windows.h>

#include <string>

#include "app/lookups.h"
#include "app/main_window.h"
#include "core/languages/language_pair.h"
#include "core/messages/user_messages.h"
#include "dictionary/bilingual_dictionary.h"
#include "dictionary/user_article_files.h"
#include "program/info_message.h"
#include "program/wide_text.h"
#include "settings/autostart.h"
#include "settings/settings_file.h"
#include "ui/language_dialog.h"
#include "ui/word_search.h"

namespace {

// Start-up applies the stored option to the pair it found. At a switch exactly one Run entry starts the
// program: the old pair's goes, the new pair's is written.
void FollowInAutostart(const DictionaryChange& change)
{
    if (change.kind == DictionaryChangeKind::Loading) {
        ApplyAutostartSetting(change.current.second);
        return;
    }
    if (change.kind != DictionaryChangeKind::Switched || !Options.loadOnStart)
        return;
    RemoveAutostartValue(change.previous.second);
    SetAutostart(true, change.current.second);
}

// Only a switch is the user's choice; the pair found at start-up is stored by nobody.
void StoreLanguageChoice(HWND window, const DictionaryChange& change)
{
    if (change.kind != DictionaryChangeKind::Switched)
        return;
    const LanguagePair& current = change.current;
    const SettingsSave save = SaveSettings([&current](StoredOptions& options) { options.language = current.second; });
    if (!save.Saved())
        ShowInfoMessage(window, SettingsSaveMessage(save), InfoIcon::Warning);
}

// Says, over the main window, that the dictionary's files could not be loaded (Missing, Unsized or Unreadable)
// or that a user's file could not be read with them; nothing for a load without a fault.
void ShowDictionaryLoadMessage(HWND window, const DictionaryLoadReport& load)
{
    if (load.userError != ERROR_SUCCESS)
        ShowInfoMessage(window, UnreadableUserArticlesMessage(load.unreadableUserPath, load.userError),
                        InfoIcon::Warning);
    switch (load.outcome) {
    case DictionaryLoad::Missing:
        ShowMissingArticleFileMessage(window);
        return;
    case DictionaryLoad::Unsized:
        ShowUnsizedArticleFileMessage(window);
        return;
    case DictionaryLoad::Unreadable:
        ShowUnreadableArticleFileMessage(window, load.unreadablePath, load.error);
        return;
    default:
        return;
    }
}

// What the first load found is said before the tabs answer what was searched meanwhile, as a start that read
// the pair at once says it before its first search. After Add... the pair is the same, so nothing that names it
// changes; files that did not read again leave nothing to show, which is said.
void SayWhatTheLoadFound(DictionaryWindow& window, const DictionaryChange& change)
{
    if (change.kind == DictionaryChangeKind::Loaded)
        ShowDictionaryLoadMessage(window.Handle(), *change.load);
    if (change.kind != DictionaryChangeKind::Reloaded)
        return;
    if (change.reload->read)
        ShowDictionaryLoadMessage(window.Handle(), window.Dictionary().UserFileProblem());
    else
        ShowInfoMessage(window.Handle(), LanguageNotReloadedMessage(change.current.second, change.reload->reason),
                        InfoIcon::Warning);
}

}  // namespace

void FollowTheDictionary(DictionaryWindow& window)
{
    BilingualDictionary& dictionary = window.Dictionary();
    dictionary.FollowChanges([&window](const DictionaryChange& change) { SayWhatTheLoadFound(window, change); });
    dictionary.FollowChanges(FollowInAutostart);
    dictionary.FollowChanges([&window](const DictionaryChange& change) {
        if (change.NamesPair())
            SetWindowTextW(window.Handle(), ToWide(ComposeMainWindowTitle(change.current.second)).c_str());
    });
    dictionary.FollowChanges([&window](const DictionaryChange& change) {
        if (change.NamesPair())
            window.LabelTabs(change.current);
    });
    dictionary.FollowChanges(
        [&window](const DictionaryChange& change) { StoreLanguageChoice(window.Handle(), change); });
    dictionary.FollowChanges([&window](const DictionaryChange& change) { FollowDictionaryInTabs(window, change); });
}

void OpenLanguagesDialog(DictionaryWindow& window)
{
    // A switch replaces the texts being read; they must be in place first, to be kept on a failure.
    if (!WaitForArticleFiles(window))
        return;
    BilingualDictionary& dictionary = window.Dictionary();
    const std::u16string active = dictionary.Pair().second;
    const std::u16string chosen = ChooseLanguage(window.Handle(), dictionary);
    if (chosen.empty())
        return;
    // A choice the settings file cannot hold would be lost at the next start without a word.
    if (!SettingsCanHoldLanguage(chosen)) {
        ShowInfoMessage(window.Handle(), LanguageNotStorableMessage(chosen, active), InfoIcon::Warning);
        return;
    }
    std::u16string reason;
    if (!dictionary.SwitchLanguage(chosen, reason)) {
        ShowInfoMessage(window.Handle(), LanguageNotLoadedMessage(chosen, reason, active), InfoIcon::Warning);
        return;
    }
    ShowDictionaryLoadMessage(window.Handle(), dictionary.UserFileProblem());
}
