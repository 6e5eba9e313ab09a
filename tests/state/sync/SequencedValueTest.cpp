// A value read under a sequence count is read whole: a write that overtakes a read between its loads sends
// the read round again, whatever the threads' timing. The interleaving is driven through the read's pause, so
// that each case happens every run.

#include "state/sync/SequencedValue.h"

#include <gtest/gtest.h>

namespace wr
{
namespace
{
    StateUpdateContext contextOf (std::uint32_t detail)
    {
        return StateUpdateContext::make (StateUpdateContext::Kind::audioUnacknowledged, detail);
    }
} // namespace

TEST (SequencedValue, AWriteThatOvertakesAReadBetweenItsLoadsIsReadWhole)
{
    struct Case
    {
        const char* what;
        /** How many of the read's passes a write overtakes. */
        int overtaken;
    };
    const Case cases[] = {
        {"no write amid the read", 0}, {"one write amid it", 1}, {"three writes, one a pass", 3}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        SequencedValue shared;
        shared.write (SimpleValue::fromInt (1), contextOf (6), 1);
        // Each write holds another kind of value from the one before, with a context and revision of its own:
        // half of one and half of the next shows in the tag, the bits, the context or the revision.
        int passes = 0;
        const auto overtake = [&]
        {
            if (passes < c.overtaken)
            {
                const int n = passes + 2;
                shared.write (n % 2 == 0 ? SimpleValue::fromFloat (static_cast<float> (n) + 0.5f)
                                         : SimpleValue::fromInt (n),
                              contextOf (static_cast<std::uint32_t> (5 + n)), n);
            }
            ++passes;
        };
        SimpleValue value;
        StateUpdateContext context;
        int revision = 0;
        shared.read (value, context, revision, overtake);

        const int last = c.overtaken + 1;
        EXPECT_EQ (passes, c.overtaken + 1);
        EXPECT_EQ (revision, last);
        EXPECT_EQ (context.getValue(), contextOf (static_cast<std::uint32_t> (5 + last)).getValue());
        if (last % 2 == 0)
        {
            ASSERT_TRUE (value.holds (SimpleValue::floatingPoint));
            EXPECT_EQ (value.getFloat(), static_cast<float> (last) + 0.5f);
        }
        else
        {
            ASSERT_TRUE (value.holds (SimpleValue::integer));
            EXPECT_EQ (value.getInt(), last);
        }
    }
}
} // namespace wr
