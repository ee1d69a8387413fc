// The dialog that adds, changes and deletes articles of one direction's dictionary file.
#pragma once

#include <string>

#include "dictionary/bilingual_dictionary.h"
#include "program/direction_panel.h"

// What the dialog did, for the panel to show: after a save the saved headword, after a delete a
// neighbour of the deleted one.
struct ArticleEditorOutcome {
    bool changed = false;
    std::u16string shownHeadword;
};

// Opens the modal dialog for `side` over the main window, with the panel's search text, without the
// blanks around it, as its headword; gives what it changed once it closes.
ArticleEditorOutcome EditArticles(const DirectionPanel& panel, DictionarySide& side);
