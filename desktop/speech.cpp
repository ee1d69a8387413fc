// Pronunciation through SAPI 5: COM and the voice on the GUI thread, the voice chosen by language, speaking.
#include "desktop/speech.h"

#include <sapi.h>
#include <wrl/client.h>

#include <set>
#include <string>
#include <vector>

#include "core/speech/voice_choice.h"
#include "program/info_message.h"
#include "program/wide_text.h"

using Microsoft::WRL::ComPtr;

namespace {

// Voices added through the settings of Windows 10 and 11 are listed apart from the classic ones; SAPI 5
// speaks with their tokens all the same.
const wchar_t* const VoiceCategories[] = {
    SPCAT_VOICES,
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech_OneCore\\Voices",
};

// Never blocks the window, and a new word interrupts the one being spoken; "<b>" or "&" are read, not parsed.
constexpr DWORD SpeakFlags = SPF_ASYNC | SPF_PURGEBEFORESPEAK | SPF_IS_NOT_XML;

struct SpeechState {
    bool comTried = false;
    // Whether our CoInitializeEx succeeded and must be balanced.
    bool comInitialized = false;
    bool voiceTried = false;
    ComPtr<ISpVoice> voice;
    // The id of the token last given to SetVoice.
    std::wstring voiceId;
    bool toldNoSpeech = false;
    std::set<std::u16string> toldNoVoice;
};
SpeechState Speech;

struct InstalledVoice {
    ComPtr<ISpObjectToken> token;
    std::wstring id;
};

std::wstring TakeTaskText(LPWSTR text)
{
    std::wstring taken = text ? text : L"";
    CoTaskMemFree(text);
    return taken;
}

std::u16string LanguageAttributeOf(ISpObjectToken* token)
{
    ComPtr<ISpDataKey> attributes;
    LPWSTR language = nullptr;
    if (FAILED(token->OpenKey(L"Attributes", &attributes)) || FAILED(attributes->GetStringValue(L"Language", &language)))
        return {};
    return ToU16(TakeTaskText(language));
}

// Every voice installed, with its Language attribute. Wine's EnumTokens ignores a required-attribute filter and
// lists voices of every language, so each token's attributes are read here.
void ListInstalledVoices(std::vector<InstalledVoice>& voices, std::vector<std::u16string>& languages)
{
    for (const wchar_t* categoryId : VoiceCategories) {
        ComPtr<ISpObjectTokenCategory> category;
        ComPtr<IEnumSpObjectTokens> tokens;
        if (FAILED(CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, CLSCTX_ALL, IID_PPV_ARGS(&category))) ||
            FAILED(category->SetId(categoryId, FALSE)) || FAILED(category->EnumTokens(nullptr, nullptr, &tokens)))
            continue;
        ComPtr<ISpObjectToken> token;
        while (tokens->Next(1, token.ReleaseAndGetAddressOf(), nullptr) == S_OK) {
            LPWSTR id = nullptr;
            if (FAILED(token->GetId(&id)))
                continue;
            languages.push_back(LanguageAttributeOf(token.Get()));
            voices.push_back({token, TakeTaskText(id)});
        }
    }
}

void Tell(HWND owner, std::u16string_view text)
{
    ShowInfoMessage(owner, text, InfoIcon::Information);
}

Pronounced TellNoSpeech(HWND owner)
{
    if (!Speech.toldNoSpeech) {
        Speech.toldNoSpeech = true;
        Tell(owner, NoSpeechMessage);
    }
    return Pronounced::NoSpeech;
}

Pronounced TellNoVoice(HWND owner, const SpeechLanguage& language)
{
    if (Speech.toldNoVoice.insert(std::u16string(language.name)).second)
        Tell(owner, ComposeNoVoiceMessage(language));
    return Pronounced::NoVoice;
}

// COM and the voice come on the first click, on the GUI thread, and stay until the window goes.
ISpVoice* SessionVoice()
{
    if (!Speech.comTried) {
        Speech.comTried = true;
        const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        // S_FALSE too must be balanced; RPC_E_CHANGED_MODE leaves a COM we may use but must not end.
        Speech.comInitialized = SUCCEEDED(result);
        if (FAILED(result) && result != RPC_E_CHANGED_MODE)
            Speech.voiceTried = true;
    }
    if (!Speech.voiceTried) {
        Speech.voiceTried = true;
        CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_PPV_ARGS(&Speech.voice));
    }
    return Speech.voice.Get();
}

// Sets the best voice of `language` that the speech object takes; false when none does.
bool SetVoiceOf(ISpVoice* voice, const SpeechLanguage& language)
{
    std::vector<InstalledVoice> installed;
    std::vector<std::u16string> languages;
    ListInstalledVoices(installed, languages);
    for (size_t index : RankVoices(languages, language)) {
        const InstalledVoice& candidate = installed[index];
        if (candidate.id == Speech.voiceId)
            return true;
        // A voice still speaking the other language stops before the voice changes.
        voice->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
        if (SUCCEEDED(voice->SetVoice(candidate.token.Get()))) {
            Speech.voiceId = candidate.id;
            return true;
        }
    }
    return false;
}

}  // namespace

Pronounced PronounceWord(HWND owner, std::u16string_view word, std::u16string_view wordLanguage)
{
    if (word.empty())
        return Pronounced::NothingToSay;
    ISpVoice* voice = SessionVoice();
    if (!voice)
        return TellNoSpeech(owner);
    const SpeechLanguage language = FindSpeechLanguage(wordLanguage);
    if (!SetVoiceOf(voice, language))
        return TellNoVoice(owner, language);
    if (FAILED(voice->Speak(ToWide(word).c_str(), SpeakFlags, nullptr)))
        return TellNoSpeech(owner);
    return Pronounced::Spoken;
}

void ReleaseSpeech()
{
    if (Speech.voice) {
        Speech.voice->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
        Speech.voice.Reset();
    }
    if (Speech.comInitialized)
        CoUninitialize();
    Speech = SpeechState{};
}
