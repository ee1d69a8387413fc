// Fuzz target: the language read from an article file's name and the texts built from the pair.
#include <string>

#include "core/languages/language_pair.h"
#include "fuzz/fuzz_check.h"

namespace {

// Takes what follows the last underscore, or the whole name when there is none, then cuts that
// tail at its last dot; a dot before the last underscore is never looked at. For example,
// "dict_en.txt" gives "en" and "a.b_c.d.e" gives "c.d".
std::u16string ReferenceLanguage(std::u16string_view fileName)
{
    size_t tailStart = 0;
    for (size_t i = 0; i < fileName.size(); ++i)
        if (fileName[i] == u'_')
            tailStart = i + 1;
    std::u16string_view tail = fileName.substr(tailStart);
    // The scan runs from the end, so the first dot met is the last one; with no dot the tail stays
    // whole, as "x_fr" gives "fr".
    for (size_t i = tail.size(); i > 0; --i) {
        if (tail[i - 1] == u'.') {
            tail = tail.substr(0, i - 1);
            break;
        }
    }
    return std::u16string(tail);
}

std::u16string ReferenceLower(std::u16string_view text)
{
    std::u16string lowered;
    for (char16_t unit : text)
        lowered.push_back(u'A' <= unit && unit <= u'Z' ? static_cast<char16_t>(unit + 32) : unit);
    return lowered;
}

std::u16string ReferencePath(std::u16string_view modulePath, std::u16string_view suffix, size_t capacity)
{
    const size_t backslash = modulePath.rfind(u'\\');
    // The folder is everything before the last backslash, or nothing without one, so
    // "C:\app\x.exe" with suffix "\y.txt" gives "C:\app\y.txt".
    std::u16string path(backslash == std::u16string_view::npos ? u"" : modulePath.substr(0, backslash));
    path.append(suffix);
    // Kept only when shorter than capacity, leaving a unit for the terminator: the 12 units above
    // need a capacity of at least 13.
    return path.size() < capacity ? path : std::u16string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    UnitReader reader(data, size);
    // One unit, so 0 to 65535; a used-up input gives 0, and then every composed path must come
    // back empty.
    const size_t capacity = reader.TakeUnit();
    // The next unit gives the first text's length, which stops short when the input runs out.
    const std::u16string first = reader.TakeUnits(reader.TakeUnit());
    const std::u16string second = reader.TakeUnits(reader.UnitsLeft());

    CheckSameUnits(LanguageFromArticleFileName(first), ReferenceLanguage(first),
                   "LanguageFromArticleFileName differs from the text after the last _ and before its last .");
    CheckSameUnits(LowerAsciiLetters(first), ReferenceLower(first), "LowerAsciiLetters lowers other than A to Z");
    CheckSameUnits(ComposePathBesideModule(first, second, capacity), ReferencePath(first, second, capacity),
                   "ComposePathBesideModule differs from the folder and suffix when they fit with a terminator");

    // The program finds its second language in the name it would compose for it, when nothing in the
    // name can be taken for a separator.
    if (second.find_first_of(u"_.") == std::u16string::npos) {
        // An empty second language passes the test above too, and must then read back empty.
        CheckSameUnits(LanguageFromArticleFileName(ComposeArticleFileSuffix(SourceLanguage, second)), second,
                       "the language read from a composed article file name is not the one composed");
    }
    return 0;
}
