// The word list's remembered scan position: used only with the text generation it was taken from.
#include "core/articles/prefix_scan_memory.h"

#include <algorithm>

void PrefixScanMemory::Remember(uint32_t generation, std::u16string_view searchText, size_t first)
{
    // The word search never reads more than it keeps; a longer text is simply not remembered.
    if (searchText.size() > units_.size()) {
        *this = PrefixScanMemory();
        return;
    }
    remembered_ = true;
    generation_ = generation;
    length_ = searchText.size();
    std::copy(searchText.begin(), searchText.end(), units_.begin());
    first_ = HeadwordStart{first};
}

ArticleLookup PrefixScanMemory::LookUp(uint32_t generation, const PieceText& text, std::u16string_view searchText) const
{
    if (remembered_ && generation_ == generation && std::u16string_view(units_.data(), length_) == searchText)
        return LookUpArticleFrom(text, searchText, first_);
    return LookUpArticle(text, searchText);
}
