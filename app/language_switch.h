// Choosing the second language: the Languages dialog's choice applied to the whole program, and the
// stored choice taken at start-up.
#pragma once

// Opens the Languages dialog and switches to the language chosen there.
void OpenLanguagesDialog();

// The language stored in the settings file, when both of its article files are in Articles; gives false
// otherwise, and discovery runs as before.
bool TakeStoredLanguage();
