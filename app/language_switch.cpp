// Switching the second language: the files first, and only once both are in memory everything that
// names the language, so that a failure leaves the program as it was.
#include "app/language_switch.h"

#include <windows.h>

#include <string>

#include "app/lookups.h"
#include "app/main_window.h"
#include "dictionary/article_files.h"
#include "ui/language_dialog.h"
#include "core/language_files.h"
#include "core/web_links.h"
#include "core/language_pair.h"
#include "program/module_paths.h"
#include "program/program_handles.h"
#include "program/wide_text.h"
#include "settings/autostart.h"
#include "settings/settings_file.h"

namespace {

bool BothArticleFilesExist(std::u16string_view language)
{
    for (const std::u16string& suffix :
         {ComposeArticleFileSuffix(SourceLanguage, language), ComposeArticleFileSuffix(language, SourceLanguage)}) {
        const std::wstring path = PathBesideModule(suffix);
        const DWORD attributes = path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return false;
    }
    return true;
}

}  // namespace

void OpenLanguagesDialog()
{
    // A switch replaces the texts being read; they must be in place first, to be kept on a failure.
    WaitForArticleFiles();
    const std::u16string chosen = ChooseLanguage(MainWindow, TargetLanguage);
    if (chosen.empty())
        return;
    std::u16string reason;
    if (!SwitchArticleFiles(chosen, reason)) {
        const std::wstring text = ToWide(chosen) + L" could not be loaded: " + ToWide(reason) +
                                  L" The dictionary stays English\u2013" + ToWide(TargetLanguage) + L".";
        MessageBoxW(MainWindow, text.c_str(), L"Info Message", MB_OK | MB_ICONWARNING);
        return;
    }
    // Exactly one Run entry starts the program: the old pair's goes, the new pair's is written.
    const bool autostart = Options.loadOnStart;
    if (autostart)
        RemoveAutostartValue(TargetLanguage);
    TargetLanguage = chosen;
    if (autostart)
        SetAutostart(true);
    RebuildDownloadUrl(LowerAsciiLetters(TargetLanguage));
    SetWindowTextW(MainWindow, ToWide(ComposeMainWindowTitle(TargetLanguage)).c_str());
    RelabelDirectionTabs();
    SettingsMap[std::u16string(LanguageKey)] = TargetLanguage;
    SaveSettings();
    LoadSettings();
    LookUpBothPanelsAgain();
}

bool TakeStoredLanguage()
{
    LoadSettings();
    const auto stored = SettingsMap.find(std::u16string(LanguageKey));
    if (stored == SettingsMap.end() || !IsUsableLanguageName(stored->second) || !BothArticleFilesExist(stored->second))
        return false;
    TargetLanguage = stored->second;
    RebuildDownloadUrl(LowerAsciiLetters(TargetLanguage));
    return true;
}
