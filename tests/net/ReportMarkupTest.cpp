#include "NetTestSupport.h"
#include "library/LibraryFileStore.h"
#include "library/LibraryReplacement.h"
#include "library/LibraryTestSupport.h"
#include "support/TemporaryEnvironment.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/toolkit/elements/TextMarkup.h"

namespace wr
{
namespace
{
    /** What the report dialog shows of a report: its title, then each paragraph as its text control parses
        it, a line each, and the pieces that are more than text (links, emphasis). */
    struct Shown
    {
        juce::String text;
        juce::StringArray tagged;
    };

    Shown shownAsReport (const juce::String& report)
    {
        const auto split = splitMessageReport (report);
        Shown shown{split.title, {}};
        for (const auto& paragraph : split.paragraphs)
        {
            shown.text << "\n";
            for (const auto& segment : parseTextMarkup (paragraph))
            {
                shown.text << segment.text;
                if (segment.tag.isNotEmpty())
                    shown.tagged.add (segment.tag + " " + segment.arguments.joinIntoString (" "));
            }
        }
        return shown;
    }

    const juce::String link = "[click|https://example.invalid]";
    /** A folder name with markup in it (no "/", which would make it folders), and a line break that puts
        what follows it in a paragraph of the report: a sound file's path comes from the library service, and
        a folder may be called anything. */
    const juce::String markupFolderName = "Pads [a|b] x]\n[click|link|example.invalid] a|b ] c [d";

    class ReportMarkupTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            texts = &test::loadedTexts();
            if (!standIn.isRunning())
                GTEST_SKIP() << "the stand-in web service is started by the CTest fixture";
        }

        std::unique_ptr<test::TestWebThread> makeWorker (const juce::String& endpoint)
        {
            WebThread::Connection connection;
            connection.endpoint = endpoint;
            connection.transport = std::make_unique<CurlTransport> (WebLimits{}, standIn.getCaFile());
            connection.clock = std::make_unique<test::FakeClock> (clock);
            return std::make_unique<test::TestWebThread> (std::move (connection));
        }

        const test::StandIn standIn;
        test::FakeClock::Shared clock;
        const Texts* texts = nullptr;
        test::TemporaryFolder folder;
    };

    TEST_F (ReportMarkupTest, TheServicesErrorIsShownAsItStandsWithoutALink)
    {
        auto worker = makeWorker (standIn.endpoint ("errorbody", "ReportMarkupTest.ServerError"));
        for (const auto& body : {link, "Busy.\n" + link + " a|b ] c [d", "^" + link + "^"})
        {
            SCOPED_TRACE (body);
            const auto result = worker->request ("get_username", {{"body", body}});
            ASSERT_EQ (result.status, WebThread::Result::failed);
            const auto shown = shownAsReport (result.text);
            EXPECT_EQ (shown.text, texts->errorInternetServerError.format ({{"serverResponse", body}}));
            EXPECT_TRUE (shown.tagged.isEmpty()) << shown.tagged.joinIntoString (", ");
        }
    }

    TEST_F (ReportMarkupTest, APathWithMarkupInItsNamesIsShownAsItStandsWithoutALink)
    {
        auto worker = makeWorker ({});
        const juce::URL url (standIn.address ("https", "https", "file", "ReportMarkupTest.Paths", "20000"));
        const auto odd = folder.getChildFile (markupFolderName);

        // A file where the folder belongs: the folder cannot be made.
        ASSERT_TRUE (odd.replaceWithText ("in the way"));
        const auto noFolder = worker->download (url, odd.getChildFile ("in/x.wav"), 10);
        odd.deleteFile();

        // A folder where the file belongs: the file cannot be replaced.
        const auto target = odd.getChildFile ("[x|y].wav");
        ASSERT_TRUE (target.getChildFile ("kept").create().wasOk());
        const auto noFile = worker->download (url, target, 10);

        struct Case
        {
            const char* name;
            WebThread::Result result;
            juce::String expected;
        };
        const Case cases[] = {
            {"a folder that cannot be made", noFolder,
             texts->errorCouldNotCreateDirectory.format ({{"directory", odd.getFullPathName() + "/in"}})},
            {"a file that cannot be replaced", noFile,
             texts->errorCouldNotCreateFile.format ({{"file", target.getFullPathName()}})},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.name);
            EXPECT_EQ (c.result.status, WebThread::Result::failed);
            const auto shown = shownAsReport (c.result.text);
            EXPECT_EQ (shown.text, c.expected);
            EXPECT_TRUE (shown.tagged.isEmpty()) << shown.tagged.joinIntoString (", ");
        }
    }

    TEST_F (ReportMarkupTest, ALibraryFileThatCannotBeWrittenIsNamedAsItStands)
    {
        Database db{{}};
        const test::ConnectionProbe probe (db);
        test::createLibraryTables (db);
        const auto dataFolder = folder.getChildFile (markupFolderName);
        LibraryReplacement replacement (db, dataFolder);

        const juce::String content = "preset file";
        const auto line =
            LibraryFileStore::encodeBase64Url (content.toRawUTF8(), content.getNumBytesAsUTF8());
        const auto name = LibraryFileStore::md5Hex (line);
        ASSERT_TRUE (replacement.applyLibraryText ("#table:presets#hash#name\n" + name + "#P").succeeded);
        // A file where the first folder of the library file's path belongs.
        const auto target = getHashedFilePath (dataFolder, name);
        ASSERT_TRUE (dataFolder.createDirectory().wasOk());
        ASSERT_TRUE (target.getParentDirectory().getParentDirectory().replaceWithText ("in the way"));

        const auto result = replacement.downloadMissingFiles (
            [&] (const juce::String&) {
                return LibraryReplacement::Answer{true, line};
            });
        ASSERT_FALSE (result.succeeded);
        const auto shown = shownAsReport (result.report);
        EXPECT_EQ (shown.text, "Could not write the library file " + target.getFullPathName());
        EXPECT_TRUE (shown.tagged.isEmpty()) << shown.tagged.joinIntoString (", ");
    }
} // namespace
} // namespace wr
