// The Languages dialog: the installed languages, the active one selected, and Add... to install another.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

// What Add... needs from the program when it replaces the active language's files: to let go of them first,
// since Windows will not replace a mapped file, and to load them again afterwards, whatever became of the
// installation.
struct ActiveLanguageFiles {
    std::function<void()> letGo;
    std::function<void()> reload;
};

// Shows the dialog over `owner`; gives the language chosen with OK, or nothing when the dialog was
// cancelled or the active language kept.
std::u16string ChooseLanguage(HWND owner, std::u16string_view activeLanguage, const ActiveLanguageFiles& active);
