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
