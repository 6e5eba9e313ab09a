// The transport wr-render tells the plug-in, block by block, as the tool plays a file (tools/render/
// Rendering.h): VST3 hosts tell the position in every block, LV2 hosts only when the transport changes, which
// for the tool's steady transport is its first block. A processor here notes what the play head gives it in
// each block; the position it is given is where the transport is at the block's start.

#include "Rendering.h"

#include "support/StubProcessor.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace wr
{
namespace
{
    /** Notes, for each block it plays, the time in samples of the position its play head gives (none where
        it gives none). */
    class PositionsNoted : public test::StubProcessor
    {
    public:
        PositionsNoted()
            : test::StubProcessor (BusesProperties()
                                       .withInput ("In", juce::AudioChannelSet::stereo())
                                       .withOutput ("Out", juce::AudioChannelSet::stereo()))
        {
        }

        std::vector<std::optional<juce::int64>> noted;

        void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override
        {
            std::optional<juce::int64> time;
            if (auto* head = getPlayHead())
                if (const auto position = head->getPosition())
                    time = position->getTimeInSamples().orFallback (-1);
            noted.push_back (time);
        }
    };

    struct Case
    {
        const char* name;
        host::SteadyPlayHead::Reports reports;
        bool playing;
    };

    class RenderPlayHead : public testing::TestWithParam<Case>
    {
    };

    TEST_P (RenderPlayHead, TellsThePositionAsTheFormatsHostsTellIt)
    {
        const auto& c = GetParam();
        constexpr int blockSize = 300;
        constexpr int blocks = 7;
        // The last block is shorter.
        juce::AudioBuffer<float> input (2, blockSize * blocks - 100);
        input.clear();
        PositionsNoted processor;
        host::SteadyPlayHead head (48000.0, 97.0, c.playing, c.reports);
        host::render (processor, input, blockSize, &head);

        ASSERT_EQ (processor.noted.size(), static_cast<size_t> (blocks));
        for (int b = 0; b < blocks; ++b)
        {
            const auto& noted = processor.noted[static_cast<size_t> (b)];
            if (b > 0 && c.reports == host::SteadyPlayHead::Reports::atChanges)
            {
                EXPECT_FALSE (noted.has_value()) << "block " << b << ": the steady transport has not changed";
                continue;
            }
            ASSERT_TRUE (noted.has_value()) << "block " << b;
            EXPECT_EQ (*noted, c.playing ? juce::int64 (b) * blockSize : 0) << "block " << b;
        }
    }

    INSTANTIATE_TEST_SUITE_P (
        Formats, RenderPlayHead,
        testing::Values (Case{"Vst3Rolling", host::SteadyPlayHead::Reports::everyBlock, true},
                         Case{"Vst3Stopped", host::SteadyPlayHead::Reports::everyBlock, false},
                         Case{"Lv2Rolling", host::SteadyPlayHead::Reports::atChanges, true},
                         Case{"Lv2Stopped", host::SteadyPlayHead::Reports::atChanges, false}),
        [] (const testing::TestParamInfo<Case>& info) { return info.param.name; });
} // namespace
} // namespace wr
