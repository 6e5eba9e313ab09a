/*
 * Decodes each embedded wave once and afterwards hands out the same object for the same data
 * address. On a miss, getWave first inflates and parses in buffers kept between calls, and falls
 * back to the stream reader when that refuses the data. Either way the result is stored, so
 * failing data is not tried again.
 */
#include "modulation/wave/WaveStateModelCache.h"

#include "state/codec/ValueTreeDecoder.h"
#include "state/codec/ValueTreeTranscoderSettings.h"
#include "state/persist/BinaryTreeReader.h"
#include "state/plugin/wave/WaveTransferFormats.h"

#include <libdeflate.h>

#include <algorithm>

namespace wr
{
void WaveStateModelCache::Decompressor::operator() (libdeflate_decompressor* d) const noexcept
{
    // Memory from libdeflate's allocator has to go back through its own free function, not through
    // delete.
    libdeflate_free_decompressor (d);
}

WaveStateModelCache::WaveStateModelCache() = default;

WaveStateModelCache::~WaveStateModelCache()
{
    // Removing from the back deletes each wave without shifting the others; the map holds plain
    // pointers and owns nothing.
    for (int i = m_waves.size(); --i >= 0;)
        m_waves.remove (i);
    m_wavesByData.clear();
}

WaveStateModelCache& WaveStateModelCache::getInstance()
{
    // The language guards only this construction. Lookups and insertions take no lock.
    static WaveStateModelCache cache;
    return cache;
}

WaveStateModel& WaveStateModelCache::getWave (const void* data, std::size_t size)
{
    // The address alone is the key, so the data must stay in place, and a later call with another
    // size still returns the first result.
    const auto key = static_cast<juce::int64> (reinterpret_cast<std::uintptr_t> (data));
    if (auto* found = m_wavesByData[key])
        return *found;

    auto* wave = WaveStateModel::createEmpty();
    if (!decodeInKeptRoom (*wave, data, size))
    {
        juce::MemoryInputStream input (data, size, false);
        readWaveFromGzipStream (*wave, input);
    }
    m_waves.add (wave);
    m_wavesByData.set (key, wave);
    return *wave;
}

// Every false return comes before the decoder touches the wave, so the caller can fill the same
// object by the other route.
bool WaveStateModelCache::decodeInKeptRoom (WaveStateModel& wave, const void* data, std::size_t size)
{
    if (data == nullptr || size == 0 ||
        size > static_cast<std::size_t> (WaveTransferLimits::maxCompressedBytes))
        return false;
    if (m_decompressor == nullptr)
    {
        m_decompressor.reset (libdeflate_alloc_decompressor());
        if (m_decompressor == nullptr)
            return false;
    }

    // The room grows, doubling, up to the limit of a wave stream; once grown it serves every later wave.
    const auto limit = static_cast<std::size_t> (WaveTransferLimits::maxDecompressedBytes);
    // 1000 bytes start with 65536 bytes of room, 10000 bytes with 160000, unless the limit is
    // lower. Each retry inflates from the beginning again.
    if (m_inflated.size() < std::min (limit, std::max<std::size_t> (16 * size, 65536)))
        m_inflated.resize (std::min (limit, std::max<std::size_t> (16 * size, 65536)));
    std::size_t consumed = 0, produced = 0;
    for (;;)
    {
        const auto result = libdeflate_zlib_decompress_ex (
            m_decompressor.get(), data, size, m_inflated.data(), m_inflated.size(), &consumed, &produced);
        if (result == LIBDEFLATE_SUCCESS)
            break;
        if (result != LIBDEFLATE_INSUFFICIENT_SPACE || m_inflated.size() >= limit)
            return false;
        m_inflated.resize (std::min (limit, 2 * m_inflated.size()));
    }

    BinaryTreeReader reader (m_inflated.data(), produced, WaveTransferLimits::maxTreeDepth,
                             WaveTransferLimits::maxTreeItems);
    if (!reader.read (m_tree))
        return false;
    const auto root = m_tree.getRoot();
    const auto& type = WaveStateModel::getStaticTypeDescriptor();
    if (!root.isValid() || root.getType() != juce::Identifier (type.getName()))
        return false;
    // The decoder's messages are not reported for a single wave.
    ValueTreeTranscoderSettings settings;
    TreeDecoder<FlatTree::Node> decoder (&settings);
    decoder.decodeAs (root, type, toDescribedPointer (&wave));
    return true;
}
} // namespace wr
