#include "BandFixture.h"
#include "dsp/bands/Bandsplit.h"
#include "dsp/bands/MultibandDryWetWarpelRack.h"
#include "dsp/core/BlockOperations.h"
#include "state/document/PluginState.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

// A module's mid band block may be its signal block itself: with the split off, the mid band's chain then
// works on the signal in place. Every way of the rack must give the same output, to the bit, as with a mid
// band block of its own.

namespace wr
{
namespace
{
    /** y = f x + x[-1] / 4 in each channel: changes every band differently and keeps one sample of history.
     */
    class FirstOrderClient : public AudioClient
    {
    public:
        FirstOrderClient (StereoBlock& block, float factor) : m_block (block), m_factor (factor) {}

        void process (int n) override
        {
            if (!m_block.perSample)
            {
                m_block.setConstant (m_block.left[0] * m_factor, m_block.right[0] * m_factor);
                return;
            }
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < n; ++i)
                {
                    const float x = m_block.channel (c)[i];
                    m_block.channel (c)[i] = m_factor * x + 0.25f * m_last[c];
                    m_last[c] = x;
                }
        }
        void reset() override {}

    private:
        StereoBlock& m_block;
        float m_factor;
        float m_last[2] = {};
    };

    struct Rig : wr::test::BandSetup
    {
        /** `shared`: the mid band is the signal block. `latency`: the band chains delay by as many samples.
         */
        Rig (bool shared, bool wholeSignalPerBand, int latency)
        {
            StereoBlock& mid = shared ? signal : midBand;
            StereoBlock* blocks[3] = {&lowBand, &mid, &highBand};
            const float factors[3] = {0.5f, 1.5f, -0.75f};
            for (size_t b = 0; b < 3; ++b)
            {
                filters[b] = std::make_unique<FirstOrderClient> (*blocks[b], factors[b]);
                delays[b] = std::make_unique<wr::test::TestClient> (*blocks[b]);
                delays[b]->latency = latency;
            }
            for (auto* m : {&mixLow, &mixMid, &mixHigh})
                m->setConstant (1.0f);
            master.setConstant (1.0f);
            const BandsplitPorts split{lowFrequency, lowSlope, highFrequency, highSlope, selectedBand,
                                       solo,         signal,   lowBand,       mid,       highBand};
            rack = std::make_unique<MultibandDryWetWarpelRack> (
                &context, MultibandDryWetWarpelRack::Ports{split, {&mixLow, &mixMid, &mixHigh}, master, side},
                [this, latency] (Defs::Band b) -> AudioClient&
                {
                    const auto i = static_cast<size_t> (b);
                    return latency > 0 ? static_cast<AudioClient&> (*delays[i]) : *filters[i];
                },
                WarpelId::Volume, DryWetLaw::crossfade, wholeSignalPerBand, state);
        }

        PluginState state;
        MonoPort mixLow, mixMid, mixHigh, master;
        StereoBlock side;
        std::array<std::unique_ptr<FirstOrderClient>, 3> filters;
        std::array<std::unique_ptr<wr::test::TestClient>, 3> delays;
        std::unique_ptr<MultibandDryWetWarpelRack> rack;
    };

    enum class Way
    {
        splitFirst,
        wholeSignalPerBand,
        additive
    };

    /** Splits as (low, high) targets; a negative low means both splits move in every block. */
    constexpr float splitCases[][2] = {{0.0f, 1.0f}, {0.3f, 1.0f}, {0.0f, 0.7f}, {0.3f, 0.7f}, {-1.0f, 0.0f}};
    constexpr int slopeCases[][2] = {{0, 0}, {1, 1}, {2, 2}, {2, 1}};

    void setSplits (Rig& r, const float (&splits)[2], int block)
    {
        if (splits[0] >= 0.0f)
        {
            r.setSplits (splits[0], splits[1]);
            return;
        }
        r.lowTarget.m_value = 0.3f;
        r.highTarget.m_value = 0.7f;
        for (int i = 0; i < 128; ++i)
        {
            r.lowFrequency.port.values[0][i] = 0.2f + 0.001f * static_cast<float> (i + 128 * block);
            r.highFrequency.port.values[0][i] = 0.8f - 0.0005f * static_cast<float> (i);
        }
        r.lowFrequency.port.perSample = r.highFrequency.port.perSample = true;
    }
} // namespace

