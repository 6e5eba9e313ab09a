/*
 * Maps a legacy group to its section through a table, walks that section's factory groups to
 * locate the entry, and copies the wave's points out.
 */
#include "plugin/context/LegacyFactoryWaves.h"

#include "state/schema/modules/WarpelTables.h"

#include <algorithm>
#include <iterator>

namespace wr
{
bool LegacyFactoryWaves::getWave (int group, int entry, std::vector<LegacyWavePoint>& points) const
{
    const auto* found =
        std::find_if (std::begin (WarpelTables::legacyWaveGroups), std::end (WarpelTables::legacyWaveGroups),
                      [group] (const auto& legacy) { return legacy.group == group; });
    if (found == std::end (WarpelTables::legacyWaveGroups))
        return false;
    const auto section = found->section;
    // A negative entry would pass the count test below and reach the provider as an index.
    if (entry < 0)
        return false;

    for (int factoryGroup = 0; factoryGroup < m_provider.getNumGroups (section); ++factoryGroup)
    {
        const int count = m_provider.getNumWaves (section, factoryGroup);
        if (entry >= count)
        {
            // With groups of 5 and 3 waves, entry 6 becomes 1, the second wave of the second
            // group; an empty group leaves it unchanged.
            entry -= count;
            continue;
        }
        const auto* wave = m_provider.getWave (section, factoryGroup, entry);
        if (wave == nullptr)
            return false;
        // Cleared only once a wave is found, so a false return leaves the caller's points
        // untouched.
        points.clear();
        for (const auto& point : wave->getPoints())
            if (point != nullptr)
                points.push_back ({point->x, point->y, point->factor});
        return true;
    }
    return false;
}
} // namespace wr
