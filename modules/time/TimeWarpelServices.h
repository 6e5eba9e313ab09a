#pragma once

#include <memory>

namespace wr
{
class WarpelDocumentServices;
class PluginState;
class ProductBaseContext;

/** The Time module's delay rings, which live while the module is shown (user document). */
std::unique_ptr<WarpelDocumentServices> createTimeWarpelServices (ProductBaseContext& context,
                                                                  PluginState& document);
} // namespace wr
