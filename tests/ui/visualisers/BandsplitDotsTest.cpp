/*
 * Builds the crossover editor over a module of the fixture's document and looks for the parameter
 * dot inside each of its two handles. Each dot must sit at a fixed place, start hidden and already
 * be registered with the context's parameter markers.
 */
#include "../panels/PanelTestSupport.h"

#include "state/schema/base/WarpelStateBase.h"
#include "ui/toolkit/elements/SvgBox.h"
#include "ui/visualisers/BandsplitControl.h"
#include "ui/visualisers/BandsplitElements.h"

namespace wr::test
{
namespace
{
    // Searches direct children only and returns the first match, or null if the handle has no dot.
    SvgBox* dotOf (juce::Component& handle)
    {
        for (auto* child : handle.getChildren())
            if (auto* dot = dynamic_cast<SvgBox*> (child))
                return dot;
        return nullptr;
    }
} // namespace

/** The crossover editor over a module of the plug-in, whose crossovers are host parameters. */
using BandsplitDots = PanelFixture;

TEST_F (BandsplitDots, EachHandleCarriesItsHostParametersDotHiddenUntilAsked)
{
    SpectrumArray spectrum;
    auto& split = document().getModuleState (WarpelId::Volume)->split;
    BandsplitControl control (&carrier, static_cast<int> (WarpelId::Volume), split, &spectrum);
    control.setBounds (0, 0, 340, 86);
    struct Case
    {
        int split;
        juce::Point<int> at;
    };
    // Positions are local to a 32-pixel handle whose middle is 16, so the first dot starts right
    // of its crossover and the second left of it.
    for (auto c : {Case{0, {19, 2}}, Case{1, {10, 2}}})
    {
        auto* dot = dotOf (control.getHandle (c.split));
        ASSERT_NE (dot, nullptr) << c.split;
        EXPECT_EQ (dot->getPosition(), c.at) << c.split;
        EXPECT_FALSE (dot->isVisible());
        EXPECT_TRUE (context.getParameterMarkers().contains (dot));
    }
}
} // namespace wr::test
