#include "../ToolkitTestSupport.h"

#include "ui/toolkit/controls/ControlElement.h"
#include "ui/toolkit/editor/EditorScale.h"

namespace wr::test
{
namespace
{
    const juce::Point<int> baseSize{1040, 635};

    /** An editor whose host may refuse a new size: it puts its old size back from inside the resize. */
    struct StubbornEditor : juce::Component
    {
        void resized() override
        {
            ++layouts;
            if (refuse && !getBounds().isEmpty() && getWidth() != keptWidth)
                setSize (keptWidth, keptHeight);
        }

        bool refuse = false;
        int keptWidth = 0, keptHeight = 0, layouts = 0;
    };

    DisplayAreaSource oneDisplay (juce::Rectangle<int> userArea)
    {
        return [userArea] { return std::vector<DisplayArea>{{userArea.withY (0), userArea}}; };
    }
} // namespace

TEST (EditorScaleLimit, FitsTheBaseSizeWithTheMarginsOfTheUserArea)
{
    struct Case
    {
        juce::Rectangle<int> userArea;
        float hostFactor;
        int limit;
        int maximum;
    };
    const Case cases[] = {
        {{0, 25, 1920, 1055}, 1.0f, 153, 150}, // 975 / 635 against 1910 / 1040
        {{0, 0, 1570, 2000}, 1.0f, 150, 125},  // a limit of exactly 150 is not below 150
        {{0, 0, 400, 300}, 1.0f, 34, 75},      // too small even for the smallest step
        {{0, 25, 1920, 1055}, 2.0f, 76, 75},   // the host's factor halves the limit
        {{0, 0, 5000, 4000}, 1.0f, 479, 200},
        {{0, 0, 1920, 1055}, 0.0f, 1000000000, 200}, // no size to fit: unlimited, never undefined
    };
    for (const auto& c : cases)
    {
        const auto limit = computeScaleLimit (c.userArea, baseSize, c.hostFactor);
        EXPECT_EQ (limit, c.limit) << c.userArea.toString() << " x " << c.hostFactor;
        EXPECT_EQ (largestAllowedScaleBelow (limit), c.maximum) << limit;
    }
    EXPECT_EQ (getAllowedScales(), (std::vector<int>{75, 100, 125, 150, 175, 200}));
}

TEST (EditorScaleDisplays, TheDisplayThatContainsTheCentreElseTheNearestLaterOnATie)
{
    const std::vector<DisplayArea> displays{
        {{0, 0, 100, 100}, {0, 10, 100, 90}},
        {{100, 0, 100, 100}, {100, 20, 100, 80}},
        {{300, 0, 100, 100}, {300, 30, 100, 70}},
    };
    EXPECT_EQ (findUserAreaAt (displays, {150, 50}), displays[1].userArea);
    EXPECT_EQ (findUserAreaAt (displays, {0, 0}), displays[0].userArea);
    EXPECT_EQ (findUserAreaAt (displays, {250, 50}), displays[2].userArea); // 100 from both neighbours
    EXPECT_EQ (findUserAreaAt (displays, {230, 50}), displays[1].userArea);
    EXPECT_TRUE (findUserAreaAt ({}, {0, 0}).isEmpty());
}

/** An editor at its base size with one child. */
class EditorScaleApply : public ::testing::Test
{
protected:
    EditorScaleApply()
    {
        editor.addAndMakeVisible (child);
        editor.setBounds (7, 9, 1040, 635);
    }

    juce::ScopedJuceInitialiser_GUI gui;
    StubbornEditor editor;
    juce::Component child;
};

TEST_F (EditorScaleApply, ResizesFromTheBaseSizeAndScalesTheChildrenCappedAtTheDisplay)
{
    EditorScale scale (editor, baseSize, oneDisplay ({0, 25, 1920, 1055}));

    EXPECT_EQ (scale.getMaxScale(), 150);
    EXPECT_TRUE (scale.setScale (150));
    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (7, 9, 1560, 952));
    EXPECT_EQ (scale.getCurrentScale(), 150);
    EXPECT_EQ (child.getTransform(), juce::AffineTransform::scale (1.5f));

    EXPECT_TRUE (scale.setScale (200)); // capped
    EXPECT_EQ (scale.getCurrentScale(), 150);

