#pragma once

#include "state/context/BaseContextCarrier.h"
#include "state/context/ThreadedValueProvider.h"
#include "state/model/BoolState.h"
#include "state/model/FileStateModel.h"
#include "state/model/FloatState.h"
#include "state/sync/TransferState.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace wr
{
class SegmentedImpulseResponseStereo;

/** One request for a band's impulse response. Two inputs are equal when every field is: numbers by
    value (a NaN is never equal), the file text by content. */
struct ThreadedImpulseResponseLoaderInput
{
    std::int32_t requestNumber = 0;
    StateUpdateContext context;
    juce::String file;
    float sampleRateFloat = 0.0f;
    double sampleRate = 0.0;
    float stretchFactor = 0.0f;
    float startCut = 0.0f;
    float fadeIn = 0.0f;
    float decayTime = 0.0f;
    bool gatedMode = false;
    bool normalizeUserFiles = false;

    bool operator== (const ThreadedImpulseResponseLoaderInput& other) const;
    bool operator!= (const ThreadedImpulseResponseLoaderInput& other) const { return !(*this == other); }
};

/** One result: the request it answers and the response (empty when there is none). */
struct ThreadedImpulseResponseLoaderOutput
{
    std::int32_t requestNumber = 0;
    StateUpdateContext context;
    std::shared_ptr<SegmentedImpulseResponseStereo> response;

    /** The sample rate of a file refused for it (0: none was): the user is told. */
    double refusedSampleRate = 0.0;
};

/** Loads the impulse response of one Reverb band on the shared background worker.

    Watches the band's file, stretch, decay and gating settings, the product's start-cut and fade-in
    settings, the module's normalise setting and the sample rate; every relevant change becomes a
    request. The worker reads the file (bounded in length and channels), has it prepared and hands the
    result back on the message thread, where it goes into the band's "impulseResponse" transfer state. A
    file that cannot be read gives no response (the band is silent).
    A load of the band (a kind-5 notification) empties the transfer state and makes older results stale:
    they are dropped when they arrive.
*/
class ThreadedImpulseResponseLoader
    : public BaseContextCarrier,
      public ThreadedValueProvider::Context<ThreadedImpulseResponseLoaderInput,
                                            ThreadedImpulseResponseLoaderOutput>,
      public AbstractBroadcaster<StateModelListener>::Listener
{
public:
    using Input = ThreadedImpulseResponseLoaderInput;
    using Output = ThreadedImpulseResponseLoaderOutput;

    /** What the source function makes of a file text. */
    struct Source
    {
        enum Kind : std::int32_t
        {
            noResponse = 0,   ///< no impulse response
            responseFile = 1, ///< a file, read whole
            userFile = 2,     ///< a file of the user's own, read with its silent tail trimmed
            openedReader = 3  ///< an opened reader (the built-in response)
        };

        std::int32_t kind = noResponse;
        std::optional<juce::String> path;
        std::unique_ptr<juce::AudioFormatReader> reader;
    };

    using SourceFunction = std::function<Source (const juce::String& fileText)>;

    /** The loader's working data while a response is prepared (worker thread only). */
    struct Preparation
    {
        const Input& input;
        bool forceResampling;
        bool userFile;
        const juce::AudioBuffer<float>& loadedSamples;
        double fileSampleRate;
        juce::AudioBuffer<float>& resampledSamples;
        double& resampledRate;
        juce::AudioBuffer<float>& preparedSamples;
        std::int32_t& length;

        /** True once the work should be abandoned (stopping, or a newer request was made). */
        std::function<bool()> cancelled;
    };

    /** What the loader needs from the processor and the DSP layer, which implement it. */
    class Host
    {
    public:
        virtual ~Host() = default;

        /** The host sample rate in both widths. */
        virtual float getSampleRateFloat() const = 0;
        virtual double getSampleRate() const = 0;

        /** Registers the loader for sample-rate changes; calls `sampleRateChanged` at once and after every
            change, on the message thread. */
        virtual void addSampleRateListener (ThreadedImpulseResponseLoader& loader) = 0;
        virtual void removeSampleRateListener (ThreadedImpulseResponseLoader& loader) = 0;

        /** Resamples, cuts, fades, shapes and normalises the loaded samples and cuts them into convolution
            segments. Worker thread. Returns empty when cancelled. */
        virtual std::shared_ptr<SegmentedImpulseResponseStereo> prepare (Preparation& work) = 0;
    };

    struct Settings
    {
        StateModel* band = nullptr;
        FileStateModel* impulseResponseFile = nullptr;
        FloatState* stretchFactor = nullptr;
        FloatState* startCut = nullptr;
        FloatState* fadeIn = nullptr;
        FloatState* decayTime = nullptr;
        BoolState* gatedMode = nullptr;
        BoolState* normalizeUserImpulseResponses = nullptr;
        TransferState<SegmentedImpulseResponseStereo>* impulseResponse = nullptr;
        SourceFunction source;
        /** Told, on the message thread, the sample rate of a file refused for it (may be empty). */
        std::function<void (double sampleRate)> sampleRateRefused;
    };

    /** Longest impulse response read, in samples per channel (about 95 s at 44.1 kHz). */
    static constexpr std::int64_t maxLengthInSamples = std::int64_t (1) << 22;

    /** Most channels read from one file. */
    static constexpr int maxChannels = 8;
    /** The sample rates a file may have: resampling from a rate far below the host's makes a response of
        millions of samples out of a few (and takes seconds of worker time), and no real recording lies
        outside them. */
    static constexpr double minSampleRate = 8000.0;
    static constexpr double maxSampleRate = 768000.0;
    static bool isSampleRateAccepted (double rate) noexcept
    {
        return rate >= minSampleRate && rate <= maxSampleRate;
    }

    /** Trailing samples whose magnitude does not exceed this are silence: 2^-20. */
    static constexpr float silenceThreshold = 9.5367431640625e-07f;

    /** Registers and starts nothing: the provider registers the loader and calls `init`. The host stands
        for the processor's sample-rate hub and the DSP's preparation, which live above this layer. */
    ThreadedImpulseResponseLoader (BaseContext* baseContext, Host& host, Settings settings);
    ~ThreadedImpulseResponseLoader() override;

    /** Installs the listeners and registers for the sample rate, which makes the first request. */
    void init() override;

    /** The band node's listener: a load (kind 5) empties the response and requests again. */
    void stateChanged (const StateUpdateContext& context, StateModel& node) override;

    /** Called by the host on a new sample rate. */
    void sampleRateChanged();

    /** Reads a file's samples into the buffer and, when asked, trims the silent tail so that the last
        sample louder than the silence threshold is kept. Refuses (false, buffer and rate untouched)
        without a reader and for files longer than `maxLengthInSamples`, with no or more than
        `maxChannels` channels, or with a sample rate outside `minSampleRate` to `maxSampleRate`. */
    static bool readSamples (juce::AudioFormatReader* reader, juce::AudioBuffer<float>& buffer, bool trimTail,
                             double* sampleRate);

    Output compute (const Input& current, const std::optional<Input>& previous) override;
    void applyOutput (const Output& output) override;

    /** Makes a request from the current settings (message thread). */
    void request (StateUpdateContext context);

    std::int32_t getRequestCounter() const noexcept { return m_requestCounter.load(); }

private:
    Output prepare (const Input& input, bool forceResampling);
    Output readFile (const Input& input, const juce::String& path, bool trimTail);
    Output readFrom (const Input& input, juce::AudioFormatReader* reader, bool userFile);
    bool isCancelled (const Input& input) const;

    Host* m_host;
    Settings m_settings;
    std::atomic<std::int32_t> m_requestCounter{0};
    bool m_userFile = false;
    double m_fileSampleRate = 0.0;
    double m_resampledRate = 0.0;
    juce::AudioBuffer<float> m_loadedSamples;
    juce::AudioBuffer<float> m_resampledSamples;
    juce::AudioBuffer<float> m_preparedSamples;
    std::int32_t m_length = 0;
    std::vector<std::unique_ptr<StateModel::ListenerBase>> m_listeners;
    juce::AudioFormatManager m_formats;
    bool m_registeredForSampleRate = false;
};
} // namespace wr
