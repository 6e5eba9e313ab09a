/*
 * Builds the rack's module processors and keeps the running list, the reported latency and the
 * suspended state in step with the audio document. createWarpelProcessors fills the table that the
 * other methods look processors up in, so it comes before listenForRoom and
 * registerStateListeners. From then on document changes drive the work: listeners call updateRack,
 * onModuleActivation, updateLatency and stopTriggeredLfos, and the results land in m_running,
 * m_requestedLatency and the latencies held by each processor. Loops over modules skip ids without
 * a processor, so a partly filled table is tolerated.
 */
#include "plugin/processor/AudioProcessor.h"

#include "modulation/lfo/OscControllers.h"
#include "modulation/lfo/WaveOsc.h"
#include "modulation/room/RoomDelivery.h"
#include "modulation/wave/WaveProcessor.h"
#include "plugin/context/BandLinking.h"
#include "plugin/processor/ModuleStates.h"
#include "plugin/processor/TraceRestarts.h"
#include "plugin/processor/TriggerSwitches.h"
#include "plugin/processor/WaveButtonLinks.h"
#include "plugin/registry/WarpelConfig.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/context/DisplayData.h"
#include "state/document/PluginState.h"
#include "state/model/StateValueListener.h"
#include "state/schema/split/BandSplitEnums.h"

