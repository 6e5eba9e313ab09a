/*
 * Pins down the parameter list a host sees: its size, the names at chosen indices, and the
 * properties single parameters take from the state behind them. The first test walks the list by
 * index through nameAt, the second compares getDawParameter's results with the audio-side state.
 */
#include "ProcessorFixture.h"
#include "support/HostParameterCheckPoints.h"

namespace wr
{
using wr::test::ProcessorTest;

namespace
{
    juce::String nameAt (AudioProcessor& p, int index)
    {
        return p.getParameters()[index]->getName (1000);
    }
} // namespace

TEST_F (ProcessorTest, HostSeesTheFixedParameterLayout)
{
    auto& p = processor();
    // Stops the test on a wrong count, since nameAt dereferences parameters up to index 2955
    // without a null check.
    ASSERT_EQ (p.getParameters().size(), 2956);

    // The processor's own blocks around the modules' ones.
    const std::pair<int, const char*> frameCheckPoints[] = {
        {0, "X (Reserved)"},  {2, "Bypass"},          {3, "Master Mix"},
        {15, "X (Reserved)"}, {1976, "X (Reserved)"}, {2955, "X (Reserved)"},
    };
    for (const auto& [index, name] : frameCheckPoints)
        EXPECT_EQ (nameAt (p, index), name) << index;
    for (const auto& [index, name] : wr::test::moduleParameterCheckPoints)
        EXPECT_EQ (nameAt (p, index), name) << index;

    for (const auto& [id, start] : wr::test::moduleParameterBlockStarts)
    {
        EXPECT_EQ (start % 4, 0);
        EXPECT_NE (nameAt (p, start), "X (Reserved)") << start;
    }

    // Only 767 of the 2956 slots take automation; reserved ones, such as index 0, merely hold
    // their place.
    int bound = 0;
    for (auto* parameter : p.getParameters())
        if (parameter->isAutomatable())
            ++bound;
    EXPECT_EQ (bound, 767);
}

TEST_F (ProcessorTest, ParameterPropertiesFollowTheirStates)
{
    auto& p = processor();
    auto* bypass = p.getDawParameter (2);
    ASSERT_NE (bypass, nullptr);
    EXPECT_TRUE (bypass->isDiscrete());
    EXPECT_EQ (bypass->getNumSteps(), 2);
    EXPECT_EQ (bypass->getStateModel(), &audio().bypassed);
    // Looks up the opposite way, from state node to parameter index.
    EXPECT_EQ (p.getParameterIndexForNode (audio().masterMix.m_index), 3);
    EXPECT_FLOAT_EQ (p.getDawParameter (3)->getDefaultValue(), 1.0f);

    auto* reserved = p.getDawParameter (0);
    EXPECT_FALSE (reserved->isAutomatable());
    EXPECT_EQ (reserved->getNumSteps(), 2147483647);
    EXPECT_EQ (reserved->getDefaultValue(), 0.0f);

    auto* masterMix = p.getDawParameter (3);
    // The argument caps the length: "Master Mix" gives "Mas" at 3.
    EXPECT_EQ (masterMix->getName (3), "Mas");
    EXPECT_EQ (masterMix->getName (0), "");
    // Rounded to two decimals, not cut to 0.25.
    EXPECT_EQ (masterMix->getText (0.256f, 10), "0.26");
    EXPECT_EQ (p.getName(), "WarpelRack 3");
}
} // namespace wr
