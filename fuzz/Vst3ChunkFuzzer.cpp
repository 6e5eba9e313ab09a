// Feeds arbitrary bytes to the split of a state chunk as the VST3 bundle's wrapper splits what a host gives
// it (app/Vst3StateChunk.h): the plug-in's part, then JUCE's private data in a trailer. The split reads only
// within the chunk (the fuzzer's input is a block of exactly its bytes), allocates nothing, and its parts lie
// inside the chunk and make it up: without a trailer the chunk is the plug-in's; with one, the plug-in's
// part, eight bytes, the private data, its size and the magic text are the whole chunk, and a trailer whose
// size fits is never missed.

#include "app/Vst3StateChunk.h"
#include "fuzz/HeapPeak.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace wr;

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    constexpr size_t magicBytes = sizeof (vst3::privateDataMagic) - 1;
    constexpr size_t sizeField = sizeof (std::uint64_t);
    constexpr size_t framing = sizeField + sizeField + magicBytes;

    vst3::StateChunkParts parts;
    fuzz::HeapPeak::check (size, 0, 0, [&] { parts = vst3::splitStateChunk (data, size); });

    if (parts.pluginBytes > size || parts.privateOffset > size ||
        parts.privateBytes > size - parts.privateOffset)
        std::abort();

    const bool endsInMagic =
        size >= framing && std::memcmp (data + size - magicBytes, vst3::privateDataMagic, magicBytes) == 0;
    std::uint64_t field = 0;
    if (endsInMagic)
        for (size_t i = 0; i < sizeField; ++i)
            field |= static_cast<std::uint64_t> (data[size - magicBytes - sizeField + i]) << (8 * i);
    const bool trailerFits = endsInMagic && field <= size - framing;

    if (parts.pluginBytes == size)
    {
        // No trailer: nothing else, and none that fits was passed over.
        if (parts.privateBytes != 0 || parts.privateOffset != 0 || trailerFits)
            std::abort();
        return 0;
    }
    if (!trailerFits || parts.privateBytes != field || parts.pluginBytes + sizeField != parts.privateOffset ||
        parts.privateOffset + parts.privateBytes + sizeField + magicBytes != size)
        std::abort();
    return 0;
}
