// Building the synthetic dictionary text and loading compiled article files for the benchmarks.
#include "bench/bench_texts.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <iterator>
#include <memory>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "core/articles/article_codec.h"
#include "core/articles/article_text.h"

namespace {

// splitmix64: tiny and the same everywhere, unlike the standard distributions.
struct Random {
    // The whole sequence follows from this starting value, so two generators with the same state
    // give the same numbers in the same order.
    uint64_t state;
    uint64_t Next()
    {
        // The state moves on by a fixed step before mixing, so the result depends only on the
        // starting state and on how many calls came before.
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // bound must be above zero; the result lies in 0 to bound - 1.
    size_t Below(size_t bound) { return static_cast<size_t>(Next() % bound); }
    // Both ends are included and low must not exceed high: Between(3, 20) calls Below(18) and
    // gives 3 to 20.
    size_t Between(size_t low, size_t high) { return low + Below(high - low + 1); }
};

// Letters weighted roughly as in English text, so some initial letters cover far more records than others.
constexpr std::string_view WeightedLetters =
    "eeeeeeeeeeeeetttttttttaaaaaaaaooooooooiiiiiiinnnnnnnsssssshhhhhhrrrrrrddddllllccuummwwffggyyppbbvkjxqz";

// Each letter's chance is its share of the characters in WeightedLetters; all of them are ASCII,
// so the cast keeps their values.
char16_t RandomLetter(Random& random)
{
    return static_cast<char16_t>(WeightedLetters[random.Below(WeightedLetters.size())]);
}

// The length is drawn first, 3 to 20 units, and then every unit is replaced by a weighted letter.
std::u16string RandomHeadword(Random& random)
{
    std::u16string word(random.Between(3, 20), u'a');
    for (char16_t& unit : word)
        unit = RandomLetter(random);
    return word;
}

// Words of the second language with now and then an umlaut or sharp s, lines broken by CR LF.
void AppendRandomArticle(Random& random, std::u16string& out)
{
    // Accented letters of the second language, picked at random in the 2% branch below.
    static const char16_t Accented[] = {u'\u00E4', u'\u00F6', u'\u00FC', u'\u00DF', u'\u00E9'};
    // The article is appended to out; its length counts only the units added from start on, not
    // what out held before.
    const size_t length = random.Between(20, 200);
    const size_t start = out.size();
    size_t lineStart = start;
    size_t lineLength = random.Between(30, 70);
    // Each pass adds one unit, or two for a line break, and a break needs at least 3 units left,
    // so the article ends at exactly length units and never ends with CR LF.
    while (out.size() - start < length) {
        const size_t left = length - (out.size() - start);
        // A line ends once it reaches its drawn length of 30 to 70 units; the next line then draws
        // a new length.
        if (out.size() - lineStart >= lineLength && left >= 3) {
            out += u"\r\n";
            lineStart = out.size();
            lineLength = random.Between(30, 70);
            continue;
        }
        // Rolls 0 to 14 give a space (15%), 15 and 16 an accented letter, 17 and 18 punctuation,
        // and the rest a letter; no branch writes '|', so an article cannot contain a record
        // delimiter.
        const uint64_t roll = random.Below(100);
        if (roll < 15)
            out += u' ';
        else if (roll < 17)
            out += Accented[random.Below(std::size(Accented))];
        else if (roll < 19)
            out += u",;.()"[random.Below(5)];
        else
            out += RandomLetter(random);
    }
}

// text points into block, so block must not be resized or reassigned while text is in use;
// fileBytes must fit in 32 bits, which LoadArticleFile checks.
void FillBlock(BenchText& out)
{
    const uint32_t fileSize = static_cast<uint32_t>(out.fileBytes.size());
    // ArticleBlockSize gives a size in bytes; dividing by two gives char16_t units, and the part
    // past the copied bytes stays zero.
    out.block.assign(ArticleBlockSize(fileSize) / sizeof(char16_t), u'\0');
    std::memcpy(out.block.data(), out.fileBytes.data(), fileSize);
    // Decodes the copied bytes in place, so fileBytes keeps its encoded form for the decoding
    // benchmarks.
    DecodeArticleBytes(reinterpret_cast<uint8_t*>(out.block.data()), fileSize);
    out.text = ArticleTextView(out.block.data(), fileSize);
}

}  // namespace

BenchText MakeSyntheticText(size_t minimumBytes)
{
    // Bytes become UTF-16 units, rounded up: 5 bytes need 3 units.
    const size_t minimumUnits = (minimumBytes + 1) / 2;
    // About 125 units a record; add records in the rare case that the target is not met.
    size_t count = minimumUnits / 120 + 1;
    // Each pass starts again from the same seed, so the text depends only on count and a retry
    // builds it anew rather than extending it.
    for (;;) {
        // Fixed seed, so every run gives the same text.
        Random random{20240601};
        std::vector<std::u16string> headwords(count);
        for (std::u16string& headword : headwords)
            headword = RandomHeadword(random);
        // Records come out in code unit order; a headword drawn twice stays twice.
        std::sort(headwords.begin(), headwords.end());
        std::u16string text;
        // Reserves a quarter more than the target, since the record count is only an estimate.
        text.reserve(minimumUnits + minimumUnits / 4);
        for (const std::u16string& headword : headwords) {
            // Each record is CR LF, '|', the headword, '|' and the article, so the text begins
            // with CR LF.
            text += u"\r\n|";
            text += headword;
            text += u'|';
            AppendRandomArticle(random, text);
        }
        // When the text is too short the count grows by a tenth, e.g. from 10001 to 11001 records,
        // and the loop builds everything again.
        if (text.size() >= minimumUnits) {
            BenchText out;
            out.name = "synthetic";
            out.fileBytes = EncodeArticleText(text);
            FillBlock(out);
            // Decoding is measured in place on fileBytes, so the stored form keeps bytes of its own.
            const auto stored = std::make_shared<std::u16string>(out.fileBytes.size() / 2, u'\0');
            // Copies the encoded bytes into UTF-16 units; size / 2 leaves out an odd last byte.
            std::memcpy(stored->data(), out.fileBytes.data(), stored->size() * 2);
            // The shared pointer goes along with the view as its owner, which keeps the copied
            // units alive once this function returns.
            out.mapped = PieceText::OfStored(*stored, stored);
            return out;
        }
        count += count / 10;
    }
}

// On failure out may be partly filled; callers check the result before they use it.
bool LoadArticleFile(const std::string& name, const std::string& path, BenchText& out)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    out.name = name;
    out.fileBytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // The size has to fit the uint32_t that FillBlock casts it to.
    if (out.fileBytes.empty() || out.fileBytes.size() > UINT32_MAX)
        return false;
    FillBlock(out);
    // The file is opened a second time for the mapping, which shows its bytes as stored, not
    // decoded.
    const int descriptor = open(path.c_str(), O_RDONLY);
    if (descriptor < 0)
        return false;
    const size_t size = out.fileBytes.size();
    void* view = mmap(nullptr, size, PROT_READ, MAP_SHARED, descriptor, 0);
    // A mapping stays valid after its descriptor is closed, so the descriptor is not kept.
    close(descriptor);
    if (view == MAP_FAILED)
        return false;
    // The keeper captures the size by value and unmaps the whole view when its last owner lets it
    // go.
    const std::shared_ptr<const void> keeper(view, [size](const void* mapped) { munmap(const_cast<void*>(mapped), size); });
    // The mapped bytes are read as UTF-16 units: size / 2, so an odd last byte is left out.
    out.mapped = PieceText::OfStored(std::u16string_view(static_cast<const char16_t*>(view), size / 2), keeper);
    return true;
}

