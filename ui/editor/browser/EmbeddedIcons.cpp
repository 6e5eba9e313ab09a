/*
 * Finds an embedded SVG by name, taking the first match in the list, and uses that one picture for
 * every icon state.
 */
#include "ui/editor/browser/EmbeddedIcons.h"

#include "resources/EmbeddedResourceList.h"

namespace wr
{
SvgStates iconStatesOf (const BinaryObject* resource)
{
    SvgStates states;
    if (resource != nullptr)
        makeUniformSvgStates (states, *resource);
    return states;
}

SvgStates embeddedIconStates (const char* name)
{
    for (const auto* resource : EmbeddedResourceList::svg)
        if (resource->name == name)
            return iconStatesOf (resource);
    return {};
}
} // namespace wr
