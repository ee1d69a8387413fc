// Vendor web addresses and the version text they carry; the fixed ones are built before the entry point runs.
#pragma once

#include <string>
#include <string_view>

#include "core/languages/language_pair.h"

extern const std::u16string ProductVersion;
extern const std::u16string VendorHost;
extern const std::u16string BaseUrl;

struct WebLinkSet {
    std::u16string ContactUrl;
    std::u16string HomeUrl;
    std::u16string SessionEndUrl;
};
extern const WebLinkSet WebLinks;

std::u16string ComposeDownloadUrl(std::u16string_view baseUrl, std::u16string_view loweredLanguage,
                                  std::u16string_view version);

// The download address of the pair's second language in lower case; with no language named, of none.
std::u16string DownloadUrlOf(const LanguagePair& pair);

constexpr std::u16string_view HelpFileSuffix = u"\\Help\\Help.EN.html";
constexpr std::u16string_view NotificationUserAgent = u"Wordmere notification agent";

// The About box's lines; the product line ends with a blank, unlike the window title.
std::u16string ComposeVersionLine(std::u16string_view version);
std::u16string ComposeAboutProductLine(std::u16string_view targetLanguage);
// The start notification's object: the home address, a blank and the second language.
std::u16string ComposeStartNotificationObject(std::u16string_view homeUrl, std::u16string_view targetLanguage);
