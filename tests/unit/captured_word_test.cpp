// The search text a capture chooses: end marks dropped, capitals forgiven, the dictionary's headwords first.
#include "core/capture/captured_word.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// A dictionary's exact lookup that remembers what it was asked, in order.
struct Dictionary {
    std::set<std::u16string> headwords;
    std::vector<std::u16string> asked;

    std::u16string Choose(std::u16string_view captured)
    {
        asked.clear();
        return ChooseCapturedSearchText(captured, [this](std::u16string_view text) {
            asked.emplace_back(text);
            return headwords.count(std::u16string(text)) > 0;
        });
    }
};

std::string Shown(std::u16string_view text)
{
    return testing::PrintToString(std::u16string(text));
}

TEST(CapturedWord, ChoosesTheFormTheDictionaryHas)
{
    const struct {
        std::u16string_view captured;
        std::set<std::u16string> headwords;
        std::u16string_view searchText;
    } cases[] = {
        {u"House.", {u"house"}, u"house"},
        {u"\u201Chouse\u201D", {u"house"}, u"house"},
        {u"(house),", {u"house"}, u"house"},
        {u"house\r\n", {u"house"}, u"house"},
        {u"\tHOUSE ", {u"house"}, u"house"},
        {u"(\"House.\")", {u"house"}, u"house"},
        {u"\u00AB House \u00BB", {u"house"}, u"house"},
        {u"\u00AB\u00A0House\u00A0\u00BB.", {u"house"}, u"house"},
        {u"( ( house ) )", {u"house"}, u"house"},
        {u"\u00BFHouse?", {u"house"}, u"house"},
        {u"\u300Chouse\u3002\u300D", {u"house"}, u"house"},
        {u"\uFF08House\uFF09\uFF0C", {u"house"}, u"house"},
        {u"[house]", {u"house"}, u"house"},
        {u"{house};", {u"house"}, u"house"},
        {u"<house>:", {u"house"}, u"house"},
        {u"'house'", {u"house"}, u"house"},
        {u"\u2018House\u2019!", {u"house"}, u"house"},
        {u"\u201EHouse\u201C", {u"house"}, u"house"},
        {u"\u2039house\u203A\u2026", {u"house"}, u"house"},
        // A headword as captured is never changed, and nothing is ever upper-cased.
        {u"Hungarian", {u"Hungarian"}, u"Hungarian"},
        {u"Hungarian", {u"Hungarian", u"hungarian"}, u"Hungarian"},
        {u"Hungarian.", {u"Hungarian", u"hungarian"}, u"Hungarian"},
        {u"hungarian", {u"Hungarian"}, u"hungarian"},
        {u"House", {u"House", u"house"}, u"House"},
        // Punctuation the dictionary has as part of a headword stays.
        {u"etc.", {u"etc.", u"etc"}, u"etc."},
        {u"Etc.", {u"etc.", u"etc"}, u"etc."},
        {u"e.g.,", {u"e.g.", u"e.g"}, u"e.g."},
        {u"(e.g.)", {u"e.g.", u"e.g"}, u"e.g."},
        {u"(etc.),", {u"etc.", u"etc"}, u"etc."},
        {u"\u201CEtc.\u201D", {u"etc.", u"etc"}, u"etc."},
        {u"e.g.,", {u"e.g"}, u"e.g"},
        {u"'em", {u"'em", u"em"}, u"'em"},
        {u"'Tis", {u"'tis"}, u"'tis"},
        {u"Oh!", {u"oh!", u"oh"}, u"oh!"},
        // Inner text stays as it is.
        {u"Ice cream.", {u"ice cream"}, u"ice cream"},
        {u"O'clock,", {u"o'clock"}, u"o'clock"},
        {u"\"Well-known\"", {u"well-known"}, u"well-known"},
        {u"ice\u00A0cream", {u"ice cream"}, u"ice\u00A0cream"},
        // The first letter lowered is tried before all lower.
        {u"HOUSE", {u"house", u"hOUSE"}, u"hOUSE"},
        {u"McDonald", {u"mcDonald", u"mcdonald"}, u"mcDonald"},
        {u"McDonald", {u"mcdonald"}, u"mcdonald"},
        {u"House.", {u"house.", u"house"}, u"house."},
        // Nothing found: the text without its end marks, with its case.
        {u"Zebra!", {u"house"}, u"Zebra"},
        {u"  (Zebra), ", {}, u"Zebra"},
        {u"hou", {u"house"}, u"hou"},
        {u"...", {}, u""},
        {u"   ", {u"house"}, u""},
        {u"\r\n", {u"house"}, u""},
        {u"\u201C\u201D", {}, u""},
        {u"( . )", {}, u""},
        {u"", {u"house"}, u""},
        {u"...", {u"..."}, u"..."},
        // Other scripts, and letters the table does not know, which stay as they are.
        {u"\u03A3\u03C0\u03AF\u03C4\u03B9.", {u"\u03C3\u03C0\u03AF\u03C4\u03B9"}, u"\u03C3\u03C0\u03AF\u03C4\u03B9"},
        {u"\u0414\u041E\u041C,", {u"\u0434\u043E\u043C"}, u"\u0434\u043E\u043C"},
        {u"\u00C9cole", {u"\u00E9cole"}, u"\u00E9cole"},
        {u"\u0130stanbul", {u"istanbul"}, u"istanbul"},
        {u"\u1EA0n", {u"\u1EA1n"}, u"\u1EA1n"},
        {u"\U00010400.", {u"\U00010428"}, u"\U00010400"},
        // Surrogate pairs and combining marks are never split.
        {u"(\U0001F600)", {u"\U0001F600"}, u"\U0001F600"},
        {u"\"\U0001D400\".", {}, u"\U0001D400"},
        {u"E\u0301cole.", {u"e\u0301cole"}, u"e\u0301cole"},
        {u"\"\u0301house\"", {u"house"}, u"\"\u0301house"},
        {u"house.\u0301", {u"house"}, u"house.\u0301"},
        {u"(\uFE0Fhouse)", {u"house"}, u"(\uFE0Fhouse"},
        {u"(\U0001D165house)", {u"house"}, u"(\U0001D165house"},
    };
    for (const auto& c : cases) {
        Dictionary dictionary{c.headwords, {}};
        EXPECT_EQ(dictionary.Choose(c.captured), c.searchText) << "captured " << Shown(c.captured);
    }
}

