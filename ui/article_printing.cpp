// Printing an article: the print dialog, the article view's font at the printer's resolution, pages drawn line by line.
#include "ui/article_printing.h"

#include <cderr.h>
#include <commdlg.h>
#include <richedit.h>
#include <winspool.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/articles/print_layout.h"
#include "core/messages/user_messages.h"
#include "program/info_message.h"
#include "program/wide_text.h"
#include "program/window_text.h"

namespace {

// Twips (1/1440 inch) are what the rich edit gives its font size in.
constexpr int TwipsPerInch = 1440;
constexpr LONG FallbackFontTwips = 200;
// A line never holds more units than this, so only this much of a long paragraph is measured for each line.
constexpr size_t MeasuredUnits = 1024;

// The units of a view as the drawing calls take them, without a copy.
const wchar_t* Wide(std::u16string_view text)
{
    return reinterpret_cast<const wchar_t*>(text.data());
}

bool AnyPrinterInstalled()
{
    DWORD needed = 0;
    DWORD count = 0;
    EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
    return needed > 0;
}

// What the print dialog gives back, released when printing is over.
class PrintChoice {
public:
    explicit PrintChoice(HWND owner)
    {
        dialog_.lStructSize = sizeof dialog_;
        dialog_.hwndOwner = owner;
        // The printer driver makes the copies where it can; the dialog then leaves one to us.
        dialog_.Flags = PD_RETURNDC | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE | PD_NOWARNING;
        dialog_.nFromPage = 1;
        dialog_.nToPage = 1;
        dialog_.nMinPage = 1;
        // The page count depends on the printer chosen in the dialog itself.
        dialog_.nMaxPage = 0xFFFF;
        dialog_.nCopies = 1;
    }
    ~PrintChoice()
    {
        if (dialog_.hDC)
            DeleteDC(dialog_.hDC);
        if (dialog_.hDevMode)
            GlobalFree(dialog_.hDevMode);
        if (dialog_.hDevNames)
            GlobalFree(dialog_.hDevNames);
    }
    PrintChoice(const PrintChoice&) = delete;
    PrintChoice& operator=(const PrintChoice&) = delete;

