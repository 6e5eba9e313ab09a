/*
 * Checks the arithmetic that positions components, from single placements up to layouts that
 * follow their parent. Placements are applied to a throwaway component, or converted into one
 * another, with some fields left unset. Control layouts are driven through a composite control:
 * parts are added, the preferred size is asked for, and setting the bounds then runs the layout.
 * Padding is watched while its target and parents are resized, moved, swapped and deleted, and the
 * attach layout while children are added to its container. The expected rectangles are all worked
 * out by hand.
 */
#include "ToolkitTestSupport.h"

#include "ui/toolkit/core/QvComponent.h"
#include "ui/toolkit/layout/ControlLayouts.h"

namespace wr::test
{
namespace
{
    // Marks a field as unset; the component's own value is then kept.
    constexpr int U = Placement::keep;

    // Applies the placement to a fresh component, so no case sees the result of another. The
    // default start has its right edge at 40 and its bottom at 60, and its four numbers differ, so
    // a mixed-up field shows.
    juce::Rectangle<int> placed (const Placement& placement, juce::Rectangle<int> start = {10, 20, 30, 40})
    {
        juce::Component component;
        component.setBounds (start);
        placement.place (component);
        return component.getBounds();
    }

    /** An element with a fixed preferred size (or none). */
    struct Sized : ControlElement
    {
        Sized (const UicCarrier& carrier, std::optional<juce::Point<int>> size)
            : ControlElement (carrier), size (size)
        {
        }
        std::optional<juce::Point<int>> getDefaultSize() const override { return size; }
        std::optional<juce::Point<int>> size;
    };
} // namespace

TEST (Placements, UnsetFieldsKeepTheComponentsValues)
{
    struct Case
    {
        const char* name;
        std::function<juce::Rectangle<int>()> apply;
        juce::Rectangle<int> expected;
    };
    // A right edge is turned into x with the component's own width where the placement has none:
    // TopRight (100, U) on a width of 30 gives x = 70. TopRightWidth behaves differently when its
    // width is unset: the right edge is then not applied and x stays 10, while the top still moves
    // to 0.
    const Case cases[] = {
        {"TopLeft (U, 5)", [] { return placed (TopLeft (U, 5)); }, {10, 5, 30, 40}},
        {"TopRight (100, U)", [] { return placed (TopRight (100, U)); }, {70, 20, 30, 40}},
        {"TopRight (U, U)", [] { return placed (TopRight (U, U)); }, {10, 20, 30, 40}},
        {"TopLeftWidth (1, 2, U)", [] { return placed (TopLeftWidth (1, 2, U)); }, {1, 2, 30, 40}},
        {"TopRightWidth (100, 0, 50)", [] { return placed (TopRightWidth (100, 0, 50)); }, {50, 0, 50, 40}},
        {"TopRightWidth (100, 0, U)", [] { return placed (TopRightWidth (100, 0, U)); }, {10, 0, 30, 40}},
        {"Bounds (U, U, 200, U)", [] { return placed (Bounds (U, U, 200, U)); }, {10, 20, 200, 40}},
        {"Position", [] { return placed (Position()); }, {10, 20, 30, 40}},
        {"Position::toBounds (100, 40)",
         [] {
             return placed (Position().toBounds (100, 40), {5, 6, 7, 8});
         },
         {5, 6, 100, 40}},
        {"Position::toTopLeft", [] { return placed (Position().toTopLeft (9)); }, {10, 20, 30, 40}},
        {"TopRightHeight (1027, 547, 27), 60 wide",
         [] {
             // The width comes from the component: 1027 - 60 = 967.
             return placed (TopRightHeight (1027, 547, 27), {0, 0, 60, 10});
         },
         {967, 547, 60, 27}},
        {"TopRightHeight, top unset",
         [] {
             return placed (TopRightHeight (1027, U, 27), {0, 3, 60, 10});
         },
         {967, 3, 60, 27}},
        {"TopRightHeight, height unset",
         [] {
             return placed (TopRightHeight (1027, 547, U), {0, 3, 60, 10});
         },
         {967, 547, 60, 10}},
    };
    for (auto& c : cases)
        EXPECT_EQ (c.apply(), c.expected) << c.name;
}

TEST (Placements, ConversionsCarryUnsetCoordinatesThrough)
{
    // Left 10 plus width 30 gives right 40. With the width unset the right edge is unset as well.
    const auto right = TopLeft (10, 20).toTopRight (30);
    EXPECT_EQ (right.getRight(), 40);
    EXPECT_EQ (right.getY(), 20);
    EXPECT_EQ (TopLeft (10, 20).toTopRight (U).getRight(), U);

    // The unset mark has to survive as it is. Subtracting the width of 30 from it would give a
    // number that looks like a real coordinate.
    const auto left = TopRight (U, 5).toTopLeft (30);
    EXPECT_EQ (left.getX(), U);
    EXPECT_EQ (left.getY(), 5);

    // 100 - 40 = 60 for x; the height comes from the argument.
    const auto bounds = TopRightWidth (100, 7, 40).toBounds (12);
    EXPECT_EQ (juce::Rectangle<int> (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight()),
               juce::Rectangle<int> (60, 7, 40, 12));
    EXPECT_EQ (TopLeftWidth (3, 4, 5).toTopRightWidth().getRight(), 8);
    // x needs both the right edge and the width, so it stays unset when either one is missing.
    // With both it is 50 - 30 = 20.
    EXPECT_EQ (TopRightHeight (U, 1, 2).toBounds (30).getX(), U);
    EXPECT_EQ (TopRightHeight (50, 1, 2).toBounds (U).getX(), U);
    EXPECT_EQ (TopRightHeight (50, 1, 2).toBounds (30).getX(), 20);
}

TEST (Placements, FitSizeToChildrenReachesTheirFarEdgesButNeverGoesNegative)
{
    juce::Component parent, a, b;
    parent.setBounds (10, 20, 1, 1);
    a.setBounds (0, 0, 30, 10);
    b.setBounds (25, 5, 10, 40);
    parent.addChildComponent (a);
    parent.addChildComponent (b);
    // The far edges are 25 + 10 = 35 and 5 + 40 = 45, both from `b`. The parent's position is
    // kept, and the children count although neither was made visible.
    fitSizeToChildren (parent);
    EXPECT_EQ (parent.getBounds(), juce::Rectangle<int> (10, 20, 35, 45));

    b.setBounds (-50, -50, 20, 20);
    // With `a` gone, the farthest edges are those of `b` at -50 + 20 = -30, which must become a
    // size of 0.
    parent.removeChildComponent (&a);
    fitSizeToChildren (parent);
    EXPECT_EQ (parent.getBounds(), juce::Rectangle<int> (10, 20, 0, 0));
}

using ControlLayouts = ToolkitFixture;

TEST_F (ControlLayouts, AnIndexRowPlacesItsCellsAndStretchesItsBackground)
{
    // Cells are 46 × 31, so three of them ask for 138 × 31. The background has an id of its own
    // and does not count as a cell.
    auto layout = std::make_unique<IndexRowControlLayout> (46, 31);
    CompositeControl control (&carrier, nullptr, std::move (layout));
    for (int i = 0; i < 3; ++i)
        control.addElement (i, std::make_unique<Sized> (carrier, std::nullopt));
    auto* back =
        &control.addElement (IndexRowControlLayout::backId, std::make_unique<Sized> (carrier, std::nullopt));

    ASSERT_EQ (control.getDefaultSize(), std::optional<juce::Point<int>> ({138, 31}));
    // The control is 10 higher than its cells; half of that, 5, goes above them. The background
    // takes the whole control instead.
    control.setBounds (0, 0, 138, 41);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (control.findElement (i)->getBounds(), juce::Rectangle<int> (46 * i, 5, 46, 31)) << i;
    EXPECT_EQ (back->getBounds(), control.getLocalBounds());

    // Without positional parts there is no preferred size, but the background still covers the control.
    CompositeControl empty (&carrier, nullptr, std::make_unique<IndexRowControlLayout> (46, 31));
    auto* onlyBack =
        &empty.addElement (IndexRowControlLayout::backId, std::make_unique<Sized> (carrier, std::nullopt));
    EXPECT_FALSE (empty.getDefaultSize().has_value());
    empty.setBounds (0, 0, 70, 20);
    EXPECT_EQ (onlyBack->getBounds(), empty.getLocalBounds());
}

TEST_F (ControlLayouts, ALambdaLayoutWithoutFunctionsFillsTheControlWithItsParts)
{
    // With no functions given, the preferred size is the larger one on each axis: 20 from the
    // first part and 30 from the second.
    CompositeControl control (&carrier, nullptr, std::make_unique<LambdaControlLayout> (nullptr));
    control.addElement (0, std::make_unique<Sized> (carrier, juce::Point<int> (20, 10)));
    control.addElement (1, std::make_unique<Sized> (carrier, juce::Point<int> (8, 30)));
    EXPECT_EQ (control.getDefaultSize(), std::optional<juce::Point<int>> ({20, 30}));
    control.setBounds (0, 0, 50, 60);
    for (auto* part : control.getParts())
        EXPECT_EQ (part->getBounds(), juce::Rectangle<int> (0, 0, 50, 60));

    // Declared before the control whose layout refers to it, so it outlives that layout.
    int runs = 0;
    CompositeControl custom (&carrier, nullptr,
                             std::make_unique<LambdaControlLayout> (
                                 [&] (LambdaControlLayout& l)
                                 {
                                     ++runs;
                                     l.setPartBounds (0, {1, 2, 3, 4});
                                     l.setPartBounds (9, {1, 2, 3, 4}); // no such part: nothing
                                 },
                                 [] (const LambdaControlLayout&) { return juce::Point<int> (7, 8); }));
    custom.addElement (0, std::make_unique<Sized> (carrier, std::nullopt));
    EXPECT_EQ (custom.getDefaultSize(), std::optional<juce::Point<int>> ({7, 8}));
    custom.setBounds (0, 0, 10, 10);
    EXPECT_EQ (custom.findElement (0)->getBounds(), juce::Rectangle<int> (1, 2, 3, 4));
    // One resize, one run: neither adding the part nor asking for the preferred size ran the
    // layout.
    EXPECT_EQ (runs, 1);
    // There is no part 5, so the fallback size comes back.
    EXPECT_EQ (custom.getLayout()->getPartPreferredSizeOr (5, {3, 3}), juce::Point<int> (3, 3));
}

TEST (LayoutPadding, KeepsItsInsetsAndSnapsBack)
{
    juce::Component parent;
    QvComponent target (nullptr);
    parent.setBounds (0, 0, 400, 300);
    parent.addChildComponent (target);
    // The insets go left, top, right, bottom: 400 - 12 - 13 = 375 wide and 300 - 16 - 11 = 273
    // high. The padding is kept among the target's attachments and is already applied when
    // attach() returns.
    Padding::attach (target, 12, 16, 13, 11);
    EXPECT_EQ (target.getAttachments().size(), 1u);
    EXPECT_EQ (target.getBounds(), juce::Rectangle<int> (12, 16, 375, 273));

    parent.setSize (500, 300);
    EXPECT_EQ (target.getBounds(), juce::Rectangle<int> (12, 16, 475, 273));

    // Moving the target by hand does not last; the padding puts it straight back.
    target.setTopLeftPosition (0, 0);
    EXPECT_EQ (target.getBounds(), juce::Rectangle<int> (12, 16, 475, 273));

    // Leaving the parent detaches it without moving the target.
    parent.removeChildComponent (&target);
    parent.setSize (200, 100);
    EXPECT_EQ (target.getBounds(), juce::Rectangle<int> (12, 16, 475, 273));
}

TEST (LayoutPadding, FreeSidesKeepTheTargetsValuesAndANewParentTakesOver)
{
    juce::Component first, second;
    first.setBounds (0, 0, 400, 300);
    second.setBounds (0, 0, 200, 200);
    auto target = std::make_unique<QvComponent> (nullptr);
    target->setBounds (5, 6, 70, 80);
    first.addChildComponent (target.get());
    // The free left and right sides keep x = 5 and the width of 70. The height is 300 - 0 - 90 =
    // 210.
    Padding::attach (*target, Padding::free, 0, Padding::free, 90);
    EXPECT_EQ (target->getBounds(), juce::Rectangle<int> (5, 0, 70, 210));

    // The padding stays with the target while it has no parent, and lays it out again on joining
    // the second one: 200 - 90 = 110 high.
    first.removeChildComponent (target.get());
    second.addChildComponent (target.get());
    EXPECT_EQ (target->getBounds(), juce::Rectangle<int> (5, 0, 70, 110));

    // Deleting the target while it still has a parent deletes its padding and leaves neither listener behind.
    target.reset();
    // Resizing both former parents would call a listener that had been left on either of them.
    second.setSize (300, 300);
    first.setSize (300, 300);
    EXPECT_EQ (second.getNumChildComponents(), 0);
}

TEST (LayoutAttach, PlacesEachControlAgainstTheLastChild)
{
    juce::Component container;
    container.setBounds (0, 0, 500, 200);
    AttachLayout layout (container, 10, 10);
    EXPECT_EQ (layout.getAnchor(), nullptr);
    // With no child to attach to, the first control starts at the container's origin.
    EXPECT_EQ (layout.rightOf (150, 46), juce::Rectangle<int> (0, 0, 150, 46));

    juce::Component first, second;
    first.setBounds (layout.rightOf (150, 46));
    container.addChildComponent (first);
    // From here the distance of 10 applies: to the right 150 + 10 = 160, and below 46 + 10 = 56.
    layout.gap = true;
    EXPECT_EQ (layout.rightOf (20, 46).getX(), 160);
    EXPECT_EQ (layout.below (20, 46), juce::Rectangle<int> (0, 56, 20, 46));

    // Remembers `first`. Adding `second` then makes it the anchor, as the last child, until the
    // saved one is restored, which lets a row go on from an earlier control.
    layout.saveAnchor();
    second.setBounds (layout.rightOf (20, 46));
    container.addChildComponent (second);
    EXPECT_EQ (layout.getAnchor(), &second);
    layout.restoreAnchor();
    EXPECT_EQ (layout.getAnchor(), &first);
    // The default width is the container's own.
    EXPECT_EQ (layout.defaultWidth, 500);
}
} // namespace wr::test
