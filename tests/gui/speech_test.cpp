// Pronunciation: the recording speech object the tests rely on, and the Pronounce buttons driven as a user does.
#include <windows.h>
#include <sapi.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "program_driver.h"
#include "resources/resource.h"
#include "speech_fixtures.h"

namespace {

// COM on this thread for the length of one test.
class ComApartment {
public:
    // Initialises a single-threaded apartment for the speech objects that this thread creates and
    // calls. A failure is recorded as a failed expectation, and the test goes on.
    ComApartment() { EXPECT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))); }
    ~ComApartment() { CoUninitialize(); }
    // Copying is deleted so that each initialisation is paired with exactly one CoUninitialize,
    // the one in the destructor.
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
};

// Copies a string that the callee allocated with the COM task allocator, then frees it, so callers
// never hold the raw pointer. A null pointer gives an empty string.
std::wstring TakeCoTaskText(LPWSTR text)
{
    std::wstring result = text ? text : L"";
    CoTaskMemFree(text);
    return result;
}

// The voice tokens the system's token category lists, with their Language attribute ("-" when they have none).
std::vector<std::pair<std::wstring, std::wstring>> ListedVoices(std::vector<ISpObjectToken*>* keep = nullptr)
{
    // Stays empty when the category object cannot be created, so callers see no voices rather than
    // an error.
    std::vector<std::pair<std::wstring, std::wstring>> listed;
    ISpObjectTokenCategory* category = nullptr;
    if (FAILED(CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, CLSCTX_ALL, IID_ISpObjectTokenCategory,
                                reinterpret_cast<void**>(&category))))
        return listed;
    IEnumSpObjectTokens* tokens = nullptr;
    // Passing FALSE to SetId means a missing category is not created. EnumTokens with no required
    // or optional attributes lists every token in the category.
    if (SUCCEEDED(category->SetId(SPCAT_VOICES, FALSE)) && SUCCEEDED(category->EnumTokens(nullptr, nullptr, &tokens))) {
        ISpObjectToken* token = nullptr;
        // Next returns S_FALSE once the tokens run out, so the loop compares against S_OK rather
        // than using SUCCEEDED.
        while (tokens->Next(1, &token, nullptr) == S_OK) {
            LPWSTR id = nullptr;
            // The result of GetId is not checked; a null id becomes an empty string through
            // TakeCoTaskText.
            token->GetId(&id);
            std::wstring language = L"-";
            ISpDataKey* attributes = nullptr;
            if (SUCCEEDED(token->OpenKey(L"Attributes", &attributes))) {
                LPWSTR value = nullptr;
                if (SUCCEEDED(attributes->GetStringValue(L"Language", &value)))
                    language = TakeCoTaskText(value);
                attributes->Release();
            }
            // The pair is appended before the token is kept or released, so listed and *keep grow
            // in step.
            listed.emplace_back(TakeCoTaskText(id), language);
            // With keep, each token's reference passes to the caller, who must Release every one.
            // Because listed[i] describes (*keep)[i], a match found in listed also gives the
            // token's position.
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

// Each wide character is cut down to a char. This helper only puts ids, languages and texts into
// failure messages.
std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// Joins every voice as "id (language); ". An empty list gives an empty string.
std::string Describe(const std::vector<std::pair<std::wstring, std::wstring>>& listed)
{
    std::string text;
    for (const auto& [id, language] : listed)
        text += Narrow(id) + " (" + Narrow(language) + "); ";
    return text;
}

// Asks IsVoiceToken whether any listed id belongs to the named voice.
bool Lists(const std::vector<std::pair<std::wstring, std::wstring>>& listed, const std::wstring& name)
{
    return std::any_of(listed.begin(), listed.end(), [&](const auto& voice) { return IsVoiceToken(voice.first, name); });
}

// The fixture itself, used from this process as the program uses it: create the voice, choose a token, speak.
TEST(SpeechFixture, RecorderAnswersForTheSpeechObjectAndRecordsWhatItIsGiven)
{
    const ComApartment apartment;
    // This list is taken before the fixture exists, and it is compared at the end to show the
    // fixture leaves the category as it found it.
    const std::vector<std::pair<std::wstring, std::wstring>> before = ListedVoices();
    Installation installation(CurrentTestName());
    {
        // The Italian voice's Language value has two entries, so the check below shows the
        // attribute is stored exactly as given.
        RecordedSpeech speech(installation, {{L"Fixture English", L"409"}, {L"Fixture Italian", L"410;10"}});
        const std::wstring entry = speech.EnvironmentEntry();
        // The entry has the form name=value. It is split at the first '=' so that this process
        // gets the variable RunningProgram hands the program at start.
        const size_t equals = entry.find(L'=');
        SetEnvironmentVariableW(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str());

        std::vector<ISpObjectToken*> tokens;
        // The tokens are kept so that the matching one can be passed to SetVoice below.
        const auto listed = ListedVoices(&tokens);
        const auto italian = std::find_if(listed.begin(), listed.end(),
                                          [](const auto& voice) { return IsVoiceToken(voice.first, L"Fixture Italian"); });
        ASSERT_NE(italian, listed.end()) << "the category does not list the fixture's Italian voice, only " << Describe(listed);
        EXPECT_EQ(italian->second, L"410;10");
        EXPECT_TRUE(Lists(listed, L"Fixture English")) << Describe(listed);

        ISpVoice* voice = nullptr;
        ASSERT_EQ(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice, reinterpret_cast<void**>(&voice)), S_OK);
        // The distance from listed.begin() turns the match in listed into the index of the same
        // token in tokens.
        EXPECT_EQ(voice->SetVoice(tokens[static_cast<size_t>(italian - listed.begin())]), S_OK);
        // The text mixes markup characters, a tab and a backslash, and is sent with
        // SPF_IS_NOT_XML, so the recorder must store it exactly as given.
        EXPECT_EQ(voice->Speak(L"a<b>&\tc\\", SPF_ASYNC | SPF_IS_NOT_XML, nullptr), S_OK);
        // A null text with SPF_PURGEBEFORESPEAK is recorded as its own kind, SpeakNothing, not as
        // a Speak.
        EXPECT_EQ(voice->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr), S_OK);
        voice->Release();
        for (ISpObjectToken* token : tokens)
            token->Release();
        // A null value removes the variable from this process's environment again.
        SetEnvironmentVariableW(entry.substr(0, equals).c_str(), nullptr);

        const std::vector<SpeechCall> calls = speech.Calls();
        // Five calls are expected: creation, SetVoice, the one Speak, the purge, and the Release
        // made by voice->Release() above.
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
        // Spoken counts only the Speak that carried text, so the purge leaves it at one.
        EXPECT_EQ(speech.Spoken().size(), 1u);
    }
    // Gone with the fixture: the tokens, and the recorder as the class's server.
    EXPECT_EQ(ListedVoices(), before);
    ISpVoice* voice = nullptr;
    // Creation may also fail now that the fixture is gone; in that case nothing more is checked.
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
    // With Server::Missing and no voices, creating the speech object must fail and leave the out
    // pointer null.
    RecordedSpeech speech(installation, {}, RecordedSpeech::Server::Missing);
    ISpVoice* voice = nullptr;
    EXPECT_TRUE(FAILED(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice, reinterpret_cast<void**>(&voice))));
    EXPECT_EQ(voice, nullptr);
}

