/*
 * Sizes the comb's two delay rings from the context's sample rate, again whenever the rate
 * changes.
 */
#include "dsp/primitives/CombFilter.h"

#include "dsp/core/AudioMath.h"
#include "resources/constants/FrequencyScale.h"

#include <cmath>

namespace wr
{
CombFilter::CombFilter (AudioNodeContext* context) : AudioNode (context)
{
    context->getAudioMath().addListener (*this);
}

std::int32_t CombFilter::ringSizeFor (float sampleRate) noexcept
{
    // At 48,000 Hz a period is about 2,330 samples; with the 511 added, the ring becomes 4,096.
    const auto n = static_cast<std::int64_t> (std::ceil (sampleRate / wr::FrequencyScale::lowestHzFloat)) + 511;
    return ChannelRing::powerOfTwoAtLeast (n + 1);
}

void CombFilter::sampleRateChanged (double)
{
    const auto size = ringSizeFor (m_context->getAudioMath().sampleRateFloat);
    left.resize (size);
    right.resize (size);
}
} // namespace wr
