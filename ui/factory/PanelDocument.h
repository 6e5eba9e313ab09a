#pragma once

namespace wr
{
class PluginState;
class UicCarrier;

/** The user-side document the panels of an editor show and edit: the document the base context's loads
    replace. Null for a carrier without a plug-in context (bare toolkit tests). */
PluginState* findUserDocument (const UicCarrier& carrier);

/** The user-side document of a panel's carrier, which a panel of a plug-in instance's editor always has. */
PluginState& requireUserDocument (const UicCarrier& carrier);
} // namespace wr
