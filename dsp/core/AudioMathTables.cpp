#include "dsp/core/AudioMathTables.h"

#include "dsp/core/AudioNode.h"
#include "resources/constants/FrequencyScale.h"

#include <algorithm>

namespace wr
{
namespace
{
    // Built when the program loads, not on first use: the first use is on the audio thread, where a lazily
    // built static would take the initialisation guard and register its destructor (which may allocate).
    const PitchAudioMath processPitchTable;
} // namespace

const PitchAudioMath& AudioNodeContext::getPitchAudioMath()
{
    return processPitchTable;
}

FilterAudioMath::FilterAudioMath (AudioMath& audioMath)
{
    audioMath.addListener (*this);
}

void FilterAudioMath::sampleRateChanged (double sampleRate)
{
    baseOmega = wr::FrequencyScale::lowestHz * juce::MathConstants<double>::pi / sampleRate;
    halfBaseOmega = baseOmega / 2.0;
}

PitchAudioMath::PitchAudioMath()
{
    // Repeated multiplication in double, rounded per entry: the table the rate controllers were tuned with.
    double f = 8.175798915643707;
    for (auto& entry : noteFrequency)
    {
        entry = static_cast<float> (f);
        f *= 1.0594630943592953;
    }
}

float PitchAudioMath::getNoteFrequency (int note) const noexcept
{
    return noteFrequency[static_cast<size_t> (std::clamp (note, 0, 127))];
}

WaveAudioMath::WaveAudioMath (AudioMath& audioMath)
{
    audioMath.addListener (*this);
}

void WaveAudioMath::sampleRateChanged (double sampleRate)
{
    tableStepPerHertz = tableSize / sampleRate;
}
} // namespace wr
