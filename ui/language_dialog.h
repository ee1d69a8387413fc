// The Languages dialog: the installed languages, the active one selected, and Add... to install another.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "dictionary/language_adding.h"

// Shows the dialog over `owner`; gives the language chosen with OK, or nothing when the dialog was
// cancelled or the active language kept. `reloaded` follows each Add... that replaced the active language's
// files, with whether they could be read again.
std::u16string ChooseLanguage(HWND owner, std::u16string_view activeLanguage,
                              const std::function<void(const ActiveLanguageReload&)>& reloaded);
