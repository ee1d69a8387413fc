// Printed article layout: the document name, the text area inside the margins, wrapped lines and pages.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The name the spooler shows for the printed article of `headword`.
std::u16string PrintDocumentName(std::u16string_view headword);

// A printer's page in its device units: the whole sheet, and the part it can print on, which is where
// drawing coordinates start.
struct PaperMetrics {
    int dotsPerInchX = 0;
    int dotsPerInchY = 0;
    int paperWidth = 0;
    int paperHeight = 0;
    int printableLeft = 0;
    int printableTop = 0;
    int printableWidth = 0;
    int printableHeight = 0;
};

// A rectangle in drawing coordinates; right and bottom are outside it.
struct TextArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const TextArea&) const = default;
};

constexpr int PrintMarginMicrometres = 20'000;

// The text area 2 cm in from each edge of the sheet, kept inside what the printer can print; the whole
// printable part when the margins would leave nothing.
TextArea PageTextArea(const PaperMetrics& paper);

// A font height given for one resolution, for another; the sign (cell or character height) is kept.
int ScaleFontHeight(int height, int fromDotsPerInch, int toDotsPerInch);

// How many of the leading units of a text fit on one line, as the printer measures them.
using LineFit = std::function<size_t(std::u16string_view)>;

// The article's lines as printed: each line break of the article (CR LF, CR or LF) starts a line, and
// a line wider than the page wraps after its last blank that fits, or mid-word when no blank does.
// The views point into `article`; a break at its very end adds no empty line.
std::vector<std::u16string_view> WrapArticleLines(std::u16string_view article, const LineFit& fit);

// The lines of one page: [first, first + count) of the wrapped lines.
struct PageLines {
    size_t first = 0;
    size_t count = 0;
    bool operator==(const PageLines&) const = default;
};

// Pages for `lineCount` lines when the first page holds `firstPageLines` (the heading takes room) and
// every other page `otherPageLines`; a page always takes at least one line, and there is always a page.
std::vector<PageLines> SplitIntoPages(size_t lineCount, size_t firstPageLines, size_t otherPageLines);

// The foot line of page `page` (from 1) of `pageCount`.
std::u16string PageFootText(size_t page, size_t pageCount);

// The pages [first, last] (from 1) to print of a document of `pageCount` pages, for the range a user
// asked for; nothing when the range holds none of them.
struct PageSpan {
    size_t first = 0;
    size_t last = 0;
    bool operator==(const PageSpan&) const = default;
};
std::optional<PageSpan> PagesToPrint(size_t fromPage, size_t toPage, size_t pageCount);