TEST(CapturedWord, TriesEachFormOnceInOrderAndStopsAtTheLimit)
{
    const std::u16string Nested = std::u16string(14, u'(') + u"x" + std::u16string(14, u')');
    const struct {
        std::u16string_view captured;
        std::vector<std::u16string> asked;
    } cases[] = {
        {u"house", {u"house"}},
        {u"House.", {u"House.", u"House", u"house.", u"house"}},
        {u"e.g.,", {u"e.g.,", u"e.g.", u"e.g"}},
        {u"\u201Chouse\u201D", {u"\u201Chouse\u201D", u"house"}},
        {u"(house),", {u"(house),", u"house"}},
        {u"(e.g.),", {u"(e.g.),", u"e.g.", u"e.g"}},
        {u"(\"HOUSE.\"),\r\n", {u"(\"HOUSE.\"),", u"HOUSE.", u"HOUSE", u"hOUSE.", u"hOUSE", u"house.", u"house"}},
        {u"\"etc.\"", {u"\"etc.\"", u"etc.", u"etc"}},
        {u"\u00AB House \u00BB", {u"\u00AB House \u00BB", u"House", u"house"}},
        {u"\tHOUSE ", {u"HOUSE", u"hOUSE", u"house"}},
        {u"\"HOUSE.\"", {u"\"HOUSE.\"", u"HOUSE.", u"HOUSE", u"hOUSE.", u"hOUSE", u"house.", u"house"}},
        {u"(\"House.\")", {u"(\"House.\")", u"House.", u"House", u"house.", u"house"}},
        {u"'Em,", {u"'Em,", u"Em,", u"Em", u"em,", u"em", u"'em,"}},
        {Nested, {Nested, u"x"}},
        // The limit: the all-lower forms come last and the last of them is never tried.
        {u"\u2018HOUSE,\u2019", {u"\u2018HOUSE,\u2019", u"HOUSE,\u2019", u"HOUSE,", u"HOUSE", u"hOUSE,\u2019", u"hOUSE,",
                                  u"hOUSE", u"\u2018house,\u2019"}},
        {u"hungarian", {u"hungarian"}},
        {u"...", {u"...", u"..", u"."}},
        {u"  \r\n", {}},
    };
    for (const auto& c : cases) {
        Dictionary dictionary;
        dictionary.Choose(c.captured);
        EXPECT_EQ(dictionary.asked, c.asked) << "captured " << Shown(c.captured);
        EXPECT_LE(dictionary.asked.size(), CapturedWordTryLimit);
    }
}

TEST(CapturedWord, ALongCaptureIsTriedWholeAndKeptWhole)
{
    const std::u16string sentence = u"\"" + std::u16string(100000, u'a') + u" House.\"\r\n";
    Dictionary dictionary{{u"house"}, {}};
    const std::u16string chosen = dictionary.Choose(sentence);
    EXPECT_EQ(chosen, sentence.substr(1, sentence.size() - 5));
    // As captured, then without the full stop and without it too, then those two all lower; forms that end
    // with a quote are no headword, and the first letter is already lower.
    EXPECT_EQ(dictionary.asked.size(), 5u);
}

TEST(CapturedWord, EndMarksAreTheListedPunctuationOnly)
{
    for (char16_t mark : std::u16string_view(u".,;:!?'\"()[]{}<>\u00A1\u00BF\u00AB\u00BB\u2018\u2019\u201A\u201B\u201C"
                                             u"\u201D\u201E\u201F\u2039\u203A\u2026\u3001\u3002\u300C\u300D\u300E\u300F"
                                             u"\uFF01\uFF08\uFF09\uFF0C\uFF0E\uFF1F\uFF3B\uFF3D"))
        EXPECT_TRUE(IsEndMark(mark)) << "U+" << std::hex << static_cast<unsigned>(mark);
    for (char16_t other : std::u16string_view(u"aZ09-_/\\&#*+=~@$%^|`\u00B7\u2013\u2014 \t\u00A0\u00E9\u0301\U0001F600"))
        EXPECT_FALSE(IsEndMark(other)) << "U+" << std::hex << static_cast<unsigned>(other);
}

}  // namespace
