#include "plugin/ProcessorFixture.h"

#include "support/TestHelpers.h"

#include <cmath>

namespace wr
{
namespace
{
    struct LivePlayHead : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override { return info; }
        PositionInfo info;
    };

    // The editor's wave displays read the selected LFO's place and rate, the host's tempo and play state
    // from atomics the audio side writes each block.
    class LiveValuesTest : public test::ProcessorTest
    {
    protected:
        LiveValuesTest()
        {
            processor().setPlayHead (&head);
            processor().prepareToPlay (48000.0, 512);
            head.info.setIsPlaying (true);
            head.info.setBpm (90.0);
            head.info.setPpqPosition (0.0);
        }
        ~LiveValuesTest() override { processor().setPlayHead (nullptr); }

        void select (WarpelId id)
        {
            test::showOnly (audio(), id);
            audio().selectedSection.getSimpleModifier()->setValue (SectionId{id, 0}, StateUpdateContext (0));
        }

        const LiveValues& live() { return processor().getLiveValues(); }

        LivePlayHead head;
    };
} // namespace

TEST_F (LiveValuesTest, TheHostsTempoAndPlayStateArePublished)
{
    auto buffer = block (512);
    EXPECT_TRUE (std::isnan (live().tempo.load())); // before the first block
    run (buffer);
    EXPECT_FLOAT_EQ (live().tempo.load(), 90.0f);
    EXPECT_TRUE (live().playing.load());
    head.info.setIsPlaying (false);
    run (buffer);
    EXPECT_FALSE (live().playing.load());
}

TEST_F (LiveValuesTest, TheSelectedLfoPublishesItsPlaceAndRateWithoutAllocating)
{
    select (WarpelId::Filter);
    auto buffer = block (512);
    run (buffer);
    const float first = live().playPosition.load();
    ASSERT_TRUE (std::isfinite (first));
    EXPECT_GE (first, 0.0f);
    EXPECT_LE (first, 1.0f);
    // One bar at 90 BPM: 0.375 periods per second.
    EXPECT_NEAR (live().playRate.load(), 0.375f, 1e-4f);

    // The host moves on by each block (1.5 beats per second); the LFO follows its position.
    test::AllocationCounter allocations;
    for (int i = 1; i <= 8; ++i)
    {
        head.info.setPpqPosition (i * 512.0 / 48000.0 * 1.5);
        run (buffer);
    }
    EXPECT_EQ (allocations.count(), 0);
    EXPECT_NEAR (live().playPosition.load() - first, 8.0f * 512.0f / 48000.0f * 0.375f, 1e-3f);
}
} // namespace wr
