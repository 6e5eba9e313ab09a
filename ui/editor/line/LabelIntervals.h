#pragma once

#include <cstdint>
#include <vector>

namespace wr
{
/** A label's horizontal extent in pixels: left and right edge, end >= start. */
struct LabelInterval
{
    std::int32_t start = 0;
    std::int32_t end = 0;

    std::int32_t getWidth() const noexcept { return end - start; }
    bool operator== (const LabelInterval& other) const noexcept
    {
        return start == other.start && end == other.end;
    }
};

/** Moves labels that would overlap apart. `wanted` lists the extents the labels want, ordered left to right;
    the result keeps every width and the order, and no interval starts before the end of the one before it.
    Each overlapping group moves around one junction: the mean of the newcomer's wanted start (counted once)
    and the group's present end (counted once per member), divided toward zero. Intervals before a group do
    not move. */
std::vector<LabelInterval> computeSplitIntervals (const std::vector<LabelInterval>& wanted);
} // namespace wr
