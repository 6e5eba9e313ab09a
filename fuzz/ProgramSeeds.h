#pragma once

// What the seed programs of the program-file fuzzers share: legacy program chunks of every format, the
// record form, both corpora as lists, and writing a seed, as a program file or as it is, only after checking
// that it loads the way the fuzzers read it (a program file's chunk found by its layout). The tests load
// every seed of both lists through the plug-in's own reader, so that a reader that stops taking one fails
// there.

#include "fuzz/DocumentSeedTrees.h"
#include "fuzz/PluginStateHarness.h"
#include "fuzz/SeedCorpus.h"
#include "plugin/services/ProgramFileLayout.h"
#include "state/legacy/DocumentConverter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace wr::fuzz
{
/** One seed of a program-file corpus: its file name and the bytes the file holds. */
struct ProgramSeed
{
    juce::String name;
    juce::MemoryBlock bytes;
    /** Whether the bytes are a program file (a header, then the chunk) rather than a chunk as it is. */
    bool isProgramFile = false;
    /** A document with members left out: the decoder reports what is missing. */
    bool partial = false;
};

class ProgramSeeds
{
public:
    /** The legacy formats, oldest first. */
    static constexpr int32_t legacyFormats[] = {0, 1, 2, 3, 4, 10, 11, 12, 13};

    /** A chunk of the format with a name; `filled` sets a spread of values where the format keeps them:
        stepped settings and wave selections among the parameters, three points in every wave and user wave,
        and link flags. Each value is one that the format stores, so that the chunk is a program every
        version of the legacy reader takes (its checks refuse what no version wrote: factors above 3, levels
        outside -1 to 1, parameters outside 0 to 1, flags other than 0 and 1). */
    static std::vector<uint8_t> chunk (int32_t format, bool filled)
    {
        std::vector<uint8_t> bytes (static_cast<size_t> (getLegacyChunkSize (format)), 0);
        putWord (bytes, 0, format);
        std::memcpy (bytes.data() + 4, "Seed", 4);
        if (filled)
            fill (bytes, format);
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

    /** The program-file fuzzer's seeds: program files holding the plug-in document saved by `transmitter` in
        every container that a program file carries (whole and cut down, or one member each: a few
        kilobytes), the binary container as bytes that form no program file, and the legacy program chunk in
        both forms a load reads (a record, here inside program files, and a bare chunk). A legacy chunk is
        converted into a document of thousands of nodes and upgraded through every version; its seeds are
        few, so that fewer fuzzed inputs pay for that (the conversion's byte-level reading of every format has
        its own fuzzer, fuzz_legacy_chunks). */
    static std::vector<ProgramSeed> programFileSeeds (PluginStateTransmitter& transmitter)
    {
        using Format = PluginStateTransmitter::Format;
        using Corpus = SeedCorpus<PluginStateTransmitter>;
        std::vector<ProgramSeed> seeds;
        auto tree = reducedDocument (transmitter, "Program", 1700000000000);
        for (const auto format : {Format::Zip, Format::ZipFile})
            seeds.push_back (inProgramFile (juce::String (Corpus::nameOf (format)) + "-fxp",
                                            Corpus::container (format, tree)));
        seeds.push_back ({"binary", Corpus::container (Format::Binary, tree)});
        for (const auto& [id, part] : documentParts (tree))
        {
            seeds.push_back (inProgramFile ("xml-" + id + "-fxp", Corpus::container (Format::Xml, part)));
            seeds.back().partial = true;
        }
        StateContainer::dismantle (tree);

        // Records in program files: the oldest format passes every step of the chunk conversion, the newest
        // holds the user waves of its own layout. A bare chunk takes the loader's other way in.
        seeds.push_back (inProgramFile ("legacy-0-filled-fxp", block (record (chunk (0, true)))));
        seeds.push_back (inProgramFile ("legacy-13-filled-fxp", block (record (chunk (13, true)))));
        seeds.push_back ({"legacy-0-chunk", block (chunk (0, false))});
        return seeds;
    }

    /** The legacy-chunk fuzzer's seeds: every format inside a program file (the file's layout check knows
        each format's size); the bare chunk and record forms, which reach the same conversion, only for the
        smallest format and for the record format, so that few seeds are of the largest sizes. */
    static std::vector<ProgramSeed> legacyChunkSeeds()
    {
        std::vector<ProgramSeed> seeds;
        for (const int32_t format : legacyFormats)
            for (const bool filled : {false, true})
            {
                const auto name = "legacy-" + juce::String (format) + (filled ? "-filled" : "");
                const auto bare = chunk (format, filled);
                if (format == 0 || (format == 13 && filled))
                {
                    seeds.push_back ({name + "-record", block (record (bare))});
                    seeds.push_back ({name + "-chunk", block (bare)});
                }
                if (filled)
                    seeds.push_back (inProgramFile (name + "-fxp", block (record (bare))));
            }
        return seeds;
    }

    /** Why the seed does not load as the fuzzers read it, or nothing: the chunk that the program file's
       layout finds (exactly when the seed is a program file), loaded by the transmitter without a report of
       its own unless the seed is `partial`. */
    static juce::String findLoadFailure (PluginStateTransmitter& transmitter, const ProgramSeed& seed)
    {
        const auto start = ProgramFileLayout::findChunk (seed.bytes.getData(),
                                                         static_cast<std::int64_t> (seed.bytes.getSize()));
        if (seed.isProgramFile != start.has_value())
            return seed.isProgramFile ? "the program file's layout finds no chunk"
                                      : "the bytes form a program file";
        const auto offset = static_cast<size_t> (start.value_or (0));
        PluginStateTransmitter::Request request;
        request.m_data = static_cast<const char*> (seed.bytes.getData()) + offset;
        request.m_size = static_cast<int32_t> (seed.bytes.getSize() - offset);
        const auto result = transmitter.runLoaders (request);
        if (!result.m_success || (!seed.partial && !result.m_errors.isEmpty()))
            return "not loaded: " + result.m_errors.joinIntoString ("; ");
        return {};
    }

    explicit ProgramSeeds (juce::File folder) : m_folder (std::move (folder)), m_transmitter (m_context) {}

    /** Writes the seed into the folder after checking that it loads (`findLoadFailure`). */
    void write (const ProgramSeed& seed)
    {
        if (const auto failure = findLoadFailure (m_transmitter, seed); failure.isNotEmpty())
        {
            std::fprintf (stderr, "seed %s does not load: %s\n", seed.name.toRawUTF8(), failure.toRawUTF8());
            m_allLoaded = false;
        }
        m_folder.getChildFile (seed.name).replaceWithData (seed.bytes.getData(), seed.bytes.getSize());
    }

    void write (const std::vector<ProgramSeed>& seeds)
    {
        for (const auto& seed : seeds)
            write (seed);
    }

    PluginStateTransmitter& getTransmitter() { return m_transmitter; }

    /** The exit code of the program. */
    int finish() const
    {
        std::printf ("seeds written to %s\n", m_folder.getFullPathName().toRawUTF8());
        return m_allLoaded ? 0 : 1;
    }

private:
    static juce::MemoryBlock block (const std::vector<uint8_t>& bytes)
    {
        return juce::MemoryBlock (bytes.data(), bytes.size());
    }

    static ProgramSeed inProgramFile (const juce::String& name, const juce::MemoryBlock& chunk)
    {
        return {name,
                ProgramFileLayout::makeFile (ProgramFileLayout::pluginId, ProgramFileLayout::pluginVersion,
                                             chunk),
                true};
    }

    static void putWord (std::vector<uint8_t>& bytes, size_t offset, int32_t value)
    {
        const auto stored = juce::ByteOrder::swapIfBigEndian (static_cast<uint32_t> (value));
        std::memcpy (bytes.data() + offset, &stored, 4);
    }

    static void putReal (std::vector<uint8_t>& bytes, size_t offset, float value)
    {
        uint32_t bits;
        std::memcpy (&bits, &value, 4);
        putWord (bytes, offset, static_cast<int32_t> (bits));
    }

    /** A byte range of a chunk: [begin, end). */
    using Range = std::pair<size_t, size_t>;

    /** Where a format keeps its normalised parameters, as far as the conversion to the newest format carries
        them on: the whole settings area of formats 0 and 1 and of 13, the six blocks that formats 2 to 12
        share. */
    static std::vector<Range> parametersOf (int32_t format)
    {
        if (format <= 1)
            return {{28, 524}};
        if (format == 13)
            return {{28, 31228}};
        return {{28, 2076}, {3100, 5148}, {6172, 7196}, {8220, 9244}};
    }

    /** How a format stores a wave's points. */
    enum class Points
    {
        /** Slots of whole-number position, level (-1 to 1) and factor (1 to 3), `stride` bytes apart. */
        slots,
        /** Forty positions, then forty levels, then forty factors (format 1; format 0's user waves, whose
            levels run from 0 to 1). */
        planar,
        /** Format 0's point groups: forty triples of position, level and factor, each from 0 to 1, in two
            runs of twenty 1200 bytes apart. */
        triples
    };

    struct Waves
    {
        size_t first;
        int count;
        size_t size;
        Points points;
        size_t stride = 0;
    };

    /** The waves and user waves of a format that the conversion carries on. */
    static std::vector<Waves> wavesOf (int32_t format)
    {
        if (format <= 1)
            return {{524, 5, format == 0 ? 240u : 480u, format == 0 ? Points::triples : Points::planar},
                    {2924, 10, 484, Points::planar}};
        if (format == 13)
            return {{31228, 39, 1600, Points::slots, 16}, {93628, 9, 1204, Points::slots, 12}};
        return {{14364, 3, 1600, Points::slots, 16}, {23964, 2, 1600, Points::slots, 16},
                {27164, 3, 1600, Points::slots, 16}, {41564, 3, 1600, Points::slots, 16},
                {55964, 3, 1600, Points::slots, 16}, {60764, format <= 3 ? 8 : 9, 1204, Points::slots, 12}};
    }

    /** The link flag bytes of a format (formats 10 and later have them). */
    static Range flagsOf (int32_t format)
    {
        if (format == 13)
            return {104464, 104533};
        return format >= 10 ? Range{71600, 71657} : Range{0, 0};
    }

    /** Three points of wave `w`: the start, a point that moves from wave to wave, and near the end, with
        levels -1, a spread value and 1, and the three factors. */
    static void putPoints (std::vector<uint8_t>& bytes, const Waves& waves, int w, bool levelsFromZero)
    {
        const size_t wave = waves.first + waves.size * static_cast<size_t> (w);
        for (int p = 0; p < 3; ++p)
        {
            const int x = p == 0 ? 0 : p == 1 ? 1024 + 512 * (w % 8) : 7680;
            const float level = p == 0 ? -1.0f : p == 1 ? static_cast<float> (w % 5) / 2.0f - 1.0f : 1.0f;
            const int factor = 1 + (p + w) % 3;
            const auto k = static_cast<size_t> (p);
            switch (waves.points)
            {
            case Points::slots:
                putWord (bytes, wave + waves.stride * k, x);
                putReal (bytes, wave + waves.stride * k + 4, level);
                putWord (bytes, wave + waves.stride * k + 8, factor);
                if (waves.stride == 16)
                    putWord (bytes, wave + waves.stride * k + 12, p);
                break;
            case Points::planar:
                putWord (bytes, wave + 4 * k, x);
                putReal (bytes, wave + 160 + 4 * k, levelsFromZero ? (level + 1.0f) / 2.0f : level);
                putWord (bytes, wave + 320 + 4 * k, factor);
                break;
            case Points::triples:
                // Scaled as the conversion reads them back: position by 8192, factor by 4.
                putReal (bytes, wave + 12 * k, static_cast<float> (x) / 8192.0f);
                putReal (bytes, wave + 12 * k + 4, (level + 1.0f) / 2.0f);
                putReal (bytes, wave + 12 * k + 8, static_cast<float> (factor) / 4.0f);
                break;
            }
        }
    }

    static void fill (std::vector<uint8_t>& bytes, int32_t format)
    {
        // Every thirteenth word from the first parameter on, where it is a parameter.
        const auto ranges = parametersOf (format);
        for (size_t offset = 28; offset + 4 <= bytes.size(); offset += 52)
            if (std::any_of (ranges.begin(), ranges.end(),
                             [offset] (const Range& r)
                             { return offset >= r.first && offset + 4 <= r.second; }))
                putReal (bytes, offset, static_cast<float> ((offset / 52) % 11) / 10.0f);
        for (const auto& waves : wavesOf (format))
            for (int w = 0; w < waves.count; ++w)
                putPoints (bytes, waves, w, format == 0);
        const auto [first, end] = flagsOf (format);
        for (size_t offset = first; offset < end; offset += 3)
            bytes[offset] = 1;
    }

    juce::File m_folder;
    FuzzContext m_context;
    PluginStateTransmitter m_transmitter;
    bool m_allLoaded = true;
};
} // namespace wr::fuzz
