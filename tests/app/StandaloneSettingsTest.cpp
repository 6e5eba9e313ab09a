// The Standalone's settings over their file: a file that cannot be read is kept aside with its bytes, under a
// name nothing had (never over a file kept aside before), the user is told where, and the settings written
// afterwards are fresh.

#include "app/SettingsFile.h"
#include "app/StandaloneSettings.h"
#include "runtime/text/OutsideText.h"
#include "support/TemporaryEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace wr
{
namespace
{
    // gtest builds a fresh fixture object for every test, so each test works in a folder of its
    // own and file counts taken there depend on that test alone.
    class StandaloneSettingsFile : public ::testing::Test
    {
    protected:
        StandaloneSettingsFile()
        {
            // JUCE's PropertiesFile is a change broadcaster with a timer, and both rely on the
            // message manager. It is made here, before a test body creates any settings.
            juce::MessageManager::getInstance();
            // createTempFile only picks a name nothing has yet; the folder itself exists from this
            // line on.
            m_folder.createDirectory();
        }
        ~StandaloneSettingsFile() override { m_folder.deleteRecursively(); }

        // The name holds quote marks on purpose, so that a note quoting the path has something to
        // escape. The call only composes a path and does not touch the disk.
        juce::File file() const { return m_folder.getChildFile ("Product \"3\".settings"); }

        juce::Array<juce::File> filesInFolder() const
        {
            // Looks at direct children only, but counts folders and hidden files too, so a
            // leftover of either kind would upset the expected counts.
            auto files = m_folder.findChildFiles (juce::File::findFilesAndDirectories, false);
            files.sort();
            return files;
        }

        // Initialised before the constructor's body runs, which is why the body can already create
        // the folder under this name.
        juce::File m_folder = juce::File::createTempFile ("standalone-settings");
    };

    // Ends inside an attribute's value, with the root left open and a UTF-8 lead byte that has no
    // continuation bytes. It is an array, not a pointer, so that sizeof gives its length: 37 with
    // the closing zero, 36 bytes of content.
    const char damaged[] = "<PROPERTIES><VALUE name=\"old\" val=\"\xf0";

    TEST_F (StandaloneSettingsFile, AnUnreadableFileIsKeptAsideAndTheSettingsStartFresh)
    {
        ASSERT_TRUE (file().replaceWithData (damaged, sizeof (damaged) - 1));
        {
            // Reading and putting aside both happen in the constructor; the checks that follow
            // hold before anything is set or saved.
            StandaloneSettings settings (file(), "Product");
            EXPECT_EQ (settings.getAllProperties().size(), 0);
            const auto kept = file().getSiblingFile (file().getFileName() + ".unreadable");
            EXPECT_EQ (settings.getKeptAside(), kept);
            // The damaged file is moved, not copied: its old name is free until the first save.
            EXPECT_FALSE (file().exists());
            juce::MemoryBlock bytes;
            ASSERT_TRUE (kept.loadFileAsData (bytes));
            // Compared as raw bytes, since loading the file as text could alter the stray last
            // byte and hide a difference.
            EXPECT_EQ (bytes, juce::MemoryBlock (damaged, sizeof (damaged) - 1));
            // Both paths are quoted, the file's quote marks escaped.
            const auto quote = [] (const juce::File& f)
            { return "\"" + f.getFullPathName().replace ("\"", "\\\"") + "\""; };
            // The path ending in Product "3".settings has to appear in the note with a backslash
            // before each inner quote mark and a plain quote mark at either end.
            EXPECT_TRUE (settings.getNote().contains (quote (file()))) << settings.getNote();
            EXPECT_TRUE (settings.getNote().contains (quote (kept))) << settings.getNote();

            settings.setValue ("new", "value");
            EXPECT_TRUE (settings.saveIfNeeded());
        }
        juce::MemoryBlock written;
        ASSERT_TRUE (file().loadFileAsData (written));
        // Read through SettingsFile directly rather than through a second StandaloneSettings,
        // which would itself move a bad file away and so change what is being checked.
        const auto reading = SettingsFile::read (written.getData(), written.getSize());
        ASSERT_TRUE (reading.isRead()) << reading.problem;
        // The name "old" from the damaged text must not turn up: nothing is salvaged from a file
        // that failed to read.
        EXPECT_EQ (reading.values.getAllKeys(), juce::StringArray ("new"));
        // The fresh file and the one kept aside; a temporary file left over from saving would make
        // it three.
        EXPECT_EQ (filesInFolder().size(), 2);
    }

    TEST_F (StandaloneSettingsFile, AFileKeptAsideBeforeIsNeverWrittenOver)
    {
        // Kept aside before, each with bytes of its own.
        const auto first = file().getSiblingFile (file().getFileName() + ".unreadable");
        // Numbering starts at 2, because the first name carries no number.
        const auto second = file().getSiblingFile (file().getFileName() + ".unreadable-2");
        ASSERT_TRUE (first.replaceWithText ("first"));
        ASSERT_TRUE (second.replaceWithText ("second"));
        ASSERT_TRUE (file().replaceWithData (damaged, sizeof (damaged) - 1));

        // Nothing is set on this object, so no save puts a new file under the old name and the
        // last check can expect it to be absent.
        const StandaloneSettings settings (file(), "Product");
        const auto third = file().getSiblingFile (file().getFileName() + ".unreadable-3");
        EXPECT_EQ (settings.getKeptAside(), third);
        EXPECT_EQ (first.loadFileAsString(), "first");
        EXPECT_EQ (second.loadFileAsString(), "second");
        EXPECT_EQ (third.getSize(), static_cast<juce::int64> (sizeof (damaged) - 1));
        EXPECT_FALSE (file().exists());
    }

    // One case: the files placed beforehand and the suffix the damaged file must then receive.
    struct TakenNames
    {
        // Also becomes part of the test's name, so it must be unique in the table and hold only
        // letters, digits and underscores.
        const char* name;
        /** The suffixes of the names kept aside before. */
        std::vector<const char*> taken;
        const char* keptAs;
    };

    // gtest finds this by argument-dependent lookup, so it has to stay in the namespace of the
    // type. Without it a failure would print the struct's raw bytes.
    void PrintTo (const TakenNames& names, std::ostream* os)
    {
        *os << names.name;
    }

    // The last two rows have gaps: with only "-2" taken the plain suffix is used, and with the
    // plain one and "-3" taken the answer is "-2". A search for one past the highest number would
    // fail both.
    const TakenNames takenNames[] = {
        {"None", {}, ".unreadable"},
        {"TheFirst", {".unreadable"}, ".unreadable-2"},
        {"TheFirstTwo", {".unreadable", ".unreadable-2"}, ".unreadable-3"},
        {"OnlyTheSecond", {".unreadable-2"}, ".unreadable"},
        {"TheFirstAndThird", {".unreadable", ".unreadable-3"}, ".unreadable-2"},
    };

    // WithParamInterface only adds the parameter. TestWithParam would bring in a second
    // ::testing::Test base beside the one the fixture already has.
    class StandaloneSettingsKeptAside : public StandaloneSettingsFile,
                                        public ::testing::WithParamInterface<TakenNames>
    {
    };

    TEST_P (StandaloneSettingsKeptAside, UnderTheFirstNameNothingHas)
    {
        // Each file placed holds its own suffix as text, so the loop at the end can tell whether
        // one was overwritten or swapped with another.
        for (const auto* suffix : GetParam().taken)
            ASSERT_TRUE (file().getSiblingFile (file().getFileName() + suffix).replaceWithText (suffix));
        ASSERT_TRUE (file().replaceWithData (damaged, sizeof (damaged) - 1));

        const StandaloneSettings settings (file(), "Product");
        EXPECT_EQ (settings.getKeptAside(), file().getSiblingFile (file().getFileName() + GetParam().keptAs));
        // The damaged file has 36 bytes, more than any suffix in the table, so the size alone
        // shows which content lies under the new name.
        EXPECT_EQ (settings.getKeptAside().getSize(), static_cast<juce::int64> (sizeof (damaged) - 1));
        for (const auto* suffix : GetParam().taken)
            EXPECT_EQ (file().getSiblingFile (file().getFileName() + suffix).loadFileAsString(), suffix);
        // The files placed before plus the one kept aside: 2 + 1 = 3 for TheFirstTwo. The original
        // name no longer counts, as its file was moved.
        EXPECT_EQ (filesInFolder().size(), static_cast<int> (GetParam().taken.size()) + 1);
    }

    INSTANTIATE_TEST_SUITE_P (Names, StandaloneSettingsKeptAside, ::testing::ValuesIn (takenNames),
                              [] (const auto& info) { return std::string (info.param.name); });

    struct FileSize
    {
        const char* name;
        std::size_t bytes;
        bool read;
    };

    void PrintTo (const FileSize& size, std::ostream* os)
    {
        *os << size.name;
    }

    // The two sides of the limit: exactly maxBytes is still read, and one byte more is refused.
    const FileSize fileSizes[] = {
        {"TheLargestRead", SettingsFile::maxBytes, true},
        {"OneByteLarger", SettingsFile::maxBytes + 1, false},
    };

    class StandaloneSettingsSize : public StandaloneSettingsFile,
                                   public ::testing::WithParamInterface<FileSize>
    {
    };

    TEST_P (StandaloneSettingsSize, IsReadUpToTheReadersLimit)
    {
        // A good file filled up with space after its root, which the reader passes over.
        std::string bytes = "<PROPERTIES><VALUE name=\"windowX\" val=\"40\"/></PROPERTIES>";
        // Both cases hold the same valid root and differ only in the padding, so the length alone
        // decides the outcome. The limit must stay above the length of the root, or this would cut
        // it short.
        bytes.resize (GetParam().bytes, ' ');
        ASSERT_TRUE (file().replaceWithData (bytes.data(), bytes.size()));

        StandaloneSettings settings (file(), "Product");
        if (GetParam().read)
        {
            EXPECT_TRUE (settings.getNote().isEmpty()) << settings.getNote();
            // Shows that the value was really parsed; an empty note alone would not prove it.
            EXPECT_EQ (settings.getIntValue ("windowX"), 40);
            EXPECT_EQ (settings.getKeptAside(), juce::File());
        }
        else
        {
            EXPECT_TRUE (settings.getNote().contains ("larger than 64 MiB")) << settings.getNote();
            EXPECT_EQ (settings.getAllProperties().size(), 0);
            // The refused file is kept whole and not cut at the limit.
            EXPECT_EQ (settings.getKeptAside().getSize(), static_cast<juce::int64> (bytes.size()));
        }
    }

    INSTANTIATE_TEST_SUITE_P (Sizes, StandaloneSettingsSize, ::testing::ValuesIn (fileSizes),
                              [] (const auto& info) { return std::string (info.param.name); });

    TEST_F (StandaloneSettingsFile, AReadableFileIsReadAndLeftWhereItIs)
    {
        juce::PropertiesFile::Options options;
        // A negative delay turns off the timed saving of PropertiesFile, so the file is written by
        // the explicit save below.
        options.millisecondsBeforeSaving = -1;
        {
            // Written by JUCE's own class and not by SettingsFile, so the test covers files in the
            // format JUCE produces.
            juce::PropertiesFile properties (file(), options);
            properties.setValue ("windowX", 40);
            // This value is itself XML, which JUCE stores as a child element instead of an
            // attribute. It covers the second of the two forms a value can take in the file.
            properties.setValue ("audioSetup", "<DEVICESETUP deviceType=\"ALSA\"/>");
            ASSERT_TRUE (properties.save());
        }
        const auto before = file().loadFileAsString();
        {
            StandaloneSettings settings (file(), "Product");
            EXPECT_TRUE (settings.getNote().isEmpty());
            EXPECT_EQ (settings.getKeptAside(), juce::File());
            EXPECT_EQ (settings.getIntValue ("windowX"), 40);
            EXPECT_EQ (settings.getValue ("audioSetup"), "<DEVICESETUP deviceType=\"ALSA\"/>");
            // Written back unchanged, as JUCE wrote it.
            settings.setValue ("windowX", 41);
            // Going to 41 and back to 40 gives the object changes to save while its values end up
            // equal to those read, so the text written can be compared with the text before.
            settings.setValue ("windowX", 40);
            EXPECT_TRUE (settings.saveIfNeeded());
        }
        EXPECT_EQ (file().loadFileAsString(), before);
        EXPECT_EQ (filesInFolder().size(), 1);
    }

    TEST_F (StandaloneSettingsFile, WithoutAFileTheFormerOneIsReadLeftAsItIsAndWrittenWhereTheyAreKeptNow)
    {
        // Placed in the same folder as file(), so the final count covers both.
        const auto former = m_folder.getChildFile ("former.settings");
        {
            juce::PropertiesFile::Options options;
            options.millisecondsBeforeSaving = -1;
            juce::PropertiesFile properties (former, options);
            properties.setValue ("windowX", 40);
            ASSERT_TRUE (properties.save());
        }
        const auto before = former.loadFileAsString();
        {
            // file() does not exist yet, which is what makes the constructor turn to the third
            // argument.
            StandaloneSettings settings (file(), "Product", former);
            EXPECT_TRUE (settings.getNote().isEmpty()) << settings.getNote();
            EXPECT_EQ (settings.getIntValue ("windowX"), 40);
            // Written though nothing changed them.
            EXPECT_TRUE (settings.saveIfNeeded());
        }
        EXPECT_EQ (former.loadFileAsString(), before);
        EXPECT_EQ (file().loadFileAsString(), before);

        // From now on the file is read, the former one no longer.
        ASSERT_TRUE (former.replaceWithData (damaged, sizeof (damaged) - 1));
        // The former file is damaged by now. Had it been read, there would be a note and a file
        // kept aside; neither appears.
        const StandaloneSettings again (file(), "Product", former);
        EXPECT_TRUE (again.getNote().isEmpty()) << again.getNote();
        EXPECT_EQ (again.getIntValue ("windowX"), 40);
        EXPECT_EQ (filesInFolder().size(), 2);
    }

    TEST_F (StandaloneSettingsFile, AFormerFileThatCannotBeReadIsKeptAsideBesideItself)
    {
        const auto former = m_folder.getChildFile ("former.settings");
        ASSERT_TRUE (former.replaceWithData (damaged, sizeof (damaged) - 1));
        {
            StandaloneSettings settings (file(), "Product", former);
            // The name comes from the former file, not from file(): what is kept aside stays next
            // to where it was found.
            const auto kept = former.getSiblingFile ("former.settings.unreadable");
            EXPECT_EQ (settings.getKeptAside(), kept);
            EXPECT_EQ (kept.getSize(), static_cast<juce::int64> (sizeof (damaged) - 1));
            EXPECT_TRUE (settings.getNote().contains (former.getFullPathName())) << settings.getNote();
            EXPECT_EQ (settings.getAllProperties().size(), 0);
            settings.setValue ("new", "value");
            // The save goes to file(), even though the settings were looked for in the former
            // place.
            EXPECT_TRUE (settings.saveIfNeeded());
        }
        EXPECT_FALSE (former.exists());
        juce::MemoryBlock written;
        ASSERT_TRUE (file().loadFileAsData (written));
        EXPECT_EQ (SettingsFile::read (written.getData(), written.getSize()).values.getAllKeys(),
                   juce::StringArray ("new"));
    }

    struct ConfigHome
    {
        const char* name;
        /** XDG_CONFIG_HOME; none unsets it. */
        std::optional<juce::String> variable;
        /** Where the file is, below the home folder. */
        const char* folder;
    };

    void PrintTo (const ConfigHome& home, std::ostream* os)
    {
        *os << home.name;
    }

    // "/HOME" stands for the temporary home folder and is replaced when the test runs. A relative
    // or empty value counts as if the variable were unset, so those rows expect ".config".
    const ConfigHome configHomes[] = {
        {"Absolute", juce::String ("/HOME/elsewhere/config"), "elsewhere/config"},
        {"Relative", juce::String ("elsewhere/config"), ".config"},
        {"Empty", juce::String(), ".config"},
        {"Unset", std::nullopt, ".config"},
    };

    // Needs no settings folder of its own, since the test only compares paths and creates no
    // settings.
    class StandaloneSettingsFolder : public ::testing::TestWithParam<ConfigHome>
    {
    };

    TEST_P (StandaloneSettingsFolder, IsTheOneThePreferencesAreKeptIn)
    {
        const test::TemporaryFolder home;
        // Declared after the home folder and therefore destroyed before it.
        test::ScopedEnvironment environment;
        environment.set ("HOME", home.getFolder().getFullPathName());
        // Unset, and put back afterwards; an empty value is set as it is.
        environment.set ("XDG_CONFIG_HOME", {});
        // An empty string and no value are different cases here: the Empty row does set the
        // variable, to nothing, while the Unset row skips this call.
        if (GetParam().variable.has_value())
            ::setenv ("XDG_CONFIG_HOME",
                      GetParam().variable->replace ("/HOME", home.getFolder().getFullPathName()).toRawUTF8(),
                      1);
        EXPECT_EQ (StandaloneSettings::fileOf ("Product 3"),
                   home.getChildFile (GetParam().folder).getChildFile ("Product 3.settings"));
        // Does not follow XDG_CONFIG_HOME. In the Absolute row the two paths differ; in the other
        // three they are the same file.
        EXPECT_EQ (StandaloneSettings::formerFileOf ("Product 3"),
                   home.getChildFile (".config/Product 3.settings"));
    }

    INSTANTIATE_TEST_SUITE_P (Variables, StandaloneSettingsFolder, ::testing::ValuesIn (configHomes),
                              [] (const auto& info) { return std::string (info.param.name); });

    TEST_F (StandaloneSettingsFile, NoFileIsNoNote)
    {
        const StandaloneSettings settings (file(), "Product");
        EXPECT_TRUE (settings.getNote().isEmpty());
        // Constructing settings with no file present leaves the folder empty; a file appears only
        // once something is saved.
        EXPECT_EQ (filesInFolder().size(), 0);
    }

    /** A settings file that reads, holding a session, as the Standalone writes it. */
    juce::MemoryBlock aReadableFile()
    {
        juce::StringPairArray values;
        values.set ("filterState", "3.YWJj");
        values.set ("windowX", "40");
        return SettingsFile::write (values);
    }

    // A session that could not be restored: the file that holds it is copied aside as it was read, under the
    // first name nothing has, and the settings written afterwards leave the copy as it is.
    TEST_F (StandaloneSettingsFile, TheFileOfASessionNotRestoredIsKeptAsideAsItWasRead)
    {
        const auto bytes = aReadableFile();
        ASSERT_TRUE (file().replaceWithData (bytes.getData(), bytes.getSize()));
        // Occupies the first name, so the copy has to go to "-2".
        const auto taken = file().getSiblingFile (file().getFileName() + ".unrestored");
        ASSERT_TRUE (taken.replaceWithText ("kept before"));
        {
            StandaloneSettings settings (file(), "Product");
            // Unlike an unreadable file, this one is copied and stays in place, so the result
            // names both the file read and its copy.
            const auto kept = settings.keepReadFileAside();
            EXPECT_EQ (kept.file, file());
            EXPECT_EQ (kept.copy, file().getSiblingFile (file().getFileName() + ".unrestored-2"));
            EXPECT_TRUE (kept.problem.isEmpty()) << kept.problem;
            // Ends the tie to the file that was read: a later keepReadFileAside has nothing to
            // copy and returns an empty file.
            settings.forgetReadFile();
            settings.setValue ("filterState", "fresh");
            EXPECT_TRUE (settings.saveIfNeeded());
            // Nothing is read any more to be kept.
            EXPECT_EQ (settings.keepReadFileAside().file, juce::File());
        }
        juce::MemoryBlock copy;
        ASSERT_TRUE (file().getSiblingFile (file().getFileName() + ".unrestored-2").loadFileAsData (copy));
        // Checked after the save, so it shows that the copy was taken from the old content and is
        // not affected by the new one.
        EXPECT_EQ (copy, bytes);
        EXPECT_EQ (taken.loadFileAsString(), "kept before");
        EXPECT_NE (file().loadFileAsString(),
                   juce::String::createStringFromData (bytes.getData(), (int)bytes.getSize()));
        // The settings file, the copy kept before and the new copy.
        EXPECT_EQ (filesInFolder().size(), 3);
    }

    // Where no copy can be made, the file that holds the session is never written over: a save fails, and
    // says why.
    TEST_F (StandaloneSettingsFile, AFileThatCouldNotBeKeptAsideIsNeverWrittenOver)
    {
        const auto bytes = aReadableFile();
        ASSERT_TRUE (file().replaceWithData (bytes.getData(), bytes.getSize()));
        // Every name a copy could take is a folder already.
        for (int k = 1; k <= 1000; ++k)
            ASSERT_TRUE (file()
                             .getSiblingFile (file().getFileName() + ".unrestored" +
                                              (k > 1 ? "-" + juce::String (k) : juce::String()))
                             .createDirectory());
        {
            StandaloneSettings settings (file(), "Product");
            const auto kept = settings.keepReadFileAside();
            EXPECT_EQ (kept.copy, juce::File());
            // The loop above took exactly these names: the plain suffix for k = 1, then "-2" up to
            // "-1000".
            EXPECT_TRUE (kept.problem.contains ("1000 names")) << kept.problem;
            settings.setValue ("filterState", "fresh");
            // The value is set in memory, but the save is refused, because the only file holding
            // the session would be lost.
            EXPECT_FALSE (settings.saveIfNeeded());
            EXPECT_TRUE (settings.getSaveError().contains (OutsideText::quoted (file().getFullPathName())))
                << settings.getSaveError();
        }
        juce::MemoryBlock after;
        ASSERT_TRUE (file().loadFileAsData (after));
        // Compared after the settings object is gone, so a write made while it was being destroyed
        // would show up too.
        EXPECT_EQ (after, bytes);
    }

    // A settings folder that cannot be used is said at once, with where it is; the settings still run.
    struct UnusableFolder
    {
        const char* name;
        /** Makes what stands where the folder belongs, below the test's folder; the folder's path. */
        juce::File (*make) (const juce::File& below);
        // A part of the note that tells this case from the other.
        const char* says;
    };

    void PrintTo (const UnusableFolder& folder, std::ostream* os)
    {
        *os << folder.name;
    }

    // The makers are captureless lambdas, which convert to plain function pointers. They run
    // inside the test, because the folder they need does not exist when this table is built.
    const UnusableFolder unusableFolders[] = {
        {"AFile",
         [] (const juce::File& below)
         {
             const auto file = below.getChildFile ("config");
             // EXPECT and not ASSERT: gtest's fatal assertions return without a value and cannot
             // be used in a function that returns a File.
             EXPECT_TRUE (file.replaceWithText ("a file"));
             return file;
         },
         "it is a file"},
        {"BelowAFile",
         [] (const juce::File& below)
         {
             EXPECT_TRUE (below.getChildFile ("config").replaceWithText ("a file"));
             // The parent of this path is a file, so no folder can be created there.
             return below.getChildFile ("config/settings");
         },
         "could not be made"},
    };

    class UnusableSettingsFolder : public StandaloneSettingsFile,
                                   public ::testing::WithParamInterface<UnusableFolder>
    {
    };

    TEST_P (UnusableSettingsFolder, IsSaidWithWhereItIs)
    {
        // Must run before the settings are constructed, as their constructor is what meets the
        // obstacle.
        const auto folder = GetParam().make (m_folder);
        StandaloneSettings settings (folder.getChildFile ("Product.settings"), "Product");
        const auto& note = settings.getFolderNote();
        EXPECT_TRUE (note.contains (OutsideText::quoted (folder.getFullPathName()))) << note;
        EXPECT_TRUE (note.contains (GetParam().says)) << note;
        EXPECT_TRUE (note.contains ("neither its settings nor the session")) << note;
        settings.setValue ("windowX", "40");
        // The note does not stop the object from taking values; only writing them fails, and the
        // error then says so.
        EXPECT_FALSE (settings.saveIfNeeded());
        EXPECT_TRUE (settings.getSaveError().isNotEmpty());
    }

    INSTANTIATE_TEST_SUITE_P (Folders, UnusableSettingsFolder, ::testing::ValuesIn (unusableFolders),
                              [] (const auto& info) { return std::string (info.param.name); });

    TEST_F (StandaloneSettingsFile, AUsableFolderIsNotSaid)
    {
        // The folder "new" does not exist yet, and a folder that can be made counts as usable.
        StandaloneSettings settings (m_folder.getChildFile ("new/Product.settings"), "Product");
        EXPECT_TRUE (settings.getFolderNote().isEmpty()) << settings.getFolderNote();
        // Finding out whether the folder can be used must leave no trial file behind.
        EXPECT_EQ (
            m_folder.getChildFile ("new").findChildFiles (juce::File::findFilesAndDirectories, false).size(),
            0);
    }
} // namespace
} // namespace wr
