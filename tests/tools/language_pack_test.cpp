// Language packs: tools/language_packs.sh run for real on the smallest FreeDict pair, and the pack read back
// with a reader of the test's own; the language names it takes from the package list.
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/compiler_test_files.h"

namespace {

// Single quotes keep the shell from splitting or expanding the text.
std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}

// Runs `command` with the shell, standard output and error kept in files of `folder`.
ProgramRun RunShell(const std::string& command, const ScratchFolder& folder)
{
    // The capture files live in the folder and are overwritten by the next call.
    const std::string outPath = folder.PathOf("shell.out");
    const std::string errPath = folder.PathOf("shell.err");
    const int status = std::system((command + " >" + Quoted(outPath) + " 2>" + Quoted(errPath)).c_str());
    ProgramRun run;
    // -1 when the shell could not run or the command did not exit normally.
    run.exitCode = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFileBytes(outPath);
    run.err = ReadFileBytes(errPath);
    return run;
}

std::string PackCommand(const ScratchFolder& folder, const std::string& arguments)
{
    // The script finds the compiler through ARTICLE_COMPILER and uses TMPDIR as its scratch space.
    // PathOf("") is the folder itself, which the last loop of the first test scans for leftovers.
    return "ARTICLE_COMPILER=" + Quoted(ARTICLE_COMPILER_PATH) + " TMPDIR=" + Quoted(folder.PathOf("")) + " " +
           Quoted(LANGUAGE_PACKS_SCRIPT) + " " + arguments;
}

// An article file read without the program's code: every byte less 2, UTF-16LE, records of line feed, bar,
// headword, bar, article.
std::map<std::u16string, std::u16string> ReadArticleRecords(const std::string& path)
{
    const std::string bytes = ReadFileBytes(path);
    std::u16string text;
    // Each pair of bytes makes one little-endian unit, and a final odd byte is dropped. The cast
    // wraps a byte below 2 around to the top of its range.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const unsigned low = static_cast<unsigned char>(bytes[i] - 2);
        const unsigned high = static_cast<unsigned char>(bytes[i + 1] - 2);
        text.push_back(static_cast<char16_t>(low | high << 8));
    }
    std::map<std::u16string, std::u16string> records;
    // "\n|" also matches the end of "\r\n|", so an article stops just before the next record's
    // line feed and keeps a carriage return. For example, "\r\n|house|casa\r\n|" gives house ->
    // "casa\r".
    const std::u16string start = u"\n|";
    for (size_t at = text.find(start); at != std::u16string::npos;) {
        const size_t headword = at + start.size();
        const size_t bar = text.find(u'|', headword);
        // A start with no bar after it, such as the final "\n|", ends the scan.
        if (bar == std::u16string::npos)
            break;
        const size_t next = text.find(start, bar);
        // emplace keeps the first of repeated headwords, and the last article runs to the end of
        // the text.
        records.emplace(text.substr(headword, bar - headword),
                        text.substr(bar + 1, next == std::u16string::npos ? std::u16string::npos : next - bar - 1));
        at = next;
    }
    return records;
}

std::set<std::string> FilesUnder(const std::string& folder)
{
    std::set<std::string> files;
    // Relative paths of regular files only, held in a set so the comparison ignores the archive's
    // order.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.insert(std::filesystem::relative(entry.path(), folder).string());
    return files;
}

std::string CheckValue(const std::string& report, const std::string& name)
{
    // The name must follow a line feed, so the report's first line is never matched.
    const size_t at = report.find("\n" + name + ": ");
    if (at == std::string::npos)
        return "(no " + name + " line)";
    // Skips the line feed, the colon and the blank, 3 units beyond the name. If no line feed
    // follows, substr takes the rest of the report.
    const size_t value = at + name.size() + 3;
    return report.substr(value, report.find('\n', value) - value);
}

