#pragma once

#include "dsp/bands/MultibandDryWetWarpelRack.h"
#include "dsp/block/AudioClient.h"
#include "modulation/lfo/OscController.h"
#include "plugin/framework/AllPorts.h"
#include "plugin/framework/DisplayFeeds.h"
#include "plugin/framework/EventScheduler.h"
#include "plugin/framework/FollowerWiring.h"
#include "plugin/framework/LfoBank.h"
#include "plugin/framework/TriggerEvent.h"
#include "plugin/framework/ValueSmoother.h"
#include "plugin/framework/WarpelRackBuilder.h"
#include "state/schema/base/WarpelId.h"
#include "state/schema/lfo/LfoEnums.h"
#include "state/schema/lfo/SelectedWaveId.h"

#include <array>
#include <memory>
#include <vector>

namespace wr
{
class AbstractWaveProcessor;
class FactoryWaveProvider;
struct LiveValues;
class PluginState;
class StateValueListener;
class TraceViewProcessor;
class WarpelStateBase;
struct WarpelConfig;
struct WarpelSectionConfig;

/** What a module's processor factory is handed: the node context of the instance (its `AudioMath`), every
    port of the rack and the audio-side document. */
struct WarpelProcessorSetup
{
    AudioNodeContext* context;
    AllPorts& ports;
    PluginState& document;
    /** Where user waves fired by MIDI find factory waves, and the renderer of the document's section waves;
        without them a fired wave is not applied. */
    const FactoryWaveProvider* factoryWaves = nullptr;
    AbstractWaveProcessor* waveProcessor = nullptr;
    /** The plug-in's trace view, fed from the selected section while the editor is open; none: no trace. */
    TraceViewProcessor* traceView = nullptr;
    /** What the editor's displays read of the audio side; none: a module publishes nothing there. */
    LiveValues* liveValues = nullptr;
    /** The section waves' tables and the followers' hold windows are handed over when the module enters the
        rack (the plug-in's `RoomDelivery`); otherwise they are made with the processor. */
    bool roomDelivered = false;
};

/** The audio-side base of every module processor, composed of the parts every module has: its section
    LFOs (`LfoBank`), its timed events (`EventScheduler`), its envelope followers (`FollowerWiring`), the
    feeds of the editor's LFO displays (`DisplayFeeds`), its band and dry/wet rack (`WarpelRackBuilder`) and
    its smoothed values. The events are shifted by the latency ahead of the module and run sample-accurately
    inside the chunk; each stretch between them runs the block passes around the module's own audio pass
    (smooth, modulate, process, post-process), which works on the chain in place.

    A module processor adds one band client per band and runs them through a `MultibandDryWetWarpelRack`
    (`makeRack`) from its `process`. A module without DSP of its own is a pass-through. What a module may
    change is virtual: its audio pass, `resetDsp`, its latency, what a trigger does, the modulation and the
    post pass around its own, and how it treats the working block.

    Construction and destruction on the message thread; everything else on the audio thread, without
    allocating.
*/
class WarpelProcessor : public AudioClient
{
public:
    static constexpr size_t eventCapacity = EventScheduler::capacity;
    using BandLfo = wr::BandLfo;
    using SectionLfos = wr::SectionLfos;

    /** A module processor; with `createLfos` the section LFOs of every band are built now. `oneShotEnd`,
        where given, is the one-shot end phase of every section LFO instead of the section's own setting. */
    WarpelProcessor (const WarpelProcessorSetup& setup, WarpelId id, bool createLfos,
                     const StateValue<float>* oneShotEnd = nullptr);
    /** A pass-through processor of a module without DSP (no LFOs). */
    WarpelProcessor (AudioNodeContext* context, AllPorts& ports, PluginState& document, WarpelId id);
    ~WarpelProcessor() override;

    /** The module's audio pass on the working port (nothing for a pass-through). */
    void process (int) override {}
    void reset() override;

    /** Installs the listeners that restart an LFO switched to hertz while it follows the host. */
    void registerStateListeners();

    /** The chunk entry: takes the chunk's trigger events, splits the chunk at the module's events and runs
        the block passes for each stretch. Leaves `AudioMath` where it was. */
    void scheduleEvents (const TriggerEventList& events, int numSamples);
    /** One stretch of the chunk. The module's sidechain copy is constant (one value per channel) while the
        sidechain is, so whatever reads it must take a constant block. */
    void processBlock (int offset, int numSamples);
    /** Restarts the LFOs whose trigger source matches the event. */
    virtual void handleTrigger (const TriggerEvent& event);
    /** A user wave fired by MIDI: selected for the section (and band) it is assigned to in this module;
        the modulation pass applies it. */
    void onWaveSelected (const TriggerEvent& event);
    /** Primes the cubic trigger smoothers of the LFOs the coming trigger will restart. */
    void retriggerMatchingSections (const TriggerEvent& event);
    /** Renders every section LFO of every band into its section port, smoothed where configured. */
    virtual void processModulation (int numSamples);
    /** Smooths the module's output after LFO restarts and feeds the trace view. */
    virtual void postProcessAudio (int numSamples);
    /** Records a wave picked for a section (configuration index) and band; the next modulation pass copies
        it into the section's wave. Nothing for a module without LFOs (see `WaveSet::selectWave` for what
        else is ignored). */
    void selectWave (int localSectionIndex, int band, SelectedWaveId selection);
    /** The module clears its own DSP state. */
    virtual void resetDsp() {}
    /** True when no envelope follower of the module is busy and it has no tail. */
    bool isIdle() const;
    /** Resynchronises every LFO to the host position. */
    void restartSections();
    /** Latency the module adds inside its band chains (events are shifted by it). */
    virtual int getExtraLatency() const { return 0; }
    /** Resynchronises one LFO, for a trigger, a transport restart or a mode change. */
    void restartSection (BandLfo& entry, OscController::PhaseUpdate mode);
    /** Whether restarting the band's LFO would make its output jump. */
    bool sectionValueChanged (const WarpelSectionConfig& section, int band) const;
    /** Resets the module's smoothing (only host-following sections when asked). */
    void resetSmoothing (bool onlyHostSynced);
    /** The latency of the running modules ahead of this one and that of the audio trigger's detection
        (the processor's latency update). */
    void setLatencies (int upstream, int trigger) noexcept { m_events.setLatencies (upstream, trigger); }

