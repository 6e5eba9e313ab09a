#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wr
{
/** A timed event of the audio thread: a MIDI note or an audio trigger, a user wave fired by MIDI, or a
    pre-trigger capture made by a module. */
struct TriggerEvent
{
    enum Type : std::int32_t
    {
        noteOn = 0,
        noteOff = 1,
        preTrigger = 4,
        fireWave = 5
    };

    enum Source : std::int32_t
    {
        midi = 0,
        audio = 1
    };

    /** Sample offset in the current block, later in the current chunk. */
    std::int32_t time = 0;
    std::int32_t type = noteOn;
    std::int32_t note = 0;
    std::int32_t velocity = 0;
    /** What the audio trigger adds; zero in MIDI events, carried unchanged. */
    float payload[4] = {};
    std::int32_t source = midi;
    std::int32_t word1 = 0;
    std::int32_t userWave = -1;
    std::int32_t word2 = 0;
};

/** A list of trigger events sorted by time whose storage is reserved up front: inserting into a full list
    drops the event instead of allocating on the audio thread. */
class TriggerEventList
{
public:
    explicit TriggerEventList (size_t capacity = 1024) { m_events.reserve (capacity); }

    /** Inserts after every event of the same time; false when the list is full. */
    bool insertSorted (const TriggerEvent& event)
    {
        if (m_events.size() == m_events.capacity())
            return false;
        auto position = m_events.end();
        while (position != m_events.begin() && (position - 1)->time > event.time)
            --position;
        m_events.insert (position, event);
        return true;
    }

    /** Removes the events before `count` and moves the others `count` samples earlier. */
    void consume (int count)
    {
        size_t kept = 0;
        for (auto& e : m_events)
            if (e.time >= count)
            {
                e.time -= count;
                m_events[kept++] = e;
            }
        m_events.resize (kept);
    }

    void clear() noexcept { m_events.clear(); }
    bool empty() const noexcept { return m_events.empty(); }
    size_t size() const noexcept { return m_events.size(); }
    const TriggerEvent& operator[] (size_t i) const { return m_events[i]; }
    TriggerEvent& front() { return m_events.front(); }
    void eraseFront() { m_events.erase (m_events.begin()); }
    void shiftAll (int delta)
    {
        for (auto& e : m_events)
            e.time += delta;
    }

    std::vector<TriggerEvent>::const_iterator begin() const { return m_events.begin(); }
    std::vector<TriggerEvent>::const_iterator end() const { return m_events.end(); }

private:
    std::vector<TriggerEvent> m_events;
};
} // namespace wr
