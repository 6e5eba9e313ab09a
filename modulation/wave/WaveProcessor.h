#pragma once

#include "dsp/core/AudioNode.h"
#include "modulation/wave/AbstractWaveProcessor.h"
#include "modulation/wave/Wave.h"

#include <memory>
#include <unordered_map>
#include <vector>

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

    float* getRenderBuffer() noexcept { return m_renderBuffer.data(); }

private:
    std::vector<std::unique_ptr<Wave>> m_waves;
    std::unordered_map<int, Wave*> m_byKey;
    std::vector<float> m_renderBuffer;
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

    void updateWaves() override;
    Wave* getWave (int index) override { return m_store.get (index); }
    Wave* findWave (const WaveStateModel& model) override { return m_store.find (model.m_index); }

    WaveStore& getStore() noexcept { return m_store; }

    /** New zero-filled tables of 8192 entries for the data, replacing any previous ones. */
    static void allocateOctaveStorage (WaveData& data);

private:
    WaveStore m_store;
};