TEST(LanguagePack, SmallestPairBuiltCheckedAndReadBack)
{
    ScratchFolder folder;
    // Runs the real script, which builds the pack into the out folder.
    const ProgramRun built = RunShell(PackCommand(folder, "build Serbian " + Quoted(folder.PathOf("out"))), folder);
    ASSERT_EQ(built.exitCode, 0) << built.err;
    const std::string zip = folder.PathOf("out/Wordmere-Language-Serbian.zip");
    ASSERT_TRUE(FileExists(zip)) << built.err;

    std::filesystem::create_directories(folder.PathOf("unpacked"));
    // cmake -E tar can read the zip, so unpacking needs only the tool the build already has.
    const ProgramRun unpacked =
        RunShell("cd " + Quoted(folder.PathOf("unpacked")) + " && " + Quoted(CMAKE_COMMAND_PATH) + " -E tar xf " +
                     Quoted(zip),
                 folder);
    ASSERT_EQ(unpacked.exitCode, 0) << unpacked.err;
    // Exactly these four files: the two article files and their notices, and nothing more.
    EXPECT_EQ(FilesUnder(folder.PathOf("unpacked")),
              (std::set<std::string>{"Articles/Articles_English_Serbian.dat", "Articles/Articles_Serbian_English.dat",
                                     "Articles/Notice_English_Serbian.txt", "Articles/Notice_Serbian_English.txt"}));

    const std::string englishSerbian = folder.PathOf("unpacked/Articles/Articles_English_Serbian.dat");
    const std::string serbianEnglish = folder.PathOf("unpacked/Articles/Articles_Serbian_English.dat");
    const auto englishRecords = ReadArticleRecords(englishSerbian);
    const auto serbianRecords = ReadArticleRecords(serbianEnglish);
    // Hundreds of records each way: the database, not a stub, went into the pack.
    EXPECT_GT(englishRecords.size(), 400u);
    EXPECT_GT(serbianRecords.size(), 300u);

    // The tool's summary line and --check agree with what the reader found.
    EXPECT_EQ(built.out, "Serbian\t" + std::to_string(englishRecords.size()) + "\t" +
                             std::to_string(serbianRecords.size()) + "\t" +
                             std::to_string(std::filesystem::file_size(zip)) + "\tno\tno\n");
    // Each article file goes through the compiler's --check, whose record count must match the
    // count the separate reader found.
    for (const auto& [path, count] : {std::pair{englishSerbian, englishRecords.size()},
                                      std::pair{serbianEnglish, serbianRecords.size()}}) {
        SCOPED_TRACE(path);
        const ProgramRun check = RunCompilerProgram({"--check", path}, folder);
        EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
        EXPECT_EQ(CheckValue(check.out, "records"), std::to_string(count));
        EXPECT_EQ(CheckValue(check.out, "order"), "ok");
        EXPECT_EQ(CheckValue(check.out, "problems"), "none");
    }

    // Known words, each way: house is кућа, вода is water.
    ASSERT_TRUE(englishRecords.contains(u"house"));
    // A substring search, since the reader keeps each article's whole text, line ends included.
    EXPECT_NE(englishRecords.at(u"house").find(u"\u043A\u0443\u045B\u0430"), std::u16string::npos)
        << Printable(englishRecords.at(u"house"));
    const std::u16string water = u"\u0432\u043E\u0434\u0430";
    ASSERT_TRUE(serbianRecords.contains(water));
    EXPECT_NE(serbianRecords.at(water).find(u"water"), std::u16string::npos) << Printable(serbianRecords.at(water));

    // Each notice must name the dictionary source and its licence.
    for (const std::string direction : {"English_Serbian", "Serbian_English"}) {
        const std::string notice = ReadFileBytes(folder.PathOf("unpacked/Articles/Notice_" + direction + ".txt"));
        EXPECT_NE(notice.find("FreeDict"), std::string::npos) << direction;
        EXPECT_NE(notice.find("GNU General Public License"), std::string::npos) << direction;
    }
    // Nothing is left behind in the scratch space the tool was given.
    for (const auto& entry : std::filesystem::directory_iterator(folder.PathOf("")))
        EXPECT_EQ(entry.path().filename().string().find("language-pack."), std::string::npos) << entry.path();
}

// Irish's Hunspell dictionary is in ISO 8859-1: the pack carries it in the UTF-8 the program reads, and names it.
TEST(LanguagePack, WordFormFilesGoIntoThePackInUtf8)
{
    ScratchFolder folder;
    const ProgramRun built = RunShell(PackCommand(folder, "build Irish " + Quoted(folder.PathOf("out"))), folder);
    ASSERT_EQ(built.exitCode, 0) << built.err;
    // The summary line's last two fields: yes then no here, while the Serbian pack, which has no
    // word-form files, ended in no and no.
    EXPECT_TRUE(built.out.starts_with("Irish\t") && built.out.ends_with("\tyes\tno\n")) << built.out;
    std::filesystem::create_directories(folder.PathOf("unpacked"));
    const ProgramRun unpacked = RunShell("cd " + Quoted(folder.PathOf("unpacked")) + " && " +
                                             Quoted(CMAKE_COMMAND_PATH) + " -E tar xf " +
                                             Quoted(folder.PathOf("out/Wordmere-Language-Irish.zip")),
                                         folder);
    ASSERT_EQ(unpacked.exitCode, 0) << unpacked.err;
    // The affix file must declare UTF-8 at the start of a line, and the old encoding name must be
    // gone from it.
    const std::string affixes = ReadFileBytes(folder.PathOf("unpacked/Articles/Forms_Irish.aff"));
    EXPECT_NE(affixes.find("\nSET UTF-8"), std::string::npos) << "Forms_Irish.aff has no line SET UTF-8";
    EXPECT_EQ(affixes.find("ISO8859-1"), std::string::npos);
    const std::string words = ReadFileBytes(folder.PathOf("unpacked/Articles/Forms_Irish.dic"));
    // Over 100,000 bytes, so the whole word list was carried.
    EXPECT_GT(words.size(), 100000u);
    // Fada vowels, two bytes each once converted: "bád", a boat.
    EXPECT_NE(words.find("\nb\xC3\xA1" "d"), std::string::npos) << "no \"bád\" in UTF-8 in Forms_Irish.dic";
    // The notice names the package the word forms came from.
    EXPECT_NE(ReadFileBytes(folder.PathOf("unpacked/Articles/Notice_Forms_Irish.txt")).find("myspell-ga"),
              std::string::npos);
}