TEST (SharedMidBand, EveryWayGivesTheSameOutputAsAMidBandBlockOfItsOwn)
{
    for (auto way : {Way::splitFirst, Way::wholeSignalPerBand, Way::additive})
        for (int latency : {0, 3})
            for (const auto& splits : splitCases)
                for (const auto& slopes : slopeCases)
                    for (int solo = 0; solo < 4; ++solo) // off, then on with low, mid, high selected
                        for (bool halfMix : {false, true})
                        {
                            Rig own (false, way == Way::wholeSignalPerBand, latency);
                            Rig shared (true, way == Way::wholeSignalPerBand, latency);
                            for (Rig* r : {&own, &shared})
                            {
                                r->setSlopes (slopes[0], slopes[1]);
                                r->solo.m_value = solo > 0;
                                r->selectedBand.m_value = static_cast<Defs::Band> (std::max (0, solo - 1));
                                if (halfMix)
                                {
                                    r->mixMid.setConstant (0.5f);
                                    r->master.setConstant (0.75f);
                                }
                            }
                            // Noise, a constant block, noise again: histories, dry delays and shortcuts.
                            for (int block = 0; block < 3; ++block)
                            {
                                for (Rig* r : {&own, &shared})
                                {
                                    setSplits (*r, splits, block);
                                    if (block == 1)
                                        r->signal.setConstant (0.5f, -0.25f);
                                    else
                                        wr::test::fillNoise (r->signal, 128, static_cast<unsigned> (block));
                                    if (way == Way::additive)
                                        r->rack->processAdditive (128);
                                    else
                                        r->rack->process (128);
                                    r->signal.expand (128);
                                }
                                const bool same = std::memcmp (own.signal.left, shared.signal.left,
                                                               sizeof (float) * 128) == 0 &&
                                                  std::memcmp (own.signal.right, shared.signal.right,
                                                               sizeof (float) * 128) == 0;
                                ASSERT_TRUE (same) << "way " << static_cast<int> (way) << ", latency "
                                                   << latency << ", splits " << splits[0] << " " << splits[1]
                                                   << ", slopes " << slopes[0] << slopes[1] << ", solo "
                                                   << solo << ", half mix " << halfMix << ", block " << block;
                            }
                        }
}

