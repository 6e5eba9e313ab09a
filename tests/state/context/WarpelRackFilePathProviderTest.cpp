/*
 * Checks how the provider builds one tree from library rows and a user folder, names its entries,
 * decides which of them can be played and turns path texts into files. The fake library holds its
 * rows in memory, while user files are real ones below a temporary root. Tests prepare rows, files
 * and settings, create a provider and call rescanFiles(), whose result says whether the tree
 * changed. The last test covers the manager that attaches a registered provider to file states.
 */
#include <gtest/gtest.h>

#include "state/context/FilePathManager.h"
#include "state/context/WarpelRackFilePathProvider.h"
#include "state/model/BoolState.h"
#include "state/model/FileStateModel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wr
{
namespace
{
    // Rows are stored together with their kind, so a test can prove that a provider for one kind
    // ignores the rows of another. Nothing is created on disk for a row; its downloaded flag is
    // all the provider gets.
    class FakeLibrary : public WarpelRackFilePathProvider::LibraryFiles
    {
    public:
        juce::String getFolderForKind (const juce::String& kind) const override
        {
            return kind == "noise" ? m_folder.getFullPathName() : juce::String();
        }

        // The answer is filled in even when m_failing is set and only the return value reports the
        // failure, so a caller that ignores the return value would be caught using the data.
        bool countFiles (const juce::String& kind, int& count) const override
        {
            count = 0;

            for (const auto& row : m_rows)
                count += row.first == kind ? 1 : 0;

            return !m_failing;
        }

        bool selectFiles (const juce::String& kind, int limit, std::vector<Row>& rows) const override
        {
            // Rows are appended in insertion order until the vector holds limit entries; entries
            // that were already in it count towards the limit.
            for (const auto& row : m_rows)
                if (row.first == kind && static_cast<int> (rows.size()) < limit)
                    rows.push_back (row.second);

            return !m_failing;
        }

        bool findFile (const juce::String& kind, const juce::String& path, bool& found,
                       Row& result) const override
        {
            found = false;

            for (const auto& row : m_rows)
            {
                if (row.first == kind && row.second.path == path)
                {
                    found = true;
                    result = row.second;
                }
            }

            return !m_failing;
        }

        void add (const juce::String& kind, const juce::String& path, bool downloaded)
        {
            m_rows.push_back ({kind, {path, downloaded}});
        }

        juce::File m_folder;
        std::vector<std::pair<juce::String, Row>> m_rows;
        bool m_failing = false;
    };

    // Settings are kept as a member and handed over in makeProvider(), so a test changes them
    // first and then makes a new provider to see the effect.
    class ProviderFixture : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            m_root = juce::File::createTempFile ("provider");
            m_root.createDirectory();
            m_library.m_folder = m_root.getChildFile ("library/files");
            m_library.m_folder.createDirectory();

            m_settings = WarpelRackFilePathProvider::makeNoiseSettings (true);
            // Moves the user folder below the temporary root, away from the real one of whoever
            // runs the tests.
            m_settings.userFolder = m_root.getChildFile ("WarpelRack 3 User Noises");
        }

        void TearDown() override { m_root.deleteRecursively(); }

        std::unique_ptr<WarpelRackFilePathProvider> makeProvider()
        {
            return std::make_unique<WarpelRackFilePathProvider> (&m_library, m_settings);
        }

        juce::File userFile (const juce::String& relative, const juce::String& content = "x")
        {
            // Uses the current settings, so after a test changes userFolder new files land in the
            // new folder.
            const auto file = m_settings.userFolder.getChildFile (relative);
            file.getParentDirectory().createDirectory();
            file.replaceWithText (content);
            return file;
        }

        // Gives the state the provider's name as its id and the text as its chosen path. The state
        // refers to the provider, so the provider has to outlive it.
        static std::unique_ptr<FileStateModel> stateFor (WarpelRackFilePathProvider& provider,
                                                         const juce::String& text)
        {
            auto state = std::make_unique<FileStateModel> (provider.getName(), text);
            state->setProvider (&provider);
            return state;
        }

        // Keeps the order of the children, so comparing the result checks sorting as well as
        // content.
        static juce::StringArray childKeys (const FilePathProvider::Entry& entry)
        {
            juce::StringArray keys;

            for (const auto* child : entry.children)
                keys.add (child->key);

            return keys;
        }

        juce::File m_root;
        FakeLibrary m_library;
        WarpelRackFilePathProvider::Settings m_settings;
    };
} // namespace

