/*
 * Checks the Crush module from both ends. One test feeds the same input to the full module and to
 * a stand-alone band client set to the section values the module should produce, and compares the
 * two outputs block by block. The other reads the section port directly to see an envelope
 * follower move the value that the band client receives.
 */
#include "modules/framework/ModuleFixture.h"

#include "dsp/block/TestAudioNode.h"
#include "modules/crush/CrushWarpelProcessor.h"
#include "support/TestHelpers.h"

namespace wr
{
using wr::test::AllocationCounter;
using wr::test::ModuleTest;

namespace
{
    class CrushModule : public ModuleTest
    {
    protected:
        CrushModule() { only ({WarpelId::Crush}); }

        // Bands count from 0 and the tests work on band 1, the Mid band. The result is
        // dereferenced, so b must name an existing band.
        CrushWarpelBandState& band (int b) { return *audio().crush.getTypedBand (b); }

        /** The section port (0 bits, 1 decimate) of the Mid band after the last block. */
        const MonoPort& sectionPort (int section)
        {
            return processor()
                .getPorts()
                .getWarpelPorts (WarpelId::Crush)
                ->getBand (1)
                ->getSection (section)
                ->m_lfoOutput;
        }
    };

    /** A stand-alone band client fed with constant ports, to compare the module's Mid band against. */
    struct ReferenceCrush
    {
        ReferenceCrush (double rate, float bits, float decimate, float push, float jitter, float treble,
                        bool dither, bool damp)
            : node (rate)
        {
            // Writes only the first entry of each port, the one that counts while a port is not
            // per sample.
            for (auto [port, value] :
                 {std::pair{&bitsPort, bits}, std::pair{&decimatePort, decimate}, std::pair{&pushPort, push},
                  std::pair{&jitterPort, jitter}, std::pair{&treblePort, treble}})
                port->values[0][0] = value;
            ditherState.m_value = dither;
            dampState.m_value = damp;
        }

        // Processes the block in place and returns the result. The client lives on between calls,
        // so run has to be called exactly once per block, in the order the module plays them. The
        // input needs two channels.
        juce::AudioBuffer<float> run (const juce::AudioBuffer<float>& in)
        {
            auto out = in;
            for (int c = 0; c < 2; ++c)
                std::copy (in.getReadPointer (c), in.getReadPointer (c) + in.getNumSamples(),
                           block.channel (c));
            // Marks the audio as a full signal rather than one constant value.
            block.perSample = true;
            client.process (in.getNumSamples());
            for (int c = 0; c < 2; ++c)
                std::copy (block.channel (c), block.channel (c) + in.getNumSamples(),
                           out.getWritePointer (c));
            return out;
        }

        wr::test::TestAudioNode node;
        StereoBlock block;
        MonoPort bitsPort, pushPort, decimatePort, jitterPort, treblePort;
        BoolState ditherState, dampState;
        // Declared last because its initialiser refers to the node, block, ports and states above,
        // which must exist first.
        CrushWarpelModulation client{
            &node, {block, bitsPort, pushPort, ditherState, decimatePort, jitterPort, dampState, treblePort}};
    };
} // namespace

TEST_F (CrushModule, MidBandRunsTheBandClientOnItsSectionsAndValues)
{
    struct Case
    {
        // The first two are wave heights from -1 to 1; push, jitter and treble are passed on as
        // they are.
        float bitsY, decimateY, push, jitter, treble;
        bool dither, damp;
    };
    // Wave y = -1 is section value 0, y = 1 is 1, y = 0 is 0.5.
    for (const auto& c :
         {Case{1.0f, 1.0f, 0.0f, 0.0f, 0.5f, false, false}, Case{-1.0f, 1.0f, 0.3f, 0.0f, 0.5f, true, false},
          Case{0.0f, 0.0f, 0.0f, 0.4f, 0.2f, false, true}, Case{-0.5f, -0.2f, 1.0f, 1.0f, 0.9f, true, true}})
    {
        // Rebuilt for each case so that the module starts as fresh as the new reference client.
        make (48000.0);
        only ({WarpelId::Crush});
        setFlat (lfo (WarpelId::Crush, 1, 0), c.bitsY);
        setFlat (lfo (WarpelId::Crush, 1, 1), c.decimateY);
        // Without smoothing the section value is exact from the first block, as the equality check
        // below demands.
        for (int s = 0; s < 2; ++s)
            lfo (WarpelId::Crush, 1, s).smoothing.setValue (0.0f, StateUpdateContext (0));
        band (1).bitsDcOffset.setValue (c.push, StateUpdateContext (0));
        band (1).jitter.setValue (c.jitter, StateUpdateContext (0));
        band (1).treble.setValue (c.treble, StateUpdateContext (0));
        band (1).dither.setValue (c.dither ? 1 : 0, StateUpdateContext (0));
        band (1).damp.setValue (c.damp ? 1 : 0, StateUpdateContext (0));

        // Maps wave height to section value: the last case's -0.5 becomes 0.25 and its -0.2
        // becomes 0.4.
        ReferenceCrush reference (48000.0, (c.bitsY + 1.0f) / 2.0f, (c.decimateY + 1.0f) / 2.0f, c.push,
                                  c.jitter, c.treble, c.dither, c.damp);
        // Several blocks in a row also compare whatever state the clients carry over from one
        // block to the next.
        for (int block = 0; block < 4; ++block)
        {
            auto [in, out] = play();
            // A flat wave must give a constant port, which matches the constant ports of the
            // reference.
            EXPECT_FALSE (sectionPort (0).perSample);
            EXPECT_EQ (sectionPort (0).values[0][0], (c.bitsY + 1.0f) / 2.0f);
            // Within the rounding of the dry/wet mixer.
            EXPECT_LE (maxError (reference.run (in), out), 1e-6f)
                << c.bitsY << " " << c.decimateY << " block " << block;
        }
    }
}

TEST_F (CrushModule, SectionFollowersPushTheBitsWithTheInputLevel)
{
    // Bits at the bottom; an active follower on the Bits section raises the section's value, which the band
    // client reads, with the loud input.
    for (const bool active : {false, true})
    {
        make (48000.0);
        only ({WarpelId::Crush});
        // Height -1 is section value 0, so anything above zero comes from the follower.
        setFlat (lfo (WarpelId::Crush, 1, 0), -1.0f);
        auto& follower = *band (1).bits.getEnvelopeFollowerState();
        follower.active.setValue (active ? 1 : 0, StateUpdateContext (0));
        follower.amount.setValue (1.0f, StateUpdateContext (0));
        float highest = 0.0f;
        for (int block = 0; block < 20; ++block)
        {
            play();
            const auto& bits = sectionPort (0);
            // A constant port has only its first entry to read; a per-sample one has a value for
            // each of the block's 512 samples.
            for (int i = 0; i < (bits.perSample ? 512 : 1); ++i)
                highest = std::max (highest, bits.values[0][i]);
        }
        if (active)
            EXPECT_GT (highest, 0.1f);
        else
            EXPECT_EQ (highest, 0.0f);
    }
}
} // namespace wr
