#pragma once

#include <memory>

namespace wr
{
class ModuleDocumentServices;
class PluginState;
class ProductBaseContext;

/** The Time module's delay rings, which live while the module is shown (user document). */
std::unique_ptr<ModuleDocumentServices> createTimeWarpelServices (ProductBaseContext& context,
                                                                  PluginState& document);
} // namespace wr
