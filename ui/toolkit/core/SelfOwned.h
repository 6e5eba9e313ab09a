#pragma once

#include <memory>
#include <utility>

namespace wr
{
/** Makes the objects that own themselves: each serves a component and deletes itself when that component
    goes (it listens for the deletion), so no one else may hold or delete it. Such a class takes a `Key` first
    in its constructor; only `make` creates keys, so the objects exist only on the heap, made here. */
class SelfOwned
{
public:
    class Key
    {
        friend class SelfOwned;
        Key() = default;
    };

    template <class T, class... Args> static T& make (Args&&... args)
    {
        // The object is its own owner from here on: it deletes itself.
        return *std::make_unique<T> (Key(), std::forward<Args> (args)...).release();
    }
};
} // namespace wr
