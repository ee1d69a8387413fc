// Printing the article a direction panel shows: the print dialog, the pages, and a message when nothing prints.
#pragma once

#include "program/direction_panel.h"

enum class PrintOutcome { Printed, Cancelled, NoArticle, NoPrinter, Refused, NoPagesInRange };

// Prints the article the panel of `direction` shows, under its headword, as the user chooses in the print
// dialog owned by the main window; every outcome but Printed and Cancelled has told the user why.
PrintOutcome PrintShownArticle(const DirectionPanel& panel, int direction);
