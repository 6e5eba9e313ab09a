// Linked into the test programs whose tests open windows (tests/CMakeLists.txt says which): every process of
// such a program runs its tests on an X server of its own (`useOwnDisplay`), started before the first test
// and not while the tests are only listed. CTest runs every test in a process of its own, all at once; on one
// shared display any test that takes the keyboard focus, stacks windows or moves the pointer would depend on
// what the others do at that moment.

#include "support/OwnDisplay.h"

#include <gtest/gtest.h>

namespace
{
class OwnDisplayEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { wr::test::useOwnDisplay(); }
};

// Google Test owns the environment; its registry is made on first use, so registering here is safe.
[[maybe_unused]] auto* const ownDisplay = ::testing::AddGlobalTestEnvironment (new OwnDisplayEnvironment);
} // namespace
