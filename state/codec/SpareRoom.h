#pragma once

#include <mutex>
#include <utility>

namespace wr
{
/** Room (an emptied buffer) that a finished reader or writer leaves for the next one, so that a large
    document is read or written again into memory already touched instead of fresh pages. One room is kept
    per use in the whole process: a user that finds none starts with empty room, and room handed back
    replaces what was kept (which goes with the room given in exchange). */
template <class Room> class SpareRoom
{
public:
    /** The kept room and the given one change places. */
    void exchange (Room& room)
    {
        const std::lock_guard<std::mutex> guard (m_lock);
        using std::swap;
        swap (m_room, room);
    }

private:
    std::mutex m_lock;
    Room m_room;
};
} // namespace wr
