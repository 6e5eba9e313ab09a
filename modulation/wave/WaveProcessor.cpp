#include "modulation/wave/WaveProcessor.h"
#include "state/schema/split/BandSplitEnums.h"

namespace wr
{
WaveStore::WaveStore() : m_renderBuffer (static_cast<size_t> (WaveConstants::periodLength), 0.0f) {}

WaveStore::~WaveStore()
{
    m_renderBuffer.clear();
    m_byKey.clear();
    while (!m_waves.empty())
        m_waves.pop_back();
}

Wave& WaveStore::add (std::unique_ptr<Wave> wave)
{
    Wave& added = *wave;
    added.setRenderBuffer (m_renderBuffer.data(), WaveConstants::periodLength);
    added.setChangeFlag (&m_changed);
    raiseChange();
    m_waves.push_back (std::move (wave));
    m_byKey.emplace (added.getKey(), &added);
    return added;
}

Wave* WaveStore::get (int index) const
{
    if (index < 0 || index >= size())
        return nullptr;
    return m_waves[static_cast<size_t> (index)].get();
}

Wave* WaveStore::find (int key) const
{
    const auto found = m_byKey.find (key);
    return found != m_byKey.end() ? found->second : nullptr;
}

//==============================================================================
WaveProcessor::WaveProcessor (AudioNodeContext* context, AudioNode* parent) : AudioNode (context, parent) {}

WaveProcessor::~WaveProcessor() = default;

WaveCubic& WaveProcessor::addWave (WaveStateModel& model, WaveData& data)
{
    return static_cast<WaveCubic&> (m_store.add (std::make_unique<WaveCubic> (model, data)));
}

void WaveProcessor::allocateTables()
{
    for (int i = 0; i < m_store.size(); ++i)
        if (auto* wave = m_store.get (i); wave != nullptr && wave->getData().enabled)
            allocateOctaveStorage (wave->getData());
    // A wave switched on since the last walk and dirty from before renders at the next one.
    m_store.raiseChange();
}

void WaveProcessor::waitForTables()
{
    for (const auto& wave : m_store.getWaves())
        wave->setWaitsForTables (true);
}

void WaveProcessor::updateWaves()
{
    // Most blocks find nothing changed: the store's flag spares the walk, and within it the renderer's own
    // flag is read first, so that a clean wave costs one read and its data is left alone.
    if (!m_store.takeChange())
        return;
    for (const auto& wave : m_store.getWaves())
        if (wave->needsUpdate() && wave->getData().enabled)
            wave->update();
}

void WaveProcessor::allocateOctaveStorage (WaveData& data)
{
    data.floatTable = std::make_shared<WaveData::FloatTable>();
    data.cubicTable = std::make_shared<WaveData::CubicTable>();
    // Zeroes were made from no wave (this runs where freeing is allowed too).
    data.renderedFrom.reset();
}

void createWaveStore (WaveProcessor& store, const WaveStoreSections& sections)
{
    if (!sections)
        return;

    for (int band = 0; band < Defs::kNumBands; ++band)
    {
        for (int module = 0; module < kNumWarpelIds; ++module)
        {
            for (const auto& section : sections (band, static_cast<WarpelId> (module)))
            {
                if (section.wave == nullptr || section.data == nullptr)
                    continue;

                WaveCubic& renderer = store.addWave (*section.wave, *section.data);
                if (section.collectsJumps)
                    renderer.enableJumpPositions();
                if (section.holdsEndAtOnce)
                    section.data->rampMode = 0;
                if (section.zeroBreakpointsRequested)
                    renderer.enableZeroBreakpoints();
            }
        }
    }
}
} // namespace wr