    // Shows the dialog; false with `error` 0 when the user cancelled.
    bool Ask(DWORD& error)
    {
        const bool chosen = PrintDlgW(&dialog_) && dialog_.hDC;
        error = chosen ? 0 : CommDlgExtendedError();
        return chosen;
    }
    HDC Printer() const { return dialog_.hDC; }
    size_t FromPage() const { return dialog_.Flags & PD_PAGENUMS ? dialog_.nFromPage : 1; }
    size_t ToPage() const { return dialog_.Flags & PD_PAGENUMS ? dialog_.nToPage : SIZE_MAX; }
    int Copies() const { return std::max<int>(dialog_.nCopies, 1); }
    bool Collated() const { return dialog_.Flags & PD_COLLATE; }

private:
    PRINTDLGW dialog_ = {};
};

// A font made for the printer, which gets its stock font back before the font goes: a font still
// selected into a device context cannot be deleted.
class PrinterFont {
public:
    PrinterFont(HDC printer, const LOGFONTW& font) : printer_(printer), font_(CreateFontIndirectW(&font)) {}
    ~PrinterFont()
    {
        SelectObject(printer_, GetStockObject(SYSTEM_FONT));
        if (font_)
            DeleteObject(font_);
    }
    PrinterFont(const PrinterFont&) = delete;
    PrinterFont& operator=(const PrinterFont&) = delete;
    HFONT Handle() const { return font_; }

private:
    HDC printer_;
    HFONT font_;
};

// The article view's font as the rich edit holds it, in the printer's units.
LOGFONTW ArticleFontForPrinter(HWND articleView, HDC printer)
{
    CHARFORMAT2W format = {};
    format.cbSize = sizeof format;
    format.dwMask = CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_ITALIC | CFM_CHARSET;
    SendMessageW(articleView, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
    LOGFONTW font = {};
    if (format.szFaceName[0] == L'\0' || format.yHeight <= 0) {
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
        format.yHeight = FallbackFontTwips;
    } else {
        std::copy(std::begin(format.szFaceName), std::end(format.szFaceName), font.lfFaceName);
        font.lfCharSet = format.bCharSet;
        font.lfWeight = format.dwEffects & CFE_BOLD ? FW_BOLD : FW_NORMAL;
        font.lfItalic = format.dwEffects & CFE_ITALIC ? TRUE : FALSE;
    }
    font.lfHeight = ScaleFontHeight(-format.yHeight, TwipsPerInch, GetDeviceCaps(printer, LOGPIXELSY));
    font.lfWidth = 0;
    return font;
}

LOGFONTW HeadingFont(LOGFONTW font)
{
    font.lfHeight = font.lfHeight * 3 / 2;
    font.lfWeight = FW_BOLD;
    return font;
}

int LineHeight(HDC printer, HFONT font)
{
    SelectObject(printer, font);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(printer, &metrics);
    return std::max<int>(metrics.tmHeight + metrics.tmExternalLeading, 1);
}

LineFit FitOnPrinter(HDC printer, HFONT font, int width)
{
    return [printer, font, width](std::u16string_view text) -> size_t {
        SelectObject(printer, font);
        size_t measured = std::min(text.size(), MeasuredUnits);
        for (;;) {
            INT fitting = 0;
            SIZE size = {};
            GetTextExtentExPointW(printer, Wide(text), static_cast<int>(measured), width, &fitting, nullptr, &size);
            if (static_cast<size_t>(fitting) < measured || measured == text.size())
                return static_cast<size_t>(std::max(fitting, 0));
            measured = std::min(text.size(), measured * 2);
        }
    };
}

void DrawLine(HDC printer, int x, int y, std::u16string_view line)
{
    if (!line.empty())
        TextOutW(printer, x, y, Wide(line), static_cast<int>(line.size()));
}

// The article laid out for one printer: heading lines, body lines and the pages they fall on.
struct PrintedArticle {
    TextArea area;
    int headingLineHeight = 1;
    int bodyLineHeight = 1;
    std::vector<std::u16string_view> headingLines;
    std::vector<std::u16string_view> bodyLines;
    std::vector<PageLines> pages;
};

PrintedArticle LayOutArticle(HDC printer, const PrinterFont& heading, const PrinterFont& body,
                             std::u16string_view headword, std::u16string_view article)
{
    PrintedArticle layout;
    const PaperMetrics paper{GetDeviceCaps(printer, LOGPIXELSX),     GetDeviceCaps(printer, LOGPIXELSY),
                             GetDeviceCaps(printer, PHYSICALWIDTH),  GetDeviceCaps(printer, PHYSICALHEIGHT),
                             GetDeviceCaps(printer, PHYSICALOFFSETX), GetDeviceCaps(printer, PHYSICALOFFSETY),
                             GetDeviceCaps(printer, HORZRES),        GetDeviceCaps(printer, VERTRES)};
    layout.area = PageTextArea(paper);
    const int width = layout.area.right - layout.area.left;
    layout.headingLineHeight = LineHeight(printer, heading.Handle());
    layout.bodyLineHeight = LineHeight(printer, body.Handle());
    layout.headingLines = WrapArticleLines(headword, FitOnPrinter(printer, heading.Handle(), width));
    layout.bodyLines = WrapArticleLines(article, FitOnPrinter(printer, body.Handle(), width));
    // Under the heading one blank line; above the page number another.
    const int height = layout.area.bottom - layout.area.top;
    const int headingBlock = static_cast<int>(layout.headingLines.size()) * layout.headingLineHeight + layout.bodyLineHeight;
    const int footBlock = 2 * layout.bodyLineHeight;
    const auto linesIn = [&](int room) { return static_cast<size_t>(std::max(room, 0) / layout.bodyLineHeight); };
    layout.pages = SplitIntoPages(layout.bodyLines.size(), linesIn(height - headingBlock - footBlock),
                                  linesIn(height - footBlock));
    return layout;
}

bool PrintPage(HDC printer, const PrintedArticle& layout, const PrinterFont& heading, const PrinterFont& body,
               size_t page)
{
    if (StartPage(printer) <= 0)
        return false;
    SetBkMode(printer, TRANSPARENT);
    SetTextColor(printer, RGB(0, 0, 0));
    SetTextAlign(printer, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    int y = layout.area.top;
    if (page == 0) {
        SelectObject(printer, heading.Handle());
        for (const std::u16string_view line : layout.headingLines) {
            DrawLine(printer, layout.area.left, y, line);
            y += layout.headingLineHeight;
        }
        y += layout.bodyLineHeight;
    }
    SelectObject(printer, body.Handle());
    const PageLines lines = layout.pages[page];
    for (size_t line = lines.first; line < lines.first + lines.count; ++line) {
        DrawLine(printer, layout.area.left, y, layout.bodyLines[line]);
        y += layout.bodyLineHeight;
    }
    const std::u16string foot = PageFootText(page + 1, layout.pages.size());
    SIZE footSize = {};
    GetTextExtentPoint32W(printer, Wide(foot), static_cast<int>(foot.size()), &footSize);
    DrawLine(printer, (layout.area.left + layout.area.right - footSize.cx) / 2,
             layout.area.bottom - layout.bodyLineHeight, foot);
    return EndPage(printer) > 0;
}

// Prints pages [span.first, span.last] the number of times the dialog asked for, as one job; false when the
// printer refused part of it, after which the job has been abandoned as a whole.
bool PrintDocument(const PrintChoice& choice, const PrintedArticle& layout, const PrinterFont& heading,
                   const PrinterFont& body, PageSpan span, std::u16string_view headword)
{
    const HDC printer = choice.Printer();
    const std::u16string name = PrintDocumentName(headword);
    DOCINFOW document = {};
    document.cbSize = sizeof document;
    document.lpszDocName = Wide(name);
    if (StartDocW(printer, &document) <= 0)
        return false;
    const int copies = choice.Copies();
    const int rounds = choice.Collated() ? copies : 1;
    const int repeats = choice.Collated() ? 1 : copies;
    for (int round = 0; round < rounds; ++round) {
        for (size_t page = span.first - 1; page < span.last; ++page) {
            for (int repeat = 0; repeat < repeats; ++repeat) {
                if (!PrintPage(printer, layout, heading, body, page)) {
                    AbortDoc(printer);
                    return false;
                }
            }
        }
    }
    return EndDoc(printer) > 0;
}

}  // namespace

PrintOutcome PrintShownArticle(HWND owner, const DirectionTab& tab)
{
    // A copy: the print dialog runs its own message loop, in which a capture may change what the tab shows.
    const std::u16string headword = tab.shownHeadword;
    const HWND articleView = tab.panel.articleView;
    const std::u16string article = ToU16(WindowText(articleView));
    if (headword.empty() || article.empty()) {
        ShowInfoMessage(owner, NothingToPrintMessage, InfoIcon::Information);
        return PrintOutcome::NoArticle;
    }
    if (!AnyPrinterInstalled()) {
        ShowInfoMessage(owner, NoPrinterMessage(headword), InfoIcon::Warning);
        return PrintOutcome::NoPrinter;
    }
    PrintChoice choice(owner);
    DWORD error = 0;
    if (!choice.Ask(error)) {
        if (error == 0)
            return PrintOutcome::Cancelled;
        if (error == PDERR_NODEFAULTPRN || error == PDERR_NODEVICES) {
            ShowInfoMessage(owner, NoPrinterMessage(headword), InfoIcon::Warning);
            return PrintOutcome::NoPrinter;
        }
        ShowInfoMessage(owner, PrintDialogFailedMessage(error), InfoIcon::Warning);
        return PrintOutcome::Refused;
    }
    const HDC printer = choice.Printer();
    const LOGFONTW bodyFont = ArticleFontForPrinter(articleView, printer);
    const PrinterFont body(printer, bodyFont);
    const PrinterFont heading(printer, HeadingFont(bodyFont));
    const PrintedArticle layout = LayOutArticle(printer, heading, body, headword, article);
    const std::optional<PageSpan> span = PagesToPrint(choice.FromPage(), choice.ToPage(), layout.pages.size());
    if (!span) {
        ShowInfoMessage(owner, PagesNotInArticleMessage(headword, layout.pages.size()), InfoIcon::Information);
        return PrintOutcome::NoPagesInRange;
    }
    if (!PrintDocument(choice, layout, heading, body, *span, headword)) {
        ShowInfoMessage(owner, PrinterRefusedMessage(headword), InfoIcon::Warning);
        return PrintOutcome::Refused;
    }
    return PrintOutcome::Printed;
}
