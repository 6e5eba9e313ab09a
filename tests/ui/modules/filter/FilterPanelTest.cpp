/*
 * Checks the filter panel's strip layout, its short and full type menus, which controls look
 * active for which filter type, the self-oscillation marker, and that gestures reach the value,
 * the parameter and the sound. The tests set state or work a control, then compare the band's
 * state, a part's text or a stored look of the control. State can be set before the panel exists,
 * but looking up controls or markers needs openPanel first.
 */
#include "ui/modules/PanelGestures.h"
#include "ui/toolkit/menus/MenuTestSupport.h"

#include "state/document/PluginState.h"
#include "ui/modules/filter/FilterTypeMenu.h"
#include "ui/panels/wave/WarpelWaveUi.h"
#include "ui/panels/wave/WavePanelModel.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/menus/MenuBuilder.h"
#include "ui/visualisers/FilterTransferFunctionDisplay.h"

namespace wr::test
{
namespace
{
    using Type = FilterWrapperTypeWithoutByPass;

    class FilterPanel : public PanelGestureFixture
    {
    protected:
        FilterWarpelBandState& band() { return *document().filter.getTypedBand (1); }

        /** The marks of a menu's items ("|" for a column break), headers left out. */
        static juce::StringArray itemsAndBreaks (const juce::PopupMenu& menu)
        {
            // Without the headers, an index counts only items and column breaks, so the tests can
            // say at which position a column ends.
            juce::StringArray out;
            for (const auto& entry : describeMenu (menu))
                if (!entry.startsWith ("H:"))
                    out.add (entry);
            return out;
        }

