/*
 * Ramps state values into ports, spending time only on values that move. A change notification
 * puts the value's smoother on an active list; each chunk runs that list and drops a smoother once
 * it reports that it has settled. Construction and reset instead request one pass over every
 * smoother, in which the filters start at their current values.
 */
#include "plugin/framework/ValueSmoother.h"

#include "dsp/core/AudioMath.h"
#include "dsp/core/ValuePort.h"

#include <algorithm>
#include <cmath>

namespace wr
{
ValueSmoother::ValueSmoother (AudioNodeContext* context, MonoPort& port, const StateValue<float>* source,
                              const Parameters& parameters)
    : AudioNode (context), m_port (port), m_source (source), m_speed (parameters.speed)
{
}

void ValueSmoother::sampleRateChanged (double sampleRate)
{
    // One-pole stages at 50 Hz x 2^(8.5 a): 157.07963267948966 = 50 pi, 5.891751034759535 = 8.5 ln 2.
    m_feedback = std::exp (-2.0 * (157.07963267948966 / sampleRate) * std::exp (5.891751034759535 * m_speed));
    // The two coefficients sum to 1, so a steady input passes each stage at unity gain. At speed
    // -0.25 and 44100 Hz the cutoff is about 11.46 Hz, giving a feedback of about 0.99837 and a
    // gain of about 0.00163.
    m_gain = 1.0 - m_feedback;
}

bool ValueSmoother::process (int n) noexcept
{
    float* samples = m_port.channel (0);
    if (m_source != nullptr)
    {
        samples[0] = m_source->m_value;
        m_port.perSample = false;
    }
    if (!m_initialised)
    {
        // Seeding every stage with the current sample leaves no distance to cover, so a constant
        // port jumps instead of ramping.
        m_s1 = m_s2 = m_s3 = samples[0];
        m_initialised = true;
    }

    n = std::clamp (n, 0, maxBlockSize);
    const double f = m_feedback, c = m_gain;
    if (!m_port.perSample)
    {
        // Copied out first because the ramp overwrites samples[0]. With a target of 1 and the
        // third stage at 0.99995, the gap of 0.00005 is under the threshold and the port stays
        // constant at 1.
        const double x = samples[0];
        // Not comparable (NaN) counts as settled: the port carries the value as it is.
        if (!(std::abs (x - m_s3) > threshold))
            return false;
        m_port.perSample = true;
        for (int i = 0; i < n; ++i)
        {
            m_s1 = f * m_s1 + c * x;
            m_s2 = f * m_s2 + c * m_s1;
            m_s3 = f * m_s3 + c * m_s2;
            samples[i] = static_cast<float> (m_s3);
        }
        return true;
    }

    for (int i = 0; i < n; ++i)
    {
        m_s1 = f * m_s1 + c * samples[i];
        m_s2 = f * m_s2 + c * m_s1;
        m_s3 = f * m_s3 + c * m_s2;
        samples[i] = static_cast<float> (m_s3);
    }
    return true;
}

ValueSmootherProcessor::ValueSmootherProcessor (AudioNodeContext* context)
    : AudioNode (context), m_active (static_cast<size_t> (maxActive), nullptr)
{
}

ValueSmootherProcessor::~ValueSmootherProcessor()
{
    // The callbacks hold raw smoother pointers, so they go before the smoothers they point to.
    m_listeners.clear();
    m_smoothers.clear();
}

ValueSmoother* ValueSmootherProcessor::addValue (const StateValue<float>& value, MonoPort& port,
                                                 const ValueSmoother::Parameters& parameters)
{
    for (auto& existing : m_smoothers)
        if (&existing->getPort() == &port)
            return existing.get();
    auto smoother = std::make_unique<ValueSmoother> (m_context, port, &value, parameters);
    auto* raw = smoother.get();
    if (m_context != nullptr)
        m_context->getAudioMath().addListener (*raw);
    else
        raw->sampleRateChanged (44100.0);
    m_smoothers.push_back (std::move (smoother));
    m_listeners.emplace_back (const_cast<StateValue<float>&> (value).addValueListener (
        false, [this, raw] (float) { activate (raw); }));
    return raw;
}

ValueSmoother* ValueSmootherProcessor::addValue (ValuePort& port, const ValueSmoother::Parameters& parameters)
{
    jassert (port.source != nullptr);
    return addValue (*port.source, port.port, parameters);
}

void ValueSmootherProcessor::activate (ValueSmoother* smoother) noexcept
{
    if (m_numActive >= maxActive)
        return;
    const auto end = m_active.begin() + m_numActive;
    // A second entry would advance the same filter twice in one chunk.
    if (std::find (m_active.begin(), end, smoother) != end)
        return;
    m_active[static_cast<size_t> (m_numActive++)] = smoother;
}

void ValueSmootherProcessor::processMoving (int numSamples) noexcept
{
    if (m_runAll)
    {
        m_runAll = false;
        for (auto& smoother : m_smoothers)
            smoother->process (numSamples);
        return;
    }
    // Smoothers still moving are packed to the front in place: if the middle of three settles, the
    // third moves to slot 1 and the count becomes 2.
    int kept = 0;
    for (int i = 0; i < m_numActive; ++i)
    {
        auto* smoother = m_active[static_cast<size_t> (i)];
        if (smoother->process (numSamples))
            m_active[static_cast<size_t> (kept++)] = smoother;
    }
    m_numActive = kept;
}

void ValueSmootherProcessor::reset() noexcept
{
    m_runAll = true;
    // The full pass covers the listed smoothers too, so the list can be emptied.
    m_numActive = 0;
    for (auto& smoother : m_smoothers)
        smoother->reset();
}
} // namespace wr
