// The Languages dialog: the installed languages, the active one selected, and Add... to install another.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

// Shows the dialog over `owner`; gives the language chosen with OK, or nothing when the dialog was
// cancelled or the active language kept. `activeReplaced` is called as soon as Add... has replaced the
// active language's files.
std::u16string ChooseLanguage(HWND owner, std::u16string_view activeLanguage,
                              const std::function<void()>& activeReplaced);
