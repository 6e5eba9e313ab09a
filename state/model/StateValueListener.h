#pragma once

namespace wr
{
/** What listener factories hand out: the creator owns the listener and deletes it through this interface to
    stop the calls (deleting detaches it from every node). */
class StateValueListener
{
public:
    virtual ~StateValueListener() = default;
};
} // namespace wr
