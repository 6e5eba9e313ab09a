// Feeds arbitrary bytes to the program-file reader and the plug-in document's transmitter: a program file's
// chunk is found and loaded as the program-file loader does; bytes that form no program file are loaded as
// they are (legacy banks and program chunks among them). A load may fail, but it must not crash, read out of
// bounds, run away with memory or time, or fail without saying why.

#include "PluginStateHarness.h"
#include "plugin/services/ProgramFileLayout.h"

namespace wr
{
namespace
{
/** Built-in waves of every group: a short ramp for the first three entries. */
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
} // namespace
} // namespace wr

using namespace wr;

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static RampWaves waves;
    static wr::fuzz::PluginStateHarness harness (&waves);
    const auto* bytes = data != nullptr ? data : reinterpret_cast<const uint8_t*> ("");
    const auto chunkStart = ProgramFileLayout::findChunk (bytes, static_cast<std::int64_t> (size));
    const size_t start = chunkStart.has_value() ? static_cast<size_t> (*chunkStart) : 0;
    if (start > size)
        std::abort();

    harness.load (bytes + start, size - start, LoadingRequester::PresetManager);
    return 0;
}
