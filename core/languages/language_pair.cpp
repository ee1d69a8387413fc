// Language pair and module-relative paths, without window code so they are tested natively.
#include "core/languages/language_pair.h"

#include "core/languages/language_files.h"

const std::u16string SourceLanguage = u"English";

// "Articles_English_Italian.dat" is cut after its last "_" to "Italian.dat", then at its last "."
// to "Italian". A name with no "_" is kept whole before the cut, and a name with no "." is not
// cut.
std::u16string LanguageFromArticleFileName(std::u16string_view fileName)
{
    const size_t underscore = fileName.rfind(u'_');
    std::u16string_view tail = underscore == std::u16string_view::npos ? fileName : fileName.substr(underscore + 1);
    const size_t dot = tail.rfind(u'.');
    if (dot != std::u16string_view::npos)
        tail = tail.substr(0, dot);
    return std::u16string(tail);
}

std::u16string ComposeMainWindowTitle(std::u16string_view targetLanguage)
{
    std::u16string title(u"Wordmere English to ");
    title.append(targetLanguage).append(u", ").append(targetLanguage).append(u" to English Talking Dictionary");
    return title;
}

std::u16string ComposeDirectionLabel(std::u16string_view fromLanguage, std::u16string_view toLanguage)
{
    std::u16string label(fromLanguage);
    label.append(u" ").append(toLanguage);
    return label;
}

std::u16string ComposeArticleFileSuffix(std::u16string_view fromLanguage, std::u16string_view toLanguage)
{
    // The result starts with a backslash, since ComposePathBesideModule drops the module path's
    // own backslash and appends the suffix directly.
    return u"\\Articles\\" + ComposeArticleFileName(fromLanguage, toLanguage);
}

// The capacity counts a terminator, hence the + 1: folder "C:\App" (6 units) with a 20-unit suffix
// needs a capacity of at least 27. With no backslash in the module path the folder is empty, and
// the result is the suffix alone.
std::u16string ComposePathBesideModule(std::u16string_view modulePath, std::u16string_view suffix, size_t capacity)
{
    const size_t backslash = modulePath.rfind(u'\\');
    const std::u16string_view folder = backslash == std::u16string_view::npos ? std::u16string_view{}
                                                                              : modulePath.substr(0, backslash);
    if (folder.size() + suffix.size() + 1 > capacity)
        return {};
    std::u16string path(folder);
    path.append(suffix);
    return path;
}
