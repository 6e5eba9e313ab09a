/*
 * Plays noise through the whole processor with only the Dynamics module in use and compares output
 * with input, to check band wiring, makeup gain, latency and the dry path. The fixture first
 * switches the followers of the three bands off; a test then turns one on with a threshold the
 * noise stays under, so that the level change comes from the makeup alone. Tests that compare
 * several settings call use() again before each one.
 */
#include "modules/framework/ModuleFixture.h"

#include "modules/dynamics/DynamicsWarpelProcessor.h"
#include "state/schema/modules/DynamicsWarpelState.h"

namespace wr
{
namespace
{
    class DynamicsModule : public test::ModuleTest
    {
    protected:
        DynamicsModule() { use (44100.0); }

        /** The module alone with every band's follower off. */
        void use (double rate)
        {
            make (rate);
            only ({WarpelId::Dynamics});
            for (int b = 0; b < 3; ++b)
                follower (b).active.setValue (0, StateUpdateContext (0));
        }

        /** Band b's follower on at a threshold of 0 dB, which the test noise never reaches, so that only its
            makeup acts. */
        void makeUp (int b, float makeup)
        {
            auto& f = follower (b);
            f.active.setValue (1, StateUpdateContext (0));
            f.autoMakeup.setValue (0, StateUpdateContext (0));
            f.threshold.setValue (1.0f, StateUpdateContext (0));
            f.makeup.setValue (makeup, StateUpdateContext (0));
        }

        // Looked up afresh on each call, so a call after use() gets the state the fixture holds at
        // that moment; do not keep the reference across use().
        EnvelopeFollowerWarpelRackState& follower (int b)
        {
            return audio().dynamics.getTypedBand (b)->dynamics.envelopeFollower;
        }

        // Opens the two outer bands by moving both split points inwards. Without this the middle
        // band covers the full range, which is why the other tests work on band 1 alone.
        void split()
        {
            auto& state = audio().dynamics.split;
            state.lowFrequencyParameter.setValue (0.3f, StateUpdateContext (0));
            state.highFrequencyParameter.setValue (0.7f, StateUpdateContext (0));
        }
    };
} // namespace

TEST_F (DynamicsModule, TheFactoryBuildsThreeBandsAndTheMixerOfModuleTen)
{
    auto* dynamics = dynamic_cast<DynamicsWarpelProcessor*> (&module (WarpelId::Dynamics));
    ASSERT_NE (dynamics, nullptr);
    EXPECT_EQ (dynamics->getRack().getWarpelId(), WarpelId::Dynamics);

    // Each band's client works on its own band: a makeup in one band of three changes that band only.
    double energies[3] = {};
    for (int loud = 0; loud < 3; ++loud)
    {
        // Starts over for each case, so the makeup of the previous band is no longer on.
        use (44100.0);
        split();
        makeUp (loud, 1.0f);
        for (int block = 0; block < 20; ++block)
            play();
        // Only the block after the first twenty is measured, which leaves out how the gain and the
        // band split start up.
        auto [in, out] = play();
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                energies[loud] += std::pow (out.getSample (c, i) - in.getSample (c, i), 2.0);
        EXPECT_GT (energies[loud], 1e-3) << loud;
    }
    // The bands hold different parts of the noise, so the change differs with the band that gets
    // the gain.
    EXPECT_NE (energies[0], energies[1]);
    EXPECT_NE (energies[1], energies[2]);
}

TEST_F (DynamicsModule, TheMakeupActsOnlyWhileTheFollowerIsActive)
{
    // Makeup runs from -24 to +24 units and 6 units double the amplitude: 1 gives 2^4 = 16, 0
    // gives 1/16 and 0.5 leaves the level alone.
    for (const auto& [active, makeup, factor] :
         {std::tuple{false, 1.0f, 1.0f}, std::tuple{true, 1.0f, 16.0f}, std::tuple{true, 0.0f, 1.0f / 16.0f},
          std::tuple{true, 0.5f, 1.0f}})
    {
        use (44100.0);
        makeUp (1, makeup);
        follower (1).active.setValue (active ? 1 : 0, StateUpdateContext (0));
        // The inactive case turns the automatic makeup on as well, to show that neither kind acts
        // while the follower is off.
        follower (1).autoMakeup.setValue (active ? 0 : 1, StateUpdateContext (0));
        for (int block = 0; block < 20; ++block)
            play();
        auto [in, out] = play();
        // An inactive follower has to pass the samples bit for bit. With a gain, rounding is
        // allowed in proportion to the factor.
        if (!active)
            EXPECT_EQ (maxError (in, out), 0.0f);
        else
            EXPECT_LE (maxError (in, out, factor), 1e-5f * factor) << makeup;
    }
}

TEST_F (DynamicsModule, AddsNoLatencyWithTheFollowerOn)
{
    for (const double rate : {44100.0, 96000.0})
    {
        use (rate);
        makeUp (1, 0.7f);
        // A block is played first so that the latency is read from a module that has run with the
        // follower on.
        play();
        EXPECT_EQ (module (WarpelId::Dynamics).getLatencySamples(), 0);
        EXPECT_EQ (module (WarpelId::Dynamics).getExtraLatency(), 0);
        EXPECT_EQ (processor().getRequestedLatency(), 0);
    }
}

TEST_F (DynamicsModule, OffOrMasterMixZeroGivesTheDryInput)
{
    // A makeup of 0 is a gain of 1/16, far from the dry level, so any wet signal left in the
    // output would stand out.
    makeUp (1, 0.0f);
    for (int block = 0; block < 20; ++block)
        play();
    expectDryWhenMixedOutOrOff (WarpelId::Dynamics);
}
} // namespace wr
