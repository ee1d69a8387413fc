// Start and end: the language pair found, the main window made ready in order, and everything torn down again.
#include "app/startup.h"

#include "app/commands.h"
#include "app/language_switch.h"
#include "app/lookups.h"
#include "app/main_window.h"
#include "core/languages/language_pair.h"
#include "core/messages/user_messages.h"
#include "desktop/hotkey_capture.h"
#include "desktop/speech.h"
#include "desktop/tray_icon.h"
#include "dictionary/article_files.h"
#include "dictionary/bilingual_dictionary.h"
#include "dictionary/language_install.h"
#include "info/usage_notifications.h"
#include "program/info_message.h"
#include "program/program_handles.h"
#include "program/wide_text.h"
#include "settings/always_on_top.h"
#include "settings/settings_file.h"

namespace {

// A small pair is read well within this even on a loaded machine; unnoticed at start-up.
constexpr DWORD QuickReadMilliseconds = 250;

void FinishInterruptedInstall()
{
    const std::wstring articles = ArticlesFolder();
    if (articles.empty())
        return;
    const InstallRecovery recovery = FinishUnfinishedInstall(articles);
    if (recovery.outcome != InstallRecovery::Outcome::Failed)
        return;
    // Before the main window exists, so the box has no owner.
    ShowInfoMessage(nullptr, InterruptedInstallMessage(ToU16(articles), ToU16(InstallFaultText(recovery.fault))),
                    InfoIcon::Warning);
}

bool InitializeMainWindow(HINSTANCE instance, int showCommand, const wchar_t* className, const wchar_t* title,
                          DictionaryWindow& record)
{
    AppInstance = instance;
    const HWND window = CreateWindowExW(0, className, title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, 380, 323, nullptr,
                                        nullptr, instance, &record);
    if (!window)
        return false;
    BilingualDictionary& dictionary = record.Dictionary();
    RegisterCaptureHotkey(window);
    // The first change the followers are told of: the title, the tab labels and the autostart value follow the
    // pair from here on. The files are read while the rest of the window is made ready.
    FollowTheDictionary(record);
    dictionary.StartLoading(window);

    ShowWindow(window, showCommand);
    UpdateWindow(window);
    const Direction startDirection = StartDirection(Options);
    record.SelectTab(startDirection);
    record.ShowPanelOf(startDirection);
    JoinClipboardViewerChain(window);
    StartStartNotification(dictionary.Pair().second);

    GrayUnusedFileItems(window);
    // A small pair shows its first list before the window takes input, as it always did; a large one is
    // taken when read, while the window answers.
    const DictionaryLoadReport load = dictionary.TakeLoaded(dictionary.LoadingIsQuick() ? QuickReadMilliseconds : 0);
    ShowInitialWords(record);
    if (load.outcome != DictionaryLoad::NotYet)
        dictionary.StartIndexing();
    return true;
}

}  // namespace

void PrepareStart(BilingualDictionary& dictionary)
{
    // Before any article file is looked for: an interrupted installation may have left either pair.
    FinishInterruptedInstall();
    // A language chosen in the Languages dialog comes before the one the files would give.
    LoadSettings();
    if (const std::optional<std::u16string> found = FindSecondLanguage(Options.language))
        dictionary.SetSecondLanguage(*found);
}

bool StartProgram(HINSTANCE instance, int showCommand, const wchar_t* className, const wchar_t* title,
                  DictionaryWindow& record)
{
    if (!InitializeMainWindow(instance, showCommand, className, title, record))
        return false;
    AddTrayIcon(instance, record.Handle());
    ApplyAlwaysOnTopSetting(record.Handle());
    return true;
}

void EndProgram(DictionaryWindow& window)
{
    StartExitNotification();
    ReleaseSpeech();
    window.DestroyControls();
    RemoveTrayIcon();
    LeaveClipboardViewerChain(window.Handle());
    UnregisterCaptureHotkey(window.Handle());
    CloseNotificationThread();
    window.Dictionary().Release();
    PostQuitMessage(0);
}
