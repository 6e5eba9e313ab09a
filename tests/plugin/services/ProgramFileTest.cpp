/*
 * Writes program files to memory and to disk, loads them back, and checks the header bytes, the
 * reloaded document and the reports that a refusal leaves. Documents are compared by their encoded
 * value trees, so a round trip writes from one instance, loads into a fresh one and compares the
 * two trees. Broken files are made by altering the bytes of a good one or by wrapping a chosen
 * chunk in a header. The saving test provokes failures with a stream that runs out of room and a
 * folder that refuses writes.
 */
#include "plugin/context/ProductInstance.h"

#include "plugin/context/ProductTexts.h"
#include "plugin/services/ProgramFile.h"
#include "state/persist/LoadReport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wr
{
using wr::test::ProductInstance;

namespace
{
    using Format = ProgramFile::Format;

    // Gives the document as a value tree, so that two documents can be compared by content with
    // isEquivalentTo; == on ValueTree objects would ask whether they share the same data.
    juce::ValueTree encoded (PluginState& document)
    {
        return PluginStateTraits::encode (document, PluginStateTraits::createServices());
    }

    /** Changes two settings of a document. */
    void change (PluginState& document)
    {
        // The new values have to differ from those of a fresh document, or a load that did nothing
        // would still pass the equality checks.
        document.drive.getTypedBand (1)->push.getSimpleModifier()->setValue (0.25f, StateUpdateContext (0));
        document.time.getTypedBand (0)->getSection (0)->lfo.speed.getSimpleModifier()->setValue (
            0.75f, StateUpdateContext (0));
    }

    // Uses EXPECT_TRUE because an ASSERT cannot stand in a function that returns a value; after a
    // failed write the caller still gets the bytes that reached the stream.
    juce::MemoryBlock writeToMemory (ProductInstance& instance, Format format)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (ProgramFile::write (instance.transmitter(), ProgramFileLayout::pluginId,
                                         ProgramFileLayout::pluginVersion, stream, 1234567, format,
                                         std::nullopt));
        return stream.getMemoryBlock();
    }

    bool loadFromMemory (ProductInstance& instance, const juce::MemoryBlock& bytes)
    {
        // With false the stream keeps no copy and reads the caller's block in place, so the block
        // has to live until the load returns.
        juce::MemoryInputStream stream (bytes, false);
        return ProgramFile::load (instance.transmitter(), stream, {}, LoadingRequester::PresetManager);
    }

    // Reads four bytes, highest first, as a signed number: 00 03 05 02 gives 0x00030502, and a
    // first byte of 0xff gives a negative number. The offset is not checked, so the block must
    // hold at least offset + 4 bytes.
    std::int32_t bigEndianAt (const juce::MemoryBlock& bytes, int offset)
    {
        const auto* b = static_cast<const juce::uint8*> (bytes.getData()) + offset;
        // The shifted bytes are widened to unsigned first; promoted to int, a byte of 0x80 or more
        // moved up by 24 bits would run into the sign bit.
        return static_cast<std::int32_t> ((std::uint32_t (b[0]) << 24) | (std::uint32_t (b[1]) << 16) |
                                          (std::uint32_t (b[2]) << 8) | b[3]);
    }

    /** Gives an instance's document what every loaded document has (version stamp, repaired module slots) by
        loading it once, then changes it: what it saves must then load back equal. */
    void prepareSource (ProductInstance& instance);

    juce::String binaryDataError()
    {
        return ProductTexts::get (LoadReport::errorPresetFailedToLoadHeadline) + "\n" + "Errors:\n- " +
               ProductTexts::get (LoadReport::errorPresetFailedToLoadBinaryData) + "\n\n";
    }

    /** Makes a folder unwritable for the object's lifetime: by its mode, or for root (whom modes do not stop)
       by the file system's immutable flag. */
    class WriteProtection
    {
    public:
        // Failure is not reported here but left in isProtected(): it stays false if the mode
        // cannot be changed, the folder cannot be opened, or the file system does not take the
        // flag.
        explicit WriteProtection (const juce::File& folder) : m_path (folder.getFullPathName())
        {
            if (::geteuid() != 0)
            {
                m_protected = ::chmod (m_path.toRawUTF8(), 0555) == 0;
                return;
            }
            const int fd = ::open (m_path.toRawUTF8(), O_RDONLY | O_DIRECTORY);
            if (fd < 0)
                return;
            // The flags are read before they are changed, both to keep the other bits when the
            // immutable one is added and to let the destructor put back exactly what was there.
            if (::ioctl (fd, FS_IOC_GETFLAGS, &m_flags) == 0)
            {
                int flags = m_flags | FS_IMMUTABLE_FL;
                m_protected = ::ioctl (fd, FS_IOC_SETFLAGS, &flags) == 0;
                m_immutable = m_protected;
            }
            ::close (fd);
        }

        // Has to run before the folder is deleted, since nothing can be removed from an immutable
        // or read-only folder. Declare the object after the folder's owner, so that it is
        // destroyed first.
        ~WriteProtection()
        {
            // m_immutable tells which way the protection was made and so which way to undo it; the
            // mode is also set when no protection took hold.
            if (!m_immutable)
            {
                ::chmod (m_path.toRawUTF8(), 0755);
                return;
            }
            const int fd = ::open (m_path.toRawUTF8(), O_RDONLY | O_DIRECTORY);
            ::ioctl (fd, FS_IOC_SETFLAGS, &m_flags);
            ::close (fd);
        }

        bool isProtected() const noexcept { return m_protected; }

    private:
        juce::String m_path;
        int m_flags = 0;
        bool m_protected = false;
        bool m_immutable = false;
    };

    /** Fails every write after the first `budget` bytes, as a full disk does. */
    class FailingStream : public juce::OutputStream
    {
    public:
        explicit FailingStream (size_t budget) : m_budget (budget) {}
        void flush() override {}
        // Refuses seeking, so a writer cannot go back to fill in a size later.
        bool setPosition (juce::int64) override { return false; }
        juce::int64 getPosition() override { return m_written; }
        bool write (const void*, size_t n) override
        {
            // A write that would cross the budget is refused whole and not counted: with a budget
            // of 100 and 90 bytes written, 20 more fail and the position stays at 90.
            if (m_written + n > m_budget)
                return false;
            m_written += n;
            return true;
        }

    private:
        size_t m_budget;
        size_t m_written = 0;
    };

    /** A single-program layout file: sizes at 4 and 56, the chunk from 60. */
    juce::MemoryBlock singleProgramFile (const juce::MemoryBlock& chunk)
    {
        juce::MemoryBlock file (60, true);
        auto* b = static_cast<juce::uint8*> (file.getData());
        // Stores a value highest byte first, as bigEndianAt reads it: 120 becomes 00 00 00 78.
        const auto put = [b] (int offset, std::uint32_t v)
        {
            for (int i = 0; i < 4; ++i)
                b[offset + i] = static_cast<juce::uint8> (v >> (24 - 8 * i));
        };
        put (0, 0x43636e4b); // "CcnK"
        // This size leaves out the first 8 bytes of the file: a chunk of 120 bytes makes a file of
        // 180, and the field holds 120 + 52 = 172.
        put (4, static_cast<std::uint32_t> (chunk.getSize()) + 52);
        put (8, 0x46504368); // "FPCh"
        put (56, static_cast<std::uint32_t> (chunk.getSize()));
        file.append (chunk.getData(), chunk.getSize());
        return file;
    }
    void prepareSource (ProductInstance& instance)
    {
        // The load comes before the change, so the edits are made to a document that has already
        // been through a load. A failed ASSERT leaves just this helper; the calling test goes on
        // with an unchanged document.
        ASSERT_TRUE (loadFromMemory (instance, writeToMemory (instance, Format::Zip)));
        change (instance.user());
    }
} // namespace

