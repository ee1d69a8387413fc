// Splitting a text into lines: where lines end, what a carriage return and a last line feed do, and the count.
#include "core/text/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> LinesOf(std::string_view text, size_t start = 0)
{
    std::vector<std::string> lines;
    TextLines split(text, start);
    for (std::string_view line; split.Next(line);) {
        lines.emplace_back(line);
        EXPECT_EQ(split.Count(), lines.size()) << testing::PrintToString(std::string(text));
    }
    std::string_view after;
    EXPECT_FALSE(split.Next(after)) << "a split text gave a line again";
    return lines;
}

TEST(TextLines, TableOfCases)
{
    const struct {
        std::string_view text;
        size_t start;
        std::vector<std::string> lines;
    } cases[] = {
        {"", 0, {}},
        {"\n", 0, {""}},
        {"one", 0, {"one"}},
        {"one\n", 0, {"one"}},
        {"one\ntwo", 0, {"one", "two"}},
        {"one\n\ntwo\n", 0, {"one", "", "two"}},
        {"one\r\ntwo\r\n", 0, {"one\r", "two\r"}},
        {"one\rtwo", 0, {"one\rtwo"}},
        {"\n\n", 0, {"", ""}},
        {std::string_view("a\0b\nc", 5), 0, {std::string("a\0b", 3), "c"}},
        {"\xEF\xBB\xBFone\ntwo", 3, {"one", "two"}},
        {"one", 3, {}},
        {"one", 7, {}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(LinesOf(test.text, test.start), test.lines) << testing::PrintToString(std::string(test.text));
}

}  // namespace
