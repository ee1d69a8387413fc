// Reading a dictd database: its .index lines, its .dict.dz (or plain .dict) data and the entries they point at.
#include "tools/article_compiler/dictd_source.h"

#include <climits>
#include <filesystem>
#include <iterator>
#include <unordered_set>

#include <zlib.h>

#include "tools/article_compiler/utf_text.h"

// Maps a character to its value in dictd's base64 alphabet: A–Z give 0–25, a–z 26–51, 0–9 52–61,
// '+' 62 and '/' 63. Anything else gives -1.
static int DictdDigit(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Reads the digits most significant first, six bits each, so "BA" is 1 × 64 + 0 = 64. It fails on
// an empty string, on a character outside the alphabet, or on a value that would pass 64 bits;
// `value` is set only on success.
bool DecodeDictdNumber(std::string_view digits, uint64_t& value)
{
    if (digits.empty())
        return false;
    uint64_t result = 0;
    for (char c : digits) {
        const int digit = DictdDigit(c);
        // Checked before the shift, because a result above UINT64_MAX >> 6 would lose its top
        // bits.
        if (digit < 0 || result > (UINT64_MAX >> 6))
            return false;
        result = (result << 6) | static_cast<uint64_t>(digit);
    }
    value = result;
    return true;
}

// Each line must hold a key, an offset and a length, with an optional fourth field that is read
// but not kept. Any other field count, a key that is not UTF-8, or a number outside the alphabet
// throws with the path and line number.
std::vector<DictdIndexLine> ParseDictdIndex(std::string_view text, const std::string& path)
{
    std::vector<DictdIndexLine> lines;
    // Scratch buffer reused across lines. The conversion only validates the key, which is stored
    // as its UTF-8 bytes.
    std::u16string key;
    TextLineReader reader(text);
    for (TextLine read; reader.Next(read);) {
        const std::string_view line = read.text;
        const std::string place = path + ":" + std::to_string(read.number);
        std::string_view fields[4];
        size_t fieldCount = 0;
        // Counts every tab-separated field but stores only the first four, so the error can report
        // the true count: "a\tB\tC" gives three fields, and a line without tabs gives one.
        for (size_t from = 0;;) {
            const size_t tab = line.find('\t', from);
            if (fieldCount < std::size(fields))
                fields[fieldCount] = line.substr(from, tab == std::string_view::npos ? tab : tab - from);
            ++fieldCount;
            if (tab == std::string_view::npos)
                break;
            from = tab + 1;
        }
        if (fieldCount < 3 || fieldCount > 4)
            throw CompileError(place + ": expected key, offset and length separated by tabs, found " +
                               std::to_string(fieldCount) + (fieldCount == 1 ? " field" : " fields"));
        DictdIndexLine entry;
        key.clear();
        const size_t bad = AppendUtf16FromUtf8(fields[0], key);
        // `bad` is a 0-based byte offset, reported 1-based as a column.
        if (bad != Utf8Valid)
            throw CompileError(place + ": invalid UTF-8 in the key at column " + std::to_string(bad + 1));
        entry.key = std::string(fields[0]);
        if (!DecodeDictdNumber(fields[1], entry.offset))
            throw CompileError(place + ": offset \"" + std::string(fields[1]) + "\" is not a dictd base64 number");
        if (!DecodeDictdNumber(fields[2], entry.length))
            throw CompileError(place + ": length \"" + std::string(fields[2]) + "\" is not a dictd base64 number");
        entry.lineNumber = read.number;
        lines.push_back(std::move(entry));
    }
    return lines;
}

// Inflates a gzip (dictzip) file whole, member after member, growing the output one chunk at a
// time. Every failure frees the zlib stream and throws with the input byte where it stopped.
std::string InflateDictData(std::string_view compressed, const std::string& path)
{
    z_stream stream{};
    // 16 + MAX_WBITS: a gzip wrapper, whose extra field (dictzip's chunk table) zlib skips.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        throw CompileError(path + ": cannot start decompression");
    const auto* const begin = reinterpret_cast<const Bytef*>(compressed.data());
    const auto* const end = begin + compressed.size();
    stream.next_in = const_cast<Bytef*>(begin);
    std::string data;
    constexpr size_t chunk = 1 << 20;
    // `at` is the number of input bytes consumed when the failure happened.
    const auto fail = [&](const std::string& what) {
        const size_t at = static_cast<size_t>(stream.next_in - begin);
        inflateEnd(&stream);
        throw CompileError(path + ": byte " + std::to_string(at) + ": " + what);
    };
    for (;;) {
        // zlib counts input in uInt, so a huge file is fed in pieces.
        stream.avail_in = static_cast<uInt>(std::min<size_t>(static_cast<size_t>(end - stream.next_in), UINT_MAX));
        const size_t before = data.size();
        // Each round lends 1 MiB of fresh space, then trims the string to what inflate actually
        // wrote.
        data.resize(before + chunk);
        stream.next_out = reinterpret_cast<Bytef*>(data.data() + before);
        stream.avail_out = static_cast<uInt>(chunk);
        const int result = inflate(&stream, Z_NO_FLUSH);
        data.resize(before + chunk - stream.avail_out);
        // All input used means done. Otherwise only another gzip header, starting with the bytes
        // 0x1F 0x8B, may follow, and the stream is reset to read it as a new member.
        if (result == Z_STREAM_END) {
            if (stream.next_in == end)
                break;
            // gzip allows members one after another; anything else after the stream is damage.
            if (end - stream.next_in < 2 || stream.next_in[0] != 0x1F || stream.next_in[1] != 0x8B)
                fail("unexpected data after the end of the compressed stream");
            inflateReset(&stream);
            continue;
        }
        if (result == Z_DATA_ERROR)
            fail(std::string("corrupt compressed data (") + (stream.msg ? stream.msg : "invalid stream") + ")");
        if (result == Z_MEM_ERROR)
            fail("out of memory while decompressing");
        // Z_BUF_ERROR means no progress was possible although output space was given. Z_OK with
        // all input used and output space left means the stream stopped before its end. Both mean
        // the input was cut short.
        if (result == Z_BUF_ERROR || (result == Z_OK && stream.next_in == end && stream.avail_out != 0))
            fail("the compressed data ends early");
        // Any other result code ends with a generic failure.
        if (result != Z_OK)
            fail("decompression failed");
    }
    inflateEnd(&stream);
    return data;
}

// Reads and parses the index first, then loads the data and checks every index line against it, so
// ReadDictdEntries and DictdLicenceText can slice the data without bounds checks.
DictdDatabase LoadDictdDatabase(const std::string& base)
{
    DictdDatabase database;
    database.indexPath = base + ".index";
    std::string indexText;
    std::string reason;
    if (!ReadWholeFile(database.indexPath, indexText, reason))
        throw CompileError("cannot read " + database.indexPath + ": " + reason);
    database.index = ParseDictdIndex(indexText, database.indexPath);

    const std::string compressedPath = base + ".dict.dz";
    const std::string plainPath = base + ".dict";
    std::error_code ignored;
    // The .dict.dz file is used when it exists, and also when neither file exists, so the error
    // names both paths. Only a lone .dict is read plain, and a failed existence check counts as
    // absent.
    database.compressed =
        std::filesystem::exists(compressedPath, ignored) || !std::filesystem::exists(plainPath, ignored);
    database.dataPath = database.compressed ? compressedPath : plainPath;
    std::string bytes;
    if (!ReadWholeFile(database.dataPath, bytes, reason))
        throw CompileError("cannot read " + database.dataPath +
                           (database.compressed ? " (nor " + plainPath + ")" : "") + ": " + reason);
    database.data = database.compressed ? InflateDictData(bytes, database.dataPath) : std::move(bytes);

    for (const DictdIndexLine& line : database.index) {
        // Written so that nothing overflows: the offset is checked first, then the length against
        // what remains. With 100 bytes of data, offset 90 and length 20 fail because 20 > 10.
        if (line.offset > database.data.size() || line.length > database.data.size() - line.offset)
            throw CompileError(database.indexPath + ":" + std::to_string(line.lineNumber) + ": entry at byte " +
                               std::to_string(line.offset) + " of length " + std::to_string(line.length) +
                               " runs past the end of the data (" + std::to_string(database.data.size()) +
                               " bytes in " + database.dataPath + ")");
    }
    return database;
}

// Matches by prefix, so every metadata key of either spelling is caught; substr on a shorter key
// just gives the shorter text.
bool IsDictdDatabaseKey(std::string_view key)
{
    return key.substr(0, 10) == "00database" || key.substr(0, 11) == "00-database";
}

// Line feeds are not blanks, because entries are split into lines at them before trimming.
static bool IsBlank(char16_t unit)
{
    return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\v' || unit == u'\f';
}

static std::u16string_view Trim(std::u16string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Given "cat /kæt/ n.", returns headword "cat", pronunciation "/kæt/" with its slashes, and notes
// "n.". "and / or" has no pronunciation and becomes a headword whole.
DictdFirstLine SplitDictdFirstLine(std::u16string_view line)
{
    line = Trim(line);
    // The pronunciation is the first " /.../" whose slashes hug non-blank text and whose closing slash
    // ends a word; a " / " between alternatives in a headword has a blank after its slash.
    for (size_t space = line.find(u" /"); space != std::u16string_view::npos; space = line.find(u" /", space + 1)) {
        const size_t open = space + 1;
        // Skips a slash at the end, a slash followed by a blank, or an empty "//".
        if (open + 1 >= line.size() || IsBlank(line[open + 1]) || line[open + 1] == u'/')
            continue;
        const size_t close = line.find(u'/', open + 1);
        // With no slash after this one, no later " /" can be closed either, so the search stops.
        if (close == std::u16string_view::npos)
            break;
        // Skips a pair whose closing slash follows a blank or is followed by a non-blank, as in "a
        // /b/c".
        if (IsBlank(line[close - 1]) || (close + 1 < line.size() && !IsBlank(line[close + 1])))
            continue;
        return {std::u16string(Trim(line.substr(0, space))), std::u16string(line.substr(open, close + 1 - open)),
                std::u16string(Trim(line.substr(close + 1)))};
    }
    return {std::u16string(line), u"", u""};
}

// The first line gives the headword, the pronunciation and the notes, with the notes becoming the
// entry's first line. Each later line is trimmed, which also drops a '\r' before the line feed,
// and blank lines are left out.
SourceEntry ParseDictdEntry(std::u16string_view text, const std::string& place)
{
    SourceEntry entry;
    entry.place = place;
    size_t end = text.find(u'\n');
    DictdFirstLine first = SplitDictdFirstLine(text.substr(0, end));
    entry.headword = std::move(first.headword);
    entry.pronunciation = std::move(first.pronunciation);
    if (!first.notes.empty())
        entry.lines.push_back(std::move(first.notes));
    while (end != std::u16string_view::npos) {
        const size_t start = end + 1;
        end = text.find(u'\n', start);
        const std::u16string_view line =
            Trim(text.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start));
        if (!line.empty())
            entry.lines.emplace_back(line);
    }
    return entry;
}

namespace {
// Combines offset and length into one hash so that equal stretches meet in the set.
struct StretchHash {
    size_t operator()(const std::pair<uint64_t, uint64_t>& stretch) const
    {
        return std::hash<uint64_t>()(stretch.first * 0x9E3779B97F4A7C15ull ^ stretch.second);
    }
};
}  // namespace

// Each entry's headword comes from the entry's own first line, not from the index key. Its place
// names the index line of the first key that pointed at it.
std::vector<SourceEntry> ReadDictdEntries(const DictdDatabase& database)
{
    std::vector<SourceEntry> entries;
    entries.reserve(database.index.size());
    // Several keys (a word and its abbreviation, inflected forms) often point at one entry: read it once.
    std::unordered_set<std::pair<uint64_t, uint64_t>, StretchHash> seen;
    seen.reserve(database.index.size());
    std::u16string text;
    for (const DictdIndexLine& line : database.index) {
        // Metadata entries are skipped, and so is any stretch already read. Only an exactly equal
        // offset and length count as the same; overlapping stretches are read twice.
        if (IsDictdDatabaseKey(line.key) || !seen.insert({line.offset, line.length}).second)
            continue;
        const std::string_view bytes(database.data.data() + line.offset, line.length);
        text.clear();
        const size_t bad = AppendUtf16FromUtf8(bytes, text);
        // line.offset + bad gives the invalid byte's position in the data.
        if (bad != Utf8Valid)
            throw CompileError(database.dataPath + ": byte " + std::to_string(line.offset + bad) +
                               (database.compressed ? " of the uncompressed data" : "") + ": invalid UTF-8 (entry of " +
                               database.indexPath + ":" + std::to_string(line.lineNumber) + ")");
        entries.push_back(ParseDictdEntry(text, database.indexPath + ":" + std::to_string(line.lineNumber)));
    }
    return entries;
}

// Returns the first info entry's raw UTF-8 bytes, without a leading name line if present. Throws
// if the index has no such key.
std::string DictdLicenceText(const DictdDatabase& database)
{
    for (const DictdIndexLine& line : database.index) {
        if (line.key != "00databaseinfo" && line.key != "00-database-info")
            continue;
        std::string_view text(database.data.data() + line.offset, line.length);
        // Some dictfmt versions start the entry with its own name; the notice is what follows.
        for (std::string_view name : {"00databaseinfo", "00-database-info"}) {
            // Both names are tried, but only the one matching the text's start removes anything.
            if (text.substr(0, name.size()) == name && text.substr(name.size(), 1) == "\n")
                text.remove_prefix(name.size() + 1);
        }
        return std::string(text);
    }
    throw CompileError(database.indexPath + ": no 00-database-info entry");
}
