#include "dsp/bands/Bandsplit.h"

#include "dsp/core/BlockOperations.h"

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
        {K::highPass, true, &p.highBand}, {K::lowPass, true, &p.midBand}, {K::highPass, true, &p.highBand},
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

        // Phase-compensated: the low band passes the high crossover's all-pass too.
        BlockOperations::copy (p.lowBand, p.signal, n);
        run (0, n);
        BlockOperations::copy (p.midBand, p.lowBand, n);
        BlockOperations::copy (p.highBand, p.lowBand, n);
        run (4, n);
        BlockOperations::copy (p.lowBand, p.midBand, n);
        run (5, n);
        BlockOperations::add (p.lowBand, p.highBand, n);

        BlockOperations::copy (p.highBand, p.signal, n);
        run (2, n);
        BlockOperations::copy (p.midBand, p.highBand, n);
        run (6, n);
        run (3, n);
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

    BlockOperations::copy (p.midBand, p.signal, n);
    run (6, n);
    BlockOperations::copy (p.highBand, p.signal, n);
    run (3, n);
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

    const bool solo = p.solo.m_value;
    const auto selected = p.selectedBand.m_value;
    BlockOperations::zero (p.signal, n);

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

    const auto heard = [&] (Defs::Band b) { return !solo || selected == b; };
    if (low && heard (Defs::Band::Low))
        BlockOperations::add (p.signal, p.lowBand, n);
    if (heard (Defs::Band::Mid))
        BlockOperations::add (p.signal, p.midBand, n);
    if (high && heard (Defs::Band::High))
        BlockOperations::add (p.signal, p.highBand, n);
}
