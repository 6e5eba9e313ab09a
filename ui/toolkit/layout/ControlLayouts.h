#pragma once

#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/core/QvComponent.h"
#include "ui/toolkit/controls/CompositeControl.h"

#include <functional>

namespace wr
{
/** A layout whose two questions are answered by function objects; without them the parts fill the control and
    the preferred size is the largest of the parts'. */
class LambdaControlLayout : public ControlLayout
{
public:
    using LayoutFunction = std::function<void (LambdaControlLayout&)>;
    using SizeFunction = std::function<std::optional<juce::Point<int>> (const LambdaControlLayout&)>;

    explicit LambdaControlLayout (LayoutFunction layout, SizeFunction size = {});
    ~LambdaControlLayout() override;

    std::optional<juce::Point<int>> getPreferredSize() const override;
    void layout() override;

private:
    LayoutFunction m_layout;
    SizeFunction m_size;
};

/** Places the positional parts in one row of cells, and the part named "BACK" over the whole control. */
class IndexRowControlLayout : public ControlLayout
{
public:
    struct Insets
    {
        int top = 0, left = 0, bottom = 0, right = 0;
    };

    IndexRowControlLayout (int minimumWidth, int minimumHeight);

    void setGap (int gap) noexcept { m_gap = gap; }
    void setCellInsets (Insets insets) noexcept { m_cellInsets = insets; }
    void setRowMargin (Insets margin) noexcept { m_rowMargin = margin; }
    void setJustification (juce::Justification justification) noexcept { m_justification = justification; }

    std::optional<juce::Point<int>> getPreferredSize() const override;
    void layout() override;

    static const juce::Identifier backId;

private:
    int m_gap = 0;
    int m_minimumWidth;
    int m_minimumHeight;
    Insets m_cellInsets;
    Insets m_rowMargin;
    juce::Justification m_justification = juce::Justification::centred;
};

/** The cursor with which panels place controls one after another in a container: the anchor is always the
    container's last child. Lives on the stack of the code that builds the panel. */
class AttachLayout : public juce::ComponentListener
{
public:
    AttachLayout (juce::Component& container, int horizontalGap, int verticalGap);
    ~AttachLayout() override;

    AttachLayout (const AttachLayout&) = delete;
    AttachLayout& operator= (const AttachLayout&) = delete;

    void componentChildrenChanged (juce::Component& component) override;

    /** Puts the current anchor aside as the first saved anchor. */
    void saveAnchor();

    /** Continues from the first saved anchor (with the gap). */
    void restoreAnchor();

    /** The area right of the anchor (or at the start point), of the given size. */
    juce::Rectangle<int> rightOf (int width, int height) const;

    /** The area below the anchor (or at the start point), of the given size. */
    juce::Rectangle<int> below (int width, int height) const;

    juce::Component* getAnchor() const noexcept { return m_anchor; }

    int startX = 0, startY = 0;
    int horizontalGap, verticalGap;
    int defaultWidth, defaultHeight;
    bool gap = false;

private:
    juce::Component& m_container;
    std::vector<Observed<juce::Component>> m_savedAnchors;
    Observed<juce::Component> m_anchor = nullptr;
};

/** Keeps a component at fixed insets inside its parent, re-applied whenever either moves or resizes or the
    component changes parent. The component holds it: it goes with the component it pads. INT_MAX leaves a
    side free. */
class Padding : public Attachment, private juce::ComponentListener
{
public:
    static constexpr int free = INT_MAX;

    /** Pads `target` (applied at once when it has a parent); the target holds the padding. */
    static Padding& attach (QvComponent& target, int left, int top, int right, int bottom);

    /** A padding of `target` that its maker keeps no longer than the target lives (`attach` hands it to the
        target). */
    Padding (juce::Component& target, int left, int top, int right, int bottom);
    ~Padding() override;

    void update();

private:
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void componentParentHierarchyChanged (juce::Component& component) override;
    void setParent (juce::Component* parent);

    juce::Component& m_target;
    juce::Component::SafePointer<juce::Component> m_parent;
    int m_left, m_top, m_right, m_bottom;
};
} // namespace wr
