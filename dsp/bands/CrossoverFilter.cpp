/*
 * Filters one block in place as the low or high side of a split, through a chain of stages chosen
 * by the slope on each call. The stages share the signal block, so each works on the previous
 * one's output. A change of slope first clears the stages about to run, which would otherwise
 * resume from stale history.
 */
#include "dsp/bands/CrossoverFilter.h"

namespace wr
{
CrossoverFilter::CrossoverFilter (AudioNodeContext* context, int kind, const Ports& ports)
    : AudioNode (context), m_slope (ports.slope), m_frequency (ports.frequency), m_kind (kind),
      m_stage1 (context, ports.signal, ports.frequency), m_stage2 (context, ports.signal, ports.frequency),
      m_stage3 (context, ports.signal, ports.frequency), m_biquad1 (context, ports.signal, ports.frequency),
      m_biquad2 (context, ports.signal, ports.frequency)
{
}

void CrossoverFilter::process (int n) noexcept
{
    const bool high = m_kind == highPass;
    switch (static_cast<int> (m_slope.m_value))
    {
    case 0:
        if (m_activeSlope != 0)
        {
            m_stage1.clear();
            m_activeSlope = 0;
        }
        high ? m_stage1.processHighPass (n) : m_stage1.processLowPass (n);
        break;

    case 1:
        if (m_activeSlope != 1)
        {
            m_stage1.clear();
            m_stage2.clear();
            m_stage3.clear();
            m_activeSlope = 1;
        }
        if (high)
        {
            m_stage1.processHighPass (n);
            m_stage2.processHighPass (n);
        }
        else
        {
            m_stage1.processLowPass (n);
            m_stage2.processLowPass (n);
        }
        // At the split frequency the two low-passes give -j/2 and the two high-passes +j/2, which
        // would cancel in the sum; with the high side inverted they add up to magnitude 1.
        m_stage3.processAllPass (n, high);
        break;

    case 2:
        if (m_activeSlope != 2)
        {
            m_biquad1.clear();
            m_biquad2.clear();
            m_activeSlope = 2;
        }
        if (high)
        {
            m_biquad1.processHighPass (n);
            m_biquad2.processHighPass (n);
        }
        else
        {
            m_biquad1.processLowPass (n);
            m_biquad2.processLowPass (n);
        }
        break;

    default:
        break;
    }
}

bool CrossoverFilter::prepareSteadyFourthOrder() noexcept
{
    // Refusing before any state is touched leaves the history intact for process().
    if (static_cast<int> (m_slope.m_value) != 2 || m_frequency.perSample)
        return false;
    if (m_activeSlope != 2)
    {
        m_biquad1.clear();
        m_biquad2.clear();
        // Recording the slope here keeps a later process() from clearing the biquads again, so
        // both paths continue one history.
        m_activeSlope = 2;
    }
    const bool high = m_kind == highPass;
    return m_biquad1.prepareSteady (high) && m_biquad2.prepareSteady (high);
}

void CrossoverFilter::clearHistory() noexcept
{
    m_stage1.clear();
    m_stage2.clear();
    m_stage3.clear();
    m_biquad1.clear();
    m_biquad2.clear();
}
} // namespace wr
