// The dialog that adds, changes and deletes articles of one direction's dictionary file.
#pragma once

#include <string>

#include "dictionary/bilingual_dictionary.h"
#include "program/direction_panel.h"

// Opens the modal dialog for `side` over the main window, with the panel's search text, without the
// blanks around it, as its headword. What it saves or deletes, the dictionary tells its followers of.
void EditArticles(const DirectionPanel& panel, DictionarySide& side);
