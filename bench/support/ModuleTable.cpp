// Linked into every benchmark program: like the plug-in's entry, each hands the registry the module table
// before a benchmark runs.

#include "modules/ModuleTable.h"

namespace wr::bench
{
namespace
{
    [[maybe_unused]] const bool moduleTableInstalled = (installModuleTable (getModuleTable()), true);
} // namespace
} // namespace wr::bench
