#pragma once

#include <memory>

namespace wr
{
class WarpelDocumentServices;
class PluginState;
class ProductBaseContext;

/** Decodes every Noise band's sound whenever its "file" changes, and once at once (user document, message
    thread); a file too long to play is reported as a status message. */
std::unique_ptr<WarpelDocumentServices> createNoiseWarpelServices (ProductBaseContext& context,
                                                                   PluginState& document);
} // namespace wr
