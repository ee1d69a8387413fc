// The word-form loader: a job that its thread fills, taken by the GUI thread once the thread has ended.
#include "dictionary/word_form_loading.h"

#include <cstdint>
#include <utility>

#include "core/languages/language_files.h"
#include "core/messages/user_messages.h"
#include "dictionary/mapped_file.h"
#include "program/module_paths.h"
#include "program/whole_file.h"
#include "program/wide_text.h"

namespace {

// Larger than any Hunspell dictionary Debian has (German's .dic is 1.1 MB); a larger file is no word list.
constexpr uint64_t FormFileByteLimit = 64 << 20;

// The whole file at `path`; false when it is missing, too large or does not read whole.
bool ReadFormFile(const std::wstring& path, std::string& bytes)
{
    if (path.empty())
        return false;
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool whole = ReadWholeFile(file, FormFileByteLimit, bytes) == ERROR_SUCCESS;
    CloseHandle(file);
    return whole;
}

// The file at `path` mapped read-only, held where it lies for as long as the text is kept; empty when it is
// missing, empty or cannot be mapped: a full-form list is a help, not a need.
HeldText MapFormFile(const std::wstring& path)
{
    if (path.empty())
        return {};
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size) || size.QuadPart <= 0 || static_cast<uint64_t>(size.QuadPart) > FormFileByteLimit) {
        CloseHandle(file);
        return {};
    }
    DWORD error = 0;
    const std::shared_ptr<MappedFile> mapped = MappedFile::Map(file, static_cast<DWORD>(size.QuadPart), error);
    if (!mapped)
        return {};
    return HeldText(std::string_view(static_cast<const char*>(mapped->View()), mapped->Size()), mapped);
}

std::wstring FormFilePath(std::u16string_view language, std::u16string_view extension)
{
    return PathBesideModule(u"\\Articles\\" + ComposeWordFormFileName(language, extension));
}

bool FileExists(const std::wstring& path)
{
    const DWORD attributes = path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring WideFromUtf8Ascii(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

std::wstring FileNameOf(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::unique_ptr<WordStemmer> LoadWordFormFiles(const std::wstring& affixPath, const std::wstring& wordsPath,
                                               const std::wstring& exceptionsPath, std::wstring& fault,
                                               const std::wstring& lemmasPath)
{
    WordFormFiles files;
    for (const auto& [path, bytes] : {std::pair<const std::wstring&, std::string&>{affixPath, files.affixes},
                                      std::pair<const std::wstring&, std::string&>{wordsPath, files.words}}) {
        if (!path.empty() && !ReadFormFile(path, bytes)) {
            fault = ToWide(UnreadableWordFormFileFault(ToU16(path)));
            return nullptr;
        }
    }
    // Without an exception list or lemma list the stems still come.
    files.exceptions = MapFormFile(exceptionsPath);
    files.lemmas = MapFormFile(lemmasPath);
    std::string reason;
    std::unique_ptr<WordStemmer> stemmer;
    try {
        stemmer = WordStemmer::Load(files, reason);
    } catch (...) {
        reason = "there is not enough memory to load them";
    }
    if (!stemmer)
        fault = ToWide(UnusableWordFormFilesFault(ToU16(affixPath), ToU16(FileNameOf(wordsPath)),
                                                  ToU16(WideFromUtf8Ascii(reason))));
    return stemmer;
}

struct WordFormLoader::Job {
    std::u16string language;
    std::unique_ptr<WordStemmer> stemmer;
    // Why files the language has could not be used; empty when it has none or they loaded.
    std::wstring fault;

    void Load()
    {
        std::wstring affixPath = FormFilePath(language, u".aff");
        std::wstring wordsPath = FormFilePath(language, u".dic");
        const std::wstring exceptionsPath = FormFilePath(language, u".exc");
        const std::wstring lemmasPath = FormFilePath(language, u".lem");
        // English's lists need no Hunspell files; a language with none of the files has no word forms, which
        // is no fault.
        if (!FileExists(affixPath) && !FileExists(wordsPath)) {
            if (!FileExists(exceptionsPath) && !FileExists(lemmasPath))
                return;
            affixPath.clear();
            wordsPath.clear();
        }
        try {
            stemmer = LoadWordFormFiles(affixPath, wordsPath, exceptionsPath, fault, lemmasPath);
        } catch (...) {
            stemmer.reset();
            fault.clear();
        }
    }
};

std::wstring WordFormLoader::TakeFault()
{
    return std::exchange(fault_, std::wstring());
}

bool WordFormLoader::Ready(std::u16string_view language) const
{
    return language == language_ && tried_ && !job_;
}

bool WordFormLoader::TakeLoaded(DWORD milliseconds)
{
    if (!thread_.Finish(milliseconds))
        return false;
    stemmer_ = std::move(job_->stemmer);
    fault_ = std::move(job_->fault);
    job_.reset();
    return true;
}

std::vector<std::u16string> WordFormLoader::BaseFormsOf(std::u16string_view language, std::u16string_view word)
{
    if (language != language_) {
        Release();
        language_ = language;
    }
    if (!tried_) {
        tried_ = true;
        try {
            job_ = std::make_shared<Job>();
            job_->language = language_;
        } catch (...) {
            job_.reset();
            return {};
        }
        // Without a thread the files are loaded here, as the capture needs them now.
        if (!thread_.Start([job = job_] { job->Load(); }))
            job_->Load();
    }
    if (job_ && !TakeLoaded(LoadWaitMilliseconds))
        return {};
    if (!stemmer_)
        return {};
    try {
        return stemmer_->BaseFormsOf(word);
    } catch (...) {
        return {};
    }
}

void WordFormLoader::Release()
{
    // A load that does not end within a moment goes on alone and frees its own work.
    if (job_ && !TakeLoaded(1000))
        thread_.LetGo();
    job_.reset();
    stemmer_.reset();
    fault_.clear();
    language_.clear();
    tried_ = false;
}
