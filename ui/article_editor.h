// The dialog that adds, changes and deletes articles of one direction's dictionary file.
#pragma once

#include <windows.h>

#include "ui/direction_tab.h"

// Opens the modal dialog for the tab's side over `owner`, the main window, with the tab's search text, without
// the blanks around it, as its headword. What it saves or deletes, the dictionary tells its followers of.
void EditArticles(HWND owner, const DirectionTab& tab);
