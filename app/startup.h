// The program's start and its end, each in order: what runs before the window, the window's first steps, and
// what is torn down when the window goes.
#pragma once

#include <windows.h>

#include "app/main_window.h"

// Before the window: finishes an installation a crash left, reads the settings once for the whole run and
// names the pair the dictionary starts with.
void PrepareStart(BilingualDictionary& dictionary);
// Creates the main window of the class `className` with `record` as its record and runs start-up in order;
// false when there is no window.
bool StartProgram(HINSTANCE instance, int showCommand, const wchar_t* className, const wchar_t* title,
                  DictionaryWindow& record);
// WM_DESTROY's work, in the order the program ends in: the exit notification, speech, the panels, the tray
// icon, the clipboard chain, the hotkey, the notification thread and the dictionary; then the message loop ends.
void EndProgram(DictionaryWindow& window);
