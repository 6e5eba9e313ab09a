#pragma once

#include "state/codec/FlatTree.h"
#include "state/plugin/wave/WaveStateModel.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct libdeflate_decompressor;

namespace wr
{
/** The process-wide cache of decoded factory waves, keyed by the address of the wave's embedded ".wave"
    data: each factory wave is decoded once per process and shared by every plug-in instance.

    It lives as long as the loaded library, not until JUCE's shutdown: a host's scan creates and deletes
    instances one after another, each time shutting JUCE down with the last one, and every instance would
    otherwise decode all the factory waves again.

    Created on first use and filled on the message thread; read-only afterwards.
*/
class WaveStateModelCache
{
public:
    WaveStateModelCache();
    ~WaveStateModelCache();

    /** The process's cache, created on first use. */
    static WaveStateModelCache& getInstance();

    /** The wave decoded from the data at that address; decoded on the first request. Data that does not
        decode gives an empty wave (cached like any other). */
    WaveStateModel& getWave (const void* data, std::size_t size);

    int getNumWaves() const noexcept { return m_waves.size(); }

private:
    /** Decodes one ".wave" stream as `readWaveFromGzipStream` does, in room kept from the last one: an
        instance decodes hundreds of factory waves at once, and a fresh inflating buffer, byte block and
        tree for each were most of what making an instance asked of the heap. False where this reading
        refuses the data (the caller then reads it the general way). */
    bool decodeInKeptRoom (WaveStateModel& wave, const void* data, std::size_t size);

    juce::HashMap<juce::int64, WaveStateModel*> m_wavesByData{101};
    juce::OwnedArray<WaveStateModel> m_waves;

    struct Decompressor
    {
        void operator() (libdeflate_decompressor* d) const noexcept;
    };
    std::unique_ptr<libdeflate_decompressor, Decompressor> m_decompressor;
    std::vector<std::uint8_t> m_inflated;
    FlatTree m_tree;
};
} // namespace wr
