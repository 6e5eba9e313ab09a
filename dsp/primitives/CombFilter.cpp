#include "dsp/primitives/CombFilter.h"

#include "dsp/core/AudioMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

void CombFilter::Ring::Free::operator() (float* p) const noexcept
{
    std::free (p);
}

void CombFilter::Ring::resize (std::int32_t newSize)
{
    if (capacity != newSize)
    {
        const auto bytes = (static_cast<size_t> (newSize) * sizeof (float) + 15) & ~static_cast<size_t> (15);
        auto* fresh = static_cast<float*> (std::aligned_alloc (16, bytes));
        if (fresh == nullptr)
            throw std::bad_alloc();
        m_storage.reset (fresh);
        capacity = newSize;
    }
    size = newSize;
    mask = newSize - 1;
    std::memset (m_storage.get(), 0, static_cast<size_t> (newSize) * sizeof (float));
    writePosition = 0;
}

CombFilter::CombFilter (AudioNodeContext* context) : AudioNode (context)
{
    context->getAudioMath().addListener (*this);
}

std::int32_t CombFilter::ringSizeFor (float sampleRate) noexcept
{
    const auto n = static_cast<std::int64_t> (std::ceil (sampleRate / 20.60172230705437f)) + 511;
    std::int64_t size = 1;
    while (size <= n)
        size <<= 1;
    return static_cast<std::int32_t> (size);
}

void CombFilter::sampleRateChanged (double)
{
    const auto size = ringSizeFor (m_context->getAudioMath().sampleRateFloat);
    left.resize (size);
    right.resize (size);
}
