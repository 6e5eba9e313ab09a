#include "ui/modules/ModulePanelFixture.h"

namespace wr::test
{
namespace
{
    using ModulePanels = ModulePanelFixture;

    juce::String describe (const juce::Component& c)
    {
        return juce::String (typeid (c).name()) + " " + c.getBounds().toString();
    }
} // namespace

TEST_F (ModulePanels, NoPanelForAnIdThatNamesNoModule)
{
    WarpelUiContext context;
    context.carrier = &carrier;
    EXPECT_EQ (createModulePanel (WarpelId::None, context), nullptr);
    EXPECT_FALSE (hasModulePanel (WarpelId::None));
    EXPECT_FALSE (hasModulePanel (static_cast<WarpelId> (-1)));
}

// Every module's controls, in each of the three bands, lie inside the 670 x 102 container of the controls
// strip, none over another (the band's mix slider, the rightmost 77 pixels, included); the panel paints at
// 100 % and at 150 %. The oscilloscope's scope takes its whole panel.
TEST_F (ModulePanels, EveryPanelKeepsItsControlsInsideTheStripWithoutOverlap)
{
    for (int id = 0; id < kNumWarpelIds; ++id)
    {
        const auto module = static_cast<WarpelId> (id);
        const auto name = getWarpelConfig (module).name;
        ASSERT_TRUE (hasModulePanel (module)) << name;
        for (int band = 0; band < 3; ++band)
        {
            openPanel (module, band);
            if (module == WarpelId::Oscilloscope)
            {
                // The scope takes the whole panel: no strips.
                auto* split = dynamic_cast<WarpelUiBandSplitted*> (panel.get());
                ASSERT_NE (split, nullptr);
                EXPECT_EQ (split->getControlsBox(), nullptr);
                continue;
            }
            auto& strip = container();
            ASSERT_EQ (strip.getBounds(), juce::Rectangle<int> (0, 10, 670, 102)) << name;

            std::vector<juce::Component*> shown;
            for (auto* child : strip.getChildren())
                if (child->isVisible())
                    shown.push_back (child);
            ASSERT_FALSE (shown.empty()) << name << ": the module's controls and the mix slider";
            EXPECT_EQ (shown.back()->getBounds(), juce::Rectangle<int> (593, 0, 77, 102))
                << name << ": the mix slider comes last";

            for (size_t i = 0; i < shown.size(); ++i)
            {
                EXPECT_TRUE (strip.getLocalBounds().contains (shown[i]->getBounds()))
                    << name << " band " << band << ": " << describe (*shown[i]);
                for (size_t j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE (shown[i]->getBounds().intersects (shown[j]->getBounds()))
                        << name << " band " << band << ": " << describe (*shown[i]) << " overlaps "
                        << describe (*shown[j]);
            }

            if (band == 1)
                for (float scale : {1.0f, 1.5f})
                {
                    const auto image = snapshot (*panel, scale);
                    ASSERT_EQ (image.getWidth(), juce::roundToInt (1040 * scale)) << name;
                    // The strip's controls are drawn: the middle of the mix slider is not see-through.
                    EXPECT_EQ (image
                                   .getPixelAt (juce::roundToInt ((360 + 593 + 38) * scale),
                                                juce::roundToInt ((10 + 51) * scale))
                                   .getAlpha(),
                               255)
                        << name << " at " << scale;
                }
        }
    }
}
} // namespace wr::test
