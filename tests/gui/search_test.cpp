// Typing into a search box, the word list and the article view, and picking a listed word, in the real window.
#include <gtest/gtest.h>

#include "program_driver.h"
#include "resources/resource.h"

namespace {

// Headwords are listed in sorted order, and the expectations below depend on that order; for
// example, list index 1 is "apricot".
const std::vector<FixtureRecord> Fruit = {
    {u"ant", u"formica"}, {u"apple", u"mela"}, {u"apricot", u"albicocca"}, {u"banana", u"banana"},
    {u"cherry", u"ciliegia"},
};
const std::vector<FixtureRecord> Frutta = {
    {u"albicocca", u"apricot"}, {u"ciliegia", u"cherry"}, {u"mela", u"apple"},
};

// Reads the article view of one panel with its line ends made plain, so the expectations can use
// "\n".
std::wstring Article(RunningProgram& program, int direction)
{
    return WithPlainLineEnds(program.Text(program.ArticleView(direction)));
}

// Each case types over the text of the one before. The expected lists start at the first headword
// that begins with the typed text and run on to the end. A text that no headword begins with, such
// as "Apple" (case counts) or "zebra", lists nothing. The article shows only for an exact
// headword: "ap" lists words but shows no article, while "apple" shows "mela".
TEST(WordSearch, TypingRefreshesTheListAndArticleOfTheVisiblePanel)
{
    Started started(Fruit, Frutta);
    RunningProgram& program = started.program;
    const struct {
        const wchar_t* typed;
        std::vector<std::wstring> listed;
        const wchar_t* article;
    } cases[] = {
        {L"ap", {L"apple", L"apricot", L"banana", L"cherry"}, L""},
        {L"apple", {L"apple", L"apricot", L"banana", L"cherry"}, L"mela\n"},
        {L"Apple", {}, L""},
        {L"cherry", {L"cherry"}, L"ciliegia\n"},
        {L"an", {L"ant", L"apple", L"apricot", L"banana", L"cherry"}, L""},
        {L"ant", {L"ant", L"apple", L"apricot", L"banana", L"cherry"}, L"formica\n"},
        {L"zebra", {}, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        program.TypeIntoSearchBox(0, c.typed);
        // The list and article can change after typing returns, so this polls both together for up
        // to five seconds.
        EXPECT_TRUE(WaitUntil([&] { return program.ListItems(0) == c.listed && Article(program, 0) == c.article; }, 5s))
            << "list has " << program.ListItems(0).size() << " items, article is \"" << testing::PrintToString(Article(program, 0)) << "\"";
    }

    // Panel 1 must become the only visible panel before anything is typed into it.
    program.ClickTab(1);
    ASSERT_TRUE(WaitUntil([&] { return program.OnlyPanelVisible(1); }));
    program.TypeIntoSearchBox(1, L"mela");
    EXPECT_TRUE(WaitUntil([&] { return program.ListItems(1) == std::vector<std::wstring>{L"mela"}; }, 5s));
    EXPECT_EQ(Article(program, 1), L"apple\n");
    // "zebra" is the last case typed above, so panel 0 must still hold it after panel 1 has
    // searched.
    EXPECT_EQ(program.Text(program.SearchBox(0)), L"zebra") << "the other panel keeps its own search";
}

// The searches take 494 units of the search box; a character of two units across that limit is left out
// whole, never cut in half, which would look for half a character.
TEST(WordSearch, ASearchTextCutAtItsLimitKeepsCharactersWhole)
{
    // The typed text is 493 units plus a two-unit character, which is 495 units and over the 494
    // limit. The whole character is dropped, along with the "z" after it, so the search is the 493
    // units alone. That search matches both long headwords but not "a", which sorts before the
    // stem.
    const std::u16string stem(493, u'a');
    Started started({{u"a", u"un"}, {stem + u"b", u"bi"}, {stem + u"\U0001F600", u"sorriso"}}, Frutta);
    RunningProgram& program = started.program;
    const std::wstring wideStem(493, L'a');
    const std::vector<std::wstring> fromTheStem = {wideStem + L"b", wideStem + L"\U0001F600"};
    program.TypeIntoSearchBox(0, wideStem + L"\U0001F600z");
    EXPECT_TRUE(WaitUntil([&] { return program.ListItems(0) == fromTheStem; }))
        << "listed " << program.ListItems(0).size() << " words instead of the two that begin with the 493 units";
}

TEST(WordSearch, ListHoldsAtMostTwentyFiveWords)
{
    std::vector<FixtureRecord> many;
    // Builds 52 headwords in sorted order: "waa", "wab", "wba", "wbb", up to "wza", "wzb".
    for (char16_t letter = u'a'; letter <= u'z'; ++letter)
        for (char16_t second : {u'a', u'b'})
            many.push_back({std::u16string{u'w', letter, second}, u"x"});
    Started started(many, Frutta);
    RunningProgram& program = started.program;
    program.TypeIntoSearchBox(0, L"wb");
    std::vector<std::wstring> expected;
    // "wb" first matches index 2, so a list capped at 25 words holds indices 2 through 26.
    for (size_t i = 2; i < 27; ++i)
        expected.emplace_back(many[i].headword.begin(), many[i].headword.end());
    EXPECT_TRUE(WaitUntil([&] { return program.ListItems(0) == expected; }, 5s))
        << "seen " << program.ListItems(0).size() << " items";
    // "wz" matches indices 50 and 51, the dictionary's last two words, so the cap does not cut off
    // the end.
    program.TypeIntoSearchBox(0, L"wz");
    EXPECT_TRUE(WaitUntil([&] { return program.ListItems(0) == std::vector<std::wstring>{L"wza", L"wzb"}; }, 5s))
        << "the last words of the dictionary must still be listed";
}

TEST(WordSearch, DoubleClickTakesTheWordWithoutRefillingTheList)
{
    Started started(Fruit, Frutta);
    RunningProgram& program = started.program;
    program.TypeIntoSearchBox(0, L"ap");
    const std::vector<std::wstring> listed = {L"apple", L"apricot", L"banana", L"cherry"};
    ASSERT_TRUE(WaitUntil([&] { return program.ListItems(0) == listed; }, 5s));
    // Double-clicks "apricot", the second item of the list above.
    program.DoubleClickListItem(0, 1);
    EXPECT_TRUE(WaitUntil([&] { return program.Text(program.SearchBox(0)) == L"apricot"; }, 5s));
    EXPECT_TRUE(WaitUntil([&] { return Article(program, 0) == L"albicocca\n"; }, 5s));
    // On its own, "apricot" typed in the box would list apricot, banana and cherry, so an
    // unchanged list shows the pick did not search again.
    EXPECT_EQ(program.ListItems(0), listed);
}

// At start-up panel 0 searches "a": it lists from that exact headword and shows its article, while
// panel 1's box stays empty.
TEST(WordSearch, StartUpFillsTheFirstPanelFromA)
{
    Started started({{u"a", u"un, una"}, {u"able", u"capace"}, {u"zoo", u"zoo"}}, Frutta);
    RunningProgram& program = started.program;
    EXPECT_EQ(program.Text(program.SearchBox(0)), L"a");
    EXPECT_EQ(program.ListItems(0), (std::vector<std::wstring>{L"a", L"able", L"zoo"}));
    EXPECT_EQ(Article(program, 0), L"un, una\n");
    EXPECT_EQ(program.Text(program.SearchBox(1)), L"");
}

}  // namespace
