// Stands in for the speech object in the tests: an in-process COM server for CLSID_SpVoice that speaks nothing
// and appends each call it gets (voice, text, flags) to a record file, one escaped UTF-8 line per call.
#include <windows.h>
#include <sapi.h>

#include <string>

namespace {

// Set in DllMain and used only to find the fallback record path.
HMODULE ThisModule = nullptr;

// Uses SPEECH_RECORDER_LOG when it is set and fits. When the buffer is too small,
// GetEnvironmentVariableW returns the size it needs, which is at least MAX_PATH, so that case
// falls through. Otherwise the record goes to speech_record.txt in this DLL's folder. The path is
// worked out again for each record.
std::wstring RecordPath()
{
    wchar_t buffer[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"SPEECH_RECORDER_LOG", buffer, MAX_PATH);
    if (length > 0 && length < MAX_PATH)
        return std::wstring(buffer, length);
    const DWORD moduleLength = GetModuleFileNameW(ThisModule, buffer, MAX_PATH);
    std::wstring path(buffer, moduleLength);
    return path.substr(0, path.find_last_of(L'\\') + 1) + L"speech_record.txt";
}

// Tabs separate the fields and line feeds the calls, so both are escaped inside a field.
std::wstring Escaped(const wchar_t* text)
{
    // Backslashes are doubled so that an escape cannot be mistaken for text: a real tab becomes
    // "\t", while a typed backslash followed by "t" becomes "\\t".
    std::wstring escaped;
    for (; *text; ++text) {
        switch (*text) {
        case L'\\': escaped += L"\\\\"; break;
        case L'\t': escaped += L"\\t"; break;
        case L'\n': escaped += L"\\n"; break;
        case L'\r': escaped += L"\\r"; break;
        default: escaped += *text;
        }
    }
    return escaped;
}

// Converts the line to UTF-8, sizing the buffer with a first call. It then opens the file for
// appending only, creating it if needed, so each line lands at the end. Sharing both read and
// write lets the test read the file while the program is running. A file that cannot be opened
// drops the line silently, and the handle is closed after every line.
void AppendRecord(const std::wstring& line)
{
    const std::wstring withEnd = line + L"\n";
    const int size = WideCharToMultiByte(CP_UTF8, 0, withEnd.c_str(), static_cast<int>(withEnd.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, withEnd.c_str(), static_cast<int>(withEnd.size()), bytes.data(), size, nullptr,
                        nullptr);
    const HANDLE file = CreateFileW(RecordPath().c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// Gives "" for no token and "(no id)" when GetId fails. The id string belongs to the caller and is
// freed with CoTaskMemFree.
std::wstring TokenId(ISpObjectToken* token)
{
    if (!token)
        return L"";
    LPWSTR id = nullptr;
    if (FAILED(token->GetId(&id)) || !id)
        return L"(no id)";
    const std::wstring result = id;
    CoTaskMemFree(id);
    return result;
}

// Records calls instead of speaking. Only IUnknown, SetVoice, GetVoice and Speak do any work;
// every other method reports not implemented, or returns a null handle.
class RecordingVoice : public ISpVoice {
public:
    RecordingVoice() { AppendRecord(L"Created"); }
    // Releases the held token, then records Released as the last line for this object.
    virtual ~RecordingVoice()
    {
        if (voice_)
            voice_->Release();
        AppendRecord(L"Released");
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        // ISpVoice derives from ISpEventSource, which derives from ISpNotifySource, so one pointer
        // answers for all four interfaces.
        if (iid == IID_IUnknown || iid == IID_ISpNotifySource || iid == IID_ISpEventSource || iid == IID_ISpVoice) {
            *object = static_cast<ISpVoice*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    // The object deletes itself when the count reaches zero; the count returned is taken before
    // the delete.
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

    // The new token gets its reference before the old one is released, so setting the same token
    // again does not free it in between. A null token is recorded as "SetVoice" followed by an
    // empty field.
    HRESULT STDMETHODCALLTYPE SetVoice(ISpObjectToken* token) override
    {
        if (token)
            token->AddRef();
        if (voice_)
            voice_->Release();
        voice_ = token;
        AppendRecord(L"SetVoice\t" + Escaped(TokenId(token).c_str()));
        return S_OK;
    }
    // With no voice set, the out pointer is null and the call fails.
    HRESULT STDMETHODCALLTYPE GetVoice(ISpObjectToken** token) override
    {
        if (!token)
            return E_POINTER;
        *token = voice_;
        if (!voice_)
            return E_FAIL;
        voice_->AddRef();
        return S_OK;
    }
    // Records the flags in decimal, then the current voice id, then the text. A null text is
    // recorded as SpeakNothing. No audio is made, and stream number 1 is always reported.
    HRESULT STDMETHODCALLTYPE Speak(LPCWSTR text, DWORD flags, ULONG* streamNumber) override
    {
        const std::wstring common = std::to_wstring(flags) + L"\t" + Escaped(TokenId(voice_).c_str());
        AppendRecord(text ? L"Speak\t" + common + L"\t" + Escaped(text) : L"SpeakNothing\t" + common);
        if (streamNumber)
            *streamNumber = 1;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE SetNotifySink(ISpNotifySink*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetNotifyWindowMessage(HWND, UINT, WPARAM, LPARAM) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetNotifyCallbackFunction(SPNOTIFYCALLBACK*, WPARAM, LPARAM) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetNotifyCallbackInterface(ISpNotifyCallback*, WPARAM, LPARAM) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetNotifyWin32Event() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE WaitForNotifyEvent(DWORD) override { return E_NOTIMPL; }
    HANDLE STDMETHODCALLTYPE GetNotifyEventHandle() override { return nullptr; }
    HRESULT STDMETHODCALLTYPE SetInterest(ULONGLONG, ULONGLONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetEvents(ULONG, SPEVENT*, ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetInfo(SPEVENTSOURCEINFO*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetOutput(IUnknown*, WINBOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetOutputObjectToken(ISpObjectToken**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetOutputStream(ISpStreamFormat**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Pause() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Resume() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SpeakStream(IStream*, DWORD, ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetStatus(SPVOICESTATUS*, LPWSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Skip(LPCWSTR, LONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetPriority(SPVPRIORITY) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPriority(SPVPRIORITY*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetAlertBoundary(SPEVENTENUM) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAlertBoundary(SPEVENTENUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetRate(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetRate(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetVolume(USHORT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetVolume(USHORT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE WaitUntilDone(ULONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetSyncSpeakTimeout(ULONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSyncSpeakTimeout(ULONG*) override { return E_NOTIMPL; }
    HANDLE STDMETHODCALLTYPE SpeakCompleteEvent() override { return nullptr; }
    HRESULT STDMETHODCALLTYPE IsUISupported(LPCWSTR, void*, ULONG, WINBOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DisplayUI(HWND, LPCWSTR, LPCWSTR, void*, ULONG) override { return E_NOTIMPL; }

private:
    // Starts at 1, the reference that belongs to whoever called new.
    LONG references_ = 1;
    ISpObjectToken* voice_ = nullptr;
};

// One static instance. AddRef and Release return constants and never delete it, and QueryInterface
// adds no reference.
class VoiceFactory : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *object = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // One factory lives as long as the module.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    // Aggregation is refused. QueryInterface adds a reference, then Release drops the one from
    // construction. On success the caller holds the only reference; on failure the object deletes
    // itself.
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        RecordingVoice* voice = new RecordingVoice;
        const HRESULT result = voice->QueryInterface(iid, object);
        voice->Release();
        return result;
    }
    // Locking does not matter, because DllCanUnloadNow never lets the module go.
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

VoiceFactory Factory;

}  // namespace

// Only the module handle is kept, for RecordPath's fallback.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        ThisModule = instance;
    return TRUE;
}

// Only CLSID_SpVoice is served; every other class gets CLASS_E_CLASSNOTAVAILABLE with a null out
// pointer.
extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (clsid != CLSID_SpVoice)
        return CLASS_E_CLASSNOTAVAILABLE;
    return Factory.QueryInterface(iid, object);
}

// The record file is written per call, so the module can stay loaded until the process ends.
extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllCanUnloadNow()
{
    return S_FALSE;
}
