#pragma once

#include "modulation/lfo/OscController.h"
#include "plugin/framework/AllPorts.h"
#include "plugin/framework/TriggerEvent.h"
#include "state/schema/base/WarpelId.h"
#include "state/schema/lfo/SelectedWaveId.h"

#include <array>
#include <memory>
#include <vector>

namespace wr
{
class AbstractWaveProcessor;
class AudioNodeContext;
class FactoryWaveProvider;
class LfoSmoothingFilter;
class OscControllerBeat;
class OscControllerWarpelRackLfo;
class PluginState;
class TriggerSmootherAudio;
class TriggerSmootherModulation;
class TriggerSmootherModulationCubic;
class WarpelLfoState;
class WarpelSectionState;
class WarpelStateBase;
class WaveOsc;
class WaveSet;
struct WarpelConfig;
struct WarpelSectionConfig;
template <class T> class StateValue;

/** One section LFO of one band: the oscillator rendering into the band's section port, its rate controller
    and the optional smoothing stages that work in place on the same port. */
struct BandLfo
{
    BandLfo();
    ~BandLfo();
    BandLfo (BandLfo&&) noexcept;

    int band = 0;
    WarpelLfoState* lfoState = nullptr;
    WarpelPorts::SectionPorts* ports = nullptr;
    std::unique_ptr<WaveOsc> osc;
    std::unique_ptr<OscControllerWarpelRackLfo> controller;
    std::unique_ptr<LfoSmoothingFilter> smoothingFilter;
    std::unique_ptr<TriggerSmootherModulation> modulationSmoother;
    std::unique_ptr<TriggerSmootherModulationCubic> cubicSmoother;
    /** Skipped by the last modulation pass (its band outside the split), its smoothing already reset. */
    bool skipped = false;
};

/** The LFOs of one section for the bands 0, 1, 2. */
struct SectionLfos
{
    std::array<BandLfo, 3> bands;
    const WarpelSectionConfig* config = nullptr;
};

/** The section state of a band of a module for a configuration's section index; none where it has none. */
WarpelSectionState* findSectionState (const WarpelStateBase& module, int band, int sectionIndex) noexcept;

/** A module's section LFOs, one per section and band, with their smoothing and trigger smoothers, the audio
    trigger smoother of the module's output and the module's wave set (which wave each section plays).

    The modulation pass (`process`) renders every LFO into its band's section port as m = (y + 1) / 2 in
    0 ... 1. A steady block walks a list of the running LFOs, rebuilt only when the split or the timing of an
    LFO outside it changes; an LFO of a band outside the split that follows the beat is not rendered.

    Built on the message thread; everything else on the audio thread, without allocating. */
class LfoBank
{
public:
    /** A bank without LFOs until `create`. */
    LfoBank (AudioNodeContext* context, const WarpelConfig& config, WarpelStateBase& module) noexcept;
    ~LfoBank();

    /** Builds the LFOs of every section and band over the module's ports; `oneShotEnd`, where given, is the
        one-shot end phase of every LFO instead of the section's own setting. Also gives every section wave
        its tables where `makeTables` (none are delivered). The audio trigger smoother works on `working`. */
    void create (WarpelPorts& ports, StereoBlock& working, const StateValue<float>* oneShotEnd,
                 bool makeTables);
    /** The wave set of the module's sections; `waveProcessor` renders a wave picked for a section. */
    void createWaveSet (WarpelId id, const FactoryWaveProvider* factoryWaves, PluginState& document,
                        AbstractWaveProcessor* waveProcessor);

    bool empty() const noexcept { return m_sections.empty(); }
    int getNumSections() const noexcept { return static_cast<int> (m_sections.size()); }
    /** The LFO of a section (configuration order) and band; none outside. */
    BandLfo* getBandLfo (int section, int band) noexcept;
    /** The section of a configuration section index; none when the module has no such section. */
    SectionLfos* findSection (int sectionIndex) noexcept;
    /** Calls `f (section, entry)` for every band entry of every section, in section and band order. */
    template <class F> void forEachLfo (F&& f)
    {
        for (auto& section : m_sections)
            for (auto& entry : section->bands)
                f (*section, entry);
    }
    /** Whether any LFO is retriggered rather than following the host. */
    bool anyRetriggered() const noexcept;

    /** Stops every oscillator and resets its controller, resets every smoothing stage and forgets every
        wave selection not yet applied. */
    void reset() noexcept;
    /** Resets the smoothing (of the smoothing filters only those of host-following sections when asked),
        the trigger smoothers and the audio trigger smoother. */
    void resetSmoothing (bool onlyHostSynced) noexcept;
    /** Resynchronises every LFO to the host position, the trigger smoothers reset. `latencyAhead`: how late
        the module's input is against the host's time line. */
    void restartAll (int latencyAhead) noexcept;
    /** Resynchronises one LFO, for a trigger, a transport restart or a mode change. */
    void restart (BandLfo& entry, OscController::PhaseUpdate mode, int latencyAhead) noexcept;
    /** Whether restarting the band's LFO would make its output jump. */
    bool valueChanged (const WarpelSectionConfig& section, int band) const noexcept;

