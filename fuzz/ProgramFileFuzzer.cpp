// Feeds arbitrary bytes to the program-file reader and the plug-in document's transmitter: a program file's
// chunk is found and loaded as the program-file loader does; bytes that form no program file are loaded as
// they are (legacy banks and program chunks among them). A load may fail, but it must not crash, read out of
// bounds, run away with memory or time, or fail without saying why.

#include "LegacyInput.h"
#include "PluginStateHarness.h"

using namespace wr;

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const wr::fuzz::RampWaves waves;
    static wr::fuzz::PluginStateHarness harness (&waves);
    const auto [chunk, chunkSize] = wr::fuzz::programChunk (data, size);
    harness.load (chunk, chunkSize, LoadingRequester::PresetManager);
    return 0;
}
