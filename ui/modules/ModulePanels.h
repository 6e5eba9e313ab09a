#pragma once

#include "state/schema/base/WarpelId.h"

#include <memory>

namespace wr
{
class WarpelUi;
class WarpelUiContext;

/** Makes the panel of a module, as the editor shows it for the selected section: the module's own panel
    class (ui/modules/<name>/), built on `context` and not yet added to a parent. Null for an id that names
    no module and for a module that has no panel. Message thread only.

    The panels live here rather than beside each module's processor because a panel is made of the editor's
    toolkit, which the module layer below may not reach. */
std::unique_ptr<WarpelUi> createModulePanel (WarpelId id, const WarpelUiContext& context);

/** Whether `createModulePanel` makes a panel for the module. */
bool hasModulePanel (WarpelId id);
} // namespace wr
