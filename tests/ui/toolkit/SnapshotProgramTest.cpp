#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#ifdef WR_SNAPSHOT_PROGRAM
namespace wr
{
namespace
{
    struct Run
    {
        int exitCode = -1;
        juce::String output;
    };

    Run runSnapshot (const juce::StringArray& arguments)
    {
        juce::StringArray command (WR_SNAPSHOT_PROGRAM);
        command.addArray (arguments);
        juce::ChildProcess process;
        Run run;
        if (!process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
            return run;
        run.output = process.readAllProcessOutput();
        process.waitForProcessToFinish (60000);
        run.exitCode = (int)process.getExitCode();
        return run;
    }
} // namespace

TEST (SnapshotProgram, PaintsTheTreeAtSizeScaleAndHover)
{
    juce::TemporaryFile picture (".png");
    const auto run = runSnapshot ({"toolkit.sample", picture.getFile().getFullPathName(), "--size", "400x300",
                                   "--scale", "2", "--hover", "100,55"});
    ASSERT_EQ (run.exitCode, 0) << run.output;

    const auto image = juce::ImageFileFormat::loadFrom (picture.getFile());
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 800, 600));
    // The panel's own colour away from its parts, and the hovered first button in its OVER colour.
    EXPECT_EQ (image.getPixelAt (600, 500), juce::Colour (0xff202024));
    EXPECT_EQ (image.getPixelAt (420, 140), juce::Colour (0xff44444c));
    // The second button is not under the mouse.
    EXPECT_NE (image.getPixelAt (820, 140), juce::Colour (0xff44444c));
}

TEST (SnapshotProgram, TheEditorOpensOnItsScreensNotOnTheDownloadQuestion)
{
    // The tool runs in a home of its own, where the library's sound files are all present: no question
    // dims the editor.
    juce::TemporaryFile picture (".png");
    const auto run = runSnapshot ({"editor.main", picture.getFile().getFullPathName()});
    ASSERT_EQ (run.exitCode, 0) << run.output;
    const auto image = juce::ImageFileFormat::loadFrom (picture.getFile());
    ASSERT_TRUE (image.isValid());
    // The browser's title, bright on its dark screen (under the question's shade it is a dull grey).
    int bright = 0;
    for (int y = 92 + 14; y < 92 + 38; ++y)
        for (int x = 18; x < 210; ++x)
            bright += image.getPixelAt (x, y).getBrightness() > 0.6f ? 1 : 0;
    EXPECT_GT (bright, 100);
}

TEST (SnapshotProgram, RefusesWhatItCannotPaint)
{
    juce::TemporaryFile picture (".png");
    const auto path = picture.getFile().getFullPathName();
    const std::pair<juce::StringArray, int> cases[] = {
        {{"no.such.tree", path}, 1},
        {{"toolkit.sample", path, "--size", "0x10"}, 1},
        {{"toolkit.sample", path, "--size", "ten"}, 2},
        {{"toolkit.sample", path, "--scale", "-1"}, 2},
        {{"toolkit.sample"}, 2},
    };
    for (const auto& [arguments, code] : cases)
    {
        const auto run = runSnapshot (arguments);
        EXPECT_EQ (run.exitCode, code) << arguments.joinIntoString (" ") << ": " << run.output;
        EXPECT_FALSE (run.output.isEmpty());
    }
    EXPECT_FALSE (picture.getFile().existsAsFile());
}
} // namespace wr
#endif
