/*
 * Checks the dry/wet mixer alone and then the rack that combines band split, band chains, mixers
 * and oscilloscope taps. Mixer tests put the input into the wet block, which is also where the
 * result appears; rack tests use the signal block in the same way. Latency is taken up when a
 * mixer or rack is built, so a test that needs a delay sets it on the client first and builds
 * afterwards. RecordingScope collects what the taps write, to compare the layers before and after
 * the chain.
 */
#include "BandFixture.h"
#include "dsp/bands/MultibandDryWetWarpelRack.h"
#include "dsp/core/AbstractOscilloscopeProcessor.h"
#include "dsp/core/BlockOperations.h"
#include "state/document/PluginState.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace wr
{
using wr::test::fillNoise;
using wr::test::TestClient;

namespace
{
    /** Mixes one processed block with its dry input and returns the left output sample i. */
    struct MixCase
    {
        // The mixer is declared last because it is built from the other members. At that point the
        // client's latency is still 0, so tests with a delaying client build a second mixer of
        // their own.
        explicit MixCase (DryWetLaw law) : mixer (&context, client, wet, mix, master, law) {}

        AudioMathNodeContext context{48000.0};
        StereoBlock wet;
        MonoPort mix, master;
        TestClient client{wet};
        DryWet mixer;
    };

    /** Records what the band taps write. */
    struct RecordingScope : AbstractOscilloscopeProcessor
    {
        bool isEnabled() const override { return enabled; }
        bool isFrozen() const override { return false; }
        int getNumLayers() const override { return 3; }
        // Reporting mono layers steers the taps to writeMono, the one writer that records.
        bool isLayerStereo (int) const override { return false; }
        unsigned char getTimingFlag() const override { return 0; }
        bool getTimingQuery() const override { return false; }
        void writeStereo (int, const float*, const float*, int, unsigned char, bool) override {}
        void writeMono (int layer, const float* left, int n, unsigned char, bool) override
        {
            // Samples are appended, so a layer grows with every block: two blocks of 64 leave 128.
            // The layer index must be 0 to 2.
            layers[static_cast<size_t> (layer)].insert (layers[static_cast<size_t> (layer)].end(), left,
                                                        left + n);
        }

        bool enabled = true;
        std::array<std::vector<float>, 3> layers;
    };
} // namespace

TEST (DryWet, MixValuesAndLaws)
{
    struct Case
    {
        DryWetLaw law;
        float mix, master;
        float wetGain, dryGain;
    };
    // The gains follow from m = mix * master. Crossfade takes wet m and dry 1 - m: 1.0 * 0.5 gives
    // 0.5 and 0.5. The other law fits wet min(1, 2m) and dry min(1, 2 - 2m): 0.25 gives 0.5 and 1,
    // while 0.75 gives 1 and 0.5.
    const Case cases[] = {
        {DryWetLaw::crossfade, 1.0f, 1.0f, 1.0f, 0.0f},
        {DryWetLaw::crossfade, 0.0f, 1.0f, 0.0f, 1.0f},
        {DryWetLaw::fullAtCentre, 0.5f, 1.0f, 1.0f, 1.0f},
        {DryWetLaw::fullAtCentre, 0.25f, 1.0f, 0.5f, 1.0f},
        {DryWetLaw::fullAtCentre, 0.75f, 1.0f, 1.0f, 0.5f},
        {DryWetLaw::crossfade, 0.7f, 0.0f, 0.0f, 1.0f},
        {DryWetLaw::fullAtCentre, 0.9f, 0.0f, 0.0f, 1.0f},
        {DryWetLaw::crossfade, 1.0f, 0.5f, 0.5f, 0.5f},
    };
    for (const auto& c : cases)
    {
        MixCase m (c.law);
        m.mix.setConstant (c.mix);
        m.master.setConstant (c.master);
        StereoBlock processed, dry;
        // Different seeds keep the two signals apart, so exchanged gains would be noticed.
        fillNoise (processed, 64, 1);
        fillNoise (dry, 64, 2);
        m.wet = processed;
        // mix() is called directly, so the client does not run and the wet block already holds the
        // processed signal.
        m.mixer.mix (dry, 64);
        // Exact equality is possible because the expected gains are 0, 0.5 or 1, which floats hold
        // without rounding.
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ (m.wet.left[i], processed.left[i] * c.wetGain + dry.left[i] * c.dryGain)
                << static_cast<int> (c.law) << " " << c.mix << " " << c.master << " " << i;
    }
}

TEST (DryWet, TwoConstantBlocksAreMixedNotSkipped)
{
    MixCase m (DryWetLaw::crossfade);
    m.mix.setConstant (0.0f);
    m.master.setConstant (1.0f);
    StereoBlock dry;
    dry.setConstant (0.5f, 0.5f);
    // The wet constant differs from the dry one; a mixer that skipped constant blocks would leave
    // 0.25.
    m.wet.setConstant (0.25f, 0.25f);
    m.mixer.mix (dry, 64);
    EXPECT_FALSE (m.wet.perSample);
    EXPECT_EQ (m.wet.left[0], 0.5f) << "mix 0 gives the dry constant";
}

TEST (DryWet, ALatentBandComesOutAligned)
{
    MixCase m (DryWetLaw::crossfade);
    m.client.latency = 16;
    // Built after the latency is set; the mixer inside MixCase was made while it was still 0 and
    // has no use here.
    DryWet mixer (&m.context, m.client, m.wet, m.mix, m.master, DryWetLaw::crossfade);
    ASSERT_TRUE (mixer.hasDryDelay());
    m.mix.setConstant (0.5f);
    m.master.setConstant (1.0f);
    BlockOperations::zero (m.wet, 64);
    m.wet.left[0] = 1.0f;
    mixer.process (64);
    // Half of the delayed wet impulse and half of the equally delayed dry one add up to 1 at
    // sample 16. An undelayed dry path would leave 0.5 at sample 0 and 0.5 at sample 16.
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ (m.wet.left[i], i == 16 ? 1.0f : 0.0f) << i;
}

TEST (DryWet, FullyWetGivesTheProcessedBandWithEitherLaw)
{
    // Mix 1 under a master mix of 1 or more: the client's block is the output, constant or not.
    struct Case
    {
        DryWetLaw law;
        float master;
    };
    for (const auto& c : {Case{DryWetLaw::crossfade, 1.0f}, Case{DryWetLaw::fullAtCentre, 1.0f},
                          Case{DryWetLaw::crossfade, 1.5f}})
    {
        MixCase m (c.law);
        m.mix.setConstant (1.0f);
        m.master.setConstant (c.master);
        fillNoise (m.wet, 64, 7);
        m.client.makeConstant = true;
        m.client.constant = 0.9f;
        m.mixer.process (64);
        // The result may still be held as one constant, so it is written out before the samples
        // are read.
        m.wet.expand (64);
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ (m.wet.left[i], 0.9f) << static_cast<int> (c.law) << " " << c.master << " " << i;

        // A delaying client: the delayed input, to the bit, in both channels.
        MixCase d (c.law);
        d.client.latency = 3;
        DryWet mixer (&d.context, d.client, d.wet, d.mix, d.master, c.law);
        d.mix.setConstant (1.0f);
        d.master.setConstant (c.master);
        fillNoise (d.wet, 64, 8);
        // The mixer overwrites its input, so the comparison needs a copy.
        const StereoBlock input = d.wet;
        mixer.process (64);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 3; i < 64; ++i)
                ASSERT_EQ (d.wet.channel (ch)[i], input.channel (ch)[i - 3]) << ch << " " << i;
    }
}

