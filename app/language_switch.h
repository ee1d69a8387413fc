// The second language: the Languages dialog's choice applied through the dictionary, what follows a change
// of the pair, and the stored choice taken at start-up.
#pragma once

// Registers, in one place, everything that follows the language pair when it changes.
void FollowTheLanguagePair();

// Opens the Languages dialog and switches to the language chosen there.
void OpenLanguagesDialog();

// The language stored in the settings file, when both of its article files are in Articles; gives false
// otherwise, and discovery runs as before.
bool TakeStoredLanguage();
