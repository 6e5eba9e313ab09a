#pragma once

#include <memory>

#include "runtime/Deletable.h"

namespace wr
{
/** Decides where a released shared object is actually freed.

    The caller hands over its reference; the disposer may take a reference of its own, and the caller drops
    its reference afterwards. Objects released on the audio side are passed on to the message thread this way,
    so that the audio thread never drops the last reference of a large object.
*/
class Disposer
{
public:
    virtual void dispose (std::shared_ptr<void>& object) = 0;

    /** An object to delete; null is allowed and ignored. */
    virtual void dispose (Deletable* object) = 0;

    virtual ~Disposer() = default;
};

/** Where a document copy lives: its zone number and its disposer. */
class ZoneContext
{
public:
    /** 1 local (no environment), 2 audio side, 3 user side: the same numbers as the update kinds. */
    virtual int getZone() const = 0;
    virtual Disposer& getDisposer() = 0;
    virtual ~ZoneContext() = default;
};

/** Frees at once, on the calling thread. */
class LocalZoneDisposer final : public Disposer
{
public:
    void dispose (std::shared_ptr<void>& object) override;
    void dispose (Deletable* object) override;

    /** The process-wide instance, created on first use. */
    static LocalZoneDisposer& getInstance();
};

/** The zone of nodes without an environment (documents being built, cloned or loaded). */
class LocalZoneContext final : public ZoneContext
{
public:
    static constexpr int zoneNumber = 1;

    int getZone() const override { return zoneNumber; }
    Disposer& getDisposer() override { return LocalZoneDisposer::getInstance(); }

    /** The process-wide instance, created on first use. */
    static LocalZoneContext& getInstance();
};
} // namespace wr
