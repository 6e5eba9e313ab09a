// Feeds arbitrary bytes to the load path of the plug-in document's transmitter: containers, the version
// check and the decoding of PluginState through its versioned description. A load may fail, but it must not
// crash, read out of bounds, run away with memory or time, or fail without saying why.

#include "PluginStateHarness.h"

using namespace wr;

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static wr::fuzz::PluginStateHarness harness;
    harness.load (data != nullptr ? data : reinterpret_cast<const uint8_t*> (""), size,
                  LoadingRequester::Daw);
    return 0;
}