TEST (ProgramFile, EveryWrittenFormatLoadsBackIntoTheSameDocument)
{
    for (auto format : {Format::Zip, Format::Xml, Format::ZipFile})
    {
        // Fresh instances for each format, so that a target can match its source only through the
        // file just loaded.
        ProductInstance source, target;
        prepareSource (source);
        const auto file = writeToMemory (source, format);

        // 160 + n bytes; the byte size field reads n + 152 and the chunk-size field n.
        const auto n = bigEndianAt (file, 156);
        EXPECT_EQ (static_cast<std::int64_t> (file.getSize()), 160 + n);
        // The field does not count the 8 bytes up to its own end: 160 + n - 8 = n + 152.
        EXPECT_EQ (bigEndianAt (file, 4), n + 152);
        EXPECT_EQ (juce::String (static_cast<const char*> (file.getData()), 4), "CcnK");
        EXPECT_EQ (bigEndianAt (file, 16), ProgramFileLayout::pluginId);
        // The version is spelled out as a number here, so a change of the constant passed to the
        // writer shows up as a failure.
        EXPECT_EQ (bigEndianAt (file, 20), 0x00030502);

        ASSERT_TRUE (loadFromMemory (target, file)) << static_cast<int> (format);
        EXPECT_TRUE (encoded (target.user()).isEquivalentTo (encoded (source.user())));
        // The requested format applied to that save only.
        EXPECT_EQ (source.transmitter().getFormat(), Format::Zip);
    }
}

