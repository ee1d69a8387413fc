// Pronunciation: a panel's Pronounce button speaks its word through the system's speech object (SAPI 5),
// in a voice of the word's language.
#pragma once

#include <windows.h>

#include <string_view>

enum class Pronounced { Spoken, NothingToSay, NoVoice, NoSpeech };

// Speaks `word` in a voice of `wordLanguage`, without waiting for the speech to end. Tells the user once per
// session, over `owner`, when no voice speaks the language, or when there is no working speech at all.
Pronounced PronounceWord(HWND owner, std::u16string_view word, std::u16string_view wordLanguage);

// Stops speaking, releases the voice and leaves COM; for the end of the program.
void ReleaseSpeech();
