// Feeds arbitrary bytes to the wave readers: a ".wave" file, and a wave JSON file (a favourite or the
// clipboard), decoded from bytes to text the way a file read decodes it. The first byte picks the reader. A
// third reader hands the bytes, decoded leniently (bytes that are no UTF-8 taken one character each), to the
// text reader behind the file's UTF-8 check: the guard in front of the JSON parser must hold on its own.
// A read may fail, but it must not crash, read out of bounds, run away with time or memory, or hand back a
// wave larger than the point limit.

#include "state/plugin/wave/WaveTransferFormats.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace wr
{
namespace
{
    /** A wave read from outside never holds more points than its breakpoint table takes. */
    void checkWave (const WaveStateModel& wave)
    {
        if (static_cast<int> (wave.getPoints().size()) > WaveConstants::maxPoints)
            std::abort();
    }
} // namespace
} // namespace wr

using namespace wr;

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const auto reader = data[0] % 3;
    // The bytes after the selector start at an odd address; a file's contents never do (the reader's buffer
    // comes from the heap), and a text decoder may read them in wider units. A heap copy is aligned like a
    // file read.
    const std::vector<uint8_t> copy (data + 1, data + size);
    data = copy.data();
    --size;

    if (reader == 0)
    {
        juce::MemoryInputStream input (data, size, false);
        WaveStateModel wave;
        if (readWaveFromGzipStream (wave, input))
            checkWave (wave);
    }
    else if (reader == 1)
    {
        // As readWaveJsonFile reads a file once its bytes are in memory: bytes to text, then the text reader.
        if (const auto wave = waveFromJsonFileBytes (data, size))
            checkWave (*wave);
    }
    else
    {
        const auto text = juce::String::createStringFromData (data, static_cast<int> (size));
        if (const auto wave = waveFromJsonString (text))
            checkWave (*wave);
    }
    return 0;
}