TEST (ProgramFile, RefusedFilesAreReportedAndLeaveTheDocumentUnchanged)
{
    ProductInstance source;
    change (source.user());
    const auto good = writeToMemory (source, Format::Zip);
    const auto binaryChunk = ProgramFile::encodeChunk (source.transmitter(), 0, Format::Binary, std::nullopt);

    // The header still states the full sizes, so the file ends 10 bytes before the chunk it
    // promises.
    juce::MemoryBlock truncated (good.getData(), good.getSize() - 10);
    // Holds the 160 header bytes and the first 9 of the chunk.
    juce::MemoryBlock tooShort (good.getData(), 169);
    juce::MemoryBlock lying (good);
    static_cast<juce::uint8*> (lying.getData())[4] = 0x7f; // byte size beyond the file
    static_cast<juce::uint8*> (lying.getData())[156] = 0x7f;
    juce::MemoryBlock negative (good);
    // Setting the top byte to 0xff makes both sizes negative when read as signed: 0x00000400 would
    // become 0xff000400, which is -16776192.
    for (int offset : {4, 156})
        static_cast<juce::uint8*> (negative.getData())[offset] = 0xff;
    juce::MemoryBlock oversized (good);
    // Grows the good file with zeros to one byte over the limit; its beginning stays that of a
    // loadable file.
    oversized.setSize (static_cast<size_t> (ProgramFileLayout::maximumFileSize) + 1, true);

    juce::MemoryBlock notAProgram (200);
    notAProgram.fillWith ('x');

    // Each refusal says why, in the report and in the status; none says the file is of a newer version.
    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
        const char* reason;
        const char* status;
    };
    // Several cases share this reason and are told apart by their status text.
    const char* const noProgram = "programFileNoProgram";
    const Case cases[] = {
        {"169 bytes", tooShort, noProgram, LoadReport::loadPresetFailedDamaged},
        {"truncated", truncated, noProgram, LoadReport::loadPresetFailedDamaged},
        {"lying sizes", lying, noProgram, LoadReport::loadPresetFailedDamaged},
        {"negative sizes", negative, noProgram, LoadReport::loadPresetFailedDamaged},
        {"beyond the size limit", oversized, "programFileTooLarge", LoadReport::loadPresetFailedTooLarge},
        {"plain binary tree chunk", ProgramFileLayout::makeFile (1, 1, binaryChunk), noProgram,
         LoadReport::loadPresetFailedDamaged},
        {"no bytes", juce::MemoryBlock(), noProgram, LoadReport::loadPresetFailedEmpty},
        {"no program file at all", notAProgram, noProgram, LoadReport::loadPresetFailedNotAPreset},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ProductInstance target;
        // Taken before the load, as the state that a refusal has to leave in place.
        const auto before = encoded (target.user());
        EXPECT_FALSE (loadFromMemory (target, c.bytes));
        EXPECT_TRUE (encoded (target.user()).isEquivalentTo (before));
        const auto reports = target.takeReports();
        // Two reports are expected in this order: the full one with headline and reason, then the
        // short status. The ASSERT also guards the indexing below.
        ASSERT_EQ (reports.size(), 2u);
        EXPECT_EQ (reports[0],
                   std::make_pair (2, ProductTexts::get (LoadReport::errorPresetFailedToLoadHeadline) +
                                          "\nErrors:\n- " + ProductTexts::get (c.reason) + "\n\n"));
        EXPECT_EQ (reports[1], std::make_pair (1, ProductTexts::get (c.status)));
        // The expected texts above come from the same lookup, so they would match even if it
        // merely echoed the key; these two checks rule that out.
        EXPECT_NE (ProductTexts::get (c.reason), c.reason) << "a catalogue text";
        EXPECT_NE (ProductTexts::get (c.status), c.status) << "a catalogue text";
    }

    // A file that cannot be opened says so.
    ProductInstance target;
    EXPECT_FALSE (ProgramFile::load (target.transmitter(),
                                     target.folders.documents.getChildFile ("missing.fxp"), {},
                                     LoadingRequester::PresetManager));
    const auto reports = target.takeReports();
    ASSERT_EQ (reports.size(), 2u);
    EXPECT_EQ (reports[1], std::make_pair (1, ProductTexts::get ("programFileNotOpened")));
}

