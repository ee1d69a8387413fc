// Vendor web addresses: plain concatenations, so they are tested natively.
#include "core/languages/web_links.h"

#include "core/languages/language_pair.h"

const std::u16string ProductVersion = u"1.4.7 ";
const std::u16string VendorHost = u"www.wordmere.com";
// BaseUrl is built from VendorHost, and WebLinks from both. Constants in one file are initialized
// in declaration order, so this order must be kept.
const std::u16string BaseUrl = u"http://" + VendorHost + u"/";

// Every link ends with ProductVersion as it stands, its trailing blank included.
const WebLinkSet WebLinks = {
    BaseUrl + u"contact_us?client=DesktopVersion_" + ProductVersion,
    BaseUrl + u"/home?client=DesktopVersion_" + ProductVersion,
    BaseUrl + u"/home?client=DesktopVersion_" + ProductVersion + u"&SessionCompleted",
};

std::u16string ComposeDownloadUrl(std::u16string_view baseUrl, std::u16string_view loweredLanguage,
                                  std::u16string_view version)
{
    std::u16string url(baseUrl);
    url.append(u"download_").append(loweredLanguage).append(u"?client=DesktopVersion_").append(version);
    return url;
}

std::u16string DownloadUrlOf(const LanguagePair& pair)
{
    // With no language named, the lowered name is empty and the address reads
    // "download_?client=..."; a named "Italian" gives "download_italian".
    return ComposeDownloadUrl(BaseUrl, pair.named ? LowerAsciiLetters(pair.second) : std::u16string(), ProductVersion);
}

std::u16string ComposeVersionLine(std::u16string_view version)
{
    std::u16string line(u"Version ");
    return line.append(version);
}

std::u16string ComposeAboutProductLine(std::u16string_view targetLanguage)
{
    return ComposeMainWindowTitle(targetLanguage) + u" ";
}

std::u16string ComposeStartNotificationObject(std::u16string_view homeUrl, std::u16string_view targetLanguage)
{
    // The home address and the language are joined by one blank, with nothing after the language.
    std::u16string object(homeUrl);
    return object.append(u" ").append(targetLanguage);
}
