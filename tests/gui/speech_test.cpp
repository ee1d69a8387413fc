// Pronunciation: the recording speech object the tests rely on, and the Pronounce buttons driven as a user does.
#include <windows.h>
#include <sapi.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "program_driver.h"
#include "speech_fixtures.h"

namespace {

// COM on this thread for the length of one test.
class ComApartment {
public:
    ComApartment() { EXPECT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))); }
    ~ComApartment() { CoUninitialize(); }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
};

std::wstring TakeCoTaskText(LPWSTR text)
{
    std::wstring result = text ? text : L"";
    CoTaskMemFree(text);
    return result;
}

// The voice tokens the system's token category lists, with their Language attribute ("-" when they have none).
std::vector<std::pair<std::wstring, std::wstring>> ListedVoices(std::vector<ISpObjectToken*>* keep = nullptr)
{
    std::vector<std::pair<std::wstring, std::wstring>> listed;
    ISpObjectTokenCategory* category = nullptr;
    if (FAILED(CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, CLSCTX_ALL, IID_ISpObjectTokenCategory,
                                reinterpret_cast<void**>(&category))))
        return listed;
    IEnumSpObjectTokens* tokens = nullptr;
    if (SUCCEEDED(category->SetId(SPCAT_VOICES, FALSE)) && SUCCEEDED(category->EnumTokens(nullptr, nullptr, &tokens))) {
        ISpObjectToken* token = nullptr;
        while (tokens->Next(1, &token, nullptr) == S_OK) {
            LPWSTR id = nullptr;
            token->GetId(&id);
            std::wstring language = L"-";
            ISpDataKey* attributes = nullptr;
            if (SUCCEEDED(token->OpenKey(L"Attributes", &attributes))) {
                LPWSTR value = nullptr;
                if (SUCCEEDED(attributes->GetStringValue(L"Language", &value)))
                    language = TakeCoTaskText(value);
                attributes->Release();
            }
            listed.emplace_back(TakeCoTaskText(id), language);
            if (keep)
                keep->push_back(token);
            else
                token->Release();
        }
        tokens->Release();
    }
    category->Release();
    return listed;
}

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

std::string Describe(const std::vector<std::pair<std::wstring, std::wstring>>& listed)
{
    std::string text;
    for (const auto& [id, language] : listed)
        text += Narrow(id) + " (" + Narrow(language) + "); ";
    return text;
}

bool Lists(const std::vector<std::pair<std::wstring, std::wstring>>& listed, const std::wstring& name)
{
    return std::any_of(listed.begin(), listed.end(), [&](const auto& voice) { return IsVoiceToken(voice.first, name); });
}

// The fixture itself, used from this process as the program uses it: create the voice, choose a token, speak.
TEST(SpeechFixture, RecorderAnswersForTheSpeechObjectAndRecordsWhatItIsGiven)
{
    const ComApartment apartment;
    const std::vector<std::pair<std::wstring, std::wstring>> before = ListedVoices();
    Installation installation(CurrentTestName());
    {
        RecordedSpeech speech(installation, {{L"Fixture English", L"409"}, {L"Fixture Italian", L"410;10"}});
        const std::wstring entry = speech.EnvironmentEntry();
        const size_t equals = entry.find(L'=');
        SetEnvironmentVariableW(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str());

        std::vector<ISpObjectToken*> tokens;
        const auto listed = ListedVoices(&tokens);
        const auto italian = std::find_if(listed.begin(), listed.end(),
                                          [](const auto& voice) { return IsVoiceToken(voice.first, L"Fixture Italian"); });
        ASSERT_NE(italian, listed.end()) << "the category does not list the fixture's Italian voice, only " << Describe(listed);
        EXPECT_EQ(italian->second, L"410;10");
        EXPECT_TRUE(Lists(listed, L"Fixture English")) << Describe(listed);

        ISpVoice* voice = nullptr;
        ASSERT_EQ(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice, reinterpret_cast<void**>(&voice)), S_OK);
        EXPECT_EQ(voice->SetVoice(tokens[static_cast<size_t>(italian - listed.begin())]), S_OK);
        EXPECT_EQ(voice->Speak(L"a<b>&\tc\\", SPF_ASYNC | SPF_IS_NOT_XML, nullptr), S_OK);
        EXPECT_EQ(voice->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr), S_OK);
        voice->Release();
        for (ISpObjectToken* token : tokens)
            token->Release();
        SetEnvironmentVariableW(entry.substr(0, equals).c_str(), nullptr);

        const std::vector<SpeechCall> calls = speech.Calls();
        ASSERT_EQ(calls.size(), 5u);
        EXPECT_EQ(calls[0].kind, L"Created");
        EXPECT_EQ(calls[1].kind, L"SetVoice");
        EXPECT_TRUE(IsVoiceToken(calls[1].voice, L"Fixture Italian")) << "SetVoice recorded " << Narrow(calls[1].voice);
        EXPECT_EQ(calls[2].kind, L"Speak");
        EXPECT_EQ(calls[2].flags, static_cast<DWORD>(SPF_ASYNC | SPF_IS_NOT_XML));
        EXPECT_EQ(calls[2].voice, calls[1].voice);
        EXPECT_EQ(calls[2].text, L"a<b>&\tc\\");
        EXPECT_EQ(calls[3].kind, L"SpeakNothing");
        EXPECT_EQ(calls[3].flags, static_cast<DWORD>(SPF_PURGEBEFORESPEAK));
        EXPECT_EQ(calls[4].kind, L"Released");
        EXPECT_EQ(speech.Spoken().size(), 1u);
    }
    // Gone with the fixture: the tokens, and the recorder as the class's server.
    EXPECT_EQ(ListedVoices(), before);
    ISpVoice* voice = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice, reinterpret_cast<void**>(&voice)))) {
        // Wine's own object: its Speak is a stub, so it answers differently from the recorder.
        EXPECT_NE(voice->Speak(L"x", SPF_ASYNC, nullptr), S_OK);
        voice->Release();
    }
}

TEST(SpeechFixture, MissingServerMakesTheSpeechObjectFailToCreate)
{
    const ComApartment apartment;
    Installation installation(CurrentTestName());
    RecordedSpeech speech(installation, {}, RecordedSpeech::Server::Missing);
    ISpVoice* voice = nullptr;
    EXPECT_TRUE(FAILED(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice, reinterpret_cast<void**>(&voice))));
    EXPECT_EQ(voice, nullptr);
}

}  // namespace