namespace wr
{
// ---------------------------------------------------------------------------------------------------------
// The rack

WarpelProcessor* AudioProcessor::getWarpelProcessor (WarpelId id) const
{
    return m_baseContext->m_warpelProcessors.find (id);
}

// Modules whose config supplies a factory get their own processor type built from the full setup;
// the rest get a plain WarpelProcessor that knows only its id.
void AudioProcessor::createWarpelProcessors()
{
    auto& document = getAudioDocument();
    auto& table = m_baseContext->m_warpelProcessors;
    for (auto id : WarpelSlotOrder::getDefaultModuleOrder())
    {
        const auto& config = getWarpelConfig (id);
        std::shared_ptr<WarpelProcessor> processor;
        if (config.createProcessor)
            processor = config.createProcessor (WarpelProcessorSetup{
                this, *m_ports, document, &m_baseContext->getWarpelRackContext().getFactoryWaveProvider(),
                m_waveProcessor.get(), m_traceView.get(), &m_liveValues, true});
        else
            processor = std::make_shared<WarpelProcessor> (this, *m_ports, document, id);
        // The raw pointer has to be taken before the move below empties the shared pointer. m_byId
        // owns the processor and is indexed by id, while m_processors merely lists the same
        // objects in default module order, so it must not outlive m_byId's entries.
        table.m_processors.push_back (processor.get());
        table.m_byId[static_cast<size_t> (id)] = std::move (processor);
    }
    table.m_created = true;
}

void AudioProcessor::listenForRoom()
{
    // Most instances (a host's scan among them) never show most modules: a module's section waves get their
    // tables and its followers their hold windows, made here on the message thread, the first time it is in
    // the user's rack; the audio side takes them before its next walk over the waves.
    struct ModuleRoom
    {
        std::vector<WaveData*> waves;
        std::vector<SlidingMaximum*> windows;
    };
    // The rooms are gathered from the audio document, whose waves the audio side uses, while the
    // visibility that triggers delivery is watched in the user document. Processors must exist by
    // now, or their follower windows are left out.
    auto& audio = getAudioDocument();
    std::vector<std::pair<WarpelId, ModuleRoom>> modules;
    size_t count = 0;
    for (auto id : WarpelSlotOrder::getDefaultModuleOrder())
    {
        const auto* audioModule = audio.getModuleState (id);
        if (audioModule == nullptr || !getWarpelConfig (id).enabled)
            continue;
        ModuleRoom room;
        for (int band = 0; band < Defs::kNumBands; ++band)
            if (const auto* bandState = audioModule->getBand (band))
                for (auto* section : bandState->m_sections)
                    room.waves.push_back (&section->lfo.waveData);
        if (const auto& processor = m_baseContext->m_warpelProcessors.m_byId[static_cast<size_t> (id)])
            room.windows = processor->getFollowerWindows();
        // Adds up every wave and window of all gathered modules. As each module sends its room at
        // most once, the number of sends can never exceed this total.
        count += room.waves.size() + room.windows.size();
        modules.emplace_back (id, std::move (room));
    }
    m_roomDelivery = std::make_unique<RoomDelivery> (static_cast<int> (count));

    for (auto& [id, room] : modules)
    {
        auto* userModule = getUserDocument().getModuleState (id);
        if (userModule == nullptr)
            continue;
        // The callback owns its list of pointers but holds only a reference to m_roomDelivery, so
        // that object must stay in place for as long as these listeners can fire.
        m_valueListeners.push_back (
            std::unique_ptr<StateValueListener> (userModule->VISIBLE.addValueListener (
                true,
                [&delivery = *m_roomDelivery, room = std::move (room), sent = false] (bool visible) mutable
                {
                    if (!visible || sent)
                        return;
                    // Hiding a module and showing it again sends nothing more; the flag lives in
                    // the mutable callback, one per module.
                    sent = true;
                    for (auto* data : room.waves)
                        delivery.send (*data);
                    for (auto* window : room.windows)
                        delivery.send (*window);
                })));
    }
}

EnvelopeFollowerMeters* AudioProcessor::getEnvelopeFollowerMeters (int module, int band, int section)
{
    // The indices are plain ints from the caller, so the module range is checked before the cast
    // and the config lookup. Null also results when there is no display data or the section has no
    // envelope follower.
    auto* display = m_baseContext->getDisplayData();
    if (display == nullptr || module < 0 || module >= kNumWarpelIds || band < 0 || band > 2)
        return nullptr;
    const auto& sections = getWarpelConfig (static_cast<WarpelId> (module)).sections;
    if (section < 0 || section >= static_cast<int> (sections.size()) ||
        !sections[static_cast<size_t> (section)].hasEnvelopeFollower)
        return nullptr;
    return &display->getFollowerMeters().get (module, band, section);
}

void AudioProcessor::resetModules()
{
    for (auto id : WarpelSlotOrder::getDefaultModuleOrder())
        if (auto* processor = getWarpelProcessor (id))
            processor->reset();
}

void AudioProcessor::restartAllSections()
{
    for (auto id : WarpelSlotOrder::getDefaultModuleOrder())
        if (auto* processor = getWarpelProcessor (id))
            processor->restartSections();
}

// Affects only LFOs whose controller does not follow the host, in every module with a processor,
// running or not. Each one is left at phase 0 and stopped; the others keep their position.
void AudioProcessor::stopTriggeredLfos()
{
    for (auto id : WarpelSlotOrder::getDefaultModuleOrder())
        if (auto* processor = getWarpelProcessor (id))
            for (int section = 0; section < processor->getNumSections(); ++section)
                for (int band = 0; band < Defs::kNumBands; ++band)
                    if (auto* lfo = processor->getBandLfo (section, band);
                        lfo != nullptr && lfo->controller->doesNotFollowHost())
                    {
                        lfo->controller->reset();
                        lfo->osc->setPhase (0.0);
                        lfo->osc->stop();
                    }
}

// Called when a module's VISIBLE or on value changes. A module that now runs starts from a clean
// state and joins the idle check; one that neither runs nor is visible gives its resources back. A
// module that is switched off but still visible keeps them.
void AudioProcessor::onModuleActivation (WarpelId id)
{
    auto& document = getAudioDocument();
    auto& module = *document.getModuleState (id);
    auto* processor = getWarpelProcessor (id);
    const bool running = moduleStates::isRunning (module);
    m_autoSuspend.moduleActivated (id, running);
    if (running && processor != nullptr)
    {
        processor->reset();
        processor->restartSections();
    }
    else if (!running && !module.VISIBLE.m_value && processor != nullptr)
    {
        processor->releaseResources();
    }
    // Runs in every case, which is why the on value needs no latency listener of its own.
    updateLatency (document);
}

void AudioProcessor::onAutoSuspendLevelChanged (Defs::AutoSuspendLevel level)
{
    // Only a change to Running gets past this test; for Pending and Suspended the counters are all
    // that needs attention.
    if (!m_autoSuspend.levelChanged (level))
        return;
    // Running again: what was suspended starts afresh.
    m_scopeSource->requestReset();
    m_constantLatency->clear();
    m_audioTrigger->reset();
    auto& document = getAudioDocument();
    // This covers the whole rack, including modules that are switched off. Sections are not
    // restarted here, unlike in onModuleActivation.
    for (auto id : getActiveWarpelIds (document))
        if (auto* processor = getWarpelProcessor (id))
        {
            processor->resetSmoothing (true);
            processor->resetDsp();
        }
}

// Rebuilds the cached rack order and the list of running modules with their processors. Only the
// first m_numRunning entries of m_running are valid; later ones may be left over from a longer
// list, so readers must stop at that count.
void AudioProcessor::updateRack()
{
    auto& document = getAudioDocument();
    m_rackOrder = document.getRackOrder();
    m_numRunning = 0;
    for (auto id : m_rackOrder)
        if (moduleStates::isRunning (*document.getModuleState (id)))
            if (auto* processor = getWarpelProcessor (id))
                m_running[static_cast<size_t> (m_numRunning++)] = {id, processor};
    m_scopeSource->markChanged();
}

WarpelOrder AudioProcessor::getRunningModules() const
{
    WarpelOrder order;
    for (int i = 0; i < m_numRunning; ++i)
        order.add (m_running[static_cast<size_t> (i)].id);
    return order;
}

// Registration order matters where several listeners share a node, because later ones rely on what
// earlier ones worked out. updateRack, updateLatency and TriggerSwitches::updateAudio are also
// called directly, so that the state is right before the first change arrives.
void AudioProcessor::registerStateListeners()
{
    auto& document = getAudioDocument();
    // First, so that every later listener of these nodes finds the rack worked out already.
    auto rack = [this] (StateUpdateContext) { updateRack(); };
    // The rack depends on the whole document, the slot list, each slot, and each module's VISIBLE
    // and on values, so all of them share this one callback.
    listen (document, false, rack);
    listen (document.moduleSlots, false, rack);
    for (int i = 0; i < document.moduleSlots.size(); ++i)
        listen (*document.moduleSlots.getElement (i), false, rack);
    for (auto* module : document.m_moduleStates)
    {
        listen (module->VISIBLE, false, rack);
        listen (module->on, false, rack);
    }
    updateRack();
    m_scopeSource->listenTo (document, m_listeners);
    m_baseContext->getLinkingListenerFactory().createListeners (document, m_listeners);
    WaveButtonLinks::listenTo (document, m_baseContext->m_warpelProcessors, m_listeners);
    TraceRestarts::listenTo (document, *m_traceView, m_listeners);

    TriggerSwitches::listenTo (document, m_listeners);
    auto latency = [this] (StateUpdateContext) { updateLatency (getAudioDocument()); };

    listen (document.audioTriggering.active, false, latency);
    listen (document.audioTriggering.algorithm, false, latency);
    listen (document.useConstantBaseLatency, false, latency);
    for (auto id : WarpelSlotOrder::getDefaultModuleOrder())
        listen (document.getModuleState (id)->VISIBLE, false, latency);
    updateLatency (document);

    for (auto id : WarpelSlotOrder::getDefaultModuleOrder())
    {
        auto& module = *document.getModuleState (id);
        auto activation = [this, id] (StateUpdateContext) { onModuleActivation (id); };
        listen (module.VISIBLE, false, activation);
        listen (module.on, true, activation);
        if (auto* processor = getWarpelProcessor (id))
            processor->registerStateListeners();
    }
    for (int i = 0; i < document.moduleSlots.size(); ++i)
        listen (*document.moduleSlots.getElement (i), false, latency);
    listen (document, false,
            [this] (StateUpdateContext)
            {
                m_triggerNotifications.reset();
                updateLatency (getAudioDocument());
            });
    // A replaced document: LFOs that wait for triggers stand still until the next one, as after loading a
    // session; host-following LFOs resynchronise by themselves.
    listen (document, false, [this] (StateUpdateContext) { stopTriggeredLfos(); });
    listen (document.audioTriggering.useSidechain, false,
            [this] (StateUpdateContext) { m_triggerNotifications.resetAudio(); });
    listen (document.triggerSmoothing, false, latency);
    // Only for modules whose config says so can a section's timing or trigger mode change the
    // latency. Such modules must have all kNumBands bands, as getBand is dereferenced without a
    // test.
    for (const auto* config : initWarpelConfigs())
        if (config->latencyFollowsLfoTriggers)
            for (int b = 0; b < Defs::kNumBands; ++b)
                for (auto* section : document.getModuleState (config->warpelId)->getBand (b)->m_sections)
                {
                    listen (section->lfo.timingMode, false, latency);
                    listen (section->lfo.triggerMode, false, latency);
                }
    TriggerSwitches::updateAudio (document);
    listen (document.autoSuspendLevel, false,
            [this] (StateUpdateContext)
            { onAutoSuspendLevelChanged (getAudioDocument().autoSuspendLevel.m_value); });
}

// ---------------------------------------------------------------------------------------------------------
// Latency

WarpelId AudioProcessor::findRunningConstantLatencyModule (PluginState& document) const
{
    // The first match in config order wins; None means no module with a constant latency is
    // running.
    for (const auto* config : initWarpelConfigs())
        if (config->hasConstantLatency &&
            moduleStates::isRunning (*document.getModuleState (config->warpelId)))
            return config->warpelId;
    return WarpelId::None;
}

// Returns the whole rack order, not just running modules, so callers that care must test isRunning
// themselves.
WarpelOrder AudioProcessor::getActiveWarpelIds (PluginState& document) const
{
    return document.getRackOrder();
}

int AudioProcessor::getTriggerLatency (PluginState& document) const
{
    // Latency may be asked for before the audio trigger exists; it then counts as 0, as it does
    // with audio triggering off.
    if (m_audioTrigger == nullptr || !document.audioTriggering.active.m_value)
        return 0;
    return m_audioTrigger->getDetectionLatency() + m_audioTrigger->getShiftLatency();
}

// Works out two different things: the total to report, and for each rack module the latency that
// builds up ahead of it. Has to be called after any change to running modules, rack order or
// trigger settings.
void AudioProcessor::updateLatency (PluginState& document)
{
    int total = 0;
    // The base is added only while no constant-latency module runs, since such a module brings the
    // same amount itself below. Starting or stopping a single one therefore leaves the total
    // unchanged when the constant base is on.
    if (document.useConstantBaseLatency.m_value &&
        findRunningConstantLatencyModule (document) == WarpelId::None)
        total = ConstantLatencyDelay::samples;
    const int triggerLatency = getTriggerLatency (document);
    total += triggerLatency;
    for (int i = 0; i < kNumWarpelIds; ++i)
    {
        const auto id = static_cast<WarpelId> (i);
        auto* processor = getWarpelProcessor (id);
        if (processor == nullptr || !moduleStates::isRunning (*document.getModuleState (id)))
            continue;
        // A constant-latency module counts with the fixed amount whatever it reports;
        // getConstantBaseDelay supplies the difference. With a trigger latency of 64, no base and
        // one ordinary running module of 10 samples, the total is 74.
        total += getWarpelConfig (id).hasConstantLatency ? ConstantLatencyDelay::samples
                                                         : processor->getLatencySamples();
    }
    m_requestedLatency = total;

    // Here the modules' own latencies are summed in rack order, without padding. For modules of 10
    // (running), 20 (switched off) and 5 (running), the values handed out are 0, 10 and 10, as a
    // module that is off adds nothing.
    int running = 0;
    for (auto id : getActiveWarpelIds (document))
    {
        auto* processor = getWarpelProcessor (id);
        if (processor == nullptr)
            continue;
        processor->setLatencies (running, triggerLatency);
        if (moduleStates::isRunning (*document.getModuleState (id)))
            running += processor->getLatencySamples();
    }
}

// Returns the padding that fills a running constant-latency module up to the fixed amount: a
// module reporting 5 samples gets ConstantLatencyDelay::samples - 5. Without such a module it is
// the full amount if the constant base is on, otherwise -1, which differs from a delay of 0.
int AudioProcessor::getConstantBaseDelay (PluginState& document) const
{
    const auto padded = findRunningConstantLatencyModule (document);
    if (padded != WarpelId::None)
    {
        auto* module = getWarpelProcessor (padded);
        return ConstantLatencyDelay::samples - (module != nullptr ? module->getLatencySamples() : 0);
    }
    return document.useConstantBaseLatency.m_value ? ConstantLatencyDelay::samples : -1;
}
} // namespace wr