// The first headword contains markup characters, which the tests expect to reach the speech object
// unparsed.
const std::vector<FixtureRecord> English = {
    {u"<b> & co", u"<b> e soci"}, {u"house", u"casa"}, {u"red", u"rosso"},
};
const std::vector<FixtureRecord> Italian = {
    {u"casa", u"house"}, {u"rosso", u"red"},
};
// There are two voices for the English side and one for the Italian. For English words the test
// below expects the American voice, whose Language value lists 409 first.
const std::vector<VoiceToken> EnglishAndItalianVoices = {
    {L"Fixture British", L"809"}, {L"Fixture American", L"409;9"}, {L"Fixture Italian", L"410"},
};
// Every Speak the program makes must carry these flags: it returns at once, cuts off any speech
// still playing, and never parses the text as markup.
constexpr DWORD SpeakFlags = SPF_ASYNC | SPF_PURGEBEFORESPEAK | SPF_IS_NOT_XML;

// The program over a fixture dictionary, with the recording speech object and `voices` installed.
struct Speaking {
    // Members are built in declaration order. The installation comes first, then the recorder that
    // needs it, then the program that needs the recorder's environment entry.
    Installation installation;
    RecordedSpeech speech;
    RunningProgram program;
    Speaking(const std::vector<VoiceToken>& voices, RecordedSpeech::Server server = RecordedSpeech::Server::Recorder)
        : installation(CurrentTestName()),
          speech((installation.WriteDictionary(L"Italian", English, Italian), installation), voices, server),
          program(installation, {speech.EnvironmentEntry()})
    {
        // The tests start only once the program is idle and answers input.
        program.WaitUntilIdle();
    }

