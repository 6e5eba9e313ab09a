#include "ui/styles/ProductStyles.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#ifdef WR_SNAPSHOT_PROGRAM
namespace wr::test
{
TEST (ProductStylesPage, SnapshotShowsBothPalettesAndTheSampleRowAtBothScales)
{
    const auto standard = makePalette ("default");
    const auto highContrast = makePalette ("highContrast");
    for (float scale : {1.0f, 1.5f})
    {
        SCOPED_TRACE (scale);
        juce::TemporaryFile picture (".png");
        juce::ChildProcess process;
        ASSERT_TRUE (process.start (juce::StringArray{WR_SNAPSHOT_PROGRAM, "styles.product",
                                                      picture.getFile().getFullPathName(), "--scale",
                                                      juce::String (scale)},
                                    juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));
        const auto output = process.readAllProcessOutput();
        process.waitForProcessToFinish (60000);
        ASSERT_EQ (process.getExitCode(), 0u) << output;

        const auto image = juce::ImageFileFormat::loadFrom (picture.getFile());
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), juce::roundToInt (1000 * scale));
        EXPECT_EQ (image.getHeight(), juce::roundToInt (766 * scale));
        auto at = [&] (int x, int y) {
            return image.getPixelAt (juce::roundToInt ((float)x * scale),
                                     juce::roundToInt ((float)y * scale));
        };
        // The seventh swatch of each palette, the default grid above the high-contrast one.
        EXPECT_EQ (at (463, 37), standard->alertOver);
        EXPECT_EQ (at (463, 353), highContrast->alertOver);
        // The sample row's first control: the icon button background, left of its label's text.
        EXPECT_EQ (at (12, 677), standard->buttonBack);
        // The second row: a note badge's plate in the Time module's band colour, the slope selector's
        // background right of its text.
        EXPECT_EQ (at (93, 735).getARGB(), 0xff4ea322u);
        EXPECT_EQ (at (535, 739), standard->buttonBack);
    }
}
} // namespace wr::test
#endif