    /** What a trigger did to the LFO the editor shows. */
    struct Restart
    {
        bool restarted = false;
        /** Restarted from phase 0 (it does not follow the host). */
        bool fromZero = false;
    };
    /** Restarts the LFOs whose trigger source matches the event, arming the trigger smoothers of those that
        jump while `smoothing`; reports what happened to `shown` (the LFO the editor shows, if any). */
    Restart trigger (const TriggerEvent& event, bool smoothing, int latencyAhead, const BandLfo* shown);
    /** Primes the cubic trigger smoothers of the LFOs the coming trigger will restart. */
    void primeCubicSmoothers (const TriggerEvent& event) noexcept;
    /** Records a wave picked for a section and band; the next modulation pass applies it. Nothing without a
        wave set. */
    void selectWave (int moduleIndex, int localSectionIndex, int band, SelectedWaveId selection,
                     bool writeBack);

    /** The modulation pass of a block of n samples, rendered `offset` samples late. `modulationOnly`: the
        rack is about to suspend; `held`: every LFO holds at 1 (a module that reads its waves itself). */
    void process (int n, int offset, bool smoothing, bool modulationOnly, bool held);
    /** Smooths the module's output after LFO restarts (resets it when not `smoothing`). */
    void processAudioSmoothing (int n, bool smoothing) noexcept;

private:
    /** What a block of one band LFO touches, gathered so that the steady modulation pass walks one entry
        per LFO instead of its section, configuration, band entry and ports, and reads the settings straight
        from the document rather than through the controller and the smoothing filter that hold them too.
        Everything here is fixed once the LFO is built; the settings the document may change are still read
        from the document each block (a load may write them without a notification). One cache line per
        entry: the oscillator's output port is asked of the oscillator, whose line the block reads anyway. */
    struct alignas (64) RunningLfo
    {
        static RunningLfo of (const SectionLfos& section, const BandLfo& entry) noexcept;

        WaveOsc* osc;
        OscControllerWarpelRackLfo* controller;
        /** The controller's beat controller, which renders the steady block. */
        OscControllerBeat* beat;
        /** The LFO's settings in the document. */
        const WarpelLfoState* settings;
        /** The port the section's wrapped value is copied to; none when the section has no wrapped value. */
        MonoPort* companion;
        LfoSmoothingFilter* smoothingFilter;
        TriggerSmootherModulation* modulationSmoother;
        TriggerSmootherModulationCubic* cubicSmoother;
    };

    /** An LFO of a band outside the split: its settings in the document (for the timing) and whether the last
        rebuild skipped it (only a rebuild changes that, so the entry keeps its own copy). */
    struct AbsentLfo
    {
        const WarpelLfoState* settings;
        bool skipped;
    };

    /** One LFO's block: render, map to 0 ... 1 (or hold at 1), companion, zero marks, trigger smoothing and
        smoothing. */
    template <bool modulationOnly>
    static void renderLfo (const RunningLfo& lfo, int n, int offset, bool smoothing, bool held);
    /** The bands of the current split as bits (1 << band). */
    int presentBands() const noexcept;
    static bool followsBeat (const WarpelLfoState& lfo) noexcept;
    /** Whether the LFO is not rendered because its band is outside the split; an LFO that starts being
        skipped has its smoothing reset. */
    static bool skipsAbsentBand (BandLfo& entry, int present) noexcept;
    /** Whether the lists of running and absent-band LFOs still hold: the split and the timing of every LFO
        outside it are as they were (checked every block, so nothing that changes the document is missed). */
    bool runningLfosHold (int present) const noexcept;
    void rebuildRunningLfos (int present) noexcept;
    void primeCubicSmoother (BandLfo& entry, const TriggerEvent& event) noexcept;
    /** The trigger source a section answers to: MIDI for note timing, else its setting (-1: none). */
    static int effectiveSource (const WarpelLfoState& lfo) noexcept;

    AudioNodeContext* m_context;
    const WarpelConfig& m_config;
    WarpelStateBase& m_module;
    std::vector<std::unique_ptr<SectionLfos>> m_sections;
    std::unique_ptr<TriggerSmootherAudio> m_audioTriggerSmoother;
    std::unique_ptr<WaveSet> m_waveSet;
    AbstractWaveProcessor* m_waveProcessor = nullptr;
    /** The LFOs the steady modulation pass renders, in section and band order, and those of the bands
        outside the split, for the split `m_runningPresent` (-1: rebuild). Reserved at construction. */
    std::vector<RunningLfo> m_runningLfos;
    std::vector<AbsentLfo> m_absentLfos;
    int m_runningPresent = -1;
};
} // namespace wr
