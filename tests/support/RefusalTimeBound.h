#pragma once

namespace wr::test
{
/** The time, in milliseconds, a test allows hostile input to be refused in when `bound` is what it takes in
   an optimised build. The bound guards against work that grows with the input (a refusal that parses first);
   the sanitizers' instrumentation slows every step down by an order of magnitude, so their builds allow that
   much more, which still catches work that grows with the input. */
constexpr double refusalTimeBound (double bound)
{
#ifdef WR_SANITIZED_BUILD
    return bound * 20.0;
#else
    return bound;
#endif
}
} // namespace wr::test
