// What Windows shows in the executable's file properties, read through the version library as Explorer does.
#include <gtest/gtest.h>

#include "program_driver.h"

namespace {

// Loads the executable's whole version resource, checks the fixed block's numbers, then reads each
// text entry through the first language and code page that the resource lists.
TEST(FileProperties, ShowTheProductItsVersionAndADescription)
{
    const Installation installation(CurrentTestName());
    const std::wstring path = installation.ProgramPath();
    DWORD ignored = 0;
    // The size is zero when the file has no version resource; otherwise it sizes the buffer that
    // every later query points into, so data must outlive fixed, translations and value.
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_GT(size, 0u) << "the executable carries no version resource";
    std::vector<BYTE> data(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, data.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root query "\\" yields the fixed-size block, and its length must match the structure
    // exactly.
    ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, VS_FFI_SIGNATURE);
    // MAKELONG puts its first argument in the low word, so MAKELONG(4, 1) holds 1 in the high word
    // and 4 in the low one, read as version 1.4.
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(4, 1)) << "1.4";
    EXPECT_EQ(fixed->dwProductVersionLS, MAKELONG(0, 7)) << "7.0";
    EXPECT_EQ(fixed->dwFileVersionMS, fixed->dwProductVersionMS);
    EXPECT_EQ(fixed->dwFileVersionLS, fixed->dwProductVersionLS);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    // The texts are found through the language and code page that the resource lists, as the properties do.
    struct Translation {
        WORD language;
        WORD codePage;
    }* translations = nullptr;
    ASSERT_TRUE(VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                               &length));
    // The Translation value is an array of language and code-page pairs; only the first pair is
    // used, so at least one must be there.
    ASSERT_GE(length, sizeof(Translation));
    wchar_t block[64];
    // Each word is printed as four hex digits, making the eight-digit name of a string block, such
    // as 040904b0 for language 0x0409 and code page 0x04b0.
    swprintf(block, std::size(block), L"\\StringFileInfo\\%04x%04x\\", translations->language,
             translations->codePage);

    const struct {
        const wchar_t* name;
        const wchar_t* value;
    } texts[] = {
        {L"ProductName", L"Wordmere"},
        {L"ProductVersion", L"1.4.7"},
        {L"FileVersion", L"1.4.7"},
        {L"FileDescription", L"Wordmere Talking Dictionary"},
        {L"OriginalFilename", L"wordmere.exe"},
        {L"CompanyName", L"Wordmere"},
        {L"LegalCopyright", L"Copyright (C) 2026 Wordmere"},
    };
    for (const auto& text : texts) {
        wchar_t* value = nullptr;
        const std::wstring query = std::wstring(block) + text.name;
        // The assertion stops the test at the first missing entry, so the names after it go
        // unchecked in that run.
        ASSERT_TRUE(VerQueryValueW(data.data(), query.c_str(), reinterpret_cast<void**>(&value), &length))
            << "no " << testing::PrintToString(std::wstring(text.name));
        EXPECT_EQ(std::wstring(value), text.value);
    }
}

}  // namespace