TEST (DryWet, AFullyWetBlockStillFeedsTheDryDelay)
{
    // The dry path keeps its history while the mix is 1, so a move to dry continues it without a gap.
    MixCase m (DryWetLaw::crossfade);
    m.client.latency = 16;
    DryWet mixer (&m.context, m.client, m.wet, m.mix, m.master, DryWetLaw::crossfade);
    m.master.setConstant (1.0f);
    m.mix.setConstant (1.0f);
    BlockOperations::zero (m.wet, 64);
    // Sample 60 delayed by 16 is due at 76, which is sample 12 of the next block. It can appear
    // there only if the dry delay was fed while the mix was 1.
    m.wet.left[60] = 1.0f;
    mixer.process (64);
    m.mix.setConstant (0.0f);
    BlockOperations::zero (m.wet, 64);
    mixer.process (64);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ (m.wet.left[i], i == 12 ? 1.0f : 0.0f) << i;
}

namespace
{
    // A full rack with all mixes at 1 and clients that change nothing until a test sets them up.
    struct RackSetup : wr::test::BandSetup
    {
        explicit RackSetup (WarpelId id = WarpelId::Volume, bool whole = false,
                            DryWetLaw law = DryWetLaw::crossfade)
            : BandSetup()
        {
            context.setOscilloscope (&scope);
            for (auto* m : {&mixLow, &mixMid, &mixHigh})
                m->setConstant (1.0f);
            master.setConstant (1.0f);
            // Built in the constructor body, when the clients, mixes and state it refers to exist.
            // Holding it by pointer lets a test replace it after changing the clients' latency.
            rack = std::make_unique<MultibandDryWetWarpelRack> (
                &context,
                MultibandDryWetWarpelRack::Ports{ports(), {&mixLow, &mixMid, &mixHigh}, master, side},
                [this] (Defs::Band b) -> AudioClient& { return *clients[static_cast<size_t> (b)]; }, id, law,
                whole, state);
        }

