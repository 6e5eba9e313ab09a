#pragma once

#include "plugin/registry/WarpelRegistry.h"

namespace wr
{
/** The module table: every module's description in id order. Whoever composes a program hands it to the
    registry at start-up (`installWarpelTable`). */
const WarpelTable& getWarpelTable();
} // namespace wr
