#pragma once

#include "state/model/StateModel.h"
#include "state/plugin/wave/CubicSegment.h"
#include "state/plugin/wave/WavePoint.h"
#include "state/plugin/wave/WaveStateModel.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace wr
{
/** One rendered table of a wave: one entry per x unit of the period. */
template <class T> struct WaveOctavesStorage
{
    static_assert (std::is_trivially_default_constructible_v<T> && std::is_trivially_destructible_v<T>,
                   "entries live in the C allocator's memory as it hands it over");

    /** Asks for a table whose maker writes every entry before anyone reads it. */
    struct ForOverwrite
    {
    };

    /** A zero-filled table. From calloc, which hands over pages the system has just cleared without writing
        them: the tables of waves that never render (most of an instance's, until its modules are used) cost
        no memory of the machine's. */
    WaveOctavesStorage()
        : storage (
              static_cast<T*> (std::calloc (static_cast<size_t> (WaveConstants::periodLength), sizeof (T)))),
          data (checked (storage.get()))
    {
    }

    /** A table left unfilled: a renderer that writes it whole spares the pass over fresh memory. */
    explicit WaveOctavesStorage (ForOverwrite)
        : storage (
              static_cast<T*> (std::malloc (static_cast<size_t> (WaveConstants::periodLength) * sizeof (T)))),
          data (checked (storage.get()))
    {
    }

    WaveOctavesStorage (const WaveOctavesStorage&) = delete;
    WaveOctavesStorage& operator= (const WaveOctavesStorage&) = delete;

    struct Free
    {
        void operator() (T* p) const noexcept { std::free (p); }
    };
    std::unique_ptr<T, Free> storage;
    T* data;
    std::int32_t size = WaveConstants::periodLength;

private:
    static T* checked (T* p)
    {
        if (p == nullptr)
            throw std::bad_alloc();
        return p;
    }
};

class WaveData;

/** Installs another `WaveData`'s tables by sharing them; never notifies on its own. A source that keeps the
    receiver's rendering leaves the receiver's tables, values and lists as they are and has it check them. */
class DirectWaveDataModifier final : public StateModelModifier
{
public:
    explicit DirectWaveDataModifier (WaveData& node) : m_node (&node) {}

    void assign (const StateModel& source, StateUpdateContext context) override;
    void notify (StateUpdateContext context) override;
    StateModel* getModel() const override;

private:
    WaveData* m_node;
};

/** A wave rendered for the oscillators: 8192 samples, one cubic segment per sample step, and the facts the
    oscillators need beside them. Derived from the section's wave by its renderer; never stored.

    Lives in the audio-side document and is read and written on the audio thread only.
*/
class WaveData : public StateModel
{
public:
    using FloatTable = WaveOctavesStorage<float>;
    using CubicTable = WaveOctavesStorage<Math::CubicSegment>;
    using PositionList = std::vector<int>;

    WaveData();
    ~WaveData() override;

    StateModelModifier* getDirectModifier() override { return &m_directModifier; }
    StateModel* clone() const override;
    const TypeDescriptor& getTypeDescriptor() const override { return getStaticTypeDescriptor(); }

    /** Never stored: a null descriptor named "WaveData". */
    static const TypeDescriptor& getStaticTypeDescriptor();

    /** Records what the tables, values and lists were just made from; the previous record goes to the
        disposer of the node's zone. */
    void setRenderedFrom (const std::shared_ptr<const WaveStateModel::Data>& source);

    DirectWaveDataModifier m_directModifier{*this};

    std::shared_ptr<FloatTable> floatTable;
    std::shared_ptr<CubicTable> cubicTable;

    /** Copied by assignment like the tables; rendering never fills it. */
    std::shared_ptr<void> extra;

    /** Present only for waves that collect jumps. */
    std::shared_ptr<PositionList> jumpPositions;

    /** Present only for waves that collect zero breakpoints. */
    std::shared_ptr<PositionList> zeroBreakpoints;

    float firstSample = 0.0f;
    float lastSample = 0.0f;
    float constantValue = 0.0f;
    float endValue = 0.0f;
    std::int32_t rampMode = 2;

    /** True while the tables hold the current wave; otherwise the wave is `constantValue`. */
    bool rendered = false;

    /** The wave data the tables, values and lists were made from; null where that is not known. Handed over
        with them; a renderer on the audio side replaces it through the disposer. */
    std::shared_ptr<const WaveStateModel::Data> renderedFrom;

    /** Set by a load on a wave whose points equal those of the bound document's wave: the receiver already
        holds (or is about to make) their rendering, so the load makes none, and an assignment from this
        data keeps the receiver's own and raises its `checkRendering`. Not copied. */
    bool keepsReceiverRendering = false;

    /** Whether the renderer must check, before its next block, that what it holds was made from the wave's
        current points (a load kept it), and render anew where not. */
    bool checkRendering = false;

    /** Only enabled waves are rendered. */
    bool enabled = true;
};
} // namespace wr