    // A mouse click on the button, which also gives it the focus.
    void ClickPronounce(int direction)
    {
        // The messages are posted, not sent, so the test never blocks while the program handles
        // the click, for example while it shows a message box. The point (10,10) lies inside the
        // button, so the button-up completes the click.
        const HWND button = program.PronounceButton(direction);
        PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
        PostMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    }
    void ShowTab(int direction)
    {
        program.ClickTab(direction);
        // An ASSERT in this void member returns only from ShowTab. The calling test goes on unless
        // it checks for a fatal failure.
        ASSERT_TRUE(WaitUntil([&] { return program.OnlyPanelVisible(direction); }));
    }
    bool SpokenCountIs(size_t count)
    {
        // Waits up to 5 s, because a Speak is recorded only after the program has handled the
        // posted click.
        return WaitUntil([&] { return speech.Spoken().size() == count; }, 5s);
    }
    std::wstring Described()
    {
        // Writes one entry per recorded call (kind, flags in decimal, voice, and text) for failure
        // messages.
        std::wstring text;
        for (const SpeechCall& call : speech.Calls())
            text += call.kind + L" " + std::to_wstring(call.flags) + L" [" + call.voice + L"] [" + call.text + L"]; ";
        return text;
    }
};

TEST(Speech, PronounceSpeaksTheShownHeadwordWithAVoiceOfItsLanguage)
{
    Speaking speaking(EnglishAndItalianVoices);
    RunningProgram& program = speaking.program;
    program.TypeIntoSearchBox(0, L"house");
    // Waiting for the article "casa" shows the lookup has finished, so the click acts on the
    // headword now shown.
    ASSERT_TRUE(WaitUntil([&] { return WithPlainLineEnds(program.Text(program.ArticleView(0))) == L"casa\n"; }));
    speaking.ClickPronounce(0);
    ASSERT_TRUE(speaking.SpokenCountIs(1)) << Narrow(speaking.Described());
    SpeechCall spoken = speaking.speech.Spoken()[0];
    EXPECT_EQ(spoken.text, L"house");
    EXPECT_TRUE(IsVoiceToken(spoken.voice, L"Fixture American")) << "409 comes first: " << Narrow(spoken.voice);
    EXPECT_EQ(spoken.flags, SpeakFlags);

    // The second tab holds the Italian direction, which must pick the only Italian voice.
    speaking.ShowTab(1);
    program.TypeIntoSearchBox(1, L"casa");
    ASSERT_TRUE(WaitUntil([&] { return WithPlainLineEnds(program.Text(program.ArticleView(1))) == L"house\n"; }));
    speaking.ClickPronounce(1);
    ASSERT_TRUE(speaking.SpokenCountIs(2)) << Narrow(speaking.Described());
    spoken = speaking.speech.Spoken()[1];
    EXPECT_EQ(spoken.text, L"casa");
    EXPECT_TRUE(IsVoiceToken(spoken.voice, L"Fixture Italian")) << Narrow(spoken.voice);
    EXPECT_EQ(spoken.flags, SpeakFlags);

    // One speech object for the session, created on the first click.
    const std::vector<SpeechCall> calls = speaking.speech.Calls();
    // Exactly one creation across two clicks, in two directions and with two different voices,
    // means the program switches voices on a single object.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const SpeechCall& call) { return call.kind == L"Created"; }), 1)
        << Narrow(speaking.Described());
    // A box showing up within half a second would mean the program reported a problem even though
    // it spoke.
    EXPECT_TRUE(program.DismissMessageBoxes(500ms).empty());
}

