#pragma once

#include "dsp/convolution/ConvolutionReverb.h"
#include "state/model/BoolState.h"
#include "state/model/EnumState.h"
#include "state/model/FloatState.h"
#include "state/schema/modules/ModuleStateEnums.h"
#include "state/schema/split/BandSplitEnums.h"
#include "state/sync/TransferState.h"

#include <memory>

namespace wr
{
class AtomicPeakValue;
class OscilloscopeLayerProcessor;
class PluginState;
class RingBuffer;
struct OscilloscopeLayerData;

/** Hands what the audio thread lets go to the disposer of the zone a node lives in when it happens: on the
    audio-side document that disposer sends the object to the message thread, where it is freed. */
class NodeZoneDisposer final : public Disposer
{
public:
    explicit NodeZoneDisposer (StateModel& node) : m_node (node) {}

    void dispose (std::shared_ptr<void>& object) override { target().dispose (object); }
    void dispose (Deletable* object) override { target().dispose (object); }

private:
    Disposer& target() { return m_node.getModifier()->getZoneContext().getDisposer(); }

    StateModel& m_node;
};

/** One band of the Reverb module: the band signal times the Send value goes through the band's convolution
    reverb (pre-delay, impulse response, width), and the result times the Volume value is the band's wet
    signal. With "clearTailAtZeroOutput" on, the tail is cut at every zero breakpoint of the Volume wave (with
    a short fade-out while the output is still audible). The band the editor shows writes the reverb's input
    into the impulse-response trace and publishes the peak of its Volume value.

    Audio thread only after construction; allocates nothing there: the response and the pre-delay ring arrive
    ready made through the band's transfer states, and what the reverb lets go leaves through the disposer. */
class ReverbWarpelModulation : public AudioClient
{
public:
    /** The band's inputs, in the band state's terms. */
    struct Ports
    {
        const MonoPort* send = nullptr;
        /** The Volume section's output without marks, and the same with its zero-breakpoint marks (a marked
            sample holds a value below -5). */
        const MonoPort* volume = nullptr;
        const MonoPort* markedVolume = nullptr;
        TransferState<SegmentedImpulseResponseStereo>* impulseResponse = nullptr;
        TransferState<RingBuffer>* delayBuffer = nullptr;
        const EnumState<Defs::ReverbDelaySync>* delaySync = nullptr;
        const FloatState* delayTime = nullptr;
        /** Smoothed width, 0 mono … 0.5 unchanged … 1 double side signal. */
        const MonoPort* width = nullptr;
        const BoolState* clearTailAtZeroOutput = nullptr;
        FloatState* stretchFactor = nullptr;
    };

    /** What the band shares with the editor's impulse-response display; both null: no display feed. The
        document tells whether the editor shows this band. */
    struct Display
    {
        const PluginState* document = nullptr;
        OscilloscopeLayerData* trace = nullptr;
        AtomicPeakValue* peak = nullptr;
    };

    /** Volume values below this mark a zero breakpoint of the wave. */
    static constexpr float markThreshold = -5.0f;
    /** A tail cut at a breakpoint fades out first while the output was at least this loud. */
    static constexpr float audibleVolume = 0.01f;

    /** `disposer` takes responses, rings and buffers the reverb lets go (the audio document's zone). */
    ReverbWarpelModulation (AudioNodeContext* context, StereoBlock& audio, const Ports& ports,
                            Defs::Band band, Display display, Disposer* disposer);
    ~ReverbWarpelModulation() override;

    void process (int numSamples) override;
    /** Clears the reverb (its ring only when it ever sounded), asks the trace to clear and forgets the last
        Volume value. */
    void reset() override;
    void releaseResources() override;
    bool hasTail() const override;

    /** The display's time factor of a stretch setting: exactly 1 at 0.5, else 2^(2s - 1). */
    static float stretchTimeFactor (float stretch) noexcept;

private:
    void feedDisplay (int numSamples) noexcept;
    bool editorShowsReverb() const noexcept;
    int shownBand() const noexcept;
    void clearDisplay() noexcept;
    void runReverb (int numSamples) noexcept;
    void runSegment (int from, int to) noexcept;

    StereoBlock& m_audio;
    Ports m_ports;
    Display m_display;
    StereoBlock m_reverbAudio;
    MonoPort m_reverbWidth;
    std::unique_ptr<ConvolutionReverb> m_reverb;
    std::unique_ptr<OscilloscopeLayerProcessor> m_traceWriter;
    int m_band;
    float m_lastVolume = 1.0f;
    std::int32_t m_impulseResponseSegmentSize = 0;
    bool m_stretchChanged = false;
    float m_lastStretchFactor = 1.0f;
    std::unique_ptr<StateValueListener> m_responseListener;
    std::unique_ptr<StateValueListener> m_stretchListener;
};
} // namespace wr
