#pragma once

namespace wr
{
class Wave;
class WaveStateModel;

/** How module processors reach the renderers of the audio-side waves. */
class AbstractWaveProcessor
{
public:
    virtual ~AbstractWaveProcessor() = default;

    /** Renders every enabled wave that changed since its last render. Audio thread, once per block. */
    virtual void updateWaves() = 0;

    /** The renderer at a position of the store's list, or null past the end. */
    virtual Wave* getWave (int index) = 0;

    /** The renderer of a wave model (found by the model's tree index), or null when it has none. */
    virtual Wave* findWave (const WaveStateModel& model) = 0;
};
} // namespace wr
