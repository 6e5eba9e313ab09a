#pragma once

#include "dsp/convolution/SegmentedImpulseResponse.h"
#include "dsp/core/AudioMath.h"
#include "dsp/ir/ThreadedImpulseResponseLoader.h"

#include <memory>
#include <vector>

namespace wr
{
/** What the impulse-response loader needs of the DSP layer: the sample rate of the instance's `AudioMath`
    and the processing chain that turns loaded samples into a `SegmentedImpulseResponseStereo`.

    The chain resamples the response for the sample rate and the stretch, compensates the level,
    optionally normalises user responses (only ever lowering them), corrects the tone of stretched
    responses, cuts the start, fades in, gates or shapes the decay and cuts the result into transformed
    partitions. It runs on the loader's worker thread and checks before every stage whether the work has
    been abandoned. One object can serve any number of loaders (one per Reverb band).
*/
class ImpulseResponseProcessor : public ThreadedImpulseResponseLoader::Host
{
public:
    using Preparation = ThreadedImpulseResponseLoader::Preparation;

    /** Longest response played, in samples per channel: the convolution's delay line holds at most
        `FastConvolution::maxSegments` partitions of at most 8,192 samples. */
    static constexpr int maxLength = 512 * 8192;

    explicit ImpulseResponseProcessor (AudioMath& math);
    ~ImpulseResponseProcessor() override;

    float getSampleRateFloat() const override;
    double getSampleRate() const override;
    void addSampleRateListener (ThreadedImpulseResponseLoader& loader) override;
    void removeSampleRateListener (ThreadedImpulseResponseLoader& loader) override;
    std::shared_ptr<SegmentedImpulseResponseStereo> prepare (Preparation& work) override;

    /** The partition length for a response: the smallest power of two at or above
        max(loaded / 128, processed / 512), within 512 … 8,192. */
    static int partitionLengthFor (int loadedSamples, int processedSamples) noexcept;

    /** The stages, each on its own (worker thread; exposed for tests). */
    static void resample (const juce::AudioBuffer<float>& loaded, double fileRate, double targetRate,
                          juce::AudioBuffer<float>& resampled);
    static void normalise (juce::AudioBuffer<float>& samples);
    static void shapeTone (juce::AudioBuffer<float>& samples, float stretchGain, float sampleRate,
                           double fileRate);
    static int effectiveEnd (const juce::AudioBuffer<float>& samples);
    static int shape (juce::AudioBuffer<float>& samples, int effectiveLength,
                      const ThreadedImpulseResponseLoaderInput& input);

private:
    class RateListener;

    AudioMath* math;
    std::vector<std::unique_ptr<RateListener>> listeners;
};
} // namespace wr