    WarpelId getWarpelId() const noexcept { return m_warpelId; }
    WarpelStateBase& getModuleState() const noexcept { return m_moduleState; }
    ValueSmootherProcessor& getValueSmoothers() noexcept { return m_valueSmoothers; }
    int getNumPendingEvents() const noexcept { return m_events.getNumPending(); }
    int getNumSections() const noexcept { return m_lfos.getNumSections(); }

    /** The hold windows of the module's envelope followers (message thread, for handing them their room). */
    std::vector<SlidingMaximum*> getFollowerWindows() const { return m_followers.getWindows(); }
    /** The LFO of a section (configuration order) and band; none outside. */
    BandLfo* getBandLfo (int section, int band) noexcept { return m_lfos.getBandLfo (section, band); }
    /** Whether the band exists in the module's current split (the mid band always). */
    bool bandExists (int band) const noexcept;
    /** The band the editor shows: the selected band, or the middle band where that one does not exist. */
    int getShownBand() const noexcept;

protected:
    /** The module's ports in the rack. */
    WarpelPorts& getPorts() const noexcept { return m_ports; }
    /** Every port of the rack. */
    AllPorts& getAllPorts() const noexcept { return m_allPorts; }
    /** The audio-side document. */
    PluginState& getDocument() const noexcept { return m_document; }
    /** The port of a section (configuration order) of a band, which its LFO renders into. */
    MonoPort& getSectionPort (int section, int band) const { return m_rack.getSectionPort (section, band); }
    /** The band's stereo block that its band client works on in place. The mid band's is the working block
        itself: with the split off the module's signal is processed where it is, copied nowhere. */
    StereoBlock& getBandBlock (int band) const noexcept { return m_rack.getBandBlock (band); }
    /** The band and dry/wet rack over this module's ports, running `bandClients`. */
    std::unique_ptr<MultibandDryWetWarpelRack> makeRack (const PerBandClientProvider& bandClients,
                                                         DryWetLaw law, bool wholeSignalPerBand) const
    {
        return m_rack.makeRack (bandClients, law, wholeSignalPerBand);
    }
    /** Puts the band's envelope followers (one per section of the module that has one) in front of the
        band client: the followers push the sections' modulation with the detector's level before the client
        reads it. Call once per band from the module's constructor, before `makeRack`. */
    void createEnvelopeFollowers (int band, AudioClient& bandClient)
    {
        m_followers.create (band, bandClient, getBandBlock (band));
    }
    /** The client the rack runs for a band: the band's envelope-follower wrapper when it has one, else the
        module's band client. */
    AudioClient& getBandChain (int band, AudioClient& bandClient) noexcept
    {
        return m_followers.getBandChain (band, bandClient);
    }
    /** Whether the module's pass runs while the rack is suspended (a module that only observes). */
    virtual bool processesWhileSuspended() const noexcept { return false; }
    /** Whether the working block, after the module's pass, replaces the chain's stretch; otherwise the chain
        keeps its input. */
    virtual bool returnsWorkingBlock() const noexcept { return true; }
    /** Whether this chunk's pass reads the working block, which then holds the chain's stretch. The working
        block is the chain itself: a module that neither uses nor returns it must not write it. */
    virtual bool usesWorkingBlock() const noexcept { return true; }
    /** The latency of trigger smoothing, ceil (rate x 0.006) with 0.006 in single precision, while trigger
        smoothing is on and one of the module's LFOs is retriggered; else 0. */
    int triggerSmoothingLatency() const noexcept;
    /** Whether any band LFO of the module is retriggered rather than following the host. */
    bool anyLfoRetriggered() const noexcept { return m_lfos.anyRetriggered(); }
    bool isTriggerSmoothingOn() const noexcept;
    bool isSelectedInEditor() const noexcept;
    /** Called by a module whose pass changed the module's sidechain copy (forgotten before each pass); only
        then is the copy handed on to the modules after it (a constant copy that kept the sidechain's value
        changes nothing). */
    void markSidechainCopyWritten() noexcept { m_sidechainCopyWritten = true; }

private:
    WarpelId m_warpelId;
    const WarpelConfig& m_config;
    AllPorts& m_allPorts;
    WarpelPorts& m_ports;
    PluginState& m_document;
    WarpelStateBase& m_moduleState;
    WarpelRackBuilder m_rack;
    ValueSmootherProcessor m_valueSmoothers;
    LfoBank m_lfos;
    FollowerWiring m_followers;
    DisplayFeeds m_feeds;
    EventScheduler m_events;
    std::vector<std::unique_ptr<StateValueListener>> m_listenerHandles;
    bool m_sidechainCopyWritten = false;
};
} // namespace wr
