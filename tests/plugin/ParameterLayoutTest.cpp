#include "ProcessorFixture.h"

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
    ASSERT_EQ (p.getParameters().size(), 2956);

    const std::pair<int, const char*> checkPoints[] = {
        {0, "X (Reserved)"},
        {2, "Bypass"},
        {3, "Master Mix"},
        {15, "X (Reserved)"},
        {16, "TimeWarpel On"},
        {17, "Time Low Mix"},
        {20, "Time Low Split"},
        {24, "Time Low Length"},
        {25, "Time Low Speed"},
        {44, "Time High Timing Mode"},
        {104, "DriveWarpel On"},
        {120, "Drive Low Env Active"},
        {130, "Drive Low Env Shift"},
        {300, "Noise Volume Low Env Active"},
        {408, "Noise Low Mono"},
        {444, "Filter Cutoff Low Length"},
        {1134, "Crush High Treble"},
        {1556, "Compressor On"},
        {1582, "Compressor Low Env Makeup "},
        {1712, "Noise Pitch Low Length"},
        {1772, "ReverbWarpel On"},
        {1897, "Reverb Out High Env Release"},
        {1976, "X (Reserved)"},
        {2955, "X (Reserved)"},
    };
    for (const auto& [index, name] : checkPoints)
        EXPECT_EQ (nameAt (p, index), name) << index;

    // Module blocks start at multiples of 4 (the Noise second section follows Dynamics directly).
    for (int start : {16, 104, 284, 436, 664, 900, 1148, 1224, 1392, 1556, 1772})
    {
        EXPECT_EQ (start % 4, 0);
        EXPECT_NE (nameAt (p, start), "X (Reserved)") << start;
    }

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
    EXPECT_EQ (p.getParameterIndexForNode (audio().masterMix.m_index), 3);
    EXPECT_FLOAT_EQ (p.getDawParameter (3)->getDefaultValue(), 1.0f);

    auto* reserved = p.getDawParameter (0);
    EXPECT_FALSE (reserved->isAutomatable());
    EXPECT_EQ (reserved->getNumSteps(), 2147483647);
    EXPECT_EQ (reserved->getDefaultValue(), 0.0f);

    auto* masterMix = p.getDawParameter (3);
    EXPECT_EQ (masterMix->getName (3), "Mas");
    EXPECT_EQ (masterMix->getName (0), "");
    EXPECT_EQ (masterMix->getText (0.256f, 10), "0.26");
    EXPECT_EQ (p.getName(), "WarpelRack 3");
}
