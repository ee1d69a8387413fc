// Reading the article files on a thread of their own, so that the window answers while a large pair is read.
#pragma once

#include <windows.h>

// Starts reading the current pair's files; `notify` gets ARTICLE_FILES_READ_MESSAGE once they are read.
void StartReadingArticleFiles(HWND notify);
// Whether the files being read are small enough to be read in a moment.
bool ArticleFilesQuickToRead();
// Waits up to `milliseconds` for the reading to end and then takes its result: both texts in place, or
// the message that says why there are none. True only for the call that took it.
bool TakeReadArticleFiles(DWORD milliseconds);
// True while the files are still being read.
bool ArticleFilesBeingRead();
// For the end of the program: stops the reading and drops what it read.
void StopReadingArticleFiles();
