// Pronunciation: a panel's Pronounce button speaks its word through the system's speech object (SAPI 5),
// in a voice of the word's language.
#pragma once

#include <windows.h>

#include <string_view>

enum class Pronounced { Spoken, NothingToSay, NoVoice, NoSpeech };

// Speaks `word` in a voice of `wordLanguage`, without waiting for the speech to end. Tells the user once per
// session when no voice speaks the language, or when there is no working speech at all.
Pronounced PronounceWord(std::u16string_view word, std::u16string_view wordLanguage);

// A push button outside a dialog clicks on Space but not on Enter; this makes Enter click it too.
void ClickOnEnter(HWND button);

// Stops speaking, releases the voice and leaves COM; for the main window's teardown.
void ReleaseSpeech();
