// Reading a pair's article files on a thread of their own, so that the window answers while a large pair is read.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>

#include "dictionary/article_files.h"
#include "dictionary/background_job.h"

// One read at a time; the thread fills what it reads in until the GUI thread takes it, after the thread has ended.
class ArticleFilesReader {
public:
    ArticleFilesReader() = default;
    ArticleFilesReader(const ArticleFilesReader&) = delete;
    ArticleFilesReader& operator=(const ArticleFilesReader&) = delete;

    // Starts reading the files of `pair`; `notify` gets ARTICLE_FILES_READ_MESSAGE once they are read.
    void Start(const LanguagePair& pair, HWND notify);
    // Whether the files being read are small enough to be read in a moment.
    bool QuickToRead() const;
    // Waits up to `milliseconds` for the reading to end and gives what it read, for the caller to own; nothing
    // while it goes on, and to every call but the one that took it.
    std::optional<ArticleFilesRead> Take(DWORD milliseconds);
    // True while the files are still being read.
    bool Reading() const;
    // For the end of the program: stops the reading and drops what it read.
    void Stop();

private:
    struct Job;
    std::shared_ptr<Job> pending_;
    BackgroundJob thread_;
};
