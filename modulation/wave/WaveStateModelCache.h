#pragma once

#include "state/plugin/wave/WaveStateModel.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace wr
{
/** The process-wide cache of decoded factory waves, keyed by the address of the wave's embedded ".wave"
    data: each factory wave is decoded once per process and shared by every plug-in instance until shutdown.

    Created on first use and filled on the message thread; read-only afterwards.
*/
class WaveStateModelCache : public juce::DeletedAtShutdown
{
public:
    WaveStateModelCache();
    ~WaveStateModelCache() override;

    /** The process's cache, created on first use. */
    static WaveStateModelCache& getInstance();

    /** The wave decoded from the data at that address; decoded on the first request. Data that does not
        decode gives an empty wave (cached like any other). */
    WaveStateModel& getWave (const void* data, std::size_t size);

    int getNumWaves() const noexcept { return m_waves.size(); }

private:
    juce::HashMap<juce::int64, WaveStateModel*> m_wavesByData{101};
    juce::OwnedArray<WaveStateModel> m_waves;

    static std::atomic<WaveStateModelCache*> s_instance;
};
} // namespace wr
