#pragma once

// What the seed programs of the text fuzzers share: the corpus folder from the command line and each seed
// written there as the bytes it is, under its name.

#include <juce_core/juce_core.h>

#include <cstdio>
#include <string>
#include <utility>

namespace wr
{
using ByteSeed = std::pair<const char*, std::string>;

/** Writes each seed into the folder the first argument names (made when missing); the program's exit code:
    2 without a usable folder, 1 when a seed could not be written. */
template <size_t count> int writeByteSeeds (int argc, char** argv, const ByteSeed (&seeds)[count])
{
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    if (!folder.createDirectory())
        return 2;
    bool written = true;
    for (const auto& [name, bytes] : seeds)
        written = folder.getChildFile (name).replaceWithData (bytes.data(), bytes.size()) && written;
    std::printf ("seeds written to %s\n", folder.getFullPathName().toRawUTF8());
    return written ? 0 : 1;
}
} // namespace wr
