#pragma once

#include "modulation/wave/NextWaveYProvider.h"
#include "modulation/wave/WaveBreakpointTable.h"
#include "state/model/StateModel.h"
#include "state/plugin/wave/WaveData.h"
#include "state/plugin/wave/WaveStateModel.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace wr
{
/** Renders one wave into its `WaveData`: listens to the wave model and is marked dirty when it changes;
    `update` then renders it once.

    Belongs to the thread that owns its store (the audio thread for the audio-side store). Rendering does
    not allocate once the data's tables exist.
*/
class Wave : public StateModel::ListenerBase
{
public:
    /** Starts dirty and listens to the model. The render buffer is shared and not owned. */
    Wave (WaveStateModel& model, WaveData& data);
    ~Wave() override;

    void stateChanged (const StateUpdateContext& context, StateModel& node) override;

    /** Renders the wave if it is dirty, or if a load asked for a check of what it holds and that was made
        from other points. A wave that waits for its tables and has none stays dirty. */
    void update();

    /** The wave's tables are delivered to its data (`RoomDelivery`) instead of made by its first
        render, which then runs on a thread that must not allocate: a render that finds none waits. */
    void setWaitsForTables (bool waits) noexcept { m_waitsForTables = waits; }

    /** Whether `update` has anything to do. */
    bool needsUpdate() const noexcept { return m_dirty || m_data->checkRendering; }

    virtual void storeRendered();
    virtual void storeConstant (float value);

    void setRenderBuffer (float* buffer, std::int64_t length) noexcept
    {
        m_renderBuffer = buffer;
        m_renderBufferLength = length;
    }

    void setNextWaveYProvider (std::unique_ptr<NextWaveYProvider> provider)
    {
        m_provider = std::move (provider);
    }

    /** The flag this renderer raises whenever its wave changes or it is marked dirty, so that its owner
        can skip a walk over renderers of which none changed. Not owned; null for none. */
    void setChangeFlag (std::atomic<bool>* flag) noexcept { m_changeFlag = flag; }

    void markDirty() noexcept
    {
        m_dirty = true;
        raiseChangeFlag();
    }
    bool isDirty() const noexcept { return m_dirty; }
    int getKey() const noexcept { return m_key; }
    WaveData& getData() const noexcept { return *m_data; }
    WaveStateModel& getModel() const noexcept { return *m_model; }

protected:
    void render (const WavePointList& points);

    /** Whether the tables and values were made from the wave's current points. */
    bool holdsRendering() const;

    /** Gives the data the tables a render writes, where it has none yet (zero-filled here). */
    virtual void makeTables();

    void raiseChangeFlag() noexcept
    {
        if (m_changeFlag != nullptr)
            m_changeFlag->store (true, std::memory_order_release);
    }

    WaveData* m_data;
    std::int32_t m_key;
    WaveStateModel* m_model;
    WaveBreakpointTable m_table;
    bool m_dirty = true;
    bool m_waitsForTables = false;
    std::unique_ptr<NextWaveYProvider> m_provider;
    float* m_renderBuffer = nullptr;
    std::int64_t m_renderBufferLength = WaveConstants::periodLength;
    std::atomic<bool>* m_changeFlag = nullptr;
};

/** The renderer every section wave gets: also fills the cubic segments and, where asked, the jump positions
    and the zero breakpoints. */
class WaveCubic : public Wave
{
public:
    static constexpr int positionListCapacity = 500;

    using Wave::Wave;
    ~WaveCubic() override;

    void storeRendered() override;
    void storeConstant (float value) override;

    /** Both tables unfilled: every render writes each entry of both. */
    void makeTables() override;

    /** Collects jump positions into a new list with room for 500 positions. */
    void enableJumpPositions();

    /** Collects zero breakpoints into a new list with room for 500 positions. */
    void enableZeroBreakpoints();

    bool collectJumps = false;
    bool collectZeroBreakpoints = false;
};
} // namespace wr