        /** The Resonance wave's self-oscillation markers (none or one) in the open wave panel. */
        std::vector<BackgroundElement*> markers() const
        {
            std::vector<BackgroundElement*> found;
            // The inner cast is by reference and throws for a panel that is not band-split; the
            // outer one gives null when the wave panel is of another kind. A panel must be open,
            // since it is dereferenced here.
            auto* wave =
                dynamic_cast<WarpelWaveUi*> (dynamic_cast<WarpelUiBandSplitted&> (*panel).getWaveUi());
            if (wave == nullptr || wave->getWaveAreaBox() == nullptr)
                return found;
            auto& box = *wave->getWaveAreaBox();
            // Only direct children of the wave area are looked at, so a marker nested any deeper
            // would not be found.
            for (int i = 0; i < box.getNumChildComponents(); ++i)
                if (auto* marker = dynamic_cast<BackgroundElement*> (box.getChildComponent (i)))
                    found.push_back (marker);
            return found;
        }
    };
} // namespace

TEST_F (FilterPanel, TheMenuOverItsResponseThenTheSectionGroupsAndTheOptions)
{
    openPanel (WarpelId::Filter);
    // Each place is x, y, width, height. Neighbours touch or leave a gap of 10: Cutoff ends at 148
    // + 77 = 225, where Stereo starts, and Stereo ends at 275, 10 before Resonance. The two
    // switches stack to the full height: 46 + 10 + 46 = 102.
    expectPlaces ({
        {"Filter Type", {0, 0, 138, 46}},
        {"Cutoff", {148, 0, 77, 102}},
        {"Stereo", {225, 0, 50, 102}},
        {"Resonance", {285, 0, 77, 102}},
        {"Dist", {362, 0, 50, 102}},
        {"Safe\nRes", {422, 0, 64, 46}},
        {"Hard\nDist", {422, 56, 64, 46}},
    });
    const auto responses = childrenOfType<FilterTransferFunctionDisplay>();
    ASSERT_EQ (responses.size(), 1u);
    // The response starts at 46, where the menu ends, and 46 + 56 = 102 brings it level with the
    // bottom of the sliders.
    EXPECT_EQ (responses.front()->getBounds(), juce::Rectangle<int> (0, 46, 138, 56));
}

TEST_F (FilterPanel, TheShortMenuHasTwentyTypesInTwoColumns)
{
    openPanel (WarpelId::Filter);
    auto& menu = control<SelectControl> ("Filter Type");
    const auto items = itemsAndBreaks (menu.getMenu());
    EXPECT_EQ (items.size(), 21); // 20 types and one column break
    // Fourteen types fill the first column, at indexes 0 to 13; the break takes 14, so the other
    // six types are at 15 to 20.
    EXPECT_EQ (items.indexOf ("|"), 14);
    EXPECT_EQ (items[0], "Clean LP 6dB");
    EXPECT_EQ (items[20], "Clean Peak 24dB");

    choose (menu, 0);
    EXPECT_EQ (band().typeWithoutBypass.m_value, Type::CleanLp6);
    EXPECT_EQ (partText (menu, "VALUE"), "Clean LP 6dB");
}

TEST_F (FilterPanel, TheFullMenuGroupsBypassFiltersPhasersAndCombs)
{
    MenuBuilder builder (carrier);
    // Filling the builder also returns one group number per type, in menu order: -1 for the first
    // entry, then 0 to 7. The expected list has 31 numbers, the same count as the ids checked at
    // the end.
    const auto groups = createFilterTypeMenu (builder, true, false);
    const std::vector<int> expected{-1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3,
                                    3,  3, 3, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7};
    EXPECT_EQ (groups, expected);

    const auto menu = builder.takeMenu();
    const auto items = itemsAndBreaks (menu);
    // 31 types and three column breaks, the first of them directly after "Filter Off".
    EXPECT_EQ (items.size(), 31 + 3);
    EXPECT_EQ (items[0], "Filter Off");
    EXPECT_EQ (items[1], "|");
    EXPECT_EQ (items.strings.getLast(), "Comb -");
    // Every item carries the id of its place: the n-th item stands for the n-th type.
    juce::PopupMenu::MenuItemIterator it (menu);
    // The count rises before the comparison, so the first item must have id 1 and the last 31.
    // Entries with id 0, such as headers, cannot be chosen and are passed over; the check after
    // the loop makes sure that no type was lost that way.
    int id = 0;
    while (it.next())
    {
        if (it.getItem().itemID != 0)
        {
            EXPECT_EQ (it.getItem().itemID, ++id);
        }
    }
    EXPECT_EQ (id, 31);
}

TEST_F (FilterPanel, WarmOnlyControlsLookOffForOtherTypesAndTheMarkerFollowsSelfOscillation)
{
    // Section 1 is the Resonance wave and section 0 the Cutoff. The marker needs all three
    // settings made here: the Resonance section, safe resonance off and a type that can oscillate
    // by itself.
    set (document().selectedSection, SectionId{WarpelId::Filter, 1});
    set (band().safeResonance, false);
    set (band().typeWithoutBypass, Type::WarmLp24);
    openPanel (WarpelId::Filter);
    set (document().selectedSection, SectionId{WarpelId::Filter, 1});
    tick();

    const auto marks = markers();
    ASSERT_EQ (marks.size(), 1u);
    // This reference is kept while the type changes, because a type change only shows or hides the
    // marker. Once another section is selected, the markers are looked up anew instead.
    auto& marker = *marks.front();
    EXPECT_TRUE (marker.isVisible());
    const auto box = marker.getParentComponent()->getLocalBounds();
    using namespace WavePanel::Geometry;
    // The marker spans the inner width and the top twentieth of the inner height, cut to whole
    // pixels: an inner height of 130 gives 6.5, so 6.
    EXPECT_EQ (marker.getBounds(),
               juce::Rectangle<int> (
                   innerLeft, innerTop, box.getWidth() - innerLeft - innerRight,
                   static_cast<int> (0.05f * static_cast<float> (box.getHeight() - innerTop - innerBottom))));

    // Reference looks, taken while the type is Warm LP 24 and all three controls are active. Only
    // the type changes until the last comparison, so a differing look means a greyed control and
    // not another value.
    const auto safeOn = look ("Safe\nRes"), distOn = look ("Dist"), hardOn = look ("Hard\nDist");

    set (band().typeWithoutBypass, Type::WarmNotch24);
    EXPECT_FALSE (same (look ("Safe\nRes"), safeOn)) << "Safe Res greys";
    EXPECT_TRUE (same (look ("Dist"), distOn));
    EXPECT_TRUE (same (look ("Hard\nDist"), hardOn));
    EXPECT_FALSE (marker.isVisible());

    // A clean type greys all three controls, where the warm notch greyed only Safe Res.
    for (auto type : {Type::CleanLp24, Type::CleanPeak12})
    {
        set (band().typeWithoutBypass, type);
        EXPECT_FALSE (same (look ("Safe\nRes"), safeOn));
        EXPECT_FALSE (same (look ("Dist"), distOn));
        EXPECT_FALSE (same (look ("Hard\nDist"), hardOn));
        EXPECT_FALSE (marker.isVisible());
    }

    // Back on a warm pass filter, Safe Res must match its first look exactly, which shows that
    // greying leaves nothing behind.
    set (band().typeWithoutBypass, Type::WarmHp12);
    EXPECT_TRUE (same (look ("Safe\nRes"), safeOn));
    EXPECT_TRUE (marker.isVisible());
    // The type stays Warm HP 12, so the marker can vanish only because of the switch.
    click (control<FlipControl> ("Safe\nRes"));
    EXPECT_TRUE (band().safeResonance.m_value);
    EXPECT_FALSE (marker.isVisible()) << "a safe resonance never rings on";

    set (document().selectedSection, SectionId{WarpelId::Filter, 0});
    tick();
    EXPECT_TRUE (markers().empty()) << "Cutoff has no marker";
}

TEST_F (FilterPanel, StereoReadsTheOffsetAroundTheCentre)
{
    openPanel (WarpelId::Filter);
    // The distance from the centre is squared and keeps its sign: 0.75 is half way from 0.5 to 1,
    // and 0.5 * 0.5 * 60 = 15; 0.25 gives the same with a minus.
    for (auto [value, text] : {std::pair{0.75f, "15.0"}, std::pair{0.25f, "-15.0"}, std::pair{1.0f, "60.0"},
                               std::pair{0.5f, "0.00"}})
    {
        set (band().stereoOffset, value);
        EXPECT_EQ (partText (control ("Stereo"), "VALUE"), text) << value;
    }
}

TEST_F (FilterPanel, EveryControlMovesItsValueItsParameterAndTheSound)
{
    openPanel (WarpelId::Filter);
    auto& b = band();
    // Starting away from the ends leaves the wave room to move down for Cutoff and up for
    // Resonance in the drags below.
    control<MoveControl> ("Cutoff").setValueFromUser (0.5f);
    control<MoveControl> ("Resonance").setValueFromUser (0.7f);
    using G = GestureRow;
    // The type is chosen before the other rows run, because Dist and Hard Dist have an effect only
    // with a warm type.
    checkGesture (
        {"Filter Type", G::chooseItem, b.typeWithoutBypass, valueOf (b.typeWithoutBypass), 2, false});
    // Warm LP 12: Dist and the clipping curve act.
    for (const auto& row : {
             // Cutoff and Resonance are waves rather than single values, so their movement is
             // measured by the mean height of the wave.
             G{"Cutoff", G::dragDown, b.cutoff.lfo.wave, meanHeightOf (b.cutoff.lfo.wave), 0, false},
             G{"Resonance", G::dragUp, b.resonance.lfo.wave, meanHeightOf (b.resonance.lfo.wave), 0, false},
             G{"Stereo", G::dragUp, b.stereoOffset, valueOf (b.stereoOffset)},
             G{"Dist", G::dragUp, b.drive, valueOf (b.drive)},
             G{"Hard\nDist", G::clickOnce, b.clippingCurve, valueOf (b.clippingCurve), 0, false},
             G{"Safe\nRes", G::clickOnce, b.safeResonance, valueOf (b.safeResonance), 0, false},
         })
        checkGesture (row);
}
} // namespace wr::test
