#pragma once

#include "state/schema/base/WarpelId.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/core/UicCarrier.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace wr::snapshot
{
/** A module panel with no controls of its own (Drive, switched on, middle band) over a document of its own:
    the panel frame, its spectrum and controls strips and the empty wave area, as every module panel starts.
 */
std::unique_ptr<juce::Component> createEmptyModulePanel (const UicCarrier& carrier);

/** The panel of `module` (its own, or the bare base panel while it has none), switched on and showing its
   first section, over a document of its own and with no plug-in instance behind it. */
std::unique_ptr<juce::Component> createModulePanelTree (const UicCarrier& carrier, WarpelId module);

/** UI context data over the product style sheet in the default colours. */
std::unique_ptr<UiContextData> createModulePanelContext();
} // namespace wr::snapshot