TEST(Speech, WithoutAnArticleTheSearchTextIsSpokenWithoutItsBlanks)
{
    Speaking speaking(EnglishAndItalianVoices);
    RunningProgram& program = speaking.program;
    const struct {
        const wchar_t* typed;
        const wchar_t* spoken;  // nothing when null
    } cases[] = {
        {L"  hous ", L"hous"},
        {L"", nullptr},
        {L"   ", nullptr},
        {L"<b> & co", L"<b> & co"},
        {L"red wine", L"red wine"},
    };
    // Counts the Speak calls expected so far; only cases with text to speak raise it.
    size_t count = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.typed));
        program.TypeIntoSearchBox(0, c.typed);
        speaking.ClickPronounce(0);
        if (c.spoken) {
            // For a null case nothing is awaited, so the absence of speech is checked only by the
            // last word below.
            ASSERT_TRUE(speaking.SpokenCountIs(++count)) << Narrow(speaking.Described());
            EXPECT_EQ(speaking.speech.Spoken().back().text, c.spoken);
            EXPECT_EQ(speaking.speech.Spoken().back().flags, SpeakFlags) << "the text is read, never parsed";
        }
    }
    // A last word proves the clicks on empty boxes were handled, and spoke nothing.
    program.TypeIntoSearchBox(0, L"red");
    speaking.ClickPronounce(0);
    // Had an empty case spoken, the count would be one higher and this wait would fail.
    ASSERT_TRUE(speaking.SpokenCountIs(count + 1)) << Narrow(speaking.Described());
    EXPECT_EQ(speaking.speech.Spoken().back().text, L"red");
    EXPECT_TRUE(program.DismissMessageBoxes(500ms).empty());
}

TEST(Speech, EnterAndSpaceOnTheFocusedButtonSpeak)
{
    Speaking speaking(EnglishAndItalianVoices);
    RunningProgram& program = speaking.program;
    program.TypeIntoSearchBox(0, L"red");
    speaking.ClickPronounce(0);
    ASSERT_TRUE(speaking.SpokenCountIs(1)) << Narrow(speaking.Described());
    const HWND button = program.PronounceButton(0);
    // The keys below are posted straight to the button, so the button must already have the focus,
    // which the click gave it.
    ASSERT_EQ(program.FocusedControl(), button) << "a click gives the button the focus";
    // An lParam of 1 is a repeat count of one. 0xC0000001 adds the previous-state and transition
    // bits that a key release carries.
    PostMessageW(button, WM_KEYDOWN, VK_RETURN, 1);
    PostMessageW(button, WM_KEYUP, VK_RETURN, 0xC0000001);
    ASSERT_TRUE(speaking.SpokenCountIs(2)) << "Enter: " << Narrow(speaking.Described());
    PostMessageW(button, WM_KEYDOWN, VK_SPACE, 1);
    PostMessageW(button, WM_KEYUP, VK_SPACE, 0xC0000001);
    ASSERT_TRUE(speaking.SpokenCountIs(3)) << "Space: " << Narrow(speaking.Described());
    for (const SpeechCall& spoken : speaking.speech.Spoken())
        EXPECT_EQ(spoken.text, L"red");
}

