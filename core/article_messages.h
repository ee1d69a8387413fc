// The texts that say a dictionary's article files could not be loaded.
#pragma once

#include <string>
#include <string_view>

// The load-failure texts; the second, for a file whose size cannot be read, has no "from".
inline std::u16string MissingArticleFileMessage(std::u16string_view baseUrl)
{
    std::u16string text(u"Dictionary article file not found, please try reinstall application or download latest "
                        u"version from ");
    return text.append(baseUrl);
}

inline std::u16string UnsizedArticleFileMessage(std::u16string_view baseUrl)
{
    std::u16string text(u"Dictionary article file not found, please try reinstall application or download latest "
                        u"version ");
    return text.append(baseUrl);
}

// For a file that opened but did not read whole: which file, and the system's words for why.
inline std::u16string UnreadableArticleFileMessage(std::u16string_view path, std::u16string_view reason,
                                                   std::u16string_view baseUrl)
{
    std::u16string text(u"Dictionary article file ");
    text.append(path).append(u" could not be read (").append(reason).append(
        u"), please try reinstall application or download latest version from ");
    return text.append(baseUrl);
}
