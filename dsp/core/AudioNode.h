#pragma once

namespace wr
{
class AbstractInputMonitoringProcessor;
class AbstractOscilloscopeProcessor;
class AudioMath;
struct EnvelopeFollowerMeters;
class DisplayData;
class FilterAudioMath;
class PitchAudioMath;
class WaveAudioMath;

/** What every audio-side object reaches through its node: the instance's `AudioMath` with its tables and the
    plug-in's oscilloscope (and, through the processor core's implementation, the audio-side document). */
class AudioNodeContext
{
public:
    virtual ~AudioNodeContext() = default;
    virtual AudioMath& getAudioMath() = 0;
    /** The note frequencies; they do not depend on the instance, so by default the process-wide table. */
    virtual const PitchAudioMath& getPitchAudioMath();
    /** The tables that follow this instance's sample rate; none where the context does not keep them. */
    virtual FilterAudioMath* getFilterAudioMath() { return nullptr; }
    virtual WaveAudioMath* getWaveAudioMath() { return nullptr; }
    /** The plug-in's oscilloscope, which band taps write to; none where no oscilloscope exists. */
    virtual AbstractOscilloscopeProcessor* getOscilloscope() { return nullptr; }
    /** Where detectors hand the signal the user monitors; none where input monitoring does not exist. */
    virtual AbstractInputMonitoringProcessor* getInputMonitoring() { return nullptr; }
    /** The panel meters of one module section's envelope follower in one band (module id, band 0 .. 2,
        section index), made on first request and kept as long as the context; none where the section has
        no follower or the context keeps no meters. Not on the audio thread. */
    virtual EnvelopeFollowerMeters* getEnvelopeFollowerMeters (int module, int band, int section)
    {
        (void)module;
        (void)band;
        (void)section;
        return nullptr;
    }
    /** What the instance shares with its displays (the Filter module's ranges); none where nothing shows. */
    virtual DisplayData* getDisplayData() { return nullptr; }
};

/** The base of every audio-side object: its parent node and the node context. */
class AudioNode
{
public:
    explicit AudioNode (AudioNodeContext* context = nullptr, AudioNode* parent = nullptr) noexcept
        : m_parent (parent), m_context (context)
    {
    }
    virtual ~AudioNode() = default;

    AudioNode (const AudioNode&) = delete;
    AudioNode& operator= (const AudioNode&) = delete;

    AudioNode* getParentNode() const noexcept { return m_parent; }
    AudioNodeContext* getNodeContext() const noexcept { return m_context; }

protected:
    AudioNode* m_parent = nullptr;
    AudioNodeContext* m_context = nullptr;
};
} // namespace wr