        RecordingScope scope;
        PluginState state;
        MonoPort mixLow, mixMid, mixHigh, master;
        StereoBlock side;
        // The band's enum value is the index, so the order must remain low, mid, high.
        std::array<std::unique_ptr<TestClient>, 3> clients{std::make_unique<TestClient> (lowBand),
                                                           std::make_unique<TestClient> (midBand),
                                                           std::make_unique<TestClient> (highBand)};
        // Declared last and therefore destroyed first, before the members it was given.
        std::unique_ptr<MultibandDryWetWarpelRack> rack;
    };
} // namespace

TEST (DryWet, MasterMixZeroGivesTheDryInputWithEitherLaw)
{
    for (auto law : {DryWetLaw::crossfade, DryWetLaw::fullAtCentre})
    {
        RackSetup s (WarpelId::Volume, false, law);
        for (auto& c : s.clients)
        {
            c->makeConstant = true;
            c->constant = 0.9f;
        }
        s.master.setConstant (0.0f);
        // With these slopes the bands add up to the input itself; steeper ones may turn its phase,
        // and the comparison with the input would fail.
        s.setSlopes (0, 0);
        fillNoise (s.signal, 128, 3);
        const StereoBlock input = s.signal;
        s.rack->process (128);
        for (int i = 0; i < 128; ++i)
            ASSERT_NEAR (s.signal.left[i], input.left[i], 1e-6f) << i;
    }
}

// This way adds to the input what each chain changed. A chain that changes nothing contributes a
// difference of zero, so the result is exact even with slopes whose bands do not sum to the input.
TEST (DryWet, AdditivePathWithANeutralChainGivesTheInputExactly)
{
    RackSetup s;
    s.setSlopes (2, 1);
    for (int block = 0; block < 3; ++block)
    {
        fillNoise (s.signal, 256, static_cast<unsigned> (block));
        const StereoBlock input = s.signal;
        s.rack->processAdditive (256);
        ASSERT_EQ (std::memcmp (input.left, s.signal.left, sizeof (float) * 256), 0);
        ASSERT_EQ (std::memcmp (input.right, s.signal.right, sizeof (float) * 256), 0);
    }

    // A chain that adds a constant 0.5 adds it to every sample.
    for (auto& c : s.clients)
    {
        c->makeConstant = true;
        c->constant = 0.5f;
    }
    s.signal.setConstant (0.0f, 0.0f);
    s.rack->processAdditive (64);
    // Sample 10 is meaningful only in a block that holds samples, so the flag is checked first.
    ASSERT_TRUE (s.signal.perSample);
    EXPECT_NE (s.signal.left[10], 0.0f);
}

TEST (DryWet, WholeSignalPerBandWithSolo)
{
    RackSetup s (WarpelId::Reverb, true, DryWetLaw::fullAtCentre);
    s.solo.m_value = true;
    s.selectedBand.m_value = Defs::Band::High;
    fillNoise (s.signal, 128, 4);
    s.rack->process (128);
    // Solo silences what the low chain receives but does not skip the chain, so its call count
    // still rises.
    EXPECT_EQ (s.clients[0]->calls, 1);
    // The client leaves its block alone, so the block still shows what the chain was given.
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ (s.lowBand.left[i], 0.0f) << "the low band chain gets silence";
    EXPECT_EQ (s.clients[1]->calls, 1) << "the mid chain still runs";
}

TEST (DryWet, OnlyTheSelectedBandOfTheSelectedModuleTaps)
{
    RackSetup s (WarpelId::Volume);
    // The rack was built for Volume, so selecting a Pan section must keep all its taps quiet.
    s.state.selectedSection.m_value = SectionId{WarpelId::Pan, 0};
    fillNoise (s.signal, 64, 5);
    s.rack->process (64);
    for (auto& layer : s.scope.layers)
        EXPECT_TRUE (layer.empty()) << "another module's section is selected";

    s.state.selectedSection.m_value = SectionId{WarpelId::Volume, 0};
    // The taps follow the split settings in the module state, while the audio is split by the
    // setup's own ports; the two are set separately here.
    auto& split = s.state.getModuleState (WarpelId::Volume)->split;
    split.selectedBand.m_value = Defs::Band::Low;
    split.lowFrequencyParameter.m_value = 0.0f;
    s.rack->process (64);
    EXPECT_TRUE (s.rack->getScopeClient (Defs::Band::Mid).isTapping())
        << "a missing low band is shown as mid";
    EXPECT_FALSE (s.rack->getScopeClient (Defs::Band::Low).isTapping());
    EXPECT_EQ (s.scope.layers[0].size(), 64u);
    EXPECT_EQ (s.scope.layers[1].size(), 64u);

    // A constant band block is written as its value, not as silence.
    s.setSplits (0.0f, 1.0f);
    s.signal.setConstant (0.5f, 0.5f);
    s.rack->process (64);
    // 64 samples from the earlier block and 64 from this one. Index 100 is thus sample 36 of the
    // constant block, beyond the one value such a block needs to hold.
    ASSERT_EQ (s.scope.layers[0].size(), 128u);
    EXPECT_EQ (s.scope.layers[0][100], 0.5f);
    EXPECT_EQ (s.scope.layers[1][100], 0.5f);

    s.scope.enabled = false;
    s.rack->process (64);
    EXPECT_EQ (s.scope.layers[0].size(), 128u) << "editor closed: nothing written";
}

