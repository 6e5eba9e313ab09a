#include "resources/embedded/BinaryObject.h"

#include "resources/embedded/ResourceMask.h"

namespace wr
{
BinaryObject::BinaryObject (const char* resourceName, unsigned char* storage, int contentSize)
    : name (resourceName), data (reinterpret_cast<const char*> (storage + 1)), size (contentSize)
{
    restore (storage, contentSize);
}

void BinaryObject::restore (unsigned char* storage, int contentSize) noexcept
{
    const auto key = storage[0];

    if (key == 0)
        return;

    // The key goes first, so that a second pass finds a plain resource.
    storage[0] = 0;

    if (contentSize > 0)
        ResourceMask::apply (key, storage + 1, static_cast<std::size_t> (contentSize));
}
} // namespace wr
