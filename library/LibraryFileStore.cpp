/*
 * Names library files by their content and keeps every path made from such a name, or from a
 * relative path, inside a given folder. Storing runs from the bytes through base64url text and its
 * MD5 digest to a 32-digit name, then to a two-level folder path, and writes only when that file
 * does not already hold the bytes. The functions share no mutable state and report failure by an
 * empty value: an empty string, an empty file or no block.
 */
#include "library/LibraryFileStore.h"

#include "runtime/files/FileReplacement.h"

#include <vector>

namespace wr
{
namespace
{
    const char* const base64UrlAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

    // Inverse of `base64UrlAlphabet`: gives the index of a character in it, or -1 for any other.
    // Both must change together.
    int base64UrlValue (juce::juce_wchar c)
    {
        if (c >= 'A' && c <= 'Z')
            return static_cast<int> (c - 'A');
        if (c >= 'a' && c <= 'z')
            return static_cast<int> (c - 'a') + 26;
        if (c >= '0' && c <= '9')
            return static_cast<int> (c - '0') + 52;
        if (c == '-')
            return 62;
        if (c == '_')
            return 63;
        return -1;
    }
} // namespace

std::array<std::uint8_t, 16> LibraryFileStore::md5 (const void* data, size_t size)
{
    static const std::uint32_t k[64] = {
        0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
        0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
        0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
        0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
        0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
        0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
        0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
        0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
    static const int r[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                              5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                              4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                              6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

    // Works on a padded copy, so the input stays untouched but is held in memory a second time.
    // Padding is added even when the input already fills whole blocks: 3 bytes grow to 64, while
    // 56 bytes grow to 128, since the marker byte leaves no room for the length in the first
    // block.
    std::vector<std::uint8_t> message (static_cast<const std::uint8_t*> (data),
                                       static_cast<const std::uint8_t*> (data) + size);
    message.push_back (0x80);

    while (message.size() % 64 != 56)
        message.push_back (0);

    const std::uint64_t bits = static_cast<std::uint64_t> (size) * 8;

    // The length goes in low byte first, filling the 8 bytes left free after 56.
    for (int i = 0; i < 8; ++i)
        message.push_back (static_cast<std::uint8_t> (bits >> (8 * i)));

    std::uint32_t h[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};

    for (size_t block = 0; block < message.size(); block += 64)
    {
        std::uint32_t w[16];

        // Assembling the words by shifts makes the digest independent of the machine's byte order.
        for (size_t i = 0; i < 16; ++i)
            w[i] = static_cast<std::uint32_t> (message[block + 4 * i]) |
                   (static_cast<std::uint32_t> (message[block + 4 * i + 1]) << 8) |
                   (static_cast<std::uint32_t> (message[block + 4 * i + 2]) << 16) |
                   (static_cast<std::uint32_t> (message[block + 4 * i + 3]) << 24);

        std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3];

        // Four rounds of 16 steps, each with its own mixing function and its own order of reading
        // the words: step 16 takes word 1, step 17 word 6.
        for (int i = 0; i < 64; ++i)
        {
            std::uint32_t f;
            int g;

            if (i < 16)
            {
                f = (b & c) | (~b & d);
                g = i;
            }
            else if (i < 32)
            {
                f = (d & b) | (~d & c);
                g = (5 * i + 1) % 16;
            }
            else if (i < 48)
            {
                f = b ^ c ^ d;
                g = (3 * i + 5) % 16;
            }
            else
            {
                f = c ^ (b | ~d);
                g = (7 * i) % 16;
            }

            // Must be computed before the four variables move along, as it needs the old `a`.
            // Unsigned arithmetic wraps at 32 bits, which the algorithm relies on.
            const std::uint32_t sum = a + f + k[i] + w[g];
            a = d;
            d = c;
            c = b;
            b = b + ((sum << r[i]) | (sum >> (32 - r[i])));
        }

        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
    }

    std::array<std::uint8_t, 16> digest{};

    for (size_t i = 0; i < 16; ++i)
        digest[i] = static_cast<std::uint8_t> (h[i / 4] >> (8 * (i % 4)));

    return digest;
}

juce::String LibraryFileStore::md5Hex (const void* data, size_t size)
{
    const auto digest = md5 (data, size);
    // Group size 0 turns off the spaces JUCE would otherwise put between bytes; with them the
    // result would fail `isValidName`.
    return juce::String::toHexString (digest.data(), static_cast<int> (digest.size()), 0);
}

juce::String LibraryFileStore::md5Hex (const juce::String& text)
{
    return md5Hex (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

juce::String LibraryFileStore::encodeBase64Url (const void* data, size_t size)
{
    const auto* p = static_cast<const std::uint8_t*> (data);
    std::string text;
    // Rounds up to the exact unpadded length: 1 byte gives 2 characters, 2 give 3, 3 give 4.
    text.reserve ((size * 4 + 2) / 3);

    for (size_t i = 0; i < size; i += 3)
    {
        // Absent bytes count as zero, and `chars` leaves out the characters that would carry only
        // such zeros. The single byte 0xff gives 0xff0000, of which the indexes 63 and 48 are
        // written: "_w".
        const std::uint32_t v = (std::uint32_t (p[i]) << 16) |
                                (i + 1 < size ? std::uint32_t (p[i + 1]) << 8 : 0u) |
                                (i + 2 < size ? std::uint32_t (p[i + 2]) : 0u);
        const int chars = i + 2 < size ? 4 : (i + 1 < size ? 3 : 2);

        for (int c = 0; c < chars; ++c)
            text += base64UrlAlphabet[(v >> (18 - 6 * c)) & 63];
    }

    return juce::String (text);
}

std::optional<juce::MemoryBlock> LibraryFileStore::decodeBase64Url (const juce::String& text)
{
    auto body = text;

    while (body.endsWithChar ('='))
        body = body.dropLastCharacters (1);

    // One character left over holds 6 bits, too few for a byte.
    if (body.length() % 4 == 1)
        return std::nullopt;

    juce::MemoryBlock bytes;
    // Sized up front because the loop writes by index; `setSize` cuts it to the bytes really
    // written. Empty text therefore yields an empty block, not a failure.
    bytes.ensureSize (static_cast<size_t> (body.length()) * 3 / 4 + 1);
    std::uint32_t accumulator = 0;
    int bits = 0;
    size_t size = 0;

    for (auto c : body)
    {
        const int value = base64UrlValue (c);

        if (value < 0)
            return std::nullopt;

        // Old bits may run off the top, since only the lowest `bits` are still wanted. For "_w" 12
        // bits are gathered, the upper 8 give 0xff and the last 4 are dropped.
        accumulator = (accumulator << 6) | static_cast<std::uint32_t> (value);
        bits += 6;

        if (bits >= 8)
        {
            bits -= 8;
            bytes[size++] = static_cast<char> ((accumulator >> bits) & 0xff);
        }
    }

    bytes.setSize (size);
    return bytes;
}

juce::String LibraryFileStore::nameOf (const juce::MemoryBlock& content)
{
    // Hashes the text, not the raw bytes. Any change to the alphabet or padding would rename all
    // content, and files already stored would no longer be found.
    return md5Hex (encodeBase64Url (content.getData(), content.getSize()));
}

bool LibraryFileStore::isValidName (const juce::String& name)
{
    // The length test also rejects the empty string, which `containsOnly` accepts.
    return name.length() == 32 && name.containsOnly ("0123456789abcdef");
}

juce::File LibraryFileStore::getHashedFilePath (const juce::File& folder, const juce::String& name)
{
    if (!isValidName (name) || folder == juce::File())
        return {};

    // A name starting "3f" goes to 3/f/ and keeps its full name there, so the path alone still
    // tells the name.
    return folder.getChildFile (name.substring (0, 1))
        .getChildFile (name.substring (1, 2))
        .getChildFile (name + ".dat");
}

juce::String LibraryFileStore::storeContent (const juce::File& folder, const juce::MemoryBlock& bytes)
{
    const auto name = nameOf (bytes);
    const auto target = getHashedFilePath (folder, name);

    if (target == juce::File())
        return {};

    // Comparing sizes first spares reading a file that cannot match.
    if (target.existsAsFile() && target.getSize() == static_cast<juce::int64> (bytes.getSize()))
    {
        juce::MemoryBlock held;

        if (target.loadFileAsData (held) && held == bytes)
            return name;
    }

    // The name is returned only after a successful write, so a caller never receives one for
    // content that was not stored.
    return replaceFileContent (target, bytes) ? name : juce::String();
}

juce::File LibraryFileStore::getConfinedChild (const juce::File& folder, const juce::String& relativePath)
{
    // `getChildFile` returns an absolute path as it is, ignoring the folder, so such paths must be
    // turned away before it is called.
    if (folder == juce::File() || relativePath.isEmpty() || relativePath.startsWithChar ('/') ||
        relativePath.containsChar ('\\') || juce::File::isAbsolutePath (relativePath))
        return {};

    // Refuses "a/../b" too, although it would resolve to a place inside the folder.
    for (auto& segment : juce::StringArray::fromTokens (relativePath, "/", ""))
        if (segment.isEmpty() || segment == "." || segment == "..")
            return {};

    const auto child = folder.getChildFile (relativePath);
    return child.isAChildOf (folder) ? child : juce::File();
}
} // namespace wr
