// The Languages dialog: the installed languages, the active one selected, and Add... to install another.
#pragma once

#include <windows.h>

#include <string>

#include "dictionary/bilingual_dictionary.h"

// Shows the dialog over `owner`; gives the language chosen with OK, or nothing when the dialog was cancelled or
// the dictionary's own language kept. Add... installs into the dictionary's Articles, and a reload of the
// dictionary's own files it causes is told to the dictionary's followers.
std::u16string ChooseLanguage(HWND owner, BilingualDictionary& dictionary);