TEST (ProgramFile, OtherLayoutsIdsAndTrailingBytesAreRead)
{
    ProductInstance source;
    prepareSource (source);
    const auto chunk = ProgramFile::encodeChunk (source.transmitter(), 0, Format::Zip, std::nullopt);

    // The id and version differ from the plug-in's own, and the load still has to succeed.
    juce::MemoryBlock withTail (ProgramFileLayout::makeFile (0x41424344, 0x7fffffff, chunk));
    withTail.append ("tail", 4); // handed to the loaders with the chunk; the gzip reader stops before it

    juce::MemoryBlock otherMagic (ProgramFileLayout::makeFile (1, 2, chunk));
    std::memcpy (otherMagic.getData(), "XXXX", 4);

    juce::MemoryBlock wrongBankSize (singleProgramFile (chunk));

    for (const auto& bytes : {singleProgramFile (chunk), withTail, otherMagic, wrongBankSize})
    {
        ProductInstance target;
        EXPECT_TRUE (loadFromMemory (target, bytes));
        EXPECT_TRUE (encoded (target.user()).isEquivalentTo (encoded (source.user())));
    }

    // A chunk that starts right but does not decode is refused by the loaders with their own report.
    juce::MemoryBlock badXml ("<?xml version=\"1.0\"?><Nothing/>", 30);
    badXml.setSize (30);
    ProductInstance target;
    auto file = ProgramFileLayout::makeFile (1, 1, badXml);
    EXPECT_EQ (file.getSize(), 190u);
    EXPECT_FALSE (loadFromMemory (target, file));
    const auto reports = target.takeReports();
    ASSERT_FALSE (reports.empty());
    // The refusal must carry a report other than the one for binary data, as the chunk begins as
    // XML.
    EXPECT_NE (reports[0].second, binaryDataError());
}

// A program file's XML chunk is told by its content, as a host's state is: one behind a byte-order mark or
// a comment loads, and XML of another kind is refused with what it holds, not as a file of wrong sizes.
TEST (ProgramFile, AnXmlChunkIsToldByItsContent)
{
    ProductInstance source;
    prepareSource (source);
    const auto xml = ProgramFile::encodeChunk (source.transmitter(), 0, Format::Xml, std::nullopt);
    // Puts the given bytes directly before the XML; strlen measures them, so they cannot contain a
    // null byte.
    const auto behind = [&xml] (const char* before)
    {
        juce::MemoryBlock chunk (before, std::strlen (before));
        chunk.append (xml.getData(), xml.getSize());
        return chunk;
    };
    // The first two are one and two UTF-8 byte-order marks, followed by blank lines and a comment.
    for (const char* before : {"\xef\xbb\xbf", "\xef\xbb\xbf\xef\xbb\xbf", "\n\n", "<!-- mine -->\n"})
    {
        SCOPED_TRACE (before);
        ProductInstance target;
        EXPECT_TRUE (loadFromMemory (target, ProgramFileLayout::makeFile (1, 1, behind (before))));
        EXPECT_TRUE (encoded (target.user()).isEquivalentTo (encoded (source.user())));
    }

    // The trailing spaces, which are legal after the root element, bring the chunk to 100 bytes.
    const std::string other =
        "\xef\xbb\xbf<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>" + std::string (40, ' ');
    ProductInstance target;
    EXPECT_FALSE (loadFromMemory (
        target, ProgramFileLayout::makeFile (1, 1, juce::MemoryBlock (other.data(), other.size()))));
    const auto reports = target.takeReports();
    ASSERT_FALSE (reports.empty());
    EXPECT_TRUE (reports[0].second.contains ("The data is XML text whose root element is \"plist\""))
        << reports[0].second;
}

