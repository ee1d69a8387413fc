// Speech in the tests: the recording speech object registered for CLSID_SpVoice and voice tokens in the
// test prefix's registry, both taken away again when the fixture goes; and what the object recorded.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "program_driver.h"

// One call the recording speech object got, in order: "Created", "SetVoice", "Speak", "SpeakNothing"
// (Speak without text) or "Released".
struct SpeechCall {
    std::wstring kind;
    DWORD flags = 0;
    std::wstring voice;  // the token id of the voice set, for SetVoice and Speak
    std::wstring text;
};

// A voice token: its key name under ...\Speech\Voices\Tokens and its Language attribute (none when empty).
struct VoiceToken {
    std::wstring name;
    std::wstring language;
};

class RecordedSpeech {
public:
    // Recorder: the recording object answers for CLSID_SpVoice. Missing: the class is registered to a
    // server that does not exist, as on a system whose speech is broken.
    enum class Server { Recorder, Missing };

    // The record goes to a file in the installation's folder.
    RecordedSpeech(const Installation& installation, const std::vector<VoiceToken>& voices,
                   Server server = Server::Recorder);
    ~RecordedSpeech();
    RecordedSpeech(const RecordedSpeech&) = delete;
    RecordedSpeech& operator=(const RecordedSpeech&) = delete;

    // The environment entry that sends the program's speech record to this fixture's file.
    std::wstring EnvironmentEntry() const;
    std::vector<SpeechCall> Calls() const;
    // Only the calls with text: what was spoken.
    std::vector<SpeechCall> Spoken() const;

private:
    std::wstring recordPath_;
    std::vector<VoiceToken> voices_;
    // What the prefix had for the class before, to put back.
    bool hadServer_ = false;
    std::wstring oldServer_;
    std::wstring oldThreadingModel_;
};

// Whether a token id, as GetId gives it and SetVoice records it, is that of the voice token `name`. Windows
// gives the token's whole key path, Wine 8 only its key name.
bool IsVoiceToken(std::wstring_view id, std::wstring_view name);
