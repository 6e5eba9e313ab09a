#include "EditorFixture.h"
#include "PixelContrast.h"

#include "Snapshot.h"
#include "ui/toolkit/elements/Box.h"

#include <map>
#include <typeinfo>

namespace wr::test
{
namespace
{
    /** Pixels that differ from the back by less than this are the back's own shading or the soft edge of
        anti-aliased drawing, not something the user is meant to read. */
    constexpr double kDrawnAbove = 1.2;
    /** Fewer drawn pixels than this are a stray edge, not a text or a control. */
    constexpr int kLeastDrawnPixels = 6;
    /** A part this thin (a level bar, a stroke of an icon) is mostly its own colour: what it stands out
        from is around it. */
    constexpr int kThinParts = 4;

    juce::Rectangle<int> areaIn (const juce::Component& editor, const juce::Component& component, float scale)
    {
        const auto inEditor = editor.getLocalArea (&component, component.getLocalBounds());
        return (inEditor.toFloat() * scale).getSmallestIntegerContainer();
    }

    /** The colour most of `area` has: the back that whatever is drawn there stands on. */
    juce::Colour mostCommonColour (const juce::Image& image, juce::Rectangle<int> area)
    {
        area = area.getIntersection (image.getBounds());
        std::map<juce::uint32, int> counts;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                ++counts[image.getPixelAt (x, y).getARGB()];
        if (counts.empty())
            return {};
        return juce::Colour (std::max_element (counts.begin(), counts.end(),
                                               [] (const auto& a, const auto& b)
                                               { return a.second < b.second; })
                                 ->first);
    }

    bool isThinOrPartOfAPicture (const juce::Component& component)
    {
        return dynamic_cast<const juce::Drawable*> (&component) != nullptr ||
               std::min (component.getWidth(), component.getHeight()) <= kThinParts;
    }

    /** What `leaf` is drawn on: its own most common colour, or for a thin part or a stroke of a picture,
        that of the nearest component around it that is neither. */
    juce::Colour backOf (const juce::Component& editor, const juce::Component& leaf, const juce::Image& image,
                         float scale)
    {
        const auto* around = &leaf;
        while (isThinOrPartOfAPicture (*around) && around->getParentComponent() != nullptr &&
               around != &editor)
            around = around->getParentComponent();
        return mostCommonColour (image, areaIn (editor, *around, scale));
    }

    /** Every visible component under `root` that has no visible child: the texts and controls the user
        sees (a container's own painting is its children's back). Plain fills are left out: they are the
        backs and dividing lines the texts and controls stand on. */
    void collectLeaves (juce::Component& root, juce::Component& component, std::vector<juce::Component*>& out)
    {
        bool hasVisibleChild = false;
        for (auto* child : component.getChildren())
            if (child->isVisible() && !child->getBounds().isEmpty())
            {
                hasVisibleChild = true;
                collectLeaves (root, *child, out);
            }
        const bool plainFill = dynamic_cast<Box*> (&component) != nullptr ||
                               dynamic_cast<BackgroundElement*> (&component) != nullptr;
        if (!hasVisibleChild && !plainFill && &component != &root)
            out.push_back (&component);
    }

    juce::String describe (const juce::Component& editor, const juce::Component& component)
    {
        juce::String name = typeid (component).name();
        if (component.getName().isNotEmpty())
            name << " \"" << component.getName() << "\"";
        return name + " at " + editor.getLocalArea (&component, component.getLocalBounds()).toString();
    }

    class HighContrastReadabilityTest : public EditorFixture
    {
    protected:
        /** Fails for every text and control of `editor` whose drawing stands out from its back by less than
            the readable ratio; returns how many it measured. */
        static int expectReadable (juce::Component& editor, float scale)
        {
            const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, scale);
            std::vector<juce::Component*> leaves;
            collectLeaves (editor, editor, leaves);
            int measured = 0;
            for (auto* leaf : leaves)
            {
                const auto area = areaIn (editor, *leaf, scale);
                const auto back = backOf (editor, *leaf, image, scale);
                if (pixelsStandingOut (image, area, back, kDrawnAbove) < kLeastDrawnPixels)
                    continue;
                ++measured;
                EXPECT_GE (strongestContrastIn (image, area, back), 4.5)
                    << describe (editor, *leaf) << " on 0x" << back.toDisplayString (true) << " at scale "
                    << scale;
            }
            return measured;
        }
    };
} // namespace

TEST_F (HighContrastReadabilityTest, EveryTextAndControlOfTheMainScreenStandsOutByFourAndAHalf)
{
    // The picture the snapshot program paints for the high-contrast main screen, built here so that every
    // component can be measured and named.
    const auto* tree = snapshot::Registry::getInstance().find ("editor.mainHighContrast");
    ASSERT_NE (tree, nullptr);
    UiContext context (tree->createContextData());
    auto screen = tree->createTree (UicCarrier{nullptr, &context});
    screen->setSize (tree->defaultSize.x, tree->defaultSize.y);
    for (float scale : {1.0f, 1.5f})
        EXPECT_GT (expectReadable (*screen, scale), 30) << scale;
}
} // namespace wr::test
