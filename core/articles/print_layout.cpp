// Printed article layout: document name, margins, line wrapping and pages, without a printer.
#include "core/articles/print_layout.h"

#include <algorithm>
#include <cstdint>

#include "core/text/ascii_text.h"
#include "core/text/surrogates.h"
#include "core/text/text_lines.h"

namespace {

bool IsBlank(char16_t unit)
{
    // Only space and tab count as blanks for wrapping.
    return unit == u' ' || unit == u'\t';
}

int DotsForMicrometres(int dotsPerInch, int micrometres)
{
    // There are 25,400 micrometres in an inch; adding half of it rounds to the nearest dot. The
    // product is taken in 64 bits.
    return static_cast<int>((int64_t{dotsPerInch} * micrometres + 12'700) / 25'400);
}

// Where a line of `rest`, of which `fitting` units fit, ends when no blank lets it wrap: at least one
// character, and never between the halves of a surrogate pair.
size_t HardBreak(std::u16string_view rest, size_t fitting)
{
    // Example: when fitting is 1 and rest starts with a surrogate pair, the cut moves forward to
    // 2. Elsewhere it moves back one, so the pair starts the next line.
    size_t cut = std::max<size_t>(fitting, 1);
    if (cut < rest.size() && IsHighSurrogate(rest[cut - 1]) && IsLowSurrogate(rest[cut]))
        cut = cut > 1 ? cut - 1 : cut + 1;
    return cut;
}

std::u16string_view WithoutTrailingBlanks(std::u16string_view text)
{
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

void WrapParagraph(std::u16string_view paragraph, const LineFit& fit, std::vector<std::u16string_view>& lines)
{
    // An empty paragraph still gives one empty line.
    if (paragraph.empty()) {
        lines.push_back(paragraph);
        return;
    }
    std::u16string_view rest = paragraph;
    while (!rest.empty()) {
        const size_t fitting = std::min(fit(rest), rest.size());
        if (fitting == rest.size()) {
            lines.push_back(rest);
            return;
        }
        // The blank may be the first unit that no longer fits: the line then ends just before it.
        size_t blank = fitting;
        // rest[fitting] exists, since fitting < rest.size() here.
        while (blank > 0 && !IsBlank(rest[blank]))
            --blank;
        std::u16string_view line = WithoutTrailingBlanks(rest.substr(0, blank));
        size_t next = blank;
        // No blank before the fitting part, or only blanks: the line is cut hard. Each pass
        // removes at least one unit, so the loop ends. Example: "one two three" with 6 fitting.
        // The search goes back from 'o' to the blank at 3, giving "one", and "two three" follows.
        if (line.empty()) {
            next = HardBreak(rest, fitting);
            line = rest.substr(0, next);
        }
        while (next < rest.size() && IsBlank(rest[next]))
            ++next;
        lines.push_back(line);
        rest.remove_prefix(next);
    }
}

}  // namespace

std::u16string PrintDocumentName(std::u16string_view headword)
{
    return u"Wordmere - " + std::u16string(headword);
}

TextArea PageTextArea(const PaperMetrics& paper)
{
    // When the paper size is not given, it is taken as the printable area with equal offsets on
    // both sides.
    const int paperWidth = paper.paperWidth > 0 ? paper.paperWidth : paper.printableLeft * 2 + paper.printableWidth;
    const int paperHeight = paper.paperHeight > 0 ? paper.paperHeight : paper.printableTop * 2 + paper.printableHeight;
    const int marginX = DotsForMicrometres(paper.dotsPerInchX, PrintMarginMicrometres);
    const int marginY = DotsForMicrometres(paper.dotsPerInchY, PrintMarginMicrometres);
    TextArea area;
    // Margins are measured from the paper edge. Subtracting the printable offset gives coordinates
    // in the printable area. Example: 472 dots of margin and an offset of 100 give left 372.
    area.left = std::max(0, marginX - paper.printableLeft);
    area.top = std::max(0, marginY - paper.printableTop);
    area.right = std::min(paper.printableWidth, paperWidth - marginX - paper.printableLeft);
    area.bottom = std::min(paper.printableHeight, paperHeight - marginY - paper.printableTop);
    if (area.right <= area.left || area.bottom <= area.top)
        return TextArea{0, 0, paper.printableWidth, paper.printableHeight};
    return area;
}

int ScaleFontHeight(int height, int fromDotsPerInch, int toDotsPerInch)
{
    // Rounds half away from zero, so negative heights scale symmetrically. Example: 13 from 96 to
    // 600 gives (7800 + 48) / 96 = 81; -13 gives -81.
    if (fromDotsPerInch <= 0 || toDotsPerInch <= 0)
        return height;
    const int64_t scaled = int64_t{height} * toDotsPerInch;
    const int64_t half = fromDotsPerInch / 2;
    return static_cast<int>(scaled >= 0 ? (scaled + half) / fromDotsPerInch : (scaled - half) / fromDotsPerInch);
}

std::vector<std::u16string_view> WrapArticleLines(std::u16string_view article, const LineFit& fit)
{
    std::vector<std::u16string_view> lines;
    // The lines returned are views into `article`, so the article must outlive them.
    TextLines16 paragraphs(article, 0, LineEnds::Any);
    for (std::u16string_view paragraph; paragraphs.Next(paragraph);)
        WrapParagraph(paragraph, fit, lines);
    return lines;
}

std::vector<PageLines> SplitIntoPages(size_t lineCount, size_t firstPageLines, size_t otherPageLines)
{
    std::vector<PageLines> pages;
    size_t first = 0;
    size_t capacity = std::max<size_t>(firstPageLines, 1);
    // The do-while gives one empty page for no lines. A capacity of at least 1 makes the loop end.
    // Example: 25 lines with 10 on the first page and 8 after gives {0,10}, {10,8} and {18,7}.
    do {
        const size_t count = std::min(capacity, lineCount - first);
        pages.push_back(PageLines{first, count});
        first += count;
        capacity = std::max<size_t>(otherPageLines, 1);
    } while (first < lineCount);
    return pages;
}

std::u16string PageFootText(size_t page, size_t pageCount)
{
    return u"Page " + DecimalText(page) + u" of " + DecimalText(pageCount);
}

std::optional<PageSpan> PagesToPrint(size_t fromPage, size_t toPage, size_t pageCount)
{
    // Page 0 is read as 1 and the last page is clamped to the count. Example: 3 to 99 of 5 pages
    // prints 3 to 5. A range left empty gives nullopt.
    const size_t first = std::max<size_t>(fromPage, 1);
    const size_t last = std::min(toPage, pageCount);
    if (first > last)
        return std::nullopt;
    return PageSpan{first, last};
}