TEST (SharedMidBand, WithTheSplitOffTheMidChainWorksOnTheSignalInPlace)
{
    Rig r (true, false, 0);
    r.setSplits (0.0f, 1.0f);
    wr::test::fillNoise (r.signal, 64, 9);
    const StereoBlock input = r.signal;
    r.rack->process (64);
    EXPECT_EQ (r.signal.left[0], 1.5f * input.left[0]);
    for (int i = 1; i < 64; ++i)
        ASSERT_EQ (r.signal.left[i], 1.5f * input.left[i] + 0.25f * input.left[i - 1]) << i;
}
TEST (SharedMidBand, ABlockWithTheSplitOffLeavesTheStagesToStartFromSilence)
{
    // Split on, off, on again against a rack that only runs the last block: past the first sample (where the
    // band client's own history shows) the low band must match, so no crossover stage kept its history. Each
    // input ends in a zero, so a client fed the whole signal keeps no history either.
    for (bool wholeSignalPerBand : {false, true})
        for (int slopes : {1, 2})
        {
            Rig resumed (true, wholeSignalPerBand, 0), fresh (true, wholeSignalPerBand, 0);
            const auto run = [] (Rig& r, float low, float high, unsigned seed)
            {
                r.setSplits (low, high);
                wr::test::fillNoise (r.signal, 128, seed);
                r.signal.left[127] = r.signal.right[127] = 0.0f;
                r.rack->process (128);
            };
            for (Rig* r : {&resumed, &fresh})
                r->setSlopes (slopes, slopes);
            run (resumed, 0.3f, 0.7f, 1);
            run (resumed, 0.0f, 1.0f, 2);
            run (resumed, 0.0f, 1.0f, 4);
            run (resumed, 0.3f, 0.7f, 3);
            run (fresh, 0.3f, 0.7f, 3);
            for (int i = 1; i < 128; ++i)
                ASSERT_EQ (resumed.lowBand.left[i], fresh.lowBand.left[i])
                    << "whole signal per band " << wholeSignalPerBand << ", slopes " << slopes << ", sample "
                    << i;
        }
}
TEST (SharedMidBand, AResetRackStartsFromSilenceInEveryWay)
{
    // A block, a reset, another block against a rack that only runs the last block. The first input ends in a
    // zero, so a client fed the whole signal keeps no history; past the first sample (where a band client's
    // own history shows) the output must match, so no crossover stage, the recombining ones included, kept
    // its history through the reset.
    for (bool wholeSignalPerBand : {false, true})
        for (int slopes : {1, 2})
        {
            Rig resumed (false, wholeSignalPerBand, 0), fresh (false, wholeSignalPerBand, 0);
            for (Rig* r : {&resumed, &fresh})
            {
                r->setSlopes (slopes, slopes);
                r->setSplits (0.3f, 0.7f);
            }
            wr::test::fillNoise (resumed.signal, 128, 1);
            resumed.signal.left[127] = resumed.signal.right[127] = 0.0f;
            resumed.rack->process (128);
            resumed.rack->reset();
            for (Rig* r : {&resumed, &fresh})
            {
                wr::test::fillNoise (r->signal, 128, 2);
                r->rack->process (128);
            }
            for (int c = 0; c < 2; ++c)
                for (int i = 1; i < 128; ++i)
                    ASSERT_EQ (resumed.signal.channel (c)[i], fresh.signal.channel (c)[i])
                        << "whole signal per band " << wholeSignalPerBand << ", slopes " << slopes
                        << ", channel " << c << ", sample " << i;
        }
}
TEST (SharedMidBand, TheAdditiveWayAddsWhatEachBandChainChangedInBandOrder)
{
    // Expected: the input plus, band by band, (band out − band in), each difference rounded before it is
    // added.
    const float factors[3] = {0.5f, 1.5f, -0.75f};
    for (bool shared : {false, true})
        for (const auto& slopes : slopeCases)
            for (const auto& splits : {std::array<float, 2>{0.3f, 0.7f}, std::array<float, 2>{0.3f, 1.0f}})
            {
                if (slopes[0] == 0 && slopes[1] == 0)
                    continue; // both slopes 0 takes the split-first way
                wr::test::BandSetup reference;
                reference.setSlopes (slopes[0], slopes[1]);
                reference.setSplits (splits[0], splits[1]);
                Bandsplit split (&reference.context, reference.ports(), Bandsplit::split);
                wr::test::fillNoise (reference.signal, 128, 7);
                const StereoBlock input = reference.signal;
                split.process (128);

                Rig r (shared, false, 0);
                r.setSlopes (slopes[0], slopes[1]);
                r.setSplits (splits[0], splits[1]);
                r.signal = input;
                r.rack->processAdditive (128);

                const StereoBlock* bands[3] = {&reference.lowBand, &reference.midBand, &reference.highBand};
                const bool exists[3] = {true, true, splits[1] < 1.0f};
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < 128; ++i)
                    {
                        float expected = input.channel (c)[i];
                        for (size_t b = 0; b < 3; ++b)
                            if (exists[b])
                            {
                                const float* x = bands[b]->channel (c);
                                const float out = factors[b] * x[i] + 0.25f * (i > 0 ? x[i - 1] : 0.0f);
                                const float change = out - x[i];
                                expected += change;
                            }
                        ASSERT_EQ (r.signal.channel (c)[i], expected)
                            << "shared " << shared << ", slopes " << slopes[0] << slopes[1] << ", high "
                            << splits[1] << ", channel " << c << ", sample " << i;
                    }
            }
}
} // namespace wr
