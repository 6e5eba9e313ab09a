#pragma once

#include "dsp/bands/Bandsplit.h"
#include "dsp/block/AudioBlock.h"
#include "dsp/core/AudioNode.h"
#include "dsp/core/ModifiableStateValue.h"
#include "dsp/core/ValuePort.h"
#include "modulation/envelope/EnvelopeFollowerCore.h"
#include "state/context/FollowerMeters.h"
#include "state/schema/envelope/EnvelopeFollowerWarpelRackState.h"

#include <array>
#include <cstdint>
#include <memory>

namespace wr
{
class PluginState;

/** The section configuration a follower reads (taken from the module registry by the module framework). */
struct EnvelopeFollowerConfig
{
    /** Mode 0 attenuates ("Duck") instead of adding. */
    bool followDuckModes = false;
    /** The compressor-style core with gain reduction instead of the proportional core and the modes. */
    bool analogFollower = false;
    std::array<std::int32_t, 3> depthFactors{2, 4, 8};
};

/** Pushes a section's modulation block with the level of a detector signal: fetches the detector (main
    input or sidechain), filters it, gates it at the threshold, runs it through the core and writes the
    result into the modulation values the section's LFO produced for this block. Meters the input and the
    modulation for the panel.

    Audio thread: `process`, `reset`, `releaseResources`. Nothing allocates after construction. What an idle
    follower reads each block (its settings and its meters) sits on the object's first cache line. */
class alignas (64) EnvelopeFollowerProcessorBase : public AudioNode
{
public:
    struct Inputs
    {
        /** The module's full-band input. */
        const StereoBlock* mainInput = nullptr;
        /** None when the bus layout has no sidechain. */
        const StereoBlock* sidechain = nullptr;
        /** The audio-side settings of the section's follower. */
        EnvelopeFollowerWarpelRackState* state = nullptr;
        /** Smoothed blocks (and their source values) of threshold, amount and offset. */
        const ValuePort* threshold = nullptr;
        const ValuePort* amount = nullptr;
        const ValuePort* offset = nullptr;
        /** The section's modulation block of this band, modified in place. */
        MonoPort* destination = nullptr;
        /** Shared with the panel; outlives the processor. */
        EnvelopeFollowerMeters* meters = nullptr;
        std::int32_t packedId = 0;
    };

    /** The follower's identity, also its input-monitoring instance id. */
    static std::int32_t packId (int module, int band, int section) noexcept
    {
        return ((module << 16) & 0xFFFFFF) | ((band << 8) & 0xFFFF) | (section & 0xFF);
    }

    EnvelopeFollowerProcessorBase (AudioNodeContext* context, const Inputs& inputs);
    ~EnvelopeFollowerProcessorBase() override;

    /** One block of at most 512 samples. */
    virtual void process (int numSamples);
    /** Clears the filter states; peaks and meters stay. */
    virtual void reset();
    virtual void releaseResources() {}

    /** The core, when the follower has one. */
    virtual const EnvelopeFollowerCore* getCore() const noexcept { return nullptr; }
    /** Active and still producing an envelope: the module is not idle. */
    bool isBusy() const noexcept;
    /** Whether the next block reads the inputs at all (active, monitored or traced); otherwise they may be
        left stale. */
    bool readsInput() const;
    /** Switched on: the follower shapes its section whatever else watches it. */
    bool isActive() const noexcept { return m_state.active.m_value; }

    std::int32_t getPackedId() const noexcept { return m_packedId; }
    const StereoBlock& getDetector() const noexcept { return m_detector; }
    const MonoPort& getCoreOutput() const noexcept { return m_coreOutput; }

protected:
    virtual void fetchDetectorInput (int numSamples);
    virtual void applyGate (int numSamples);
    virtual void feedInputMonitor (int) {}
    virtual void feedTrace (int) {}
    virtual void runCore (int numSamples) = 0;
    virtual void applyModulation (int numSamples) = 0;
    virtual void applyGainReduction (int numSamples);
    virtual void applyMultiply (int numSamples);
    virtual void applyAttenuate (int numSamples);
    virtual void applyAdd (int numSamples);
    /** The free band-pass: two high-pass and two low-pass one-pole stages per channel. */
    virtual void filterDetectorInput (int numSamples);
    virtual void updateInputMeters (const StereoBlock& detector, int numSamples, float decay);
    /** An idle follower rests its meters every block; meters that already hold their rest values unread
        (the steady case) are only looked at, without a call. */
    void resetMeters() noexcept
    {
        if (!restsUnread (m_meters.inputLeft, -120.0f) || !restsUnread (m_meters.inputRight, -120.0f) ||
            !restsUnread (m_meters.modulation, 0.0f))
            restMeters();
    }
    virtual float getDepthFactor() const { return 1.0f; }
    virtual const StereoBlock& getDetectorSource() const;
    virtual bool isInputMonitorTarget() const { return false; }
    virtual bool isTraceSource() const { return false; }
    virtual bool usesGate() const { return true; }

    static bool restsUnread (const AtomicPeakValue& meter, float value) noexcept
    {
        return meter.getCount() == 1 && meter.peek() == value;
    }
    void restMeters() noexcept;

    /** Copies a source into the detector block and expands it to per-sample values. */
    void copyToDetector (const StereoBlock& source, int numSamples) noexcept;
    void clearFilterStates() noexcept;
    /** Peaks fall by `decay` per sample and jump to every larger magnitude. */
    void trackPeaks (const StereoBlock& detector, int numSamples, float decay) noexcept;