TEST (DryWet, TheTapsFollowTheSelectionBackAndForth)
{
    RackSetup s (WarpelId::Volume);
    auto& split = s.state.getModuleState (WarpelId::Volume)->split;
    split.lowFrequencyParameter.m_value = 0.3f;
    struct Case
    {
        WarpelId selected;
        Defs::Band band;
        int tapping; // -1: none
    };
    // The list returns to earlier selections and repeats one, so a tap has to stop, start again
    // and carry on. High is expected on the mid tap, with the high split left at its default.
    const Case cases[] = {
        {WarpelId::Volume, Defs::Band::Low, 0}, {WarpelId::Pan, Defs::Band::Low, -1},
        {WarpelId::Volume, Defs::Band::Low, 0}, {WarpelId::Volume, Defs::Band::High, 1},
        {WarpelId::Volume, Defs::Band::Low, 0}, {WarpelId::Volume, Defs::Band::Low, 0},
        {WarpelId::Pan, Defs::Band::Mid, -1},   {WarpelId::Volume, Defs::Band::Mid, 1},
    };
    for (size_t k = 0; k < std::size (cases); ++k)
    {
        s.state.selectedSection.m_value = SectionId{cases[k].selected, 0};
        split.selectedBand.m_value = cases[k].band;
        fillNoise (s.signal, 64, static_cast<unsigned> (k));
        s.rack->process (64);
        // Checking all three bands shows that the previous tap was let go; with -1 no band may be
        // tapping.
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ (s.rack->getScopeClient (static_cast<Defs::Band> (b)).isTapping(),
                       b == cases[k].tapping)
                << "case " << k << ", band " << b;
    }
}

TEST (DryWet, LayerDelaysEqualTheChainLatency)
{
    RackSetup s (WarpelId::Volume);
    for (auto& c : s.clients)
        c->latency = 16;
    // Rebuild so that the mixers and taps see the latency at construction.
    s.rack = std::make_unique<MultibandDryWetWarpelRack> (
        &s.context,
        MultibandDryWetWarpelRack::Ports{s.ports(), {&s.mixLow, &s.mixMid, &s.mixHigh}, s.master, s.side},
        [&s] (Defs::Band b) -> AudioClient& { return *s.clients[static_cast<size_t> (b)]; }, WarpelId::Volume,
        DryWetLaw::crossfade, false, s.state);
    // With both splits off the impulse travels through the mid band alone.
    s.setSplits (0.0f, 1.0f);
    s.state.selectedSection.m_value = SectionId{WarpelId::Volume, 0};
    s.mixMid.setConstant (0.5f);
    BlockOperations::zero (s.signal, 64);
    s.signal.left[0] = 1.0f;
    s.rack->process (64);
    const auto& in = s.scope.layers[0];
    const auto& out = s.scope.layers[1];
    ASSERT_EQ (in.size(), 64u);
    // The layer before the chain is held back by the chain's 16 samples. In the layer after it,
    // half wet and half dry, both 16 late, add up to 1.
    EXPECT_EQ (in[16], 1.0f);
    EXPECT_EQ (out[16], 1.0f) << "the impulse lands at the same trace position in both layers";
}

TEST (DryWet, ProcessingAllocatesNothingFromTheFirstBlockOn)
{
    RackSetup s (WarpelId::Reverb, true, DryWetLaw::fullAtCentre);
    s.setSlopes (2, 2);
    s.state.selectedSection.m_value = SectionId{WarpelId::Reverb, 0};
    // The recorder itself appends to vectors. Three runs of 512 samples add up to 1536 per layer,
    // so the reserved space keeps its own growth out of the count.
    for (auto& layer : s.scope.layers)
        layer.reserve (4096);
    // Counting starts before the first block, so nothing may be put off until processing begins.
    wr::test::AllocationCounter counter;
    fillNoise (s.signal, 512, 6);
    s.rack->process (512);
    s.rack->processAdditive (512);
    s.rack->reset();
    s.rack->process (512);
    EXPECT_EQ (counter.count(), 0);
}
} // namespace wr
