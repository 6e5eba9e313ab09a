// What a user is told after loading damaged or mismatched data: the status line and the report give one
// verdict, a load with errors says so, and what a damaged record holds never reaches the document as a value
// outside its range.

#include "plugin/context/ProductInstance.h"

#include "plugin/context/ProductTexts.h"
#include "plugin/services/ProgramFile.h"
#include "state/legacy/DocumentConverter.h"
#include "state/persist/LoadReport.h"
#include "state/persist/StateContainer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace wr
{
namespace
{
    using test::ProductInstance;

    juce::String text (const char* key)
    {
        return ProductTexts::get (key);
    }

    /** A format-13 legacy chunk of the right size whose every word after the format word is `word`. */
    juce::MemoryBlock legacyChunkOfWords (std::uint32_t word)
    {
        juce::MemoryBlock chunk (static_cast<size_t> (getLegacyChunkSize (13)), true);
        auto* bytes = static_cast<std::uint8_t*> (chunk.getData());
        for (size_t offset = 4; offset + 4 <= chunk.getSize(); offset += 4)
            std::memcpy (bytes + offset, &word, 4);
        const std::int32_t format = 13;
        std::memcpy (bytes, &format, 4);
        return chunk;
    }

    juce::MemoryBlock legacyChunkOfRandomBytes (std::uint32_t seed)
    {
        auto chunk = legacyChunkOfWords (0);
        std::mt19937 random (seed);
        auto* bytes = static_cast<std::uint8_t*> (chunk.getData());
        for (size_t i = 4; i < chunk.getSize(); ++i)
            bytes[i] = static_cast<std::uint8_t> (random());
        return chunk;
    }

    /** Every float value of an encoded document is finite. */
    bool allFinite (const juce::ValueTree& tree)
    {
        for (int i = 0; i < tree.getNumProperties(); ++i)
        {
            const auto& value = tree.getProperty (tree.getPropertyName (i));
            if (value.isDouble() && !std::isfinite (static_cast<double> (value)))
                return false;
        }
        for (const auto& child : tree)
            if (!allFinite (child))
                return false;
        return true;
    }

    /** A saved current document stamped as an older version: the upgrade steps of that version then meet
        records of another shape. */
    juce::MemoryBlock currentDocumentCalled (const juce::String& version)
    {
        auto tree = PluginStateTraits::encode (*PluginStateTraits::createDocument(),
                                               PluginStateTraits::createServices());
        tree.setProperty ("version", version, nullptr);
        tree.getChildWithProperty ("id", "metaData")
            .getChildWithProperty ("id", "version")
            .setProperty ("value", version, nullptr);
        juce::MemoryBlock bytes;
        StateContainer::appendBinary (tree, bytes);
        return bytes;
    }

    /** "#zip#", a zero byte and a zlib stream of exactly the largest content a container may unpack to, none
        of it a document. */
    juce::MemoryBlock zipOfTheLargestContent()
    {
        juce::MemoryBlock content (StateContainer::maxExpandedBytes);
        auto* bytes = static_cast<char*> (content.getData());
        for (size_t i = 0; i < content.getSize(); ++i)
            bytes[i] = "no document here "[i % 17];
        juce::MemoryOutputStream output;
        output.write (StateContainer::zipPrefix, std::strlen (StateContainer::zipPrefix) + 1);
        {
            juce::GZIPCompressorOutputStream compressor (output, 1, 0);
            compressor.write (content.getData(), content.getSize());
        }
        return output.getMemoryBlock();
    }

    /** "#zipFile#", a zero byte and an archive whose end record claims 65,535 entries; its first entry "data"
        holds no document. */
    juce::MemoryBlock zipFileClaimingEveryEntry()
    {
        juce::MemoryOutputStream output;
        output.write (StateContainer::zipFilePrefix, std::strlen (StateContainer::zipFilePrefix) + 1);
        juce::ZipFile::Builder builder;
        // A time the archive's entry date can hold (it counts years from 1980; the epoch does not fit).
        builder.addEntry (new juce::MemoryInputStream (juce::MemoryBlock ("garbage, not xml", 16), true), 9,
                          StateContainer::zipFileEntryName, juce::Time (2024, 0, 1, 12, 0));
        builder.writeToStream (output, nullptr);
        auto archive = output.getMemoryBlock();
        auto* bytes = static_cast<std::uint8_t*> (archive.getData());
        const size_t endRecord = archive.getSize() - 22;
        EXPECT_EQ (bytes[endRecord], 0x50);
        for (size_t field : {size_t (8), size_t (10)})
            bytes[endRecord + field] = bytes[endRecord + field + 1] = 0xff;
        return archive;
    }

    struct Verdict
    {
        bool loaded = false;
        juce::String status;   // the status line (id 1)
        juce::String headline; // the report's first line (id 2), empty without a report
        juce::String report;
    };

    /** The outcome of a load and what the user was told about it. */
    Verdict verdictOf (ProductInstance& instance, bool loaded)
    {
        Verdict verdict;
        verdict.loaded = loaded;
        for (const auto& [id, message] : instance.takeReports())
        {
            if (id == LoadReport::statusMessageEventId)
                verdict.status = message;
            else if (id == LoadReport::reportEventId)
            {
                verdict.headline = message.upToFirstOccurrenceOf ("\n", false, false);
                verdict.report = message;
            }
        }
        return verdict;
    }

    Verdict loadProgramFile (ProductInstance& instance, const juce::MemoryBlock& chunk)
    {
        const auto file = ProgramFileLayout::makeFile (ProgramFileLayout::pluginId,
                                                       ProgramFileLayout::pluginVersion, chunk);
        juce::MemoryInputStream stream (file, false);
        const bool loaded =
            ProgramFile::load (instance.transmitter(), stream, {}, LoadingRequester::PresetManager);
        return verdictOf (instance, loaded);
    }

    Verdict loadState (ProductInstance& instance, const juce::MemoryBlock& bytes)
    {
        PluginStateTransmitter::Request request;
        request.m_data = bytes.getData();
        request.m_size = static_cast<std::int32_t> (bytes.getSize());
        request.m_requester = LoadingRequester::PresetManager;
        const bool loaded = instance.transmitter().loadState (request);
        return verdictOf (instance, loaded);
    }

    /** The status and the report agree with each other and with the outcome. */
    void expectOneVerdict (const Verdict& verdict)
    {
        const auto failedHeadline = text (LoadReport::errorPresetFailedToLoadHeadline);
        if (!verdict.loaded)
        {
            EXPECT_NE (verdict.status, text (LoadReport::loadPresetSuccess));
            EXPECT_NE (verdict.status, text (LoadReport::loadPresetWithErrors));
            EXPECT_EQ (verdict.headline, failedHeadline);
            return;
        }
        EXPECT_NE (verdict.headline, failedHeadline);
        if (verdict.headline.isEmpty())
            EXPECT_EQ (verdict.status, text (LoadReport::loadPresetSuccess));
        else
            EXPECT_EQ (verdict.headline, verdict.status);
    }
} // namespace

TEST (LoadVerdict, DamagedLegacyChunksGetOneVerdictAndOnlyValuesInRange)
{
    const struct
    {
        const char* what;
        juce::MemoryBlock chunk;
    } cases[] = {
        {"every word NaN", legacyChunkOfWords (0x7fc00000u)},
        {"every word infinite", legacyChunkOfWords (0x7f800000u)},
        {"every byte 0xFF", legacyChunkOfWords (0xffffffffu)},
        {"every word 1e30", legacyChunkOfWords (0x7149f2cau)},
        {"random bytes", legacyChunkOfRandomBytes (1)},
        {"other random bytes", legacyChunkOfRandomBytes (2)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ProductInstance instance;
        const auto verdict = loadProgramFile (instance, c.chunk);
        expectOneVerdict (verdict);
        if (verdict.loaded)
        {
            instance.drain();
            const auto services = PluginStateTraits::createServices();
            EXPECT_TRUE (allFinite (PluginStateTraits::encode (instance.user(), services)));
        }
    }
}

TEST (LoadVerdict, ADocumentThatLoadsWithErrorsSaysSo)
{
    ProductInstance instance;
    const auto verdict = loadState (instance, currentDocumentCalled ("30"));
    ASSERT_TRUE (verdict.loaded);
    EXPECT_EQ (verdict.status, text (LoadReport::loadPresetWithErrors));
    EXPECT_EQ (verdict.headline, verdict.status);
    EXPECT_NE (verdict.status, text (LoadReport::loadPresetSuccess));

    // A clean load keeps the plain status and posts no report.
    ProductInstance clean;
    const auto versions = PluginStateTraits::getVersionTable();
    const auto plain = loadState (clean, currentDocumentCalled (versions[versions.size() - 1]));
    ASSERT_TRUE (plain.loaded);
    EXPECT_EQ (plain.status, text (LoadReport::loadPresetSuccess));
    EXPECT_TRUE (plain.headline.isEmpty());
}

TEST (LoadVerdict, PackedContainersThatHoldNoDocumentSaySo)
{
    const struct
    {
        const char* what;
        juce::MemoryBlock bytes;
    } cases[] = {
        {"zlib container of exactly the size limit", zipOfTheLargestContent()},
        {"archive claiming 65,535 entries", zipFileClaimingEveryEntry()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ProductInstance instance;
        const auto verdict = loadState (instance, c.bytes);
        EXPECT_FALSE (verdict.loaded);
        expectOneVerdict (verdict);
        EXPECT_TRUE (verdict.report.contains (LoadReport::packedContentUnknown)) << verdict.report;
        EXPECT_FALSE (verdict.report.contains (LoadReport::noMatchingLoader)) << verdict.report;
    }
}
} // namespace wr
