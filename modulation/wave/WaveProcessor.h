#pragma once

#include "dsp/core/AudioNode.h"
#include "modulation/wave/AbstractWaveProcessor.h"
#include "modulation/wave/Wave.h"

#include "state/schema/base/WarpelId.h"

#include <atomic>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace wr
{
/** The renderers of one document, keyed by their wave model's tree index, with one render buffer that all
    of them share. */
class WaveStore
{
public:
    WaveStore();
    ~WaveStore();

    /** Appends a renderer; it is entered under its key unless that key is present already. */
    Wave& add (std::unique_ptr<Wave> wave);

    Wave* get (int index) const;
    Wave* find (int key) const;
    int size() const noexcept { return static_cast<int> (m_waves.size()); }
    const std::vector<std::unique_ptr<Wave>>& getWaves() const noexcept { return m_waves; }

    float* getRenderBuffer() noexcept { return m_renderBuffer.data(); }

    /** Whether any renderer may have changed since the last call, which lowers the flag. A renderer raises
        it from whichever thread changes its wave; it is lowered before the walk it allows, so a change
        arriving during that walk raises it again for the next one. */
    bool takeChange() noexcept
    {
        // A plain read first: the usual answer, nothing changed, costs no locked exchange.
        return m_changed.load (std::memory_order_relaxed) &&
               m_changed.exchange (false, std::memory_order_acquire);
    }

    /** Asks for the next walk over the renderers, as a change would. */
    void raiseChange() noexcept { m_changed.store (true, std::memory_order_release); }

private:
    std::vector<std::unique_ptr<Wave>> m_waves;
    std::unordered_map<int, Wave*> m_byKey;
    std::vector<float> m_renderBuffer;
    std::atomic<bool> m_changed{true};
};

/** Owns the renderers of the audio-side section waves and renders the changed ones once per block. */
class WaveProcessor : public AudioNode, public AbstractWaveProcessor
{
public:
    explicit WaveProcessor (AudioNodeContext* context = nullptr, AudioNode* parent = nullptr);
    ~WaveProcessor() override;

    /** A `WaveCubic` for the wave and its data, pointed at the store's render buffer. */
    WaveCubic& addWave (WaveStateModel& model, WaveData& data);

    /** Gives every enabled wave its tables. Call before the first block (it allocates). */
    void allocateTables();

    /** From now on the renderers' tables are handed to their data (`RoomDelivery`) instead of made by the
        first render: a render that finds none waits for them, dirty; whoever hands them over raises the
        store's change flag. Call before the first block. */
    void waitForTables();

    void updateWaves() override;
    Wave* getWave (int index) override { return m_store.get (index); }
    Wave* findWave (const WaveStateModel& model) override { return m_store.find (model.m_index); }

    WaveStore& getStore() noexcept { return m_store; }

    /** New zero-filled tables of 8192 entries for the data, replacing any previous ones. */
    static void allocateOctaveStorage (WaveData& data);

private:
    WaveStore m_store;
};

/** One section wave of one band of the document, as the store is built from it. */
struct WaveStoreSection
{
    WaveStateModel* wave = nullptr;
    WaveData* data = nullptr;

    /** What the section's configuration asks of its wave: its zero breakpoints, its jump positions, a
        one-shot end held at once. */
    bool zeroBreakpointsRequested = false;
    bool collectsJumps = false;
    bool holdsEndAtOnce = false;
};

/** The section waves of one module in one band, in the order of the module's section configurations. */
using WaveStoreSections = std::function<std::vector<WaveStoreSection> (int band, WarpelId module)>;

/** Fills a store for a whole document: for the bands 0 to 2 and the modules in registry order, one renderer
    per section, collecting what the section asks for. */
void createWaveStore (WaveProcessor& store, const WaveStoreSections& sections);
} // namespace wr
