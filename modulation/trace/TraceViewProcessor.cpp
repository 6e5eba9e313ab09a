#include "modulation/trace/TraceViewProcessor.h"

#include "dsp/core/AudioMath.h"
#include "modulation/scope/SampleRange.h"

#include <algorithm>
#include <cmath>

namespace wr
{
namespace
{
    /** A jump of the oscillator up to this far is followed without a visible break. */
    constexpr double resyncTolerance = static_cast<double> (0.001f);
} // namespace

TraceViewProcessor::TraceViewProcessor (AudioNode* parent)
    : AudioNode (parent != nullptr ? parent->getNodeContext() : nullptr, parent)
{
}

TraceViewProcessor::~TraceViewProcessor() = default;

void TraceViewProcessor::send (std::int32_t type, double start, double end, float minimum, float maximum,
                               double increment) noexcept
{
    const TraceViewCommand command{type,    static_cast<float> (start),    static_cast<float> (end), minimum,
                                   maximum, static_cast<float> (increment)};
    m_stream.write (&command, 1);
}

void TraceViewProcessor::restart() noexcept
{
    const TraceViewCommand command{TraceViewCommand::clear};
    m_stream.write (&command, 1);
    resetRange();
    m_segmentStart = 0.0;
    m_phase = 0.0;
    m_samplesInPoint = 0;
    m_resync = true;
}

void TraceViewProcessor::pushBlock (const MonoPort& port, int numSamples) noexcept
{
    const double rate = m_context != nullptr ? m_context->getAudioMath().getSampleRate() : 44100.0;
    double increment = m_frequency / rate;
    // A frequency or rate that makes no sense draws a standing trace instead of poisoning the phase.
    if (!std::isfinite (increment) || increment < 0.0)
        increment = 0.0;
    const double perPoint = 1.0 / increment / static_cast<double> (pointsPerCycle);
    const std::int32_t samplesPerPoint =
        perPoint >= 1.0 ? static_cast<std::int32_t> (std::min (perPoint, 2147483647.0)) : 1;
    const double blockStart = std::isfinite (m_blockStartPhase) ? m_blockStartPhase : 0.0;
    const float* values = port.channel();

    if (m_resync)
    {
        if (std::abs (blockStart - m_phase) > resyncTolerance)
        {
            if (m_max >= m_min)
            {
                send (TraceViewCommand::segment, m_segmentStart, m_phase, m_min, m_max, increment);
                resetRange();
            }
            send (TraceViewCommand::nextCycle, blockStart, blockStart, values[0], values[0], increment);
        }
        m_segmentStart = blockStart;
        m_samplesInPoint = 0;
        m_resync = false;
    }
    else if (m_segmentStart > blockStart)
    {
        m_segmentStart = blockStart;
    }
    m_phase = blockStart;

    // The samples between two records only widen the range and step the phase: each run ends at the end of
    // its point or at the sample whose step wraps the cycle, whichever comes first.
    for (int i = 0; i < std::max (numSamples, 0);)
    {
        const int toPointEnd = std::max (1, samplesPerPoint - m_samplesInPoint);
        const int end = toPointEnd < numSamples - i ? i + toPointEnd : numSamples;
        double phase = m_phase;
        int k = i;
        bool wrapped = false;
        while (k < end)
        {
            phase += increment;
            ++k;
            if (phase >= 1.0)
            {
                wrapped = true;
                break;
            }
        }
        // A NaN sample leaves the range as it was.
        if (port.perSample)
            widenRange (values + i, k - i, m_min, m_max);
        else
            widenRange (values, 1, m_min, m_max);
        m_phase = phase;
        m_samplesInPoint += k - i;
        i = k;
        if (wrapped)
        {
            send (TraceViewCommand::segment, m_segmentStart, 1.0, m_min, m_max, increment);
            send (TraceViewCommand::nextCycle, 0.0, 0.0, 0.0f, 0.0f, increment);
            m_phase -= std::floor (m_phase);
            m_segmentStart = 0.0;
        }
        // A point begun at a lower frequency (more samples per point) ends at once.
        if (m_samplesInPoint >= samplesPerPoint)
        {
            send (TraceViewCommand::segment, m_segmentStart, m_phase, m_min, m_max, increment);
            resetRange();
            m_segmentStart = m_phase;
            m_samplesInPoint = 0;
        }
    }
}
} // namespace wr
