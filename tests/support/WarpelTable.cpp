// Linked into the test programs that run modules: like the plug-in's entry, they compose the program by
// handing the registry the module table, here before any test runs.

#include "modules/WarpelTable.h"

namespace wr::test
{
namespace
{
    [[maybe_unused]] const bool moduleTableInstalled = (installWarpelTable (getWarpelTable()), true);
} // namespace
} // namespace wr::test
