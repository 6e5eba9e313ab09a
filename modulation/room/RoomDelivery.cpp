/*
 * Moves heap-made room from one thread to the other in parcels that travel out through one queue
 * and back through a second. The message thread allocates when it builds a parcel; `receive` runs
 * `install`, which hands the room to the target or leaves it in the parcel, and returns the parcel
 * either way. `collect` then deletes it with whatever it still holds, or sends a replacement. The
 * count under way spans the whole round trip, which bounds both queues.
 */
#include "modulation/room/RoomDelivery.h"

namespace wr
{
class RoomDelivery::Tables final : public Parcel
{
public:
    explicit Tables (WaveData& target)
        : m_target (&target), m_floatTable (std::make_shared<WaveData::FloatTable>()),
          m_cubicTable (std::make_shared<WaveData::CubicTable>())
    {
    }

    bool install() noexcept override
    {
        // A table is taken only where the data has none, so that nothing is released here.
        bool taken = false;
        if (m_target->floatTable == nullptr)
        {
            // The move leaves the parcel's pointer null, so deleting the parcel later cannot free
            // the table just handed over.
            m_target->floatTable = std::move (m_floatTable);
            taken = true;
        }
        if (m_target->cubicTable == nullptr)
        {
            m_target->cubicTable = std::move (m_cubicTable);
            taken = true;
        }
        return taken;
    }

private:
    // Not owned: the wave data must stay alive until the parcel has been installed.
    WaveData* m_target;
    std::shared_ptr<WaveData::FloatTable> m_floatTable;
    std::shared_ptr<WaveData::CubicTable> m_cubicTable;
};

class RoomDelivery::Window final : public Parcel
{
public:
    explicit Window (SlidingMaximum& target)
        : m_target (&target), m_room (SlidingMaximum::makeRoom (target.getPlannedWindow()))
    {
    }

    bool install() noexcept override
    {
        // Kept for `remake`, which reads it once the parcel is back on the message thread.
        m_adoption = m_target->adopt (m_room);
        return m_adoption == SlidingMaximum::Adoption::taken;
    }

    std::unique_ptr<Parcel> remake() override
    {
        // The rate was raised after this room was made: room for the window as planned now.
        if (m_adoption == SlidingMaximum::Adoption::tooSmall)
            return std::make_unique<Window> (*m_target);
        return nullptr;
    }

private:
    SlidingMaximum* m_target;
    SlidingMaximum::Room m_room;
    SlidingMaximum::Adoption m_adoption = SlidingMaximum::Adoption::hasRoom;
};

// An AbstractFifo of n slots holds n - 1 entries.
RoomDelivery::RoomDelivery (int capacity)
    : m_toAudio (capacity + 1), m_toAudioSlots (static_cast<size_t> (capacity + 1), nullptr),
      m_back (capacity + 1), m_backSlots (static_cast<size_t> (capacity + 1), nullptr)
{
}

RoomDelivery::~RoomDelivery()
{
    while (auto* parcel = pop (m_toAudio, m_toAudioSlots))
        delete parcel;
    while (auto* parcel = pop (m_back, m_backSlots))
        delete parcel;
}

void RoomDelivery::push (juce::AbstractFifo& fifo, std::vector<Parcel*>& slots, Parcel* parcel) noexcept
{
    const auto scope = fifo.write (1);
    jassert (scope.blockSize1 == 1);
    // Written while `scope` is alive: its destructor advances the fifo, which makes the slot
    // visible to the reader.
    slots[static_cast<size_t> (scope.startIndex1)] = parcel;
}

RoomDelivery::Parcel* RoomDelivery::pop (juce::AbstractFifo& fifo, std::vector<Parcel*>& slots) noexcept
{
    if (fifo.getNumReady() == 0)
        return nullptr;
    const auto scope = fifo.read (1);
    return slots[static_cast<size_t> (scope.startIndex1)];
}

bool RoomDelivery::send (WaveData& target)
{
    collect();
    // Tested before the parcel is made, so that a full queue costs no allocation.
    return m_underWay < m_toAudio.getTotalSize() - 1 && sendParcel (std::make_unique<Tables> (target));
}

bool RoomDelivery::send (SlidingMaximum& target)
{
    collect();
    return m_underWay < m_toAudio.getTotalSize() - 1 && sendParcel (std::make_unique<Window> (target));
}

bool RoomDelivery::sendParcel (std::unique_ptr<Parcel> parcel)
{
    // Every parcel under way has a slot waiting for it on the way back, so the audio side's give-back never
    // finds the way full.
    if (m_underWay >= m_toAudio.getTotalSize() - 1)
        return false;
    push (m_toAudio, m_toAudioSlots, parcel.release());
    ++m_underWay;
    return true;
}

bool RoomDelivery::receive() noexcept
{
    bool installed = false;
    while (auto* parcel = pop (m_toAudio, m_toAudioSlots))
    {
        // `install` stands first so that it still runs after an earlier parcel was installed.
        installed = parcel->install() || installed;
        push (m_back, m_backSlots, parcel);
    }
    return installed;
}

void RoomDelivery::collect()
{
    while (auto* parcel = pop (m_back, m_backSlots))
    {
        std::unique_ptr<Parcel> returned (parcel);
        // Counted down before `remake`, so that a replacement finds the place this parcel gave up.
        --m_underWay;
        if (auto again = returned->remake())
            sendParcel (std::move (again));
    }
}
} // namespace wr
