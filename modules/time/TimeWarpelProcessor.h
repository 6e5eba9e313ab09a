#pragma once

#include "dsp/delay/Delay.h"
#include "plugin/framework/BandRackWarpelProcessor.h"
#include "state/schema/lfo/LfoEnums.h"
#include "state/schema/modules/ModuleStateEnums.h"

#include <array>
#include <memory>

namespace wr
{
struct LiveValues;
class RingBuffer;
class TimeWarpelBandState;
class WaveData;

/** One band of the Time module: writes the band into its long ring and plays it back late by an offset
    that follows the band's time wave (top: no offset, bottom: the maximum offset). With "Smooth" steps it
    prepares the output after each jump of the wave 4 ms ahead and crossfades into it. Works only while
    the host transport plays; every run of the transport starts from an empty line. */
class TimeWarpelModulation : public AudioClient
{
public:
    /** Frames of the ring cleared per block when a run starts; the whole ring takes about 32 blocks, while
        reads of what the run has not written yet are answered with silence. */
    static constexpr int clearChunk = 65536;

    struct Ports
    {
        StereoBlock& audio;
        const StereoBlock& mainInput;
        TimeWarpelBandState& band;
        const StateValue<LfoTimingMode>& timingMode;
        const StateValue<LfoTriggerMode>& triggerMode;
        const MonoPort& time;
        WaveOsc& lfo;
        const WaveData& wave;
    };

    TimeWarpelModulation (AudioNodeContext* context, const Ports& ports);
    ~TimeWarpelModulation() override;

    void process (int numSamples) override;
    /** The next block that finds the transport playing starts from an empty line. */
    void reset() override;
    bool hasTail() const override;

    /** Half the maximum offset in seconds for the band's setting (0 for an unknown one). */
    float getHalfRange() const noexcept;
    /** Whether the band's line holds a ring. */
    bool hasRing() const noexcept { return m_delay->getRing() != nullptr; }

private:
    struct JumpFade
    {
        int start, end;
        float value, slope;
    };

    void startRun (RingBuffer& ring) noexcept;
    void continueClearing (RingBuffer& ring) noexcept;
    /** Silences the output samples whose read lies wholly before what this run has written. */
    void silenceUnwritten (std::int64_t written, int n) noexcept;
    /** Records the fades of the jumps ahead whose fade begins in this block; returns how many. */
    int findJumpFades (int n) noexcept;

    Ports m_ports;
    MonoPort m_delayTime;
    StereoBlock m_firstPassCopy;
    std::unique_ptr<Delay> m_delay;
    std::unique_ptr<StateValueListener> m_ringListener;
    std::array<JumpFade, 8> m_jumpFades{};
    bool m_primed = true;
    /** Frames written since the run started (saturating at the ring's size). */
    std::int64_t m_runFrames = 0;
    /** Frames of the ring from 0 up that are cleared or written in this run; the top of the ring is cleared
        first. */
    std::int64_t m_clearedTo = 0;
};

/** The Time module: a time client per band in the band and dry/wet rack; publishes the shown band's
    offset for the panel. */
class TimeWarpelProcessor : public BandRackWarpelProcessor<TimeWarpelModulation>
{
public:
    explicit TimeWarpelProcessor (const WarpelProcessorSetup& setup);

    void releaseResources() override { releaseBandChains(); }
    bool hasTail() const override { return anyExistingBandHasTail(); }
    void postProcessAudio (int numSamples) override;

private:
    /** Where the shown band's last modulation (1 no offset ... 0 the maximum: the offset strip's speed
        factor) and whether its one-shot LFO has ended (the strip hides its pointer) are published for the
        editor; none: nothing is. */
    LiveValues* m_liveValues;
};
} // namespace wr
