#include "modules/framework/ModuleFixture.h"

#include "plugin/registry/WarpelRegistry.h"
#include "modules/delay/DelayWarpelProcessor.h"
#include "modulation/wave/Wave.h"
#include "modulation/wave/WaveProcessor.h"
#include "support/TestHelpers.h"

namespace wr
{
using wr::test::AllocationCounter;
using wr::test::ModuleTest;

namespace
{
    /** A Delay processor built on the real processor's ports and audio-side document, driven block by block
        (the module is switched off in this build, so the processor core never creates one). */
    class DelayModule : public ModuleTest
    {
    protected:
        DelayModule()
        {
            make (48000.0);
            delay = std::make_unique<DelayWarpelProcessor> (
                WarpelProcessorSetup{&processor(), processor().getPorts(), audio()});
            for (int s = 0; s < 2; ++s)
                setFlat (lfo (WarpelId::Delay, 1, s), 1.0f);
            auto& band = *audio().delay.getTypedBand (1);
            band.modulationIntensity.setValue (0.0f, StateUpdateContext (0));
            band.feedback.setValue (0.0f, StateUpdateContext (0));
            renderWaves();
            // The processor's own pass, which does not run here, smooths the master mix.
            processor().getPorts().getMasterMix().port.setConstant (1.0f);
        }

        /** Gives the module's section waves their tables and renders them, as the rack does for its modules.
         */
        void renderWaves()
        {
            auto* ports = processor().getPorts().getWarpelPorts (WarpelId::Delay);
            for (int b = 0; b < 3; ++b)
                for (int s = 0; s < 3; ++s)
                    if (auto* wave = ports->getBand (b)->getSection (s)->m_wave)
                    {
                        if (!wave->getData().enabled)
                        {
                            wave->getData().enabled = true;
                            WaveProcessor::allocateOctaveStorage (wave->getData());
                        }
                        wave->update();
                    }
        }

        /** Runs `input` (both channels) through the module in 512-sample blocks; returns the left output. */
        std::vector<float> runDelay (const std::vector<float>& input)
        {
            auto& chain = processor().getPorts().getStereo (AllPorts::chain);
            std::vector<float> out;
            for (size_t start = 0; start < input.size(); start += maxBlockSize)
            {
                for (int i = 0; i < maxBlockSize; ++i)
                    chain.left[i] = chain.right[i] = input[start + static_cast<size_t> (i)];
                chain.perSample = true;
                AllocationCounter counter;
                delay->processBlock (0, maxBlockSize);
                allocations += counter.count();
                out.insert (out.end(), chain.left, chain.left + maxBlockSize);
            }
            return out;
        }

        std::unique_ptr<DelayWarpelProcessor> delay;
        std::int64_t allocations = 0;
    };
} // namespace

TEST_F (DelayModule, SwitchedOffAndAProcessorBuiltAllTheSameLeavesTheAudioUntouched)
{
    EXPECT_FALSE (getWarpelConfig (WarpelId::Delay).enabled);
    EXPECT_EQ (processor().getWarpelProcessor (WarpelId::Delay), nullptr);

    // Mix 0.5 would keep dry and wet at full level, and "1/8d" at 120 BPM would echo 18000 samples later,
    // fed back at full level: nothing of it is heard, the block leaves as it came.
    audio().delay.getTypedBand (1)->feedback.setValue (1.0f, StateUpdateContext (0));
    std::vector<float> input (19456, 0.0f);
    input[100] = 0.5f;
    for (size_t i = 200; i < 1200; ++i)
        input[i] = 0.25f * std::sin (0.05f * static_cast<float> (i));
    const auto out = runDelay (input);
    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (out, input);
    EXPECT_FALSE (delay->hasTail());
}

} // namespace wr