    // A host factor of 2 halves the limit: the current scale applied again comes down to 75.
    scale.setHostScaleFactor (2.0f);
    EXPECT_TRUE (scale.setScale (scale.getCurrentScale()));
    EXPECT_EQ (scale.getCurrentScale(), 75);
    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (7, 9, 780, 476));
}

TEST_F (EditorScaleApply, ARefusedResizeKeepsTheScaleAndTransformsAndLaysOutAgain)
{
    EditorScale scale (editor, baseSize, oneDisplay ({0, 0, 5000, 4000}));

    editor.refuse = true;
    editor.keptWidth = 1040;
    editor.keptHeight = 635;
    const auto layoutsBefore = editor.layouts;
    EXPECT_FALSE (scale.setScale (200));
    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (7, 9, 1040, 635));
    EXPECT_EQ (scale.getCurrentScale(), 100);
    EXPECT_TRUE (child.getTransform().isIdentity());
    EXPECT_GT (editor.layouts, layoutsBefore + 1); // the refused resize, then the explicit layout
}

// A host that sizes its window itself (an LV2 host's window resized by the user): the editor takes the
// largest size of its shape in the host's area, whatever the display, between the smallest and the largest
// scale.
TEST_F (EditorScaleApply, AHostsAreaGivesTheLargestSizeOfItsShapeThatFitsWithinTheScalesLimits)
{
    struct Case
    {
        juce::Point<int> area;
        juce::Rectangle<int> bounds;
        float factor;
        int scale;
    };
    const Case cases[] = {
        {{1400, 875}, {7, 9, 1400, 854}, 1400.0f / 1040.0f, 134}, // jalv's window at 1400 x 900
        {{2000, 700}, {7, 9, 1146, 700}, 700.0f / 635.0f, 110},   // the height limits
        {{1300, 793}, {7, 9, 1300, 793}, 1.25f, 125},             // the 125 % size, each side its own
        {{4000, 3000}, {7, 9, 2080, 1270}, 2.0f, 200},            // too large: the largest scale
        {{300, 200}, {7, 9, 780, 476}, 0.75f, 75},                // too small: the smallest scale
        {{0, -5}, {7, 9, 780, 476}, 0.75f, 75},
    };
    // A display that allows 75 % only: a host's area is not the display's fit.
    EditorScale scale (editor, baseSize, oneDisplay ({0, 0, 1000, 600}));
    for (const auto& c : cases)
    {
        EXPECT_TRUE (scale.fitInto (c.area)) << c.area.toString();
        EXPECT_EQ (editor.getBounds(), c.bounds) << c.area.toString();
        EXPECT_EQ (child.getTransform(), juce::AffineTransform::scale (c.factor)) << c.area.toString();
        EXPECT_EQ (scale.getCurrentScale(), c.scale) << c.area.toString();
    }

    // The host gives the editor its own size back: nothing moves by a pixel.
    ASSERT_TRUE (scale.fitInto ({1400, 875}));
    ASSERT_TRUE (scale.fitInto ({1400, 854}));
    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (7, 9, 1400, 854));
    EXPECT_EQ (child.getTransform(), juce::AffineTransform::scale (1400.0f / 1040.0f));
}

// Children made after a host's area (the editor's screens, built once the window is shown) are scaled to it;
// a scale chosen afterwards forgets the area.
TEST_F (EditorScaleApply, AHostsAreaIsKeptForChildrenMadeLaterUntilAScaleIsChosen)
{
    EditorScale scale (editor, baseSize, oneDisplay ({0, 0, 5000, 4000}));
    ASSERT_TRUE (scale.fitInto ({1400, 875}));
    juce::Component later;
    editor.addAndMakeVisible (later);
    EXPECT_TRUE (scale.refit());
    EXPECT_EQ (later.getTransform(), juce::AffineTransform::scale (1400.0f / 1040.0f));
    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (7, 9, 1400, 854));

    EXPECT_TRUE (scale.setScale (150));
    EXPECT_FALSE (scale.refit());
    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (7, 9, 1560, 952));
    editor.removeChildComponent (&later);
}

TEST (EditorParameterIndex, OnlyParameterControlsAnswerWithTheirIndex)
{
    juce::ScopedJuceInitialiser_GUI gui;
    struct Bound : juce::Component, ParameterControl
    {
        int getParameterIndex() const override { return 12; }
    } bound;
    juce::Component plain;
    EXPECT_EQ (findControlParameterIndex (bound), 12);
    EXPECT_EQ (findControlParameterIndex (plain), -1);
}
} // namespace wr::test
