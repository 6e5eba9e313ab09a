// Feeds arbitrary bytes to the state transmitter's load path, as a host chunk, a preset or a program file
// would. A load may fail, but it must not crash, read out of bounds, run away with memory, leave the bound
// document changed or fail without saying why.

#include "tests/state/persist/TestDocument.h"

#include <cstdint>
#include <cstdlib>

namespace wr
{
namespace
{
    struct Harness
    {
        Harness() : transmitter (context)
        {
            auto binding = std::make_unique<TestTransmitter::Binding>();
            binding->m_updateTarget = &target;
            binding->m_document = &bound;
            transmitter.bind (std::move (binding));
            bound.setContent (0.75f, "bound", 5, false);
        }

        RecordingTransmitterContext context;
        RecordingUpdateTarget target;
        TestDocument bound;
        TestTransmitter transmitter;
    };
} // namespace
} // namespace wr

using namespace wr;

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static Harness harness;
    static TestDocument before;
    before.copyFrom (harness.bound);

    TestTransmitter::Request request;
    request.m_data = data != nullptr ? data : reinterpret_cast<const uint8_t*> ("");
    request.m_size = static_cast<int32_t> (size);
    request.m_requester = LoadingRequester::Daw;

    harness.context.events.clear();
    const bool loaded = harness.transmitter.loadState (request);

    // The bound document changes only through a posted root update.
    if (!harness.bound.sameContent (before))
        std::abort();
    if (loaded != !harness.target.pending.empty())
        std::abort();
    // A failed load always says why: a report with at least one error (or a container refusal without
    // text, which still gets the failure message).
    if (!loaded && harness.context.events.empty())
        std::abort();
    harness.target.pending.clear();
    return 0;
}