TEST (ProgramFileLayout, OnlyTheSizeFieldsAndTheChunkStartDecide)
{
    // Builds a zeroed chunk of the given size with two numbers at its start, lowest byte first,
    // unlike the header's sizes: format 13 is stored as 0d 00 00 00.
    const auto legacyChunk = [] (std::int32_t format, int size, std::int32_t second)
    {
        juce::MemoryBlock chunk (static_cast<size_t> (size), true);
        auto* b = static_cast<juce::uint8*> (chunk.getData());
        for (int i = 0; i < 4; ++i)
        {
            b[i] = static_cast<juce::uint8> (format >> (8 * i));
            b[4 + i] = static_cast<juce::uint8> (second >> (8 * i));
        }
        return ProgramFileLayout::makeFile (1, 1, chunk);
    };

    const auto found = [] (const juce::MemoryBlock& file)
    { return ProgramFileLayout::findChunk (file.getData(), static_cast<std::int64_t> (file.getSize())); };

    EXPECT_EQ (found (legacyChunk (13, 104536, 0)), std::optional<std::int64_t> (160));
    // The form that is 4 bytes longer (104536 + 4) is recognised when the number at byte 4 is the
    // format as well; with 12 there, the next check expects a refusal.
    EXPECT_EQ (found (legacyChunk (13, 104540, 13)), std::optional<std::int64_t> (160));
    EXPECT_FALSE (found (legacyChunk (13, 104540, 12)).has_value());
    // Size and format must belong together: the length that fits format 13 is refused for 14.
    EXPECT_FALSE (found (legacyChunk (14, 104536, 0)).has_value());
    EXPECT_EQ (found (legacyChunk (0, 7764, 0)), std::optional<std::int64_t> (160));

    // The length is given because the text contains a null: 5 characters, the null and 4 more make
    // 10. The bytes after the prefix are no real archive, which shows that finding a chunk does
    // not decode it.
    juce::MemoryBlock zipChunk ("#zip#\0abcd", 10);
    EXPECT_EQ (found (ProgramFileLayout::makeFile (1, 1, zipChunk)), std::optional<std::int64_t> (160));
    // Here 10 takes in the literal's closing null. With 110 dots the chunk has 120 bytes and the
    // file 180, so offset 156, where the longer header keeps its chunk size, falls among the dots
    // and the chunk must be found at 60.
    juce::MemoryBlock zipFileChunk ("#zipFile#", 10);
    zipFileChunk.append (juce::String::repeatedString (".", 110).toRawUTF8(), 110);
    EXPECT_EQ (found (singleProgramFile (zipFileChunk)), std::optional<std::int64_t> (60));

    EXPECT_EQ (ProgramFileLayout::getLegacyChunkSize (11), 71660);
    // -1 is the answer for a number that has no legacy chunk size.
    EXPECT_EQ (ProgramFileLayout::getLegacyChunkSize (5), -1);
}

TEST (ProgramFile, SavingReplacesTheFileOnlyWhenTheNewOneIsComplete)
{
    wr::test::TemporaryFolder folder;
    ProductInstance source;
    const auto file = folder.getFolder().getChildFile ("Preset.fxp");

    // A longer old file leaves no tail.
    ASSERT_TRUE (file.replaceWithData (juce::MemoryBlock (100000, true).getData(), 100000));
    ASSERT_TRUE (
        ProgramFile::save (source.transmitter(), file, ProgramFile::now(), Format::Zip, std::nullopt));
    // Kept as the mark by which the failed saves below are seen to have left the file alone.
    const auto written = file.getSize();
    EXPECT_LT (written, 100000);
    // The preset must be the one visible entry, so no working file may stay behind; hidden ones
    // are not counted.
    EXPECT_EQ (folder.getFolder().getNumberOfChildFiles (
                   juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"),
               1);

    ProductInstance target;
    // Edited after the save, so the document in memory no longer matches the file on disk.
    change (source.user());
    EXPECT_TRUE (ProgramFile::load (target.transmitter(), file, "Default", LoadingRequester::Default));

    // A short write is a failure, never success.
    for (size_t budget : {size_t (0), size_t (100), size_t (160)})
    {
        FailingStream failing (budget);
        EXPECT_FALSE (ProgramFile::write (source.transmitter(), 1, 1, failing, 0, Format::Zip, std::nullopt));
    }

    // The plain binary container cannot be read back from a program file: it is refused before a byte is
    // written, and a save in it keeps the previous file.
    juce::MemoryOutputStream binary;
    EXPECT_FALSE (ProgramFile::write (source.transmitter(), ProgramFileLayout::pluginId,
                                      ProgramFileLayout::pluginVersion, binary, 0, Format::Binary,
                                      std::nullopt));
    EXPECT_EQ (binary.getDataSize(), 0u);
    EXPECT_FALSE (
        ProgramFile::save (source.transmitter(), file, ProgramFile::now(), Format::Binary, std::nullopt));
    EXPECT_EQ (file.getSize(), written);
    EXPECT_TRUE (ProgramFile::load (target.transmitter(), file, "Default", LoadingRequester::Default));

    // A save into a folder that cannot be written reports failure and keeps the previous file.
    WriteProtection protection (folder.getFolder());
    // This part stands last because skipping ends the test here, after the other checks have run.
    if (!protection.isProtected())
        GTEST_SKIP() << "the folder cannot be write-protected here";
    EXPECT_FALSE (
        ProgramFile::save (source.transmitter(), file, ProgramFile::now(), Format::Zip, std::nullopt));
    EXPECT_EQ (file.getSize(), written);
}
} // namespace wr
