// Shared by the fuzz targets: reading the input as UTF-16 units, expanding runs, exact copies and stopping the run on a wrong result.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

// Prints a view with every unit outside printable ASCII as \uXXXX, and at most 300 units of it.
inline void PrintUnits(const char* label, std::u16string_view units)
{
    std::fprintf(stderr, "  %s (%zu units): \"", label, units.size());
    for (size_t i = 0; i < units.size() && i < 300; ++i) {
        if (units[i] >= 0x20 && units[i] < 0x7F && units[i] != u'\\')
            std::fputc(static_cast<char>(units[i]), stderr);
        else
            std::fprintf(stderr, "\\u%04X", static_cast<unsigned>(units[i]));
    }
    std::fprintf(stderr, units.size() > 300 ? "\"...\n" : "\"\n");
}

// abort() rather than return: libFuzzer then keeps the input as a crash file.
[[noreturn]] inline void FailCheck(const char* what)
{
    std::fprintf(stderr, "FUZZ CHECK FAILED: %s\n", what);
    std::abort();
}

inline void CheckThat(bool holds, const char* what)
{
    if (!holds)
        FailCheck(what);
}

inline void CheckSameUnits(std::u16string_view seen, std::u16string_view expected, const char* what)
{
    if (seen == expected)
        return;
    std::fprintf(stderr, "FUZZ CHECK FAILED: %s\n", what);
    PrintUnits("seen", seen);
    PrintUnits("expected", expected);
    std::abort();
}

// Reads the input front to back: single header units first, then the remaining units as text.
class UnitReader {
public:
    UnitReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    // 0 once the input is used up, so every input, however short, is a valid one.
    char16_t TakeUnit()
    {
        if (size_ - position_ < 2) {
            position_ = size_;
            return 0;
        }
        const char16_t unit = static_cast<char16_t>(data_[position_] | data_[position_ + 1] << 8);
        position_ += 2;
        return unit;
    }

    size_t UnitsLeft() const { return (size_ - position_) / 2; }

    std::u16string TakeUnits(size_t count)
    {
        std::u16string units;
        for (size_t i = 0; i < count && UnitsLeft() > 0; ++i)
            units.push_back(TakeUnit());
        return units;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

// ESC, a count and a unit stand for that many copies of the unit, so that short inputs reach the
// 999-unit headword and 49,999-unit article limits.
constexpr char16_t RunMarker = 0x001B;
constexpr size_t ExpandedLimit = 1 << 17;

inline std::u16string ExpandRuns(std::u16string_view packed)
{
    std::u16string text;
    for (size_t i = 0; i < packed.size(); ++i) {
        if (packed[i] == RunMarker && i + 2 < packed.size()) {
            text.append(std::min<size_t>(packed[i + 1], ExpandedLimit - std::min(text.size(), ExpandedLimit)),
                        packed[i + 2]);
            i += 2;
        } else if (text.size() < ExpandedLimit) {
            text.push_back(packed[i]);
        }
    }
    return text;
}

// A heap block of exactly the text's size, with no terminator after it, so AddressSanitizer
// reports any read past the end.
struct ExactCopy {
    std::unique_ptr<char16_t[]> block;
    std::u16string_view view;
};

inline ExactCopy CopyExactly(std::u16string_view units)
{
    ExactCopy copy{std::unique_ptr<char16_t[]>(new char16_t[units.size()]), {}};
    std::copy(units.begin(), units.end(), copy.block.get());
    copy.view = std::u16string_view(copy.block.get(), units.size());
    return copy;
}
