// The vendor addresses built from the host and the version text.
#include "core/languages/web_links.h"

#include <gtest/gtest.h>

namespace {

// ProductVersion ends in a blank, and every address here carries that blank right after the
// version number, ahead of any further query text.
TEST(WebLinks, AddressesCarryTheVersionWithItsBlank)
{
    const std::u16string host = u"http://" + VendorHost;
    EXPECT_EQ(ProductVersion, u"1.4.7 ");
    EXPECT_EQ(BaseUrl, host + u"/");
    EXPECT_EQ(WebLinks.ContactUrl, host + u"/contact_us?client=DesktopVersion_1.4.7 ");
    // Home and session-end addresses are expected with two slashes after the host, where the
    // contact address has one.
    EXPECT_EQ(WebLinks.HomeUrl, host + u"//home?client=DesktopVersion_1.4.7 ");
    EXPECT_EQ(WebLinks.SessionEndUrl, host + u"//home?client=DesktopVersion_1.4.7 &SessionCompleted");
}

TEST(WebLinks, DownloadAddressNamesTheLanguageOfThePair)
{
    const std::u16string host = u"http://" + VendorHost;
    // When `named` is false the language part is empty whatever `second` holds; when true the name
    // is lowered, so "Greek" gives "download_greek".
    const struct {
        const char* name;
        std::u16string second;
        bool named;
        std::u16string url;
    } cases[] = {
        {"no language named: none, though the pair says Italian", u"Italian", false,
         host + u"/download_?client=DesktopVersion_1.4.7 "},
        {"a named language in lower case", u"Greek", true, host + u"/download_greek?client=DesktopVersion_1.4.7 "},
        {"only ASCII capitals are lowered", u"\u00C9WE", true, host + u"/download_\u00C9we?client=DesktopVersion_1.4.7 "},
        {"an empty name", u"", true, host + u"/download_?client=DesktopVersion_1.4.7 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LanguagePair pair;
        pair.second = c.second;
        pair.named = c.named;
        // Only the pair's `second` and `named` are set; each case's expected address is compared
        // exactly, trailing blank included.
        EXPECT_EQ(DownloadUrlOf(pair), c.url);
    }
    // The base, language and version are joined as given: "b/" + "download_" + "x y" +
    // "?client=DesktopVersion_" + "v ", with the blank kept inside the language.
    EXPECT_EQ(ComposeDownloadUrl(u"b/", u"x y", u"v "), u"b/download_x y?client=DesktopVersion_v ");
}

TEST(WebLinks, AboutLinesAndTheStartObject)
{
    EXPECT_EQ(ComposeVersionLine(ProductVersion), u"Version 1.4.7 ");
    EXPECT_EQ(ComposeAboutProductLine(u"Italian"), u"Wordmere English to Italian, Italian to English Talking Dictionary ");
    // The object is the address, a blank, then the language; since the home address already ends
    // in the version's blank, two blanks come before "Italian".
    EXPECT_EQ(ComposeStartNotificationObject(WebLinks.HomeUrl, u"Italian"),
              u"http://" + VendorHost + u"//home?client=DesktopVersion_1.4.7  Italian");
    EXPECT_EQ(HelpFileSuffix, u"\\Help\\Help.EN.html");
}

}  // namespace
