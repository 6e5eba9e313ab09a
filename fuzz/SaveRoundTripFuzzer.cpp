// Loads arbitrary bytes as the plug-in document and, where they load, saves the document in every form
// (binary, "#zip#", XML, "#zipFile#") and loads each save again: the second load must succeed, read the same
// settings and kept elements (its binary save is the first document's), and save the same bytes. Any input
// that breaks this stops the fuzzer, with the form and what differed.

#include "fuzz/PluginStateHarness.h"
#include "tests/support/SaveRoundTrip.h"

#include <cstdio>
#include <cstdlib>

using namespace wr;

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static wr::test::SaveRoundTrip<wr::fuzz::FuzzContext> roundTrip;
    const auto fault =
        roundTrip.faultOf (data != nullptr ? data : reinterpret_cast<const uint8_t*> (""), size);
    if (fault.isNotEmpty())
    {
        std::fprintf (stderr, "%s\n", fault.toRawUTF8());
        std::abort();
    }
    return 0;
}
