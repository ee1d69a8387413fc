// Lookups in the real window while and after each direction's headword index is built, and ending during the build.
#include <gtest/gtest.h>

#include <string>

#include "program_driver.h"
#include "resources/resource.h"

namespace {

std::wstring Article(RunningProgram& program, int direction)
{
    return WithPlainLineEnds(program.Text(program.ArticleView(direction)));
}

struct TypedCase {
    const wchar_t* typed;
    std::vector<std::wstring> listed;
    const wchar_t* article;
};

void ExpectLookups(RunningProgram& program, const std::vector<TypedCase>& cases)
{
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.typed);
        program.TypeIntoSearchBox(0, c.typed);
        EXPECT_TRUE(WaitUntil([&] { return program.ListItems(0) == c.listed && Article(program, 0) == c.article; }, 5s))
            << "list has " << testing::PrintToString(program.ListItems(0)) << ", article is \""
            << testing::PrintToString(Article(program, 0)) << "\"";
    }
}

// Out of order and with a repeated headword: the list starts at the first match in the file and the article is
// the first equal headword's, as the scan finds them, whether or not the index answers.
TEST(IndexedSearch, AnswersAsTheScanOutOfOrderAndWithRepeats)
{
    Started started({{u"pear", u"pera"}, {u"apple", u"mela"}, {u"apricot", u"albicocca"}, {u"apple", u"pomo"},
                     {u"ap", u"ap"}, {u"Apple", u"Mela"}},
                    {{u"mela", u"apple"}});
    RunningProgram& program = started.program;
    const std::vector<TypedCase> cases = {
        {L"ap", {L"apple", L"apricot", L"apple", L"ap", L"Apple"}, L"ap\n"},
        {L"apple", {L"apple", L"apricot", L"apple", L"ap", L"Apple"}, L"mela\n"},
        {L"apr", {L"apricot", L"apple", L"ap", L"Apple"}, L""},
        {L"p", {L"pear", L"apple", L"apricot", L"apple", L"ap", L"Apple"}, L""},
        {L"Apple", {L"Apple"}, L"Mela\n"},
        {L"b", {}, L""},
    };
    ExpectLookups(program, cases);
    // By now the small dictionary's index has long been built; the same again through it.
    Sleep(500);
    ExpectLookups(program, cases);
}

// A dictionary large enough that its index takes a while: typing goes on meanwhile and File > Exit ends the
// program at once, the build stopped before the texts are freed.
TEST(IndexedSearch, TypingAndExitWhileALargeDictionaryIsIndexed)
{
    // w399999 down to w0: "w12345" is first found as the beginning of w123459, and whole far later.
    std::vector<FixtureRecord> many;
    for (int i = 399999; i >= 0; --i) {
        const std::string digits = std::to_string(i);
        std::u16string headword(1, u'w');
        headword.append(digits.begin(), digits.end());
        many.push_back({headword, u"x"});
    }
    std::vector<std::wstring> listed;
    for (int i = 123459; i > 123459 - 25; --i)
        listed.push_back(L"w" + std::to_wstring(i));
    Started started(many, many);
    RunningProgram& program = started.program;
    ExpectLookups(program, {{L"w12345", listed, L"x\n"}, {L"w01", {}, L""}});
    program.PostCommand(IDM_EXIT);
    EXPECT_EQ(program.WaitForExit(10s), 0u) << "the program did not end within 10 s of File > Exit";
}

}  // namespace
