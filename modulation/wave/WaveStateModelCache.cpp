#include "modulation/wave/WaveStateModelCache.h"

#include "state/plugin/wave/WaveTransferFormats.h"

namespace wr
{
std::atomic<WaveStateModelCache*> WaveStateModelCache::s_instance{nullptr};

WaveStateModelCache::WaveStateModelCache() = default;

WaveStateModelCache::~WaveStateModelCache()
{
    WaveStateModelCache* self = this;
    s_instance.compare_exchange_strong (self, nullptr);
    for (int i = m_waves.size(); --i >= 0;)
        m_waves.remove (i);
    m_wavesByData.clear();
}

WaveStateModelCache& WaveStateModelCache::getInstance()
{
    static juce::CriticalSection creation;
    const juce::ScopedLock lock (creation);
    if (auto* existing = s_instance.load())
        return *existing;
    auto* created = new WaveStateModelCache();
    s_instance.store (created);
    return *created;
}

WaveStateModel& WaveStateModelCache::getWave (const void* data, std::size_t size)
{
    const auto key = static_cast<juce::int64> (reinterpret_cast<std::uintptr_t> (data));
    if (auto* found = m_wavesByData[key])
        return *found;

    auto* wave = WaveStateModel::createEmpty();
    juce::MemoryInputStream input (data, size, false);
    readWaveFromGzipStream (*wave, input);
    m_waves.add (wave);
    m_wavesByData.set (key, wave);
    return *wave;
}
} // namespace wr