TEST (WarpelRackFilePathProviderNames, NiceNamesShortNamesAndPrefixes)
{
    struct NiceCase
    {
        bool userNames;
        bool isFolder;
        const char* name;
        const char* expected;
    };

    // User names lose only what follows the last dot, so "take.1.aif" gives "take.1", and folders
    // keep their dots. Library names also lose the leading number and, for files, the trailing
    // one: "00 Standard Hall 1 0.generated" gives "Standard Hall 1". A library folder without a
    // number ends up empty, as there is no second word to keep.
    const NiceCase niceCases[] = {
        {true, false, "Drops.wav", "Drops"},
        {true, false, "take.1.aif", "take.1"},
        {true, false, "NoDot", "NoDot"},
        {true, true, "Rain.d", "Rain.d"},
        {false, true, "01 HALL", "HALL"},
        {false, true, "HALL", ""},
        {false, false, "00 Standard Hall 1 0.generated", "Standard Hall 1"},
        {false, false, "0 Off", "Off"},
    };

    for (const auto& c : niceCases)
        EXPECT_EQ (WarpelRackFilePathProvider::niceName (c.userNames, c.isFolder, c.name),
                   juce::String (c.expected))
            << c.name;

    // The ":custom" prefix selects the user naming rule; the paths below without it follow the
    // library rule.
    EXPECT_EQ (WarpelRackFilePathProvider::getShortName (":custom/Rain/Drops.wav"), juce::String ("Drops"));
    EXPECT_EQ (
        WarpelRackFilePathProvider::getShortName ("01 HALL/00 Standard/00 Standard Hall 1 0.generated"),
        juce::String ("Standard Hall 1"));
    EXPECT_EQ (WarpelRackFilePathProvider::getShortName ("1 NOISE/1 Basic/0 Off 0.generated"),
               juce::String ("Off"));

    // Checking prefixes needs no library, so a null one is enough here.
    WarpelRackFilePathProvider provider (nullptr, WarpelRackFilePathProvider::makeReverbSettings (true));
    EXPECT_TRUE (provider.hasOwnPrefix (":custom/a.wav", "custom"));
    // The prefix has to be followed by a slash or by the end of the text. That is why ":custom"
    // alone counts while ":customer/a.wav" does not.
    EXPECT_TRUE (provider.hasOwnPrefix (":custom", "custom"));
    EXPECT_FALSE (provider.hasOwnPrefix (":customer/a.wav", "custom"));
    EXPECT_FALSE (provider.hasOwnPrefix ("custom/a.wav", "custom"));
    EXPECT_FALSE (provider.hasOwnPrefix ("", ""));
}

TEST (WarpelRackFilePathProviderNames, ProviderSettingsOfTheTwoModules)
{
    const auto noise = WarpelRackFilePathProvider::makeNoiseSettings (true);
    const auto reverb = WarpelRackFilePathProvider::makeReverbSettings (false);

    EXPECT_EQ (noise.providerId, juce::String ("NoiseFilePathProviderId"));
    EXPECT_EQ (reverb.providerId, juce::String ("ReverbFilePathProviderId"));
    // The limits are 100 MiB (100 * 1024 * 1024) for noises and 30 MiB (30 * 1024 * 1024) for
    // reverbs.
    EXPECT_EQ (noise.maxFileSize, 104857600);
    EXPECT_EQ (reverb.maxFileSize, 31457280);
    EXPECT_EQ (noise.userFolder.getFileName(), juce::String ("WarpelRack 3 User Noises"));
    EXPECT_EQ (reverb.userFolder.getParentDirectory().getFileName(), juce::String ("Quorvane"));
    EXPECT_EQ (reverb.wildcards, juce::StringArray ("*.wav", "*.aif", "*.aiff"));
    EXPECT_FALSE (reverb.enabled);
}

