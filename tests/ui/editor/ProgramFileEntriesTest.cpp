/*
 * Saves and loads program files through the processor's transmitter and checks both what lands on
 * disk and what the user would be told. The fixture's tests pass in a reporter that appends to one
 * string list, so an empty list means silence and a failure must leave exactly the expected text
 * there. Their files live in a temporary folder owned by the fixture. The rule for file names is
 * checked apart, without a processor.
 */
#include "ui/editor/ProgramFileEntries.h"

#include "plugin/ProcessorFixture.h"
#include "texts/Texts.h"

namespace wr::test
{
namespace
{
    class ProgramFileEntriesTest : public ProcessorTest
    {
    protected:
        // Runs once before the suite's first test, because the expected reports are formatted from
        // Texts::get().
        static void SetUpTestSuite() { TextCatalogue::initialiseFromPreferences(); }

        ProgramFileEntries::Report recorder()
        {
            // The function captures the fixture and must not outlive it. Reports keep their call
            // order, which the comparison with an ordered list relies on.
            return [this] (const juce::String& text) { reports.add (text); };
        }

        WarpelRackStateTransmitter& transmitter() { return processor().getTransmitter(); }

        TemporaryFolder folder;
        juce::StringArray reports;
    };
} // namespace

TEST (ProgramFileNames, FxpIsAppendedUnlessTheNameEndsSoInAnyCase)
{
    // Only a final ".fxp" counts, in upper or lower case, and it is kept as typed. "/p/a.fxp.bak"
    // therefore gets a second one, and "/p/fxp" gets one because its name has no dot.
    const struct
    {
        const char* chosen;
        const char* written;
    } cases[] = {{"/p/a", "/p/a.fxp"},
                 {"/p/a.fxp", "/p/a.fxp"},
                 {"/p/a.FXP", "/p/a.FXP"},
                 {"/p/a.FxP", "/p/a.FxP"},
                 {"/p/a.fxp.bak", "/p/a.fxp.bak.fxp"},
                 {"/p/fxp", "/p/fxp.fxp"}};
    for (const auto& c : cases)
        EXPECT_EQ (ProgramFileEntries::withFxpExtension (c.chosen).getFullPathName(), c.written) << c.chosen;
}

TEST_F (ProgramFileEntriesTest, ASavedFileLoadsBackAndItsFolderIsTheNextStart)
{
    const auto file = ProgramFileEntries::withFxpExtension (folder.getChildFile ("mine").getFullPathName());
    ASSERT_TRUE (ProgramFileEntries::save (transmitter(), file, ProgramFile::Format::Zip, recorder()));
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_TRUE (ProgramFileEntries::load (transmitter(), file, recorder()));
    EXPECT_TRUE (reports.isEmpty());

    const juce::File elsewhere ("/elsewhere");
    // The saved file's parent exists and becomes the next start. In the line below, "gone" was
    // never created, so the current folder is kept.
    EXPECT_EQ (ProgramFileEntries::nextFolder (elsewhere, file), folder.getFolder());
    EXPECT_EQ (ProgramFileEntries::nextFolder (elsewhere, folder.getChildFile ("gone/x.fxp")), elsewhere);
}

TEST_F (ProgramFileEntriesTest, AFailedSaveIsReportedAndTheOldFileSurvives)
{
    const auto file = folder.getChildFile ("old.fxp");
    ASSERT_TRUE (file.replaceWithText ("old"));
    // The plain binary container is refused after the file was chosen: nothing may reach the old file.
    EXPECT_FALSE (ProgramFileEntries::save (transmitter(), file, ProgramFile::Format::Binary, recorder()));
    EXPECT_EQ (file.loadFileAsString(), "old");
    // A folder that does not exist.
    const auto nowhere = folder.getChildFile ("none/new.fxp");
    EXPECT_FALSE (ProgramFileEntries::save (transmitter(), nowhere, ProgramFile::Format::Zip, recorder()));

    const auto& text = Texts::get().fxpSaveCannotCreateFile;
    juce::StringArray expected;
    expected.add (text.format ({{"path", file.getFullPathName()}}));
    expected.add (text.format ({{"path", nowhere.getFullPathName()}}));
    EXPECT_EQ (reports, expected);
    // One entry, old.fxp, is left: neither failed save left a partial file behind or created the
    // folder "none".
    EXPECT_EQ (folder.getFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

TEST_F (ProgramFileEntriesTest, AFileThatCannotBeOpenedIsReportedByPath)
{
    // A missing file and a folder passed as a file must give the same report. The list is cleared
    // in each round, so the comparison sees that round alone.
    for (const auto& file : {folder.getChildFile ("deleted.fxp"), folder.getFolder()})
    {
        reports.clear();
        EXPECT_FALSE (ProgramFileEntries::load (transmitter(), file, recorder()));
        EXPECT_EQ (reports, juce::StringArray (Texts::get().fxpLoadFileNotAccessible.format (
                                {{"path", file.getFullPathName()}})));
    }
}
} // namespace wr::test
