/*
 * Releases objects on the calling thread; reset also empties the caller's pointer, and the object
 * dies only if no other owner remains.
 */
#include "state/sync/ZoneContext.h"

namespace wr
{
void LocalZoneDisposer::dispose (std::shared_ptr<void>& object)
{
    object.reset();
}

void LocalZoneDisposer::dispose (Deletable* object)
{
    delete object;
}

LocalZoneDisposer& LocalZoneDisposer::getInstance()
{
    static LocalZoneDisposer instance;
    return instance;
}

LocalZoneContext& LocalZoneContext::getInstance()
{
    static LocalZoneContext instance;
    return instance;
}
} // namespace wr
