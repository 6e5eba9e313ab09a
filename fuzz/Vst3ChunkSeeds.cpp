// Writes the seed corpus of the VST3 chunk split's fuzzer: the plug-in's own chunks as the VST3 bundle's
// wrapper saves them for a host (with the trailer it appends: no private data, as for this plug-in, whose
// bypass is a parameter of its own; and JUCE's private data of a plug-in without one), and bare, each checked
// to split back into the plug-in's chunk.

#include "app/Vst3StateChunk.h"
#include "fuzz/ProductChunks.h"

#include <cstring>

using namespace wr;

namespace
{
/** The chunk with the trailer the VST3 wrapper appends to it (its getStateInformation): eight zero bytes,
    the private data, its size and the magic text. */
juce::MemoryBlock withTrailer (const juce::MemoryBlock& chunk, const juce::MemoryBlock& privateData)
{
    juce::MemoryOutputStream out;
    out.write (chunk.getData(), chunk.getSize());
    out.writeInt64 (0);
    out.write (privateData.getData(), privateData.getSize());
    out.writeInt64 (static_cast<juce::int64> (privateData.getSize()));
    out << vst3::privateDataMagic;
    return out.getMemoryBlock();
}
} // namespace

int main (int argc, char** argv)
{
    const auto folder = fuzz::corpusFolder (argc, argv);
    if (folder == juce::File())
        return 2;

    juce::MemoryBlock bypass;
    {
        juce::ValueTree privateData ("JUCEPrivateData");
        privateData.setProperty ("Bypass", true, nullptr);
        juce::MemoryOutputStream out (bypass, false);
        privateData.writeToStream (out);
    }

    bool allSplit = true;
    auto chunks = fuzz::productChunks();
    chunks.emplace_back ("empty", juce::MemoryBlock());
    for (const auto& [name, chunk] : chunks)
    {
        const std::pair<const char*, juce::MemoryBlock> seeds[] = {
            {"trailer", withTrailer (chunk, {})},
            {"private", withTrailer (chunk, bypass)},
            {"bare", chunk},
        };
        for (const auto& [form, seed] : seeds)
        {
            const auto parts = vst3::splitStateChunk (seed.getData(), seed.getSize());
            allSplit =
                allSplit && parts.pluginBytes == chunk.getSize() &&
                (chunk.isEmpty() || std::memcmp (seed.getData(), chunk.getData(), chunk.getSize()) == 0);
            allSplit =
                fuzz::writeSeed (folder, name + "-" + form, seed.getData(), seed.getSize()) && allSplit;
        }
    }
    std::printf ("seeds written to %s\n", folder.getFullPathName().toRawUTF8());
    return allSplit ? 0 : 1;
}
