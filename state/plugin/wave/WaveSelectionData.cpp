/*
 * Keeps the rank table keyed by point address in step with edits, so the order of points with
 * equal x outlives their replacement.
 */
#include "state/plugin/wave/WaveSelectionData.h"

#include <algorithm>

namespace wr
{
void WaveSelectionData::movePointState (WaveSelectionData& selection, WavePointRef oldPoint,
                                        WavePointRef newPoint)
{
    if (oldPoint == newPoint)
        return;

    if (newPoint != nullptr)
    {
        const auto oldRank = selection.ranks.emplace (oldPoint, 0).first->second;
        selection.ranks.emplace (newPoint, oldRank);
    }
    selection.ranks.erase (oldPoint);
}

void WaveSelectionData::addPoints (WaveSelectionData& selection, const std::vector<WavePointRef>& points)
{
    std::vector<std::int32_t> ranks;
    ranks.reserve (points.size());
    for (const auto point : points)
        ranks.push_back (selection.ranks.emplace (point, 0).first->second);

    // Ranks 5, none and 2 are collected as 5, 0, 2 and sorted to 0, 2, 5, which the points then
    // receive in range order.
    std::sort (ranks.begin(), ranks.end());
    for (size_t i = 0; i < points.size(); ++i)
        selection.ranks[points[i]] = ranks[i];
}
} // namespace wr