TEST_F (ProviderFixture, LibraryEntriesThenTheUserFolderOnceItExists)
{
    m_library.add ("noise", "1 NOISE/1 Basic/0 Off 0.generated", true);
    m_library.add ("noise", "1 NOISE/2 Rain/0 Drizzle 3.wav", false);
    // A row of the other kind, which must not show up in the tree or in the file counts below.
    m_library.add ("reverb", "01 HALL/00 Standard/00 Standard Hall 1 0.generated", true);
    auto provider = makeProvider();

    ASSERT_TRUE (provider->rescanFiles());
    EXPECT_EQ (childKeys (provider->getRoot()), juce::StringArray ("1 NOISE"));
    EXPECT_EQ (childKeys (*provider->findEntry ("1 NOISE")),
               juce::StringArray ("1 NOISE/1 Basic", "1 NOISE/2 Rain"));
    EXPECT_EQ (provider->findEntry ("1 NOISE")->name, juce::String ("NOISE"));
    // Both files below the folder are counted, including the one that is not downloaded; a missing
    // download affects the index but not the count.
    EXPECT_EQ (provider->findEntry ("1 NOISE")->fileCount, 2);
    EXPECT_EQ (provider->getRoot().fileCount, 2);

    const auto* off = provider->findEntry ("1 NOISE/1 Basic/0 Off 0.generated");
    const auto* drizzle = provider->findEntry ("1 NOISE/2 Rain/0 Drizzle 3.wav");
    ASSERT_NE (off, nullptr);
    ASSERT_NE (drizzle, nullptr);
    EXPECT_EQ (off->name, juce::String ("Off"));
    EXPECT_EQ (off->index, 0);
    EXPECT_EQ (drizzle->index, -1); // not downloaded: listed, not choosable
    // Only the downloaded file used up a number, so the next free index is 1 although two files
    // are listed.
    EXPECT_EQ (provider->getNextIndex(), 1);

    // Nothing changed since the last scan, so the tree stays as it is and the menus have no reason
    // to rebuild.
    EXPECT_FALSE (provider->rescanFiles());

    userFile ("Rain/Drops.wav");
    EXPECT_TRUE (provider->rescanFiles());
    // The user folder appears only now that it exists, and it is placed after the library's
    // folders.
    EXPECT_EQ (childKeys (provider->getRoot()), juce::StringArray ("1 NOISE", ":custom"));
    EXPECT_EQ (provider->findEntry (":custom/Rain/Drops.wav")->name, juce::String ("Drops"));
    EXPECT_EQ (provider->findEntry (":custom")->name, juce::String ("Noises"));
    EXPECT_FALSE (provider->rescanFiles());

    // A file touched inside an existing subfolder changes that subfolder.
    juce::Thread::sleep (20); // file times are coarser than a millisecond
    userFile ("Rain/Thunder.wav");
    EXPECT_TRUE (provider->rescanFiles());
    EXPECT_NE (provider->findEntry (":custom/Rain/Thunder.wav"), nullptr);
    EXPECT_FALSE (provider->rescanFiles());

    // A new library row is noticed by the row count.
    m_library.add ("noise", "1 NOISE/1 Basic/1 White 0.generated", true);
    EXPECT_TRUE (provider->rescanFiles());
}

TEST_F (ProviderFixture, EmptyHiddenOrDisabledUserFoldersAreLeftOut)
{
    // The folder exists, but a .txt file matches none of the wildcards, so it counts as empty and
    // gets no entry.
    userFile ("notes.txt");
    auto provider = makeProvider();
    ASSERT_TRUE (provider->rescanFiles());
    EXPECT_FALSE (childKeys (provider->getRoot()).contains (":custom"));

    // A leading dot makes the folder hidden, and a hidden user folder is skipped even though it
    // contains a matching file.
    m_settings.userFolder = m_root.getChildFile (".hidden");
    userFile ("a.wav");
    auto hidden = makeProvider();
    ASSERT_TRUE (hidden->rescanFiles());
    EXPECT_TRUE (hidden->getRoot().children.empty());

    m_settings.enabled = false;
    auto disabled = makeProvider();
    // A disabled provider reports no change even on its first scan, where the enabled ones above
    // return true with an empty tree.
    EXPECT_FALSE (disabled->rescanFiles());
    EXPECT_TRUE (disabled->getRoot().children.empty());
}

