// A program file of any form loads back what it saved: its document's program name of any characters (long
// runs of what the XML forms once wrote by reference, characters XML cannot hold) comes back as it was, and
// the file saved again holds the same chunk.

#include "plugin/context/ProductInstance.h"

#include "plugin/services/ProgramFile.h"
#include "state/persist/StateContainer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace wr
{
namespace
{
    using Format = ProgramFile::Format;

    juce::MemoryBlock programFileOf (test::ProductInstance& instance, Format format)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (ProgramFile::write (instance.transmitter(), ProgramFileLayout::pluginId,
                                         ProgramFileLayout::pluginVersion, stream, 1234567, format,
                                         std::nullopt));
        return stream.getMemoryBlock();
    }

    /** The file's chunk as two saves of one document hold it alike: a "#zipFile#" chunk's entry (its archive
        also holds the time of the save). */
    juce::MemoryBlock chunkOf (const juce::MemoryBlock& file, Format format)
    {
        const auto start =
            ProgramFileLayout::findChunk (file.getData(), static_cast<std::int64_t> (file.getSize()));
        if (!start.has_value())
            return {};
        const auto* chunk = static_cast<const char*> (file.getData()) + *start;
        const auto size = file.getSize() - static_cast<size_t> (*start);
        if (format != Format::ZipFile)
            return {chunk, size};
        const auto prefix = std::strlen (StateContainer::zipFilePrefix) + 1;
        juce::MemoryBlock entry;
        EXPECT_EQ (StateContainer::extractZipEntry (chunk + prefix, size - prefix,
                                                    StateContainer::zipFileEntryName, entry),
                   StateContainer::Unpacked::ok);
        return entry;
    }
} // namespace

TEST (ProgramFileRoundTrip, AProgramNameOfAnyCharactersComesBackFromEveryForm)
{
    const auto text = [] (const char* utf8, int count)
    { return juce::String::repeatedString (juce::String (juce::CharPointer_UTF8 (utf8)), count); };
    const juce::String names[] = {
        text ("\xc3\xa9", 20001),
        text ("&", 20001),
        text ("a\x01 b\xef\xbf\xbe c\x1f", 3),
    };
    for (const auto& name : names)
        for (const auto format : {Format::Zip, Format::Xml, Format::ZipFile})
        {
            SCOPED_TRACE (name.substring (0, 8) + " as " + juce::String (static_cast<int> (format)));
            test::ProductInstance source, target;
            // Loaded once, as every document a save writes has been.
            PluginStateTraits::setProgramName (source.user(), name);
            const auto first = programFileOf (source, Format::Zip);
            juce::MemoryInputStream firstStream (first, false);
            ASSERT_TRUE (
                ProgramFile::load (source.transmitter(), firstStream, {}, LoadingRequester::PresetManager));

            const auto saved = programFileOf (source, format);
            juce::MemoryInputStream stream (saved, false);
            ASSERT_TRUE (
                ProgramFile::load (target.transmitter(), stream, {}, LoadingRequester::PresetManager));
            EXPECT_EQ (PluginStateTraits::getProgramName (target.user()), name);
            EXPECT_TRUE (chunkOf (programFileOf (target, format), format) == chunkOf (saved, format));
        }
}
} // namespace wr
