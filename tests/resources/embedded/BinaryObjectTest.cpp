/*
 * Checks how a masked resource is turned back into plain bytes inside its own storage. The helper
 * store builds the masked layout, constructing a BinaryObject over it restores the content in
 * place, and the tests then inspect the storage itself. Clearing the key byte is what marks the
 * storage as plain, so the tests look at that byte as well as at the content.
 */
#include <gtest/gtest.h>

#include "resources/embedded/BinaryObject.h"

#include <array>
#include <cstdint>
#include <vector>

namespace wr
{
namespace
{
    // Bits pushed out on the left return on the right: 0xb1 rotated by 1 gives 0x63.
    std::uint8_t rotateLeft (std::uint8_t k, int bits)
    {
        // A rotation by 8 becomes 0. The shift by 8 - 0 is still defined, since k is promoted to
        // int, and it adds nothing.
        bits %= 8;
        return static_cast<std::uint8_t> ((k << bits) | (k >> (8 - bits)));
    }

    /** Storage as the build step lays it out: the key byte, then the content masked with the key
        rotated by 1, 2, ..., 8 bits and again from 1 for byte 8 on. */
    std::vector<unsigned char> store (std::uint8_t key, const std::vector<unsigned char>& plain)
    {
        std::vector<unsigned char> storage{key};

        for (size_t i = 0; i < plain.size(); ++i)
            storage.push_back (key == 0 ? plain[i]
                                        : static_cast<unsigned char> (
                                              plain[i] ^ rotateLeft (key, static_cast<int> (i % 8) + 1)));

        return storage;
    }

    // Nine bytes are one more than the eight rotations, so the last one proves that the sequence
    // starts again at 1. The values 0x00 and 0xff cover both extremes of a byte.
    const std::vector<unsigned char> nineBytes{'W', 'a', 'r', 'p', 'e', 'l', 0x00, 0xff, 0x80};
} // namespace

TEST (BinaryObject, NineByteResourceIsUnmaskedWithTheKeyRotatedOneBitMorePerByte)
{
    for (std::uint8_t key : {std::uint8_t{0x01}, std::uint8_t{0x80}, std::uint8_t{0xb1}, std::uint8_t{0xff}})
    {
        SCOPED_TRACE (static_cast<int> (key));
        auto storage = store (key, nineBytes);
        // Makes sure the mask changed something, or the check after restoration would prove
        // nothing.
        ASSERT_NE (std::vector<unsigned char> (storage.begin() + 1, storage.end()), nineBytes);

        const BinaryObject object ("nine.txt", storage.data(), 9);

        EXPECT_EQ (object.name, "nine.txt");
        EXPECT_EQ (object.size, 9);
        // The object points into the storage, one byte past the key, so the storage has to outlive
        // it.
        EXPECT_EQ (reinterpret_cast<const unsigned char*> (object.data), storage.data() + 1);
        EXPECT_EQ (storage[0], 0) << "the key byte is cleared";
        EXPECT_EQ (std::vector<unsigned char> (storage.begin() + 1, storage.end()), nineBytes);
    }
}

TEST (BinaryObject, SecondRestorationChangesNothing)
{
    auto storage = store (0x6d, nineBytes);
    const BinaryObject object ("nine.txt", storage.data(), 9);
    const auto restored = storage;

    // The constructor has already cleared the key, so both calls meet a zero key and must leave
    // the plain bytes alone.
    BinaryObject::restore (storage.data(), 9);
    BinaryObject::restore (storage.data(), 9);

    EXPECT_EQ (storage, restored);
}

TEST (BinaryObject, ZeroKeyMeansStoredPlain)
{
    auto storage = store (0, nineBytes);
    const auto asStored = storage;
    const BinaryObject object ("plain.txt", storage.data(), 9);

    EXPECT_EQ (storage, asStored);
}

TEST (BinaryObject, EmptyResourceClearsItsKeyAndTouchesNothingElse)
{
    std::array<unsigned char, 2> storage{0x5a, 0x77}; // key, then a byte that is not content
    const BinaryObject object ("empty.txt", storage.data(), 0);

    EXPECT_EQ (object.size, 0);
    EXPECT_EQ (storage[0], 0);
    EXPECT_EQ (storage[1], 0x77);
}

TEST (BinaryObject, CopySharesNameAndBytes)
{
    auto storage = store (0x33, nineBytes);
    const BinaryObject object ("nine.txt", storage.data(), 9);
    const BinaryObject copy = object;

    // The copy's data pointer equals the original's, so both depend on the same storage staying
    // alive.
    EXPECT_EQ (copy.name, object.name);
    EXPECT_EQ (copy.data, object.data);
    EXPECT_EQ (copy.size, object.size);
}
} // namespace wr
