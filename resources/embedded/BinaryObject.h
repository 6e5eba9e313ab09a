#pragma once

#include <juce_core/juce_core.h>

namespace wr
{
/** One embedded resource: a named, constant block of bytes inside the program's image.

    Each resource is a constant object with static storage duration (see the generated header
    "resources/EmbeddedResources.h"); readers refer to the object itself. Its bytes are stored
    masked in one writable static array, a key byte followed by the content, and are unmasked in
    place when the object is constructed during static initialisation, before any reader exists.
    The bytes stay at the same address for the life of the image and are never written again.

    Copies share the name and point at the same bytes. */
class BinaryObject
{
public:
    /** Sets the three fields over the storage (key byte, then `size` content bytes) and restores
        the content in place. */
    BinaryObject (const char* resourceName, unsigned char* storage, int contentSize);

    /** Restores one stored resource in place: reads the key byte, clears it and unmasks the
        `contentSize` bytes after it. A zero key byte means the content is stored plain, so running
        this over already restored storage changes nothing. */
    static void restore (unsigned char* storage, int contentSize) noexcept;

    /** The file name with its extension, for example "basics_sine.wave"; unique. */
    juce::String name;

    /** The first content byte. */
    const char* data = nullptr;

    /** The number of content bytes. */
    int size = 0;
};
} // namespace wr
