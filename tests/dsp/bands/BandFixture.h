/*
 * Gives the band tests one set of controls and blocks, reproducible input and a controllable band
 * chain. A test sets splits and slopes, passes ports() to the processor it builds, fills a block
 * and runs it. TestClient works in place on the block it was built with, so that block must
 * outlive the client.
 */
#pragma once

#include "dsp/bands/Bandsplit.h"
#include "dsp/block/AudioClient.h"
#include "dsp/core/AudioMathNodeContext.h"
#include "state/model/BoolState.h"
#include "state/model/EnumState.h"
#include "state/model/FloatState.h"

#include <cmath>
#include <random>

namespace wr::test
{
/** A module's band-split settings and blocks, as the module ports hold them. */
struct BandSetup
{
    explicit BandSetup (double sampleRate = 48000.0) : context (sampleRate)
    {
        // These pointers aim at the setup's own members, so a copied setup would still read the
        // original's targets.
        lowFrequency.source = &lowTarget;
        highFrequency.source = &highTarget;
        setSplits (0.3f, 0.7f);
    }

    /** Steady splits: targets and constant control blocks. */
    void setSplits (float low, float high)
    {
        lowTarget.m_value = low;
        highTarget.m_value = high;
        lowFrequency.port.setConstant (low);
        highFrequency.port.setConstant (high);
    }

    void setSlopes (int low, int high)
    {
        lowSlope.m_value = static_cast<CrossoverFilterSlope> (low);
        highSlope.m_value = static_cast<CrossoverFilterSlope> (high);
    }

    BandsplitPorts ports()
    {
        return {lowFrequency, lowSlope, highFrequency, highSlope, selectedBand,
                solo,         signal,   lowBand,       midBand,   highBand};
    }

    AudioMathNodeContext context;
    FloatState lowTarget{0.0f}, highTarget{1.0f};
    ValuePort lowFrequency, highFrequency;
    EnumState<CrossoverFilterSlope> lowSlope{CrossoverFilterSlope::FirstOrder};
    EnumState<CrossoverFilterSlope> highSlope{CrossoverFilterSlope::FirstOrder};
    EnumState<Defs::Band> selectedBand{Defs::Band::Mid};
    BoolState solo{false};
    StereoBlock signal, lowBand, midBand, highBand;
};

/** Fills a block with reproducible noise. */
inline void fillNoise (StereoBlock& block, int n, unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> d (-1.0f, 1.0f);
    // The left channel is drawn in full before the right, so the right channel's values depend on
    // n as well as on the seed.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < n; ++i)
            block.channel (c)[i] = d (rng);
    block.perSample = true;
}

/** A band client that changes nothing, or adds a constant, or delays by whole samples; counts its calls. */
class TestClient : public AudioClient
{
public:
    explicit TestClient (StereoBlock& block) : m_block (block) {}

    void process (int n) override
    {
        ++calls;
        // A constant wins over a latency: the delay history is then neither fed nor advanced.
        if (makeConstant)
        {
            m_block.setConstant (constant, constant);
            return;
        }
        if (latency > 0)
        {
            m_block.expand (n);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < n; ++i)
                {
                    // Writing before reading lets a ring of 64 serve delays of 1 to 63 samples.
                    // With latency 16, position 0 and i = 16, the read slot is (16 + 64 - 16) % 64
                    // = 0, the first sample.
                    history[c][static_cast<size_t> (position + i) % 64] = m_block.channel (c)[i];
                    m_block.channel (c)[i] =
                        history[c][static_cast<size_t> (position + i + 64 - latency) % 64];
                }
            position += n;
        }
    }
    // Counts the call and leaves history and position as they are.
    void reset() override { ++resets; }
    bool hasLatency() const override { return latency > 0; }
    int getLatencySamples() const override { return latency; }

    int calls = 0, resets = 0;
    int latency = 0;
    bool makeConstant = false;
    float constant = 0.0f;

private:
    StereoBlock& m_block;
    float history[2][64] = {};
    int position = 0;
};
} // namespace wr::test
