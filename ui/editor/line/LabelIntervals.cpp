#include "ui/editor/line/LabelIntervals.h"

#include <algorithm>

namespace wr
{
std::vector<LabelInterval> computeSplitIntervals (const std::vector<LabelInterval>& wanted)
{
    // Built left to right: each newcomer is spread against the intervals placed before it, which is the
    // recursion on the list's length unrolled.
    std::vector<LabelInterval> result;
    result.reserve (wanted.size());
    for (const auto& next : wanted)
    {
        if (result.empty() || result.back().end <= next.start)
        {
            result.push_back (next);
            continue;
        }

        const std::int64_t f = next.start;
        const std::int64_t d = result.back().end;
        std::int64_t members = 2;
        std::int64_t sum = f + d;
        std::int64_t packedWidth = 0;
        std::size_t first = result.size() - 1;
        std::int64_t junction = 0;
        for (;;)
        {
            // C++ division truncates toward zero, as the junction must.
            junction = sum / members;
            if (first == 0)
                break;
            packedWidth += result[first].getWidth();
            if (result[first - 1].end <= junction - packedWidth)
                break;
            --first;
            ++members;
            sum += d;
        }

        const auto h = static_cast<std::int32_t> (junction);
        const std::int32_t newEnd = std::max (h + next.getWidth(), h);
        std::int32_t cur = h;
        for (std::size_t i = result.size(); i-- > first;)
        {
            const std::int32_t w = result[i].getWidth();
            result[i] = {cur - w, std::max (cur, cur - w)};
            cur = result[i].start;
        }
        result.push_back ({h, newEnd});
    }
    return result;
}
} // namespace wr
