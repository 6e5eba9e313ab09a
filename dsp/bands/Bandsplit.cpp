#include "dsp/bands/Bandsplit.h"

#include "dsp/core/BlockOperations.h"

#include <juce_dsp/juce_dsp.h>

namespace wr
{
namespace
{
    /** out = a - b - c, sample by sample in both channels (all three per-sample). */
    void subtractTwo (StereoBlock& out, const StereoBlock& a, const StereoBlock& b, const StereoBlock& c,
                      int n) noexcept
    {
        for (int ch = 0; ch < 2; ++ch)
        {
            float* o = out.channel (ch);
            const float* x = a.channel (ch);
            const float* y = b.channel (ch);
            const float* z = c.channel (ch);
            for (int i = 0; i < n; ++i)
                o[i] = x[i] - y[i] - z[i];
        }
        out.perSample = true;
    }
} // namespace

Bandsplit::Bandsplit (AudioNodeContext* context, const BandsplitPorts& ports, int mode)
    : AudioNode (context), m_ports (ports), m_mode (mode)
{
    using K = CrossoverFilter;
    struct Stage
    {
        int kind;
        bool atHigh;
        StereoBlock* block;
    };
    auto& p = m_ports;
    const Stage splitStages[7] = {
        {K::lowPass, false, &p.lowBand},  {K::lowPass, true, &p.lowBand}, {K::highPass, false, &p.highBand},
        {K::highPass, true, &p.highBand}, {K::lowPass, true, &p.midBand}, {K::highPass, true, &p.lowBand},
        {K::lowPass, true, &p.midBand},
    };
    const Stage recombineStages[6] = {
        {K::lowPass, false, &p.lowBand}, {K::lowPass, true, &p.lowBand},    {K::highPass, false, &p.midBand},
        {K::lowPass, true, &p.midBand},  {K::highPass, false, &p.highBand}, {K::highPass, true, &p.highBand},
    };

    const Stage* stages = mode == split ? splitStages : recombineStages;
    const int count = mode == split ? 7 : 6;
    for (int s = 0; s < count; ++s)
    {
        const Stage& st = stages[s];
        const CrossoverFilter::Ports fp{st.atHigh ? p.highSlope : p.lowSlope,
                                        st.atHigh ? p.highFrequency.port : p.lowFrequency.port, *st.block};
        m_slots[static_cast<size_t> (s)].filter = std::make_unique<CrossoverFilter> (context, st.kind, fp);
    }
}

Bandsplit::~Bandsplit() = default;

void Bandsplit::run (int slot, int n) noexcept
{
    Slot& s = m_slots[static_cast<size_t> (slot)];
    if (s.filter == nullptr)
        return;
    if (!s.usedLastBlock)
        s.filter->clearHistory();
    s.filter->process (n);
    s.usedThisBlock = true;
}

bool Bandsplit::runFusedFourthOrderSplit (int n) noexcept
{
    auto& p = m_ports;
    if (juce::dsp::SIMDRegister<float>::SIMDNumElements != 4 ||
        p.lowSlope.m_value != CrossoverFilterSlope::FourthOrder ||
        p.highSlope.m_value != CrossoverFilterSlope::FourthOrder || p.lowFrequency.port.perSample ||
        p.highFrequency.port.perSample)
        return false;

    for (int slot : {0, 4, 5, 2, 6, 3})
    {
        Slot& s = m_slots[static_cast<size_t> (slot)];
        if (!s.usedLastBlock)
            s.filter->clearHistory();
        s.filter->prepareSteadyFourthOrder();
        s.usedThisBlock = true;
    }

    // The twelve biquads of a channel pair run in three groups of four lanes:
    //   A: the low split's LP and HP of the input           -> y (lanes 0, 1) and rest (lanes 2, 3)
    //   B: the high split's LP of y and LP of rest           -> the low band's LP part and the mid band
    //   C: the high split's HP of y and HP of rest           -> the low band's HP part and the high band
    // Every lane does the operations of the staged path in their order, so the bands are the same to the bit.
    using V = juce::dsp::SIMDRegister<float>;
    struct Lanes
    {
        V b0, b1, b2, a1, a2, x1, x2, y1, y2;

        V operator() (V in) noexcept
        {
            const V y = b0 * in + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = in;
            y2 = y1;
            y1 = y;
            return y;
        }
    };
    // Per group, the slot of each lane pair (lanes 0 and 1: left and right of the first slot).
    constexpr int slotsOf[3][2] = {{0, 2}, {4, 6}, {5, 3}};
    const auto biquadOf = [this] (int slot, int which) -> Rbj&
    {
        auto& f = *m_slots[static_cast<size_t> (slot)].filter;
        return which == 0 ? f.getFirstBiquad() : f.getSecondBiquad();
    };
    const auto load = [&] (int group, int which)
    {
        alignas (16) float v[9][4];
        for (int lane = 0; lane < 4; ++lane)
        {
            Rbj& q = biquadOf (slotsOf[group][lane / 2], which);
            const auto& k = q.getCoefficients();
            const auto& h = q.getHistory (lane % 2);
            const float values[9] = {k.b0, k.b1, k.b2, k.a1, k.a2, h.x1, h.x2, h.y1, h.y2};
            for (int m = 0; m < 9; ++m)
                v[m][lane] = values[m];
        }
        return Lanes{V::fromRawArray (v[0]), V::fromRawArray (v[1]), V::fromRawArray (v[2]),
                     V::fromRawArray (v[3]), V::fromRawArray (v[4]), V::fromRawArray (v[5]),
                     V::fromRawArray (v[6]), V::fromRawArray (v[7]), V::fromRawArray (v[8])};
    };
    const auto store = [&] (int group, int which, const Lanes& l)
    {
        alignas (16) float x1[4], x2[4], y1[4], y2[4];
        l.x1.copyToRawArray (x1);
        l.x2.copyToRawArray (x2);
        l.y1.copyToRawArray (y1);
        l.y2.copyToRawArray (y2);
        for (int lane = 0; lane < 4; ++lane)
            biquadOf (slotsOf[group][lane / 2], which).getHistory (lane % 2) = {y1[lane], y2[lane], x1[lane],
                                                                                x2[lane]};
    };

    Lanes a1 = load (0, 0), a2 = load (0, 1), b1 = load (1, 0), b2 = load (1, 1), c1 = load (2, 0),
          c2 = load (2, 1);
    const float* xl = p.signal.left;
    const float* xr = p.signal.right;
    alignas (16) float in[4], lowAndMid[4], highAndHigh[4];
    for (int i = 0; i < n; ++i)
    {
        in[0] = in[2] = xl[i];
        in[1] = in[3] = xr[i];
        const V split = a2 (a1 (V::fromRawArray (in)));
        b2 (b1 (split)).copyToRawArray (lowAndMid);
        c2 (c1 (split)).copyToRawArray (highAndHigh);
        p.lowBand.left[i] = lowAndMid[0] + highAndHigh[0];
        p.lowBand.right[i] = lowAndMid[1] + highAndHigh[1];
        p.midBand.left[i] = lowAndMid[2];
        p.midBand.right[i] = lowAndMid[3];
        p.highBand.left[i] = highAndHigh[2];
        p.highBand.right[i] = highAndHigh[3];
    }
    store (0, 0, a1);
    store (0, 1, a2);
    store (1, 0, b1);
    store (1, 1, b2);
    store (2, 0, c1);
    store (2, 1, c2);
    p.lowBand.perSample = p.midBand.perSample = p.highBand.perSample = true;
    return true;
}

void Bandsplit::process (int n) noexcept
{
    for (auto& s : m_slots)
        s.usedThisBlock = false;
    if (m_mode == split)
        processSplit (n);
    else
        processRecombine (n);
    for (auto& s : m_slots)
        s.usedLastBlock = s.usedThisBlock;
}

void Bandsplit::clearStageFlags() noexcept
{
    for (auto& s : m_slots)
        s.usedThisBlock = s.usedLastBlock = false;
}

void Bandsplit::processSplit (int n) noexcept
{
    auto& p = m_ports;
    const bool low = p.isLowActive();
    const bool high = p.isHighActive();
    if (!low && !high)
    {
        BlockOperations::copy (p.midBand, p.signal, n);
        return;
    }

    p.signal.expand (n);

    if (low && high)
    {
        if (p.lowSlope.m_value == CrossoverFilterSlope::FirstOrder &&
            p.highSlope.m_value == CrossoverFilterSlope::FirstOrder)
        {
            // Complementary: the mid band is what the other two leave, so the three add up exactly.
            BlockOperations::copy (p.lowBand, p.signal, n);
            run (0, n);
            run (1, n);
            BlockOperations::copy (p.highBand, p.signal, n);
            run (3, n);
            run (2, n);
            subtractTwo (p.midBand, p.signal, p.lowBand, p.highBand, n);
            return;
        }

        // Phase-compensated: the low band passes the high crossover's all-pass too. The signal is read
        // before the mid band is first written, so the mid band may be the signal block itself.
        if (runFusedFourthOrderSplit (n))
            return;
        BlockOperations::copy (p.lowBand, p.signal, n);
        run (0, n); // y = LP_low (x)
        BlockOperations::copy (p.highBand, p.signal, n);
        run (2, n); // h = HP_low (x)
        BlockOperations::copy (p.midBand, p.lowBand, n);
        run (4, n); // mid: LP_high (y)
        run (5, n); // low: HP_high (y)
        BlockOperations::add (p.lowBand, p.midBand, n);
        BlockOperations::copy (p.midBand, p.highBand, n);
        run (6, n); // mid: LP_high (h)
        run (3, n); // high: HP_high (h)
        return;
    }

    if (low)
    {
        BlockOperations::copy (p.lowBand, p.signal, n);
        run (0, n);
        BlockOperations::copy (p.highBand, p.signal, n);
        run (2, n);
        BlockOperations::copy (p.midBand, p.highBand, n);
        return;
    }

    BlockOperations::copy (p.highBand, p.signal, n);
    run (3, n);
    BlockOperations::copy (p.midBand, p.signal, n);
    run (6, n);
}

void Bandsplit::processRecombine (int n) noexcept
{
    auto& p = m_ports;
    const bool low = p.isLowActive();
    const bool high = p.isHighActive();
    if (!low && !high)
    {
        BlockOperations::copy (p.signal, p.midBand, n);
        return;
    }

    if (low && high)
    {
        for (int s = 0; s < 6; ++s)
            run (s, n);
    }
    else if (low)
    {
        run (0, n);
        run (2, n);
    }
    else
    {
        run (3, n);
        run (5, n);
    }

    sumBands (p, low, high, n);
}

void Bandsplit::sumBands (const BandsplitPorts& p, bool low, bool high, int n) noexcept
{
    const bool solo = p.solo.m_value;
    const auto selected = p.selectedBand.m_value;
    const auto heard = [&] (Defs::Band b) { return !solo || selected == b; };

    // The mid band is taken first, so it may be the signal block itself. A constant band block is the
    // constant it stands for, never silence: the adders keep its value.
    const bool lowHeard = low && heard (Defs::Band::Low);
    if (heard (Defs::Band::Mid))
    {
        BlockOperations::copy (p.signal, p.midBand, n);
        if (lowHeard)
            BlockOperations::add (p.signal, p.lowBand, n);
    }
    else if (lowHeard)
        BlockOperations::copy (p.signal, p.lowBand, n);
    else
        BlockOperations::zero (p.signal, n);
    if (high && heard (Defs::Band::High))
        BlockOperations::add (p.signal, p.highBand, n);
}
} // namespace wr
