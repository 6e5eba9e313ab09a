// Linked into every benchmark program: like the plug-in's entry, each hands the registry the module table
// before a benchmark runs.

#include "modules/WarpelTable.h"

namespace wr::bench
{
namespace
{
    [[maybe_unused]] const bool moduleTableInstalled = (installWarpelTable (getWarpelTable()), true);
} // namespace
} // namespace wr::bench