TEST_F (ProviderFixture, UserFilesAtTheSizeLimitAreNotListed)
{
    userFile ("small.wav");
    const auto big = m_settings.userFolder.getChildFile ("big.wav");
    const int fd = ::open (big.getFullPathName().toRawUTF8(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE (fd, 0);
    // Extends the file to exactly the noise limit of 104857600 bytes. Since it is then not listed,
    // the limit is exclusive: a file must be smaller than it.
    ASSERT_EQ (::ftruncate (fd, 104857600), 0); // sparse: costs no disk space
    ::close (fd);

    auto provider = makeProvider();
    ASSERT_TRUE (provider->rescanFiles());
    EXPECT_NE (provider->findEntry (":custom/small.wav"), nullptr);
    EXPECT_EQ (provider->findEntry (":custom/big.wav"), nullptr);
}

TEST_F (ProviderFixture, AvailabilityAndDisplayNames)
{
    m_library.add ("noise", "1 NOISE/2 Rain/0 Drizzle 3.wav", false);
    m_library.add ("noise", "1 NOISE/2 Rain/1 Pour 3.wav", true);
    userFile ("Rain/Drops.wav");
    // This file really exists next to the user folder, so "../outside.wav" below is refused for
    // leaving the folder and not because nothing is there.
    m_root.getChildFile ("outside.wav").replaceWithText ("x");

    auto provider = makeProvider();
    ASSERT_TRUE (provider->rescanFiles());

    struct Case
    {
        const char* text;
        bool available;
        const char* displayName;
    };

    // "Off" has no row and is still available, being a generated file, while the other library
    // files depend on their row's downloaded flag. A user path must name an existing file inside
    // the folder, so the folder ":custom/Rain" fails. User files are shown with their path and
    // extension; library files and unknown prefixes get the short name.
    const Case cases[] = {
        {"1 NOISE/1 Basic/0 Off 0.generated", true, "Off"},
        {"1 NOISE/2 Rain/0 Drizzle 3.wav", false, "Drizzle"},
        {"1 NOISE/2 Rain/1 Pour 3.wav", true, "Pour"},
        {"1 NOISE/9 Gone/0 Never 3.wav", false, "Never"},
        {":custom/Rain/Drops.wav", true, "Rain/Drops.wav"},
        {":custom/Rain/Missing.wav", false, "Rain/Missing.wav"},
        {":custom/Rain", false, "Rain"},
        {":custom/../outside.wav", false, "../outside.wav"},
        {":unknown/a.wav", false, "a"},
    };

    for (const auto& c : cases)
    {
        const auto state = stateFor (*provider, c.text);
        EXPECT_EQ (provider->isAvailable (*state), c.available) << c.text;
        EXPECT_EQ (provider->getDisplayName (*state), juce::String (c.displayName)) << c.text;
    }

    // Without a provider attached a user file cannot be resolved; a failing database hides library files.
    FileStateModel detached (provider->getName(), ":custom/Rain/Drops.wav");
    EXPECT_FALSE (provider->isAvailable (detached));
    // The fake still finds the row and reports it as downloaded, so the result is false only if
    // the provider respects the failed return value.
    m_library.m_failing = true;
    EXPECT_FALSE (provider->isAvailable (*stateFor (*provider, "1 NOISE/2 Rain/1 Pour 3.wav")));
}

TEST_F (ProviderFixture, LibraryRowsCannotBreakTheTree)
{
    // An empty path would name the root itself. The order of the next two rows matters as well: "1
    // NOISE" is a file by the time the following row asks for a folder of that name.
    m_library.add ("noise", "", true);
    m_library.add ("noise", "1 NOISE", true);
    m_library.add ("noise", "1 NOISE/0 Under a file.wav", true);
    m_library.add ("noise", "../../escape.wav", true);

    auto provider = makeProvider();
    ASSERT_TRUE (provider->rescanFiles());

    // The root never becomes its own child, a file never gets children, and the escaping row resolves to
    // nothing.
    for (const auto* child : provider->getRoot().children)
        EXPECT_NE (child, &provider->getRoot());

    EXPECT_EQ (provider->findEntry ("1 NOISE/0 Under a file.wav"), nullptr);
    EXPECT_EQ (provider->resolve ("../../escape.wav"), juce::File());
    // Resolving only joins and checks the path, so it gives a file below the library folder even
    // though this one is neither listed nor on disk.
    EXPECT_EQ (provider->resolve ("1 NOISE/2 Rain/x.wav"),
               m_library.m_folder.getChildFile ("1 NOISE/2 Rain/x.wav"));
}

TEST_F (ProviderFixture, FilePathManagerAttachesRegisteredProviders)
{
    // Minimal walk position: only the mode matters to the manager here, so parent and member are
    // left null.
    struct Walk : public StateModelEnvironment::Context
    {
        int mode = 0;
        int getMode() const override { return mode; }
        StateModel* getParent() const override { return nullptr; }
        const VariableDescriptor* getMember() const override { return nullptr; }
    };

    auto provider = makeProvider();
    FilePathManager manager;
    manager.registerProvider (*provider);

    FileStateModel known (m_settings.providerId);
    FileStateModel unknown ("OtherProviderId");
    // Attached by hand first, to show that the manager clears a provider whose id it doesn't know
    // instead of leaving the old one in place.
    unknown.setProvider (provider.get());
    BoolState other;

    Walk walk;
    walk.mode = 1;
    manager.apply (known, "file", walk);
    EXPECT_EQ (known.getProvider(), nullptr); // only the pre-order pass binds

    walk.mode = 0;
    manager.apply (known, "file", walk);
    manager.apply (unknown, "file", walk);
    // A node that is no file state has to pass through unharmed, because a walk over a whole
    // document meets nodes of many types.
    manager.apply (other, "flag", walk);

    EXPECT_EQ (known.getProvider(), provider.get());
    EXPECT_EQ (unknown.getProvider(), nullptr);
    EXPECT_EQ (manager.getProvider ("OtherProviderId"), nullptr);
}
} // namespace wr
