#pragma once

#include "dsp/block/AudioClient.h"
#include "plugin/framework/AllPorts.h"
#include "plugin/framework/TriggerEvent.h"
#include "plugin/framework/ValueSmoother.h"
#include "state/schema/base/WarpelId.h"

#include <memory>
#include <vector>

class PluginState;
class WarpelStateBase;

/** The audio-side base of every module processor: the module's smoothed values, its timed events shifted by
    the latency ahead of it and run sample-accurately inside the chunk, and the block passes around the
    module's own audio pass (copy the chain in, smooth, modulate, process, post-process, copy back).

    A module without DSP of its own is a pass-through: its audio pass leaves the working port as it is.
    Modules add their section LFOs, envelope followers and DSP on top of this.
*/
class WarpelProcessor : public AudioClient
{
public:
    static constexpr size_t eventCapacity = 1024;

    WarpelProcessor (AudioNodeContext* context, AllPorts& ports, PluginState& document, WarpelId id);
    ~WarpelProcessor() override;

    /** The module's audio pass on the working port (nothing for a pass-through). */
    void process (int) override {}
    void reset() override;

    virtual void registerStateListeners() {}

    /** The chunk entry: takes the chunk's trigger events, splits the chunk at the module's events and runs
        the block passes for each stretch. Leaves `AudioMath` where it was. */
    virtual void scheduleEvents (const TriggerEventList& events, int numSamples);
    /** One stretch of the chunk. */
    virtual void processBlock (int offset, int numSamples);
    virtual void handleTrigger (const TriggerEvent&) {}
    virtual void onWaveSelected (const TriggerEvent&) {}
    virtual void retriggerMatchingSections (const TriggerEvent&) {}
    virtual void processModulation (int) {}
    virtual void postProcessAudio (int) {}
    /** The module clears its own DSP state. */
    virtual void resetDsp() {}
    /** True when nothing of the module is busy and it has no tail. */
    virtual bool isIdle() const { return !hasTail(); }
    /** Resynchronises every LFO to the host position. */
    virtual void restartSections() {}
    virtual int getExtraLatency() const { return 0; }
    /** Resets the module's smoothing (only host-following sections when asked). */
    virtual void resetSmoothing (bool onlyHostSynced);

    WarpelId getWarpelId() const noexcept { return m_warpelId; }
    WarpelStateBase& getModuleState() const noexcept { return m_moduleState; }
    ValueSmootherProcessor& getValueSmoothers() noexcept { return m_valueSmoothers; }
    int getNumPendingEvents() const noexcept { return static_cast<int> (m_pendingEvents.size()); }

    /** Written by the processor's latency update. */
    int m_upstreamLatency = 0;
    int m_triggerLatency = 0;

protected:
    WarpelId m_warpelId;
    AllPorts& m_allPorts;
    PluginState& m_document;
    WarpelStateBase& m_moduleState;
    ValueSmootherProcessor m_valueSmoothers;
    TriggerEventList m_pendingEvents{eventCapacity};
};
