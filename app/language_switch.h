// The second language: the Languages dialog's choice applied through the dictionary, and what follows a change
// of the pair.
#pragma once

// Registers, in one place, everything that follows the language pair when it changes.
void FollowTheLanguagePair();

// Opens the Languages dialog and switches to the language chosen there.
void OpenLanguagesDialog();
