// The second language: the Languages dialog's choice applied through the dictionary, what follows a change
// of the dictionary, and the stored choice taken at start-up.
#pragma once

#include "app/main_window.h"

// Registers, in one place, everything that follows the dictionary's changes: the first load, a switch, a
// reload and an edit.
void FollowTheDictionary(DictionaryWindow& window);

// Opens the Languages dialog and switches to the language chosen there.
void OpenLanguagesDialog(DictionaryWindow& window);

// The language stored in the settings file, when both of its article files are in Articles; gives false
// otherwise, and discovery runs as before.
bool TakeStoredLanguage();
