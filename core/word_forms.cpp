// A captured word's base forms, tried once its own forms are not headwords.
#include "core/word_forms.h"

#include <algorithm>

#include "core/letter_case.h"

std::u16string ChooseCapturedOrBaseForm(std::u16string_view captured, const HeadwordTest& isHeadword,
                                        const BaseFormSource& baseFormsOf)
{
    CapturedChoice choice = ChooseCapturedForm(captured, isHeadword);
    if (choice.headword || choice.text.empty() || !baseFormsOf)
        return std::move(choice.text);

    // The cleaned text as captured and lowered, each a word whose base forms are asked for; they were all
    // looked up already, so a base form equal to one of them is not looked up again.
    std::vector<std::u16string> words{choice.text};
    for (std::u16string lowered : {LowerFirstLetter(choice.text), LowerAllLetters(choice.text)})
        if (std::find(words.begin(), words.end(), lowered) == words.end())
            words.push_back(std::move(lowered));

    std::vector<std::u16string> tried = words;
    for (const std::u16string& word : words) {
        for (std::u16string& base : baseFormsOf(word)) {
            if (tried.size() - words.size() == BaseFormTryLimit)
                return std::move(choice.text);
            if (base.empty() || std::find(tried.begin(), tried.end(), base) != tried.end())
                continue;
            if (isHeadword(base))
                return std::move(base);
            tried.push_back(std::move(base));
        }
    }
    return std::move(choice.text);
}
