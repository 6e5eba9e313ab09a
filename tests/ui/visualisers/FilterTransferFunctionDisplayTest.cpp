#include "../toolkit/ToolkitTestSupport.h"

#include "state/model/EnumState.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/visualisers/FilterTransferFunctionDisplay.h"

namespace wr::test
{
namespace
{
    using Display = FilterTransferFunctionDisplay;

    class FilterDisplays : public ToolkitFixture
    {
    protected:
        void publish (float cutoff, float resonance)
        {
            ranges[0].widen (-cutoff);
            ranges[1].widen (cutoff);
            ranges[2].widen (-resonance);
            ranges[3].widen (resonance);
        }

        EnumState<FilterWrapperTypeWithoutByPass> type{FilterWrapperTypeWithoutByPass::CleanLp12};
        std::array<DisplayRangeCell, 4> ranges;
    };
} // namespace

TEST_F (FilterDisplays, ALowPassAtItsCutoffWithDampingOneHalfLiesAtMidHeight)
{
    const float wc = std::exp2 (5.0f) * 20.60172230705437f / 44100.0f;
    const float shaped = Display::shapeResonance (1, 0.125f);
    EXPECT_NEAR (shaped, 0.5f, 1e-6f);
    EXPECT_NEAR (Display::yOf (Display::response (1, {0.0f, wc}, wc, shaped), 100.0f), 50.0f, 0.05f);
    // Six dB per doubling, 60 dB over the height: a level of 2 lies a tenth of the height above the middle.
    EXPECT_NEAR (Display::yOf ({2.0f, 0.0f}, 100.0f), 40.0f, 0.01f);

    // Clean and warm pairs, phasers and combs draw what their table row says.
    const std::complex<float> s (0.0f, 0.02f);
    for (auto [a, b] : {std::pair{1, 2}, std::pair{3, 4}, std::pair{6, 7}, std::pair{14, 15},
                        std::pair{1, 20}, std::pair{1, 29}, std::pair{1, 40}})
        EXPECT_EQ (Display::response (a, s, wc, 0.3f), Display::response (b, s, wc, 0.3f)) << a << " " << b;
    // A notch without resonance is flat.
    EXPECT_NEAR (std::abs (Display::response (14, s, wc, Display::shapeResonance (14, 0.0f))), 1.0f, 1e-6f);
}

TEST_F (FilterDisplays, TheCurveFollowsThePublishedCentreAndKeepsItWhenNothingNewCame)
{
    Display display (&carrier, type, ranges, 3.0f, false, false, true, true);
    AttributeList list;
    list.set (FilterTransferFunctionDisplayKeys::BACK, juce::Colours::black);
    list.set (FilterTransferFunctionDisplayKeys::AREA, juce::Colours::green);
    list.set (FilterTransferFunctionDisplayKeys::OUTLINE, juce::Colours::white);
    display.setStyle (styles().give (list));
    display.setBounds (0, 0, 200, 56);
    publish (0.5f, 0.125f);
    auto image = snapshot (display);
    EXPECT_FLOAT_EQ (display.getCutoff(), 0.5f);
    // The cutoff (659 Hz) lies at column 100: the curve passes mid-height there, the area fills below.
    EXPECT_EQ (image.getPixelAt (100, 34), juce::Colours::green);
    EXPECT_EQ (image.getPixelAt (100, 22), juce::Colours::black);
    EXPECT_EQ (image.getPixelAt (190, 50), juce::Colours::black); // far above the cutoff: below -30 dB

    image = snapshot (display); // nothing new published: the same centre
    EXPECT_FLOAT_EQ (display.getCutoff(), 0.5f);
    EXPECT_FLOAT_EQ (display.getResonance(), 0.125f);
}

TEST_F (FilterDisplays, CentresFromOutsideTheRangeStayInsideIt)
{
    type.getSimpleModifier()->setValue (FilterWrapperTypeWithoutByPass::CleanNotch24, StateUpdateContext (0));
    Display display (&carrier, type, ranges, Display::halfOfSmallerSide, true, true, true, true);
    display.setBounds (0, 0, 100, 40);
    ranges[1].widen (5.0f);
    ranges[3].widen (3.0f);
    (void)snapshot (display);
    EXPECT_EQ (display.getCutoff(), 1.0f);
    EXPECT_EQ (display.getResonance(), 1.0f);
    ranges[1].widen (std::numeric_limits<float>::quiet_NaN());
    (void)snapshot (display);
    EXPECT_EQ (display.getCutoff(), 0.0f);
    EXPECT_TRUE (std::isfinite (Display::yOf (
        Display::response (16, {0.0f, 0.01f}, 0.02f, Display::shapeResonance (16, display.getResonance())),
        40.0f)));
}
} // namespace wr::test