TEST(Speech, WithoutAVoiceOfTheLanguageTheUserIsToldOnceAndNothingIsSpoken)
{
    // Neither voice is Italian, so pronouncing in the Italian direction has no voice to use.
    Speaking speaking({{L"Fixture American", L"409"}, {L"Fixture German", L"407"}});
    RunningProgram& program = speaking.program;
    speaking.ShowTab(1);
    program.TypeIntoSearchBox(1, L"casa");
    speaking.ClickPronounce(1);
    // Collects and closes the boxes the program shows, with each box's owner and text.
    const std::vector<InfoBox> boxes = program.DismissMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, program.MainWindow());
    EXPECT_NE(boxes[0].text.find(L"No Italian voice is installed"), std::wstring::npos) << Narrow(boxes[0].text);
    EXPECT_NE(boxes[0].text.find(L"Settings > Time & language > Speech"), std::wstring::npos) << Narrow(boxes[0].text);
    // A second click in the same direction must not bring another box.
    speaking.ClickPronounce(1);
    EXPECT_TRUE(program.DismissMessageBoxes().empty()) << "told twice";

    // English still speaks, and proves the second Italian click was handled.
    speaking.ShowTab(0);
    program.TypeIntoSearchBox(0, L"house");
    speaking.ClickPronounce(0);
    // Had the second Italian click still been pending, it would have come before this English
    // click in the program's queue.
    ASSERT_TRUE(speaking.SpokenCountIs(1)) << Narrow(speaking.Described());
    EXPECT_EQ(speaking.speech.Spoken()[0].text, L"house");
    EXPECT_TRUE(IsVoiceToken(speaking.speech.Spoken()[0].voice, L"Fixture American"));
}

TEST(Speech, WithoutSpeechTheUserIsToldOnceAndTheButtonStaysHarmless)
{
    // The voices are listed, but the speech object cannot be created.
    Speaking speaking(EnglishAndItalianVoices, RecordedSpeech::Server::Missing);
    RunningProgram& program = speaking.program;
    program.TypeIntoSearchBox(0, L"house");
    speaking.ClickPronounce(0);
    const std::vector<InfoBox> boxes = program.DismissMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(L"cannot pronounce words"), std::wstring::npos) << Narrow(boxes[0].text);
    // Further clicks in both directions after the first box must not bring a box of their own.
    speaking.ClickPronounce(0);
    speaking.ShowTab(1);
    program.TypeIntoSearchBox(1, L"casa");
    speaking.ClickPronounce(1);
    EXPECT_TRUE(program.DismissMessageBoxes().empty()) << "told more than once";
    // The process is still running, and the window still answers a lookup after the failed clicks.
    EXPECT_TRUE(program.IsRunning());
    program.TypeIntoSearchBox(1, L"rosso");
    EXPECT_TRUE(WaitUntil([&] { return WithPlainLineEnds(program.Text(program.ArticleView(1))) == L"red\n"; }))
        << "the window no longer answers";
}

TEST(Speech, TheVoiceIsReleasedWhenTheProgramEnds)
{
    Speaking speaking(EnglishAndItalianVoices);
    RunningProgram& program = speaking.program;
    program.TypeIntoSearchBox(0, L"house");
    speaking.ClickPronounce(0);
    ASSERT_TRUE(speaking.SpokenCountIs(1)) << Narrow(speaking.Described());
    // IDM_EXIT is posted as a menu command, the same way File > Exit is chosen.
    program.PostCommand(IDM_EXIT);
    EXPECT_EQ(program.WaitForExit(), 0u);
    const std::vector<SpeechCall> calls = speaking.speech.Calls();
    ASSERT_FALSE(calls.empty());
    // The last recorded call must be Released, so the program releases its speech object before it
    // ends.
    EXPECT_EQ(calls.back().kind, L"Released") << Narrow(speaking.Described());
}

}  // namespace
