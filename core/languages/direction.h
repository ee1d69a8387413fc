// The two directions of lookup, each with a tab of its own.
#pragma once

#include <optional>

// A direction of lookup, which is also its tab: English to the second language first, then back.
enum class Direction { FromEnglish, ToEnglish };
constexpr Direction BothDirections[] = {Direction::FromEnglish, Direction::ToEnglish};

constexpr int TabIndexOf(Direction direction)
{
    return direction == Direction::FromEnglish ? 0 : 1;
}

// The direction of a tab index; nothing for an index that names no tab.
constexpr std::optional<Direction> DirectionAtTab(int index)
{
    if (index == 0)
        return Direction::FromEnglish;
    if (index == 1)
        return Direction::ToEnglish;
    return std::nullopt;
}

constexpr Direction OtherDirection(Direction direction)
{
    return direction == Direction::FromEnglish ? Direction::ToEnglish : Direction::FromEnglish;
}
