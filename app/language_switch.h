// The second language: the Languages dialog's choice applied through the dictionary, and what follows a change
// of the dictionary.
#pragma once

#include "app/main_window.h"

// Registers, in one place, everything that follows the dictionary's changes: the first load, a switch, a
// reload and an edit.
void FollowTheDictionary(DictionaryWindow& window);

// Opens the Languages dialog and switches to the language chosen there.
void OpenLanguagesDialog(DictionaryWindow& window);
