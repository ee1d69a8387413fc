// Printing the article a direction panel shows: the print dialog, the pages, and a message when nothing prints.
#pragma once

#include <string>

#include "program/direction_panel.h"

enum class PrintOutcome { Printed, Cancelled, NoArticle, NoPrinter, Refused, NoPagesInRange };

// Prints the article the panel shows, under `headword`, as the user chooses in the print dialog owned by the
// main window; every outcome but Printed and Cancelled has told the user why. The headword is a copy of its
// own: the dialog runs its own message loop, in which a capture may change what the panel shows.
PrintOutcome PrintShownArticle(const DirectionPanel& panel, std::u16string headword);
