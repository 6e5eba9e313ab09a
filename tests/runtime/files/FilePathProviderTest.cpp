/*
 * Checks how path texts, a scanned entry tree and recorded folder times mirror real files on disk.
 * Each test builds a throwaway folder, lets a provider resolve texts or lets scanFolder fill the
 * provider's tree, then compares keys, numbers and counts. Scans go through a context that ties
 * together the provider, the source id, the filter and the limits. The scan writes entries into
 * the provider and running totals into the context. The keys it produces have the form that
 * resolve accepts, and a wrapped filter can collect the folders met on the way for later change
 * checks.
 */
#include <gtest/gtest.h>

#include "runtime/files/FilePathProvider.h"
#include "runtime/files/FileScanFilePathProvider.h"
#include "runtime/files/FilesChangeDetector.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wr
{
namespace
{
    // Owns one folder on disk for the lifetime of the object. createTempFile only picks an unused
    // name, so the constructor has to create the directory itself, and the destructor removes the
    // whole tree whatever a test has added to it.
    class TempFolder
    {
    public:
        TempFolder() : m_folder (juce::File::createTempFile ("paths")) { m_folder.createDirectory(); }
        ~TempFolder() { m_folder.deleteRecursively(); }

        // Writes a file of the given number of zero bytes, creating the parent folders first
        // because the relative path may name several levels. Tests that don't care about size get
        // one byte. A size of 0 would leave no file, since replaceWithData deletes the target when
        // there are no bytes.
        juce::File file (const juce::String& relative, juce::int64 size = 1) const
        {
            const auto f = m_folder.getChildFile (relative);
            f.getParentDirectory().createDirectory();
            juce::MemoryBlock bytes (static_cast<size_t> (size), true);
            f.replaceWithData (bytes.getData(), bytes.getSize());
            return f;
        }

        juce::File folder (const juce::String& relative) const
        {
            const auto f = m_folder.getChildFile (relative);
            f.createDirectory();
            return f;
        }

        const juce::File& get() const { return m_folder; }

    private:
        juce::File m_folder;
    };

    // Adds only a name to the base class, so what the tests observe is the behaviour of
    // MultiSourceFilePathProvider itself.
    class Provider : public MultiSourceFilePathProvider
    {
    public:
        Provider() : MultiSourceFilePathProvider ("TestProvider") {}
    };

    // Fills a scan context with limits that suit small test trees. The context keeps the addresses
    // of all three arguments, so they must outlive it: a string literal passed as the source id
    // would become a temporary that is gone before the scan starts.
    FileScanFilePathProvider::ScanContext makeContext (FilePathProvider& provider,
                                                       const juce::String& sourceId,
                                                       const FileScanFilePathProvider::Filter& filter)
    {
        FileScanFilePathProvider::ScanContext context;
        context.provider = &provider;
        context.sourceId = &sourceId;
        context.filter = &filter;
        // 1048576 bytes, far above the one-byte test files, so size plays no part unless a test
        // lowers this limit.
        context.maxFileSize = 1 << 20;
        // With a depth of 1 the scan lists the start folder and the contents of its direct
        // subfolders. A folder one level further down still gets an entry but is not read.
        context.maxDepth = 1;
        context.maxCount = 1000;
        // Directories have to be part of the search, or there would be no folder entries to
        // descend into.
        context.whatToLookFor = juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles;
        return context;
    }

    // Returns the keys in the order the children are stored, so comparing the result with a list
    // checks the sorting as well as the contents.
    juce::StringArray childKeys (const FilePathProvider::Entry& entry)
    {
        juce::StringArray keys;

        for (const auto* child : entry.children)
            keys.add (child->key);

        return keys;
    }
} // namespace

// A text starting with a colon names its source up to the first slash, and the rest is looked up
// below that source's folder. A text without a colon belongs to the source registered with the
// empty id.
TEST (MultiSourceFilePathProvider, ResolvesPathTextsInsideTheirSourceFolder)
{
    TempFolder user, library;
    Provider provider;
    provider.setSource ("custom", user.get());
    provider.setSource ({}, library.get());

    struct Case
    {
        const char* text;
        juce::File expected;
    };

    // A bare source name yields the folder itself, with or without the trailing slash. An unknown
    // source and an empty text both give an empty File, so the source with the empty id does not
    // answer for either of them. The named files need not exist.
    const Case cases[] = {
        {":custom/Rain/Drops.wav", user.get().getChildFile ("Rain/Drops.wav")},
        {":custom", user.get()},
        {":custom/", user.get()},
        {"01 HALL/x", library.get().getChildFile ("01 HALL/x")},
        {":unknown/x.wav", {}},
        {"", {}},
    };

    for (const auto& c : cases)
        EXPECT_EQ (provider.resolve (c.text), c.expected) << c.text;
}

// Builds two source folders beside files that belong to neither, then tries to reach those files
// by "..", by absolute and home paths and by symbolic links. Each such text must resolve to an
// empty File, while similar-looking texts that stay inside must still work.
TEST (MultiSourceFilePathProvider, PathTextsThatLeaveTheFolderResolveToNothing)
{
    TempFolder root;
    const auto user = root.folder ("user");
    const auto library = root.folder ("library");
    root.file ("secret.wav");
    root.file ("outside/private.wav");
    root.file ("user/Rain/Drops.wav");

    // A link to a directory: the text below it contains no "..", so only looking at where the link
    // leads can tell that the path goes outside.
    ASSERT_EQ (::symlink (root.get().getChildFile ("outside").getFullPathName().toRawUTF8(),
                          user.getChildFile ("escape").getFullPathName().toRawUTF8()),
               0);
    ASSERT_EQ (::symlink (root.get().getChildFile ("secret.wav").getFullPathName().toRawUTF8(),
                          user.getChildFile ("secret.wav").getFullPathName().toRawUTF8()),
               0);
    // A relative link target counts from the folder that holds the link, so this one leads to
    // user/Rain and stays inside. The resolved path is expected to keep the name Weather instead
    // of the link's target.
    ASSERT_EQ (::symlink ("Rain", user.getChildFile ("Weather").getFullPathName().toRawUTF8()), 0);
    // The target does not exist, so a check that only follows links to existing files would miss
    // that this one points outside.
    ASSERT_EQ (
        ::symlink ("/nonexistent/target", user.getChildFile ("dangling.wav").getFullPathName().toRawUTF8()),
        0);

    Provider provider;
    provider.setSource ("custom", user);
    provider.setSource ({}, library);

    // The second row goes down one level and up two, so counting only a leading ".." would not
    // catch it. The absolute and "~" rows matter because getChildFile takes such a text as a
    // complete path and drops the folder it is called on. In the last row the file is missing but
    // its parent is a link that leads out.
    const char* escapes[] = {
        ":custom/../secret.wav",
        ":custom/Rain/../../secret.wav",
        ":custom/..",
        "../secret.wav",
        "a/../../secret.wav",
        "/etc/passwd",
        ":custom//etc/passwd",
        "~/secret.wav",
        ":custom/escape/private.wav",
        ":custom/escape",
        ":custom/secret.wav",
        ":custom/dangling.wav",
        ":custom/escape/not-there-yet.wav",
    };

    for (const auto* text : escapes)
        EXPECT_EQ (provider.resolve (text), juce::File()) << text;

    // Links that stay inside the folder, "." segments and names that merely contain dots are fine.
    EXPECT_EQ (provider.resolve (":custom/Weather/Drops.wav"), user.getChildFile ("Weather/Drops.wav"));
    EXPECT_EQ (provider.resolve (":custom/./Rain/Drops.wav"), user.getChildFile ("Rain/Drops.wav"));
    // Two dots only mean the parent folder when they are the whole segment, so a name that starts
    // with them is kept as it is.
    EXPECT_EQ (provider.resolve (":custom/..hidden..wav"), user.getChildFile ("..hidden..wav"));
    // Neither the folder nor the file exists. A missing path inside the source still resolves,
    // which lets a caller name a file it has yet to create.
    EXPECT_EQ (provider.resolve (":custom/Missing/new.wav"), user.getChildFile ("Missing/new.wav"));
}

// The first flag marks a folder and the second asks for a number. An entry added without a number
// gets index -1 and does not use one up, so A and B become 0 and 1 although the folder came first.
TEST (FilePathProvider, AddEntryNumbersAndReplacesByKey)
{
    Provider provider;
    auto& root = provider.getRoot();

    auto* folder = provider.addEntry (root, true, false, "Folder", "F");
    auto* a = provider.addEntry (*folder, false, true, "A", "F/a");
    auto* b = provider.addEntry (*folder, false, true, "B", "F/b");

    EXPECT_EQ (folder->index, -1);
    EXPECT_EQ (a->index, 0);
    EXPECT_EQ (b->index, 1);
    EXPECT_EQ (provider.getNextIndex(), 2);
    EXPECT_EQ (provider.getEntryByIndex (1), b);
    EXPECT_EQ (a->fileCount, 1);
    EXPECT_EQ (folder->fileCount, 0); // callers add counts to ancestors
    EXPECT_EQ (a->parent, folder);

    // Re-adding a key re-initialises the same entry and still hands out a number.
    auto* again = provider.addEntry (*folder, false, true, "A2", "F/a");
    // The entry keeps its address, so pointers to it stay usable after a key is added again. Its
    // number moves from 0 to 2, the next free one, and 0 is not handed out again before a reset.
    EXPECT_EQ (again, a);
    EXPECT_EQ (a->index, 2);
    EXPECT_EQ (a->name, juce::String ("A2"));

    // Resetting empties the tree and starts the numbers at 0 again. The test looks entries up by
    // key from here on instead of using the earlier pointers.
    provider.reset();
    EXPECT_EQ (provider.getNextIndex(), 0);
    EXPECT_EQ (provider.findEntry ("F/a"), nullptr);
    EXPECT_TRUE (provider.getRoot().children.empty());
    EXPECT_EQ (provider.getRoot().type, FilePathProvider::Entry::root);
}

// Scans a small tree with mixed-case names, a wrong extension, a hidden file and a folder below
// the depth limit, then checks order, numbers and totals together, since the numbers follow from
// the order.
TEST (FileScanFilePathProvider, ScanOrderNumbersAndCounts)
{
    TempFolder folder;
    folder.file ("b.wav");
    folder.file ("A.wav");
    folder.file ("a.txt");
    folder.file ("Sub/x.WAV");
    folder.file ("Sub/y.wav");
    folder.file ("Sub/Deeper/z.wav");
    folder.file (".hidden.wav");

    Provider provider;
    const auto filter = FileScanFilePathProvider::wildcardsFilesFilter ({"*.wav"});
    const juce::String sourceId = "custom";
    auto context = makeContext (provider, sourceId, filter);
    // The parent entry has to exist before the scan, which adds the children below it under keys
    // that start with the source prefix.
    auto* top = provider.addEntry (provider.getRoot(), true, false, "User", ":custom");

    FileScanFilePathProvider::scanFolder (context, folder.get(), *top);

    // Folders come before files and each group is sorted by name, so A.wav precedes b.wav although
    // it was created later.
    EXPECT_EQ (childKeys (*top), juce::StringArray (":custom/Sub", ":custom/A.wav", ":custom/b.wav"));

    const auto* sub = provider.findEntry (":custom/Sub");
    ASSERT_NE (sub, nullptr);
    EXPECT_EQ (childKeys (*sub),
               juce::StringArray (":custom/Sub/Deeper", ":custom/Sub/x.WAV", ":custom/Sub/y.wav"));

    // Deeper than the depth limit: an entry but no children.
    const auto* deeper = provider.findEntry (":custom/Sub/Deeper");
    ASSERT_NE (deeper, nullptr);
    EXPECT_TRUE (deeper->children.empty());

    // Folders come first, so the subfolder's files get the first numbers.
    EXPECT_EQ (provider.findEntry (":custom/Sub/x.WAV")->index, 0);
    EXPECT_EQ (provider.findEntry (":custom/Sub/y.wav")->index, 1);
    EXPECT_EQ (provider.findEntry (":custom/A.wav")->index, 2);
    EXPECT_EQ (provider.findEntry (":custom/b.wav")->index, 3);
    EXPECT_EQ (provider.findEntry (":custom/a.txt"), nullptr);
    EXPECT_EQ (provider.findEntry (":custom/.hidden.wav"), nullptr);

    // Sub counts x.WAV and y.wav. Its z.wav is absent because Deeper was never read. The top entry
    // adds A.wav and b.wav to those two and reaches 4, so the scan passes counts up to the
    // ancestors.
    EXPECT_EQ (sub->fileCount, 2);
    EXPECT_EQ (top->fileCount, 4);
    // The depth is raised on the way down and must be back at its start value once the scan
    // returns.
    EXPECT_EQ (context.depth, 0);
}

// Scans straight into the root, where no parent entry supplies a key, and then feeds the resulting
// key back into resolve to show that it leads to the scanned file.
TEST (FileScanFilePathProvider, ScanIntoTheRootUsesTheSourcePrefixOrPlainNames)
{
    TempFolder folder;
    folder.file ("a.wav");

    for (const auto& sourceId : juce::StringArray ("custom", ""))
    {
        // A fresh provider for each source id keeps the entries of the first pass out of the
        // second.
        Provider provider;
        const auto filter = FileScanFilePathProvider::wildcardsFilesFilter ({"*.wav"});
        auto context = makeContext (provider, sourceId, filter);
        FileScanFilePathProvider::scanFolder (context, folder.get(), provider.getRoot());

        const auto expected = sourceId.isEmpty() ? juce::String ("a.wav") : juce::String (":custom/a.wav");
        EXPECT_EQ (childKeys (provider.getRoot()), juce::StringArray (expected));

        // The scan was given its folder directly, so the source only has to be registered for
        // resolve.
        provider.setSource (sourceId, folder.get());
        EXPECT_EQ (provider.resolve (expected), folder.get().getChildFile ("a.wav"));
    }
}

// Calls the filters directly, without a scan. The parent is a blank entry and the file is empty,
// so the outcome can depend only on the name and the folder flag.
TEST (FileScanFilePathProvider, WildcardsIgnoreCaseAndAnEmptyListExcludesEveryFile)
{
    const auto filter = FileScanFilePathProvider::wildcardsFilesFilter ({"*.WAV", "take?.aif"});
    const auto none = FileScanFilePathProvider::wildcardsFilesFilter ({});
    FilePathProvider::Entry parent;

    struct Case
    {
        const char* name;
        bool folder;
        bool excluded;
        bool numbered;
    };

    // The question mark stands for exactly one character, so take1.aif passes and take12.aif does
    // not. Sub matches no pattern and is still kept, without a number, because excluding folders
    // by file patterns would hide the files inside them.
    const Case cases[] = {
        {"x.wav", false, false, true}, {"take1.aif", false, false, true}, {"take12.aif", false, true, false},
        {"x.txt", false, true, false}, {"Sub", true, false, false},
    };

    for (const auto& c : cases)
    {
        // The filter takes the name and the folder flag by reference and may change them, so each
        // row works on its own copies.
        juce::String name = c.name;
        bool isFolder = c.folder;
        const auto result = filter (parent, juce::File(), name, isFolder);
        EXPECT_EQ (result.exclude, c.excluded) << c.name;
        EXPECT_EQ (result.numbered, c.numbered) << c.name;
        EXPECT_TRUE (result.descend) << c.name;
    }

    juce::String name = "x.wav";
    bool isFolder = false;
    EXPECT_TRUE (none (parent, juce::File(), name, isFolder).exclude);
}

// Checks two limits in separate folders, so that neither can hide the effect of the other.
TEST (FileScanFilePathProvider, CountAndSizeLimits)
{
    TempFolder folder;

    // 1500 files exceed the count limit of 1000 set by makeContext.
    for (int i = 0; i < 1500; ++i)
        folder.file ("f" + juce::String (i).paddedLeft ('0', 4) + ".wav");

    Provider provider;
    const auto filter = FileScanFilePathProvider::wildcardsFilesFilter ({"*.wav"});
    const juce::String sourceId;
    auto context = makeContext (provider, sourceId, filter);
    FileScanFilePathProvider::scanFolder (context, folder.get(), provider.getRoot());

    // The scan stops at exactly 1000, and each file it kept took one number, so both totals agree.
    EXPECT_EQ (context.count, 1000);
    EXPECT_EQ (provider.getNextIndex(), 1000);

    TempFolder sized;
    sized.file ("small.wav", 99);
    sized.file ("exact.wav", 100);
    sized.file ("large.wav", 101);

    Provider sizedProvider;
    auto sizedContext = makeContext (sizedProvider, sourceId, filter);
    // The context is read when the scan runs, so changing a limit after makeContext is enough.
    sizedContext.maxFileSize = 100;
    FileScanFilePathProvider::scanFolder (sizedContext, sized.get(), sizedProvider.getRoot());

    // The limit is exclusive: 99 bytes pass, while 100 and 101 are left out.
    EXPECT_EQ (childKeys (sizedProvider.getRoot()), juce::StringArray ("small.wav"));
}

// A linked folder that leads outside gets no entry at all, not even an empty one. A link to a file
// in the same folder is listed under its own name next to its target.
TEST (FileScanFilePathProvider, LinksLeavingTheFolderAreNotListed)
{
    TempFolder root;
    const auto user = root.folder ("user");
    root.file ("outside/private.wav");
    root.file ("user/own.wav");
    ASSERT_EQ (::symlink (root.get().getChildFile ("outside").getFullPathName().toRawUTF8(),
                          user.getChildFile ("escape").getFullPathName().toRawUTF8()),
               0);
    ASSERT_EQ (::symlink ("own.wav", user.getChildFile ("alias.wav").getFullPathName().toRawUTF8()), 0);

    Provider provider;
    const auto filter = FileScanFilePathProvider::wildcardsFilesFilter ({"*.wav"});
    const juce::String sourceId;
    auto context = makeContext (provider, sourceId, filter);
    FileScanFilePathProvider::scanFolder (context, user, provider.getRoot());

    EXPECT_EQ (childKeys (provider.getRoot()), juce::StringArray ("alias.wav", "own.wav"));
}

// The detector compares the current times with those stored by add. hasChanged does not update the
// stored values, so its answer can go back to false once the disk matches them again.
TEST (FilesChangeDetector, NoticesAppearanceDisappearanceAndTouches)
{
    TempFolder root;
    const auto existing = root.folder ("existing");
    const auto later = root.get().getChildFile ("later");

    FilesChangeDetector detector;
    EXPECT_TRUE (detector.hasChanged()); // nothing recorded yet

    detector.add (existing.getFullPathName());
    // The folder doesn't exist yet and is recorded with time 0, which makes its later creation
    // count as a change.
    detector.add (later.getFullPathName());
    EXPECT_FALSE (detector.hasChanged());
    EXPECT_EQ (detector.getItems()[1].modificationTime, 0);

    later.createDirectory();
    EXPECT_TRUE (detector.hasChanged());
    later.deleteRecursively();
    // With the folder gone its time reads as 0 again, equal to the recorded value.
    EXPECT_FALSE (detector.hasChanged());

    // A change within the same second is seen: times are kept in milliseconds.
    struct timespec times[2] = {{0, UTIME_OMIT}, {0, 0}};
    std::int64_t before = 0;
    ASSERT_TRUE (FilesChangeDetector::getModificationTime (existing.getFullPathName(), before));
    // Keeps the second and moves the fraction by 250 ms. A time of 5123 ms gives 5 s and 373000000
    // ns, while 5900 ms wraps to 5 s and 150000000 ns. The modulo is needed because utimensat
    // rejects nanoseconds of a full second or more.
    times[1].tv_sec = static_cast<time_t> (before / 1000);
    times[1].tv_nsec = static_cast<long> ((before % 1000) * 1000000 + 250000000) % 1000000000;
    ASSERT_EQ (::utimensat (AT_FDCWD, existing.getFullPathName().toRawUTF8(), times, 0), 0);
    EXPECT_TRUE (detector.hasChanged());

    // Had clear kept the record of this deleted folder, the last check would report a change. The
    // empty path that replaces it must not read as one either.
    existing.deleteRecursively();
    detector.clear();
    detector.add ({});
    EXPECT_FALSE (detector.hasChanged());
}

// Wraps a filter so that the detector records the folders the scan keeps. Files, excluded folders
// and the scan's own start folder are not recorded, which leaves Sub as the single item.
TEST (FilesChangeDetector, CollectorFilterRecordsKeptFolders)
{
    TempFolder folder;
    folder.file ("Sub/a.wav");
    folder.file ("Skip/a.txt");
    folder.file ("top.wav");

    FilesChangeDetector detector;
    auto inner = FileScanFilePathProvider::wildcardsFilesFilter ({"*.wav"});
    const auto filter = detector.directoryCollectorFilter (
        [inner] (const FilePathProvider::Entry& parent, const juce::File& file, juce::String& name,
                 bool& isFolder)
        {
            auto result = inner (parent, file, name, isFolder);
            // The wildcard filter lets every folder through, so leaving out Skip needs this extra
            // rule by name.
            result.exclude = result.exclude || file.getFileName() == "Skip";
            return result;
        });

    Provider provider;
    const juce::String sourceId;
    auto context = makeContext (provider, sourceId, filter);
    FileScanFilePathProvider::scanFolder (context, folder.get(), provider.getRoot());

    ASSERT_EQ (detector.getItems().size(), 1u);
    EXPECT_EQ (detector.getItems()[0].path, folder.get().getChildFile ("Sub").getFullPathName());

    // Touching a file inside the recorded subfolder changes the subfolder's time.
    juce::Thread::sleep (20); // file times are coarser than a millisecond
    // Adding a name to a directory changes the directory's own time. Rewriting a.wav in place
    // would not.
    folder.file ("Sub/new.wav");
    EXPECT_TRUE (detector.hasChanged());
}
} // namespace wr