    EnvelopeFollowerWarpelRackState& m_state;
    EnvelopeFollowerMeters& m_meters;
    const StereoBlock* m_mainInput;
    const StereoBlock* m_sidechain;
    const ValuePort& m_threshold;
    const ValuePort& m_amount;
    const ValuePort& m_offset;
    MonoPort& m_destination;
    StereoBlock m_detector;
    MonoPort m_coreOutput;
    ModifiableStateValue<float> m_attackSeconds;
    ModifiableStateValue<float> m_holdSeconds;
    ModifiableStateValue<float> m_releaseSeconds;
    MonoPort m_coreThreshold;
    MonoPort m_coreSlope;
    std::int32_t m_packedId;
    /** Per channel: two high-pass stages, then two low-pass stages. */
    float m_filterStates[2][4] = {};
    float m_peakLeft = 0.0f, m_peakRight = 0.0f;
};

/** The product's follower: chooses the detector (sidechain, the module's full input, or the band's own
    audio), splits a sidechain with the module's crossovers, maps the settings to core times, dispatches the
    modes, meters in dB for the analog core, and feeds the oscilloscope's fourth layer and the input monitor.
    Owns its core and its band split. */
class EnvelopeFollowerProcessorWarpelRack final : public EnvelopeFollowerProcessorBase
{
public:
    /** The module's crossover settings the sidechain split follows (the module's smoothed split ports). */
    struct Crossover
    {
        const ValuePort* lowFrequency = nullptr;
        const StateValue<CrossoverFilterSlope>* lowSlope = nullptr;
        const ValuePort* highFrequency = nullptr;
        const StateValue<CrossoverFilterSlope>* highSlope = nullptr;
        const StateValue<Defs::Band>* selectedBand = nullptr;
        const StateValue<bool>* solo = nullptr;
    };

    /** Three stereo blocks the sidechain split writes into and the follower copies its band from right away;
        one per module serves all its followers (they run one after the other). Not the mixer's bands. */
    using SplitScratch = std::array<StereoBlock, 3>;

    struct Setup
    {
        Inputs inputs;
        /** This band's audio after the module's crossover. */
        const StereoBlock* bandAudio = nullptr;
        Crossover crossover;
        SplitScratch* splitScratch = nullptr;
        int moduleId = 0;
        int band = 1;
        int sectionIndex = 0;
        EnvelopeFollowerConfig config;
        /** The audio-side document (selection, module visibility, input monitoring). */
        PluginState* document = nullptr;
        /** The core's hold window gets its room handed to it (`EnvelopeFollowerCore::deliverWindow`). */
        bool windowDelivered = false;
    };

    /** Builds the core the configuration names and registers it with the context's sample-rate hub.
        `setup.inputs.packedId` is ignored: the id is packed from module, band and section. */
    EnvelopeFollowerProcessorWarpelRack (AudioNodeContext* context, const Setup& setup);
    ~EnvelopeFollowerProcessorWarpelRack() override;

    /** A follower switched off that nothing in the document may watch only rests its meters, decided at
        once; otherwise the base's block. */
    void process (int numSamples) override;
    /** The same block with `mayBeWatched` for the module already answered: the followers of one module run
        one after the other, and the answer is theirs alike. */
    void process (int numSamples, bool watched);
    void reset() override;
    void releaseResources() override;
    const EnvelopeFollowerCore* getCore() const noexcept override { return m_core.get(); }
    EnvelopeFollowerCore& getOwnCore() noexcept { return *m_core; }

    int getModuleId() const noexcept { return m_moduleId; }
    const PluginState& getDocument() const noexcept { return m_document; }
    int getBand() const noexcept { return m_band; }
    int getSectionIndex() const noexcept { return m_sectionIndex; }
    const EnvelopeFollowerConfig& getConfig() const noexcept { return m_config; }

    /** The settings mapped to core times (seconds), as `runCore` sets them. */
    static float attackSeconds (float attack) noexcept;
    static float holdSeconds (float hold) noexcept;
    static float releaseSeconds (float release, bool analog) noexcept;

    /** Whether the document lets some follower of the module be the monitored input or feed the trace; when
        it does not, a follower of the module reads its input only while it is active. */
    static bool mayBeWatched (const PluginState& document, int moduleId) noexcept;

    // What the base class dispatches to; public for the module framework's own checks and for tests.
    bool isInputMonitorTarget() const override;
    bool isTraceSource() const override;
    bool usesGate() const override { return !m_config.analogFollower; }
    float getDepthFactor() const override;
    const StereoBlock& getDetectorSource() const override;

protected:
    void runCore (int numSamples) override;
    void applyModulation (int numSamples) override;
    void filterDetectorInput (int numSamples) override;
    void updateInputMeters (const StereoBlock& detector, int numSamples, float decay) override;
    void feedInputMonitor (int numSamples) override;
    void feedTrace (int numSamples) override;

private:
    bool hasActiveSidechain() const noexcept;

    const StereoBlock& m_bandAudio;
    PluginState& m_document;
    int m_moduleId;
    int m_band;
    int m_sectionIndex;
    EnvelopeFollowerConfig m_config;
    SplitScratch& m_splitScratch;
    std::unique_ptr<EnvelopeFollowerCore> m_core;
    std::unique_ptr<Bandsplit> m_bandsplit;
};
} // namespace wr
