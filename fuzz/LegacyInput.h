#pragma once

// What the program-file fuzzers share: the built-in waves they give the legacy conversion, and the chunk of
// the bytes that a program-file load reads.

#include "plugin/services/ProgramFileLayout.h"
#include "state/legacy/LegacyBankState.h"

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace wr::fuzz
{
/** A short ramp for the first three entries of every group, so that a chunk's wave selections are filled or,
    past those, reported. */
class RampWaves : public LegacyBuiltInWaves
{
public:
    bool getWave (int, int entry, std::vector<LegacyWavePoint>& points) const override
    {
        if (entry < 0 || entry > 2)
            return false;
        points = {{0, -1.0f, 3}, {4096 * entry, 1.0f, 3}};
        return true;
    }
};

/** The chunk of a program file, found as the program-file loader finds it; bytes that form no program file
    are the chunk as they are (legacy banks and program chunks among them). A start past the end stops the
    fuzzer. */
inline std::pair<const uint8_t*, size_t> programChunk (const uint8_t* data, size_t size)
{
    const auto* bytes = data != nullptr ? data : reinterpret_cast<const uint8_t*> ("");
    const auto chunkStart = ProgramFileLayout::findChunk (bytes, static_cast<std::int64_t> (size));
    const size_t start = chunkStart.has_value() ? static_cast<size_t> (*chunkStart) : 0;
    if (start > size)
        std::abort();
    return {bytes + start, size - start};
}
} // namespace wr::fuzz
