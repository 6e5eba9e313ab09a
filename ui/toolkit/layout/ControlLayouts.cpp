/*
 * Places components in four ways: by functions given from outside, as a row of cells, next to the
 * child added last, or at fixed distances from the parent's edges. The first two answer for a
 * preferred size and lay out a control's parts on request. AttachLayout only computes rectangles
 * and follows its container's children as a listener, while Padding listens to its target and the
 * target's parent and sets the bounds itself.
 */
#include "ui/toolkit/layout/ControlLayouts.h"

namespace wr
{
LambdaControlLayout::LambdaControlLayout (LayoutFunction layout, SizeFunction size)
    : m_layout (std::move (layout)), m_size (std::move (size))
{
}

LambdaControlLayout::~LambdaControlLayout()
{
    m_size = nullptr;
    m_layout = nullptr;
}

std::optional<juce::Point<int>> LambdaControlLayout::getPreferredSize() const
{
    // A size function has the last word, even when it returns no size; the largest child counts
    // only without one.
    if (m_size)
        return m_size (*this);
    return getControl() != nullptr ? getControl()->getLargestChildSize() : std::nullopt;
}

void LambdaControlLayout::layout()
{
    if (m_layout)
        m_layout (*this);
    else if (getControl() != nullptr)
        getControl()->fillWithChildren();
}

const juce::Identifier IndexRowControlLayout::backId ("BACK");

IndexRowControlLayout::IndexRowControlLayout (int minimumWidth, int minimumHeight)
    : m_minimumWidth (minimumWidth), m_minimumHeight (minimumHeight)
{
}

std::optional<juce::Point<int>> IndexRowControlLayout::getPreferredSize() const
{
    const int n = getControl() != nullptr ? static_cast<int> (getControl()->getPositionalParts().size()) : 0;
    if (n == 0)
        return std::nullopt;
    // Starts one gap short because the loop adds a gap before each cell, the first included. With
    // margins of 2, a gap of 4, no insets, a minimum width of 10 and two parts, one 30 wide and
    // one without a size: 0 + 4 + 30 + 4 + 10 = 48.
    int width = m_rowMargin.left + m_rowMargin.right - m_gap;
    int height = m_cellInsets.top + m_minimumHeight + m_cellInsets.bottom;
    for (int i = 0; i < n; ++i)
    {
        width += m_gap;
        if (auto size = getPartPreferredSize (i))
        {
            width += m_cellInsets.left + std::max (m_minimumWidth, size->x) + m_cellInsets.right;
            height = std::max (height,
                               m_cellInsets.top + std::max (m_minimumHeight, size->y) + m_cellInsets.bottom);
        }
        else
        {
            width += m_cellInsets.left + m_minimumWidth + m_cellInsets.right;
        }
    }
    return juce::Point<int> (width, height + m_rowMargin.top + m_rowMargin.bottom);
}

// Cell widths follow the same rule as in getPreferredSize, so the two must change together. Parts
// are not shrunk to fit: in a control that is too narrow, the last ones run past its right edge.
void IndexRowControlLayout::layout()
{
    const int controlHeight = getControlBounds().getHeight();
    const int n = getControl() != nullptr ? static_cast<int> (getControl()->getPositionalParts().size()) : 0;
    int cellX = m_rowMargin.left;
    for (int i = 0; i < n; ++i)
    {
        // A part without a preferred size counts as 0 by 0 here and so gets the minimum size.
        const auto size = getPartPreferredSizeOr (i, {});
        const int partWidth = std::max (m_minimumWidth, size.x);
        const int partHeight = std::max (m_minimumHeight, size.y);
        const int room = controlHeight - m_cellInsets.top - m_cellInsets.bottom;
        int y = m_rowMargin.top + m_cellInsets.top;
        if (m_justification.testFlags (juce::Justification::verticallyCentred))
            y += (room - partHeight) / 2;
        else if (m_justification.testFlags (juce::Justification::bottom))
            y += room - partHeight;
        setPartBounds (i, {cellX + m_cellInsets.left, y, partWidth, partHeight});
        cellX += m_cellInsets.left + partWidth + m_cellInsets.right + m_gap;
    }
    setPartBounds (backId, getControlBounds());
}

namespace
{
    juce::Component* lastChildOf (juce::Component& container)
    {
        const int n = container.getNumChildComponents();
        return n > 0 ? container.getChildComponent (n - 1) : nullptr;
    }
} // namespace

// The default size is the container's size at this moment and does not follow later resizing. The
// container must outlive this object, whose destructor still unregisters from it.
AttachLayout::AttachLayout (juce::Component& container, int horizontalGap, int verticalGap)
    : horizontalGap (horizontalGap), verticalGap (verticalGap), defaultWidth (container.getWidth()),
      defaultHeight (container.getHeight()), m_container (container), m_anchor (lastChildOf (container))
{
    m_container.addComponentListener (this);
}

AttachLayout::~AttachLayout()
{
    m_container.removeComponentListener (this);
}

// Runs when a child is added, removed or reordered, so a restored anchor holds only until the next
// such change.
void AttachLayout::componentChildrenChanged (juce::Component&)
{
    m_anchor = lastChildOf (m_container);
}

// Keeps a single anchor: a second save replaces the first rather than stacking on it.
void AttachLayout::saveAnchor()
{
    if (m_savedAnchors.empty())
        m_savedAnchors.push_back (m_anchor);
    else
        m_savedAnchors.front() = m_anchor;
}

void AttachLayout::restoreAnchor()
{
    if (!m_savedAnchors.empty())
        m_anchor = m_savedAnchors.front();
    gap = true;
}

// Computes a place without moving the anchor; that happens once a child is added. With an anchor
// at x 10, 50 wide, and a horizontal gap of 5, x is 65. Without an anchor the gap is still added,
// to startX.
juce::Rectangle<int> AttachLayout::rightOf (int width, int height) const
{
    const int x = (m_anchor != nullptr ? m_anchor->getRight() : startX) + (gap ? horizontalGap : 0);
    const int y = m_anchor != nullptr ? m_anchor->getY() : startY;
    return {x, y, width, height};
}

juce::Rectangle<int> AttachLayout::below (int width, int height) const
{
    const int x = m_anchor != nullptr ? m_anchor->getX() : startX;
    const int y = (m_anchor != nullptr ? m_anchor->getBottom() : startY) + (gap ? verticalGap : 0);
    return {x, y, width, height};
}

Padding& Padding::attach (QvComponent& target, int left, int top, int right, int bottom)
{
    return target.getAttachments().add (std::make_unique<Padding> (target, left, top, right, bottom));
}

Padding::Padding (juce::Component& target, int left, int top, int right, int bottom)
    : m_target (target), m_left (left), m_top (top), m_right (right), m_bottom (bottom)
{
    m_target.addComponentListener (this);
    setParent (m_target.getParentComponent());
}

Padding::~Padding()
{
    // Leave the parent first: a padding must not stay registered with a component that outlives it.
    setParent (nullptr);
    m_target.removeComponentListener (this);
}

// Moves the registration from the old parent to the new one and places the target at once. A null
// parent only unregisters, and the target keeps its bounds.
void Padding::setParent (juce::Component* parent)
{
    if (auto* previous = m_parent.getComponent())
        previous->removeComponentListener (this);
    m_parent = parent;
    if (parent != nullptr)
    {
        parent->addComponentListener (this);
        update();
    }
}

void Padding::update()
{
    if (m_parent == nullptr)
        return;
    const auto t = m_target.getBounds();
    const int pw = m_parent->getWidth(), ph = m_parent->getHeight();

    // Solves one axis for a parent of the given size. In a size of 200, margins 10 and 20 give
    // position 10 and extent 170; only the high margin 20 with an extent of 50 gives position 130;
    // with both free nothing changes.
    auto axis = [] (int low, int high, int size, int position, int extent) -> std::pair<int, int>
    {
        if (low != free && high != free)
            return {low, size - (low + high)};
        if (low != free)
            return {low, extent};
        if (high != free)
            return {size - extent - high, extent};
        return {position, extent};
    };
    const auto [x, width] = axis (m_left, m_right, pw, t.getX(), t.getWidth());
    const auto [y, height] = axis (m_top, m_bottom, ph, t.getY(), t.getHeight());
    m_target.setBounds (x, y, width, height);
}

// Called for the parent and the target alike, so a target moved by others returns to its margins.
// The setBounds in update leads back here, but the second pass computes the same bounds, for which
// JUCE sends no further call.
void Padding::componentMovedOrResized (juce::Component&, bool, bool)
{
    update();
}

// JUCE also reports changes further up the hierarchy, and the parent's own; only a new direct
// parent of the target matters.
void Padding::componentParentHierarchyChanged (juce::Component& component)
{
    if (&component != &m_target || m_target.getParentComponent() == m_parent.getComponent())
        return;
    setParent (m_target.getParentComponent());
}
} // namespace wr
