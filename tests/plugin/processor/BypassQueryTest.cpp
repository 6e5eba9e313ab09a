#include "plugin/ProcessorFixture.h"
#include "support/TestHelpers.h"

namespace wr::test
{
TEST_F (ProcessorTest, TheBypassParameterIsFoundWithoutAllocating)
{
    // The VST3 wrapper asks for it in every block, on the audio thread.
    processor().getBypassParameter();
    AllocationCounter counter;
    for (int i = 0; i < 10; ++i)
        processor().getBypassParameter();
    EXPECT_EQ (counter.count(), 0);
}
} // namespace wr::test