// Starting at offset, each "\n|" opens a candidate that runs to the next '|'; for
// "\r\n|go|...\r\n|house|..." from 0, "go" is too short and "house" is returned. Synthetic
// headwords always pass, so on that text the next record's headword is taken.
std::u16string WordHeadwordAt(std::u16string_view text, size_t offset)
{
    const auto isLetter = [](char16_t unit) {
        return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
    };
    for (size_t prefix = text.find(u"\n|", offset); prefix != std::u16string_view::npos;
         prefix = text.find(u"\n|", prefix + 2)) {
        const size_t start = prefix + 2;
        const size_t end = text.find(u'|', start);
        // A record opening with no closing '|' ends the search with an empty result.
        if (end == std::u16string_view::npos)
            break;
        const std::u16string_view headword = text.substr(start, end - start);
        if (headword.size() >= 3 && headword.size() <= 20 && std::all_of(headword.begin(), headword.end(), isLetter))
            return std::u16string(headword);
    }
    return {};
}

// Converts UTF-16 units to UTF-8 bytes one code point at a time: 0xE4 becomes C3 A4, and the pair
// D83D DE00 becomes 0x1F600 and then F0 9F 98 80.
std::string ToUtf8(std::u16string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t code = text[i];
        // A high surrogate joins the next unit; a high surrogate in the last place falls through
        // to the three-byte branch on its own.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size())
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | code >> 6);
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | code >> 12);
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | code >> 18);
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

// A file that cannot be opened gives no characters, so the result is empty.
std::string ReadFileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}
