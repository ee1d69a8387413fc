// Printing the article a direction panel shows: the print dialog, the pages, and a message when nothing prints.
#pragma once

#include <windows.h>

#include "ui/direction_tab.h"

enum class PrintOutcome { Printed, Cancelled, NoArticle, NoPrinter, Refused, NoPagesInRange };

// Prints the article the tab shows, under its shown headword, as the user chooses in the print dialog owned by
// `owner`, the main window; every outcome but Printed and Cancelled has told the user why.
PrintOutcome PrintShownArticle(HWND owner, const DirectionTab& tab);