// A stand-in for apt-cache that answers "search --names-only PATTERN" from a fixed list.
void WriteFakeAptCache(const ScratchFolder& folder, const std::string& lines)
{
    // Written into its own bin folder, which the test puts first on PATH.
    std::filesystem::create_directories(folder.PathOf("bin"));
    folder.Write("packages.txt", lines);
    // The script exits with 100 unless called as "search --names-only". Otherwise it prints each
    // line whose package name, the part before " - ", matches the third argument as an awk regular
    // expression.
    folder.Write("bin/apt-cache", "#!/bin/sh\n[ \"$1 $2\" = 'search --names-only' ] || exit 100\n"
                                  "awk -v p=\"$3\" '{ split($0, part, \" - \"); if (part[1] ~ p) print }' " +
                                      Quoted(folder.PathOf("packages.txt")) + "\n");
    // Made executable so the shell can run it in place of the real command.
    chmod(folder.PathOf("bin/apt-cache").c_str(), 0755);
}

TEST(LanguagePack, PairsAndNamesComeFromThePackageList)
{
    ScratchFolder folder;
    // The list holds pairs with both directions, Hindi with only its English-to-Hindi side, Old
    // Norse, and a German-French pair with no English side.
    WriteFakeAptCache(folder,
                      "dict-freedict-eng-ell - English-Modern Greek dictionary for the dict server/client\n"
                      "dict-freedict-ell-eng - Modern Greek-English dictionary for the dict server/client\n"
                      "dict-freedict-eng-por - English-Portuguese dictionary for the dict server/client\n"
                      "dict-freedict-por-eng - Portuguese-English dictionary for the dict server/client\n"
                      "dict-freedict-eng-hin - English-Hindi dictionary for the dict server/client\n"
                      "dict-freedict-deu-eng - German-English dictionary for the dict server/client\n"
                      "dict-freedict-eng-deu - English-German dictionary for the dict server/client\n"
                      "dict-freedict-eng-non - English-Old Norse dictionary for the dict server/client\n"
                      "dict-freedict-non-eng - Old Norse-English dictionary for the dict server/client\n"
                      "dict-freedict-eng-nno - English-Norwegian (Nynorsk) dictionary for the dict server/client\n"
                      "dict-freedict-nno-eng - Norwegian (Nynorsk)-English dictionary for the dict server/client\n"
                      "dict-freedict-deu-fra - German-French dictionary for the dict server/client\n"
                      "dict-freedict-fra-deu - French-German dictionary for the dict server/client\n");
    // Puts the fake apt-cache ahead of any real one for each command below.
    const std::string path = "PATH=" + Quoted(folder.PathOf("bin")) + ":\"$PATH\" ";
    const ProgramRun listed = RunShell(path + PackCommand(folder, "list"), folder);
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    // Both directions needed (no Hindi), English names as shown, sorted by name; a name of two words is skipped
    // and said so.
    EXPECT_EQ(listed.out, "deu\tGerman\nell\tGreek\nnno\tNorwegian\npor\tPortuguese\n");
    EXPECT_NE(listed.err.find("skipping non"), std::string::npos) << listed.err;

    // Building a language that lacks either direction fails with a message and leaves no zip
    // behind.
    const ProgramRun unknown = RunShell(path + PackCommand(folder, "build Hindi " + Quoted(folder.PathOf("out"))), folder);
    EXPECT_NE(unknown.exitCode, 0);
    EXPECT_NE(unknown.err.find("no FreeDict pair with English for 'Hindi'"), std::string::npos) << unknown.err;
    EXPECT_FALSE(FileExists(folder.PathOf("out/Wordmere-Language-Hindi.zip")));

    // With an empty package list, the listing must fail with a message.
    folder.Write("packages.txt", "");
    const ProgramRun empty = RunShell(path + PackCommand(folder, "list"), folder);
    EXPECT_NE(empty.exitCode, 0);
    EXPECT_NE(empty.err.find("no dict-freedict-eng-* package"), std::string::npos) << empty.err;
}

}  // namespace
