/*
 * Checks that wave selections made in the legacy format still reach the present factory waves. A
 * legacy group and entry number are looked up through the context's built-in waves, and the points
 * that come back are compared with the wave the factory provider holds for the matching section. A
 * second test sends a hand-built legacy chunk through the state loaders and expects it to load
 * with neither errors nor warnings.
 */
#include "plugin/context/ProductInstance.h"

#include "plugin/context/LegacyFactoryWaves.h"
#include "state/legacy/DocumentConverter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace wr
{
using wr::test::ProductInstance;

namespace
{
    std::vector<LegacyWavePoint> pointsOf (const WaveStateModel& wave)
    {
        std::vector<LegacyWavePoint> points;
        for (const auto& point : wave.getPoints())
            points.push_back ({point->x, point->y, point->factor});
        return points;
    }

    // The sizes are compared first because std::equal reads as many elements from b as a holds.
    // Levels must match exactly, with no tolerance.
    bool samePoints (const std::vector<LegacyWavePoint>& a, const std::vector<LegacyWavePoint>& b)
    {
        return a.size() == b.size() &&
               std::equal (a.begin(), a.end(), b.begin(),
                           [] (const auto& p, const auto& q)
                           { return p.x == q.x && p.y == q.y && p.factor == q.factor; });
    }
} // namespace

TEST (LegacyFactoryWaves, LegacyGroupsSelectTheFactoryWavesOfTheirSections)
{
    ProductInstance instance;
    const auto* waves = instance.context->getLegacyBuiltInWaves();
    ASSERT_NE (waves, nullptr);
    const auto& provider = instance.context->getWarpelRackContext().getFactoryWaveProvider();

    struct Case
    {
        int group;
        SectionId section;
    };
    // Two legacy groups may lead to one section: 2 and 3 both select from the Filter's waves.
    const Case cases[] = {{0, {WarpelId::Time, 0}}, {2, {WarpelId::Filter, 0}}, {3, {WarpelId::Filter, 0}},
                          {4, {WarpelId::Pan, 0}},  {7, {WarpelId::Volume, 0}}, {10, {WarpelId::Width, 0}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.group);
        ASSERT_GT (provider.getNumGroups (c.section), 1);
        // If group 0 held 10 waves, entry 11 below would be the second wave of group 1.
        const int firstCount = provider.getNumWaves (c.section, 0);
        // Reused for both lookups, so a wave must replace the points of the one before and not add
        // to them.
        std::vector<LegacyWavePoint> points;
        ASSERT_TRUE (waves->getWave (c.group, 0, points));
        EXPECT_TRUE (samePoints (points, pointsOf (*provider.getWave (c.section, 0, 0))));
        // Entries run on through the section's groups.
        ASSERT_TRUE (waves->getWave (c.group, firstCount + 1, points));
        EXPECT_TRUE (samePoints (points, pointsOf (*provider.getWave (c.section, 1, 1))));

        // Entries count from 0, so the total over the groups is the first entry past the end.
        int total = 0;
        for (int g = 0; g < provider.getNumGroups (c.section); ++g)
            total += provider.getNumWaves (c.section, g);
        EXPECT_FALSE (waves->getWave (c.group, total, points));
        EXPECT_FALSE (waves->getWave (c.group, -1, points));
    }
    std::vector<LegacyWavePoint> points;
    for (int group : {-1, 1, 5, 6, 8, 9, 11, 14, 15})
        EXPECT_FALSE (waves->getWave (group, 0, points)) << group;
}

TEST (LegacyFactoryWaves, ALegacyProgramSelectingBuiltInWavesLoadsWithoutWarnings)
{
    ProductInstance instance;
    // The size asked for here and the format number copied to the start have to be the same
    // version.
    std::vector<uint8_t> chunk (static_cast<size_t> (getLegacyChunkSize (12)), 0);
    const int32_t format = 12;
    const float selection = 0.1f; // built-in entry 1
    std::memcpy (chunk.data(), &format, 4);
    std::memcpy (chunk.data() + 4, "Built In", 8);
    // The same float goes to five places, and the rest of the chunk after the name stays zero.
    for (size_t source : {1120, 3184, 4192, 6240, 8288})
        std::memcpy (chunk.data() + source, &selection, 4);

    WarpelRackStateTransmitter::Request request;
    request.m_data = chunk.data();
    request.m_size = static_cast<int32_t> (chunk.size());
    request.m_requester = LoadingRequester::Daw;
    const auto result = instance.transmitter().runLoaders (request);
    ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
    EXPECT_TRUE (result.m_warnings.isEmpty()) << result.m_warnings.joinIntoString ("|");
    EXPECT_EQ (result.m_state->metaData.programName.m_value, "Built In");
}
} // namespace wr
