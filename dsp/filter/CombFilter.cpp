/*
 * Runs a stereo feedback comb in place on the ports' block, with one delay line and one DC state
 * per channel. Registering with AudioMath leads to sampleRateChanged, which sizes and clears the
 * lines before the first block. processBlock turns sign and mode into template arguments, run
 * derives delay, feedback and gain from the parameters, and step advances one channel by one
 * frame. resetIfNotFinite follows a block and takes the number of frames it wrote.
 */
#include "dsp/filter/CombFilter.h"

#include "dsp/core/AudioMath.h"

#include <new>

namespace wr
{
using namespace filtermath;

CombFilter::CombFilter (AudioNodeContext* context, const FilterPorts& ports)
    : AudioNode (context), m_ports (ports), m_audioMath (context->getAudioMath())
{
    m_audioMath.addListener (*this);
    if (m_lineLeft.data == nullptr || m_lineRight.data == nullptr)
    {
        // ~CombFilter does not run for an object whose constructor throws, so the registration is
        // taken back here.
        m_audioMath.removeListener (*this);
        throw std::bad_alloc();
    }
}

CombFilter::~CombFilter() = default;

// The size must be a power of two because size - 1 serves as the wrap mask. At 48000 Hz four
// periods are 9319.6, rounded up to 9320; adding 512 gives 9832, so the line gets 16384 samples.
int CombFilter::lineSizeFor (float sampleRate) noexcept
{
    const auto periods =
        static_cast<long long> (std::ceil (4.0 * static_cast<double> (sampleRate) / baseFrequency));
    long long size = 1;
    while (size < periods + 512)
        size <<= 1;
    return static_cast<int> (size);
}

std::unique_ptr<float[]> CombFilter::allocate (int size) noexcept
{
    return std::unique_ptr<float[]> (new (std::nothrow) float[static_cast<size_t> (size)]);
}

void CombFilter::DelayLine::clear() noexcept
{
    std::fill (data.get(), data.get() + size, 0.0f);
    writePos = 0;
}

void CombFilter::sampleRateChanged (double)
{
    const int size = lineSizeFor (m_audioMath.getSampleRateFloat());
    if (size != m_lineLeft.size || size != m_lineRight.size)
    {
        // Both lines are allocated before either is replaced, so they keep one common size even
        // when the second allocation fails.
        auto left = allocate (size);
        auto right = allocate (size);
        // Without new storage the old lines stay; the kernel limits the delays to them.
        if (left != nullptr && right != nullptr)
        {
            m_lineLeft.data = std::move (left);
            m_lineRight.data = std::move (right);
            m_lineLeft.size = m_lineRight.size = size;
            m_lineLeft.mask = m_lineRight.mask = size - 1;
        }
    }
    // New storage is uninitialised, and a write position from a longer line could lie outside a
    // shorter one; clearing settles both.
    m_lineLeft.clear();
    m_lineRight.clear();
}

float CombFilter::saturate (float u) noexcept
{
    return 0.5f * u + 0.5f * rationalTanh (u);
}

void CombFilter::processBlock (int n, bool subtractFeedback, BlockMode mode) noexcept
{
    withMode (mode,
              [&] (auto m)
              {
                  if (subtractFeedback)
                      run<true, decltype (m)::value> (n);
                  else
                      run<false, decltype (m)::value> (n);
              });
}

// writePos is the slot about to be overwritten, so the newest sample lies one behind it and delay
// must be at least 1. A delay of 10.3 gives j = 10 and w = 0.7: the tap is 0.7 of the sample 10
// back plus 0.3 of the one 11 back.
inline float CombFilter::step (DelayLine& line, float& s, float delay, float x, bool negative) noexcept
{
    const float* data = line.data.get();
    const int pos = line.writePos;
    const int j = static_cast<int> (delay);
    const float w = static_cast<float> (j + 1) - delay;
    const float newer = data[(pos - j) & line.mask];
    const float older = data[(pos - std::min (j + 1, line.size - 1)) & line.mask];
    const float tap = older + (newer - older) * w;
    // A one-pole low-pass in trapezoidal form; what it leaves of the tap, h, is the part fed back.
    const float v = (tap - s) * m_dcCoefficient;
    const float low = s + v;
    s = low + v;
    const float h = tap - low;
    const float u = negative ? x - m_feedback * h : x + m_feedback * h;
    line.data[pos] = saturate (u);
    line.writePos = (pos + 1) & line.mask;
    return (negative ? u - h : h + u) * m_outputGain;
}

template <bool Negative, BlockMode Mode> void CombFilter::run (int n) noexcept
{
    auto& io = m_ports.io;
    constexpr int frames = framesPerStep (Mode);
    io.expand (n * frames);
    const float fs = m_audioMath.getSampleRateFloat();
    const float frameRate = fs * static_cast<float> (frames);
    const float x = 100.0f / fs;
    float p = x < 0.0f ? 0.0f : std::tan (3.1415927f * std::min (x, 0.4999f));
    p = std::max (p, 0.0f);
    m_dcCoefficient = p / (1.0f + p);

    // The lines hold the longest delay of every block process unless their storage could not follow a
    // sample-rate change; a delay never reaches past them.
    const float longest = static_cast<float> (std::min (m_lineLeft.size, m_lineRight.size) - 1);
    auto delayOf = [frameRate, longest] (float c)
    {
        // At 48000 Hz in mode 0, a cutoff of 0.5 is 20.6 * 32 = 659.3 Hz, a delay of about 72.8
        // frames.
        const float f = static_cast<float> (octaves (clamp01 (c)) * baseFrequency);
        const float delay = frameRate / f;
        // A NaN cutoff gives a NaN delay, whose conversion to an index would be undefined.
        if (!(delay >= 1.0f))
            return 1.0f;
        return std::min (delay, longest);
    };
    struct Loop
    {
        float feedback, gain;
    };
    auto loopOf = [] (float r)
    {
        // Resonance 0.25 gives a feedback of 0.5 * 0.99 = 0.495 and a gain of 0.75 / 1.37125,
        // about 0.547.
        const float feedback = std::sqrt (clamp01 (r)) * 0.99f;
        return Loop{feedback, 0.75f / (0.75f * feedback + 1.0f)};
    };
    forEachFrame (n, m_ports.parameters(), delayOf, loopOf,
                  [&] (int i, float dL, float dR, Loop loop)
                  {
                      m_delayLeft = dL;
                      m_delayRight = dR;
                      m_feedback = loop.feedback;
                      m_outputGain = loop.gain;
                      for (int f = i * frames; f < (i + 1) * frames; ++f)
                      {
                          io.left[f] = step (m_lineLeft, m_dcStateLeft, dL, io.left[f], Negative);
                          io.right[f] = step (m_lineRight, m_dcStateRight, dR, io.right[f], Negative);
                      }
                  });
}

void CombFilter::reset() noexcept
{
    for (auto* line : {&m_lineLeft, &m_lineRight})
    {
        const int pos = line->writePos;
        line->clear();
        line->writePos = pos;
    }
    m_dcStateLeft = m_dcStateRight = 0.0f;
}

bool CombFilter::resetIfNotFinite (int written) noexcept
{
    const auto finite = [written] (const DelayLine& line)
    {
        // k = 1 is the latest sample; the cap at the line size keeps a long block from visiting a
        // slot twice.
        for (int k = 1; k <= std::min (written, line.size); ++k)
            if (!std::isfinite (line.data[(line.writePos - k) & line.mask]))
                return false;
        return true;
    };
    if (allFinite (m_dcStateLeft, m_dcStateRight) && finite (m_lineLeft) && finite (m_lineRight))
        return false;
    reset();
    return true;
}
} // namespace wr
