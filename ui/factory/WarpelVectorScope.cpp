/*
 * Adds a vector scope to the factory's parent, which owns it, and returns a plain pointer to the
 * new view.
 */
#include "ui/factory/FactoryParts.h"

#include "ui/toolkit/views/VectorScopeView.h"

namespace wr
{
using namespace factoryparts;

VectorScopeView* WarpelControlFactory::addVectorScope (AttachLayout& layout, VectorScopeGrid& grid) const
{
    const int height = layout.defaultHeight;
    constexpr int margin = VectorScopeView::innerMargin;
    // Twice what the height leaves after the margin: 100 with a margin of 10 gives 180. Below the
    // margin this would be negative, so the default width is used.
    const int width = height >= margin ? 2 * height - 2 * margin : layout.defaultWidth;
    layout.gap = true;
    const auto bounds = layout.rightOf (width, height).withY (layout.startY);
    return &addOwned (
        m_parent,
        std::make_unique<VectorScopeView> (this, grid,
                                           StyleWrapper (&ProductStyles::vectorScopeStyle,
                                                         std::make_tuple (static_cast<WarpelId> (m_warpelId),
                                                                          static_cast<Defs::Band> (m_band)))),
        Bounds (bounds));
}
} // namespace wr
