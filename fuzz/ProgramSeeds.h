#pragma once

// What the seed programs of the program-file fuzzers share: legacy program chunks of every format, the
// record form, and writing a seed, as a program file or as it is, only after checking that it loads the way
// the fuzzers read it (a program file's chunk found by its layout).

#include "fuzz/PluginStateHarness.h"
#include "fuzz/SeedCorpus.h"
#include "plugin/services/ProgramFileLayout.h"
#include "state/legacy/DocumentConverter.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace wr::fuzz
{
class ProgramSeeds
{
public:
    /** The legacy formats, oldest first. */
    static constexpr int32_t legacyFormats[] = {0, 1, 2, 3, 4, 10, 11, 12, 13};

    /** A chunk of the format with a name; `filled` sets a spread of values: stepped settings, selections,
        wave points, flags. */
    static std::vector<uint8_t> chunk (int32_t format, bool filled)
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

    /** The record form of a chunk: its format word, then the chunk. */
    static std::vector<uint8_t> record (const std::vector<uint8_t>& chunk)
    {
        std::vector<uint8_t> bytes (chunk.size() + 4);
        std::memcpy (bytes.data(), chunk.data(), 4);
        std::memcpy (bytes.data() + 4, chunk.data(), chunk.size());
        return bytes;
    }

    explicit ProgramSeeds (juce::File folder) : m_folder (std::move (folder)), m_transmitter (m_context) {}

    /** Writes the bytes as seed `name`, inside a program file when `asProgramFile`, after checking that the
        program file's layout finds the chunk exactly when there is a program file and that the chunk loads;
        `partial` allows the decoder's reports of members left out. */
    void write (const juce::String& name, const juce::MemoryBlock& bytes, bool asProgramFile,
                bool partial = false)
    {
        auto block = asProgramFile ? ProgramFileLayout::makeFile (ProgramFileLayout::pluginId,
                                                                  ProgramFileLayout::pluginVersion, bytes)
                                   : bytes;
        const auto start =
            ProgramFileLayout::findChunk (block.getData(), static_cast<std::int64_t> (block.getSize()));
        const auto offset = static_cast<size_t> (start.value_or (0));
        PluginStateTransmitter::Request request;
        request.m_data = static_cast<const char*> (block.getData()) + offset;
        request.m_size = static_cast<int32_t> (block.getSize() - offset);
        const auto result = m_transmitter.runLoaders (request);
        if (!result.m_success || (!partial && !result.m_errors.isEmpty()) ||
            asProgramFile != start.has_value())
        {
            std::fprintf (stderr, "seed %s does not load: %s\n", name.toRawUTF8(),
                          result.m_errors.joinIntoString ("; ").toRawUTF8());
            m_allLoaded = false;
        }
        m_folder.getChildFile (name).replaceWithData (block.getData(), block.getSize());
    }

    void write (const juce::String& name, const std::vector<uint8_t>& bytes, bool asProgramFile)
    {
        write (name, juce::MemoryBlock (bytes.data(), bytes.size()), asProgramFile);
    }

    PluginStateTransmitter& getTransmitter() { return m_transmitter; }

    /** The exit code of the program. */
    int finish() const
    {
        std::printf ("seeds written to %s\n", m_folder.getFullPathName().toRawUTF8());
        return m_allLoaded ? 0 : 1;
    }

private:
    static void put (std::vector<uint8_t>& bytes, size_t offset, const void* value)
    {
        std::memcpy (bytes.data() + offset, value, 4);
    }

    juce::File m_folder;
    FuzzContext m_context;
    PluginStateTransmitter m_transmitter;
    bool m_allLoaded = true;
};
} // namespace wr::fuzz
