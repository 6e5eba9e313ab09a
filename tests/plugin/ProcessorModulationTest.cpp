#include "ProcessorFixture.h"

#include "plugin/registry/WarpelRegistry.h"
#include "runtime/context/FollowerMeters.h"

using wr::test::ProcessorTest;

class ProcessorModulation : public ProcessorTest
{
};

TEST_F (ProcessorModulation, FollowerMetersExistOnlyForFollowerSectionsAndAreSharedPerBand)
{
    int withFollower = 0;
    for (int m = 0; m < kNumWarpelIds; ++m)
    {
        const auto& sections = getWarpelConfig (static_cast<WarpelId> (m)).sections;
        for (int s = 0; s < static_cast<int> (sections.size()); ++s)
        {
            auto* meters = processor().getEnvelopeFollowerMeters (m, 1, s);
            ASSERT_EQ (meters != nullptr, sections[static_cast<size_t> (s)].hasEnvelope) << m << " " << s;
            if (meters == nullptr)
                continue;
            ++withFollower;
            EXPECT_EQ (meters, processor().getEnvelopeFollowerMeters (m, 1, s));
            EXPECT_NE (meters, processor().getEnvelopeFollowerMeters (m, 2, s));
            EXPECT_EQ (meters->inputLeft.peek(), -120.0f);
            EXPECT_EQ (meters->inputRight.getCount(), 1);
            EXPECT_EQ (meters->modulation.peek(), 0.0f);
        }
        EXPECT_EQ (processor().getEnvelopeFollowerMeters (m, 1, static_cast<int> (sections.size())), nullptr);
    }
    EXPECT_GT (withFollower, 0);
    EXPECT_EQ (processor().getEnvelopeFollowerMeters (0, 3, 0), nullptr);
    EXPECT_EQ (processor().getEnvelopeFollowerMeters (kNumWarpelIds, 1, 0), nullptr);
}
