/*
 * Scans the embedded list from the front and stops at the first match, so a lookup takes time
 * linear in the list's length.
 */
#include "ui/toolkit/svg/EmbeddedSvg.h"

#include "resources/EmbeddedResourceList.h"

namespace wr
{
const BinaryObject* findEmbeddedSvg (const char* fileName)
{
    for (const auto* resource : EmbeddedResourceList::svg)
        if (resource->name == fileName)
            return resource;
    return nullptr;
}

SvgSource embeddedSvgSource (const char* fileName)
{
    return SvgSource{findEmbeddedSvg (fileName), Svg::IndexedColourSpace::fromFileName (fileName)};
}
} // namespace wr
