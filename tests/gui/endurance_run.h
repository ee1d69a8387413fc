// A long mixed session against the running program: keystrokes, captures, double clicks, dialogs, tabs,
// minimising and always on top, interleaved, with the program's memory sampled as it goes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "program_driver.h"

// A dialog opened from a command and closed with one of its buttons; one row per way of closing it.
struct DialogVisit {
    const wchar_t* name;
    int command;
    const wchar_t* caption;  // the whole caption, or how it ends
    int closeButton;
    bool needsArticle;  // opens only while an article is shown
};
extern const std::vector<DialogVisit> EnduranceDialogs;

// A word of one direction whose lookup must always show an article holding `fragment`.
struct KnownWord {
    std::wstring word;
    std::wstring fragment;
};

struct EnduranceWorkload {
    int keystrokes = 0;
    int captures = 0;
    int doubleClicks = 0;
    int openingsPerDialog = 0;
    int tabSwitches = 0;
    int minimiseCycles = 0;
    int topmostToggles = 0;
    int sampleEvery = 1000;  // actions between memory samples
    int checkEvery = 100;    // actions between checks that the program answers
    // Typed in each direction: words that are listed and words that are not.
    std::vector<std::wstring> words[2];
    KnownWord known[2];
};

struct MemorySample {
    int actions;
    SIZE_T committed;   // PagefileUsage
    SIZE_T workingSet;  // WorkingSetSize
    double seconds;
};

// Committed memory at the last sample less that at the first sample taken after `warmUp` actions.
long long CommittedGrowthAfter(const std::vector<MemorySample>& samples, int warmUp);
// The largest rise of committed memory from one sample to the next, counted from the first sample taken
// after `warmUp` actions.
long long LargestCommittedStepAfter(const std::vector<MemorySample>& samples, int warmUp);
// The samples as a table for people, and as comma-separated lines for tools.
std::string SampleTable(const std::vector<MemorySample>& samples);
std::string SampleCsv(const std::vector<MemorySample>& samples);

// Runs the workload, its kinds of action shuffled together, and samples memory every `sampleEvery`
// actions and at the end. Failed actions and checks are reported as test failures.
std::vector<MemorySample> RunEndurance(RunningProgram& program, const EnduranceWorkload& workload);
