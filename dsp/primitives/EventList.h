#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace wr
{
/** Inserts a timed event (its `time` is the sample offset within the block) after every event with the same
    or an earlier offset, so events of one offset keep their arrival order. Never grows the vector: when it
    is full the event is dropped and false returned, so the audio thread never reallocates. */
template <class Event> bool insertEventSorted (std::vector<Event>& events, const Event& event)
{
    if (events.size() >= events.capacity())
        return false;
    if (events.empty() || events.back().time < event.time)
    {
        events.push_back (event);
        return true;
    }
    const auto at = std::upper_bound (events.begin(), events.end(), event,
                                      [] (const Event& a, const Event& b) { return a.time < b.time; });
    events.insert (at, event);
    return true;
}

/** A list of timed events with a fixed capacity reserved up front; events beyond it are dropped and
    counted. */
template <class Event> class EventList
{
public:
    explicit EventList (std::size_t capacity) { m_events.reserve (capacity); }

    /** Inserts in time order (see `insertEventSorted`); false when the event was dropped. */
    bool insert (const Event& event)
    {
        if (insertEventSorted (m_events, event))
            return true;
        ++m_dropped;
        return false;
    }

    void clear() noexcept { m_events.clear(); }

    const std::vector<Event>& getEvents() const noexcept { return m_events; }
    std::vector<Event>& getEvents() noexcept { return m_events; }
    std::size_t getCapacity() const noexcept { return m_events.capacity(); }
    /** Events dropped because the list was full, since construction. */
    std::int64_t getDropped() const noexcept { return m_dropped; }

private:
    std::vector<Event> m_events;
    std::int64_t m_dropped = 0;
};
} // namespace wr
