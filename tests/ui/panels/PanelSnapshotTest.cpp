#include "Snapshot.h"
#include "ui/styles/ProductStyles.h"

#include <gtest/gtest.h>

namespace wr::test
{
TEST (PanelSnapshot, ModulePanelWithItsWavePanelAtOneAndOneAndAHalf)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto strip = makePalette ("default")->sectionBack;
    for (float scale : {1.0f, 1.5f})
    {
        snapshot::Request request;
        request.tree = "panels.module";
        request.scale = scale;
        juce::String error;
        const auto image = snapshot::render (snapshot::Registry::getInstance(), request, error);
        ASSERT_TRUE (image.isValid()) << error;
        EXPECT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 1040, 517) * scale);

        auto at = [&] (int x, int y) { return image.getPixelAt ((int)(x * scale), (int)(y * scale)); };
        // Both strips in the strip colour up to y 122, the wave area below shows what lies behind the panel
        // where nothing is drawn; the row of wave buttons fills the bottom strip.
        EXPECT_EQ (at (10, 10), strip) << scale;
        EXPECT_EQ (at (1000, 120), strip) << scale;
        EXPECT_EQ (at (500, 124).getAlpha(), 0) << scale;
        EXPECT_EQ (at (1030, 510).getAlpha(), 255) << scale;

        // The wave panel below the strips: the section's LFO panel at (52, 305) and the smoothing control at
        // (740, 305) of the wave panel, which starts at y 122; the collapsed follower strip at the right edge
        // paints its amount slider.
        EXPECT_EQ (at (100, 122 + 305 + 18).getAlpha(), 255) << scale;
        EXPECT_EQ (at (744, 122 + 305 + 3).getAlpha(), 255) << scale;
        EXPECT_EQ (at (1030, 122 + 200).getAlpha(), 255) << scale;
        EXPECT_EQ (at (700, 122 + 305 + 15).getAlpha(), 0) << scale;
    }
}
} // namespace wr::test
