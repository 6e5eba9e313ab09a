// Writes the seed corpus of the program-file fuzzer: legacy program chunks of every format inside program
// files, with settings, built-in wave selections and user waves, and some as records and alone; each is
// checked to load.

#include "fuzz/PluginStateHarness.h"
#include "fuzz/SeedCorpus.h"
#include "plugin/services/ProgramFileLayout.h"
#include "state/legacy/DocumentConverter.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace wr
{
namespace
{
void put (std::vector<uint8_t>& bytes, size_t offset, const void* value)
{
    std::memcpy (bytes.data() + offset, value, 4);
}

/** A chunk of the format with a name; `filled` sets a spread of values: stepped settings, selections,
    wave points, flags. */
std::vector<uint8_t> chunk (int32_t format, bool filled)
{
    std::vector<uint8_t> bytes (static_cast<size_t> (getLegacyChunkSize (format)), 0);
    put (bytes, 0, &format);
    std::memcpy (bytes.data() + 4, "Seed", 4);
    if (!filled)
        return bytes;
    for (size_t offset = 28; offset + 4 <= bytes.size(); offset += 52)
    {
        const float value = static_cast<float> ((offset / 52) % 11) / 10.0f;
        put (bytes, offset, &value);
    }
    for (size_t offset = 60; offset + 1 <= bytes.size(); offset += 997)
        bytes[offset] = 1;
    return bytes;
}

std::vector<uint8_t> record (const std::vector<uint8_t>& chunk)
{
    std::vector<uint8_t> bytes (chunk.size() + 4);
    std::memcpy (bytes.data(), chunk.data(), 4);
    std::memcpy (bytes.data() + 4, chunk.data(), chunk.size());
    return bytes;
}
} // namespace
} // namespace wr

using namespace wr;

int main (int argc, char** argv)
{
    const auto folder = SeedCorpus<PluginStateTransmitter>::folderFromArguments (argc, argv);
    if (folder == juce::File())
        return 2;

    wr::fuzz::FuzzContext context;
    PluginStateTransmitter transmitter (context);
    bool allLoaded = true;
    auto write = [&] (const juce::String& name, const std::vector<uint8_t>& bytes, bool asProgramFile)
    {
        juce::MemoryBlock block (bytes.data(), bytes.size());
        if (asProgramFile)
            block = ProgramFileLayout::makeFile (ProgramFileLayout::pluginId,
                                                 ProgramFileLayout::pluginVersion, block);
        const auto start =
            ProgramFileLayout::findChunk (block.getData(), static_cast<std::int64_t> (block.getSize()));
        const auto offset = static_cast<size_t> (start.value_or (0));
        PluginStateTransmitter::Request request;
        request.m_data = static_cast<const char*> (block.getData()) + offset;
        request.m_size = static_cast<int32_t> (block.getSize() - offset);
        const auto result = transmitter.runLoaders (request);
        if (!result.m_success || asProgramFile != start.has_value())
        {
            std::fprintf (stderr, "seed %s does not load: %s\n", name.toRawUTF8(),
                          result.m_errors.joinIntoString ("; ").toRawUTF8());
            allLoaded = false;
        }
        folder.getChildFile (name).replaceWithData (block.getData(), block.getSize());
    };

    // Every format inside a program file (the file's layout check knows each format's size); the bare chunk
    // and record forms, which reach the same conversion, only for the smallest format and for the record
    // format, so that few seeds are of the largest sizes.
    for (const int32_t format : {0, 1, 2, 3, 4, 10, 11, 12, 13})
        for (const bool filled : {false, true})
        {
            const auto name = "legacy-" + juce::String (format) + (filled ? "-filled" : "");
            const auto bare = chunk (format, filled);
            if (format == 0 || (format == 13 && filled))
            {
                write (name + "-record", record (bare), false);
                write (name + "-chunk", bare, false);
            }
            if (filled)
                write (name + "-fxp", record (bare), true);
        }
    std::printf ("seeds written to %s\n", folder.getFullPathName().toRawUTF8());
    return allLoaded ? 0 : 1;
}
