/*
 * Exercises saving and loading through the transmitter over a small test document, and below it
 * the readers of the containers, trees and packed streams. The fixture saves its bound document
 * into bytes and feeds these, whole, damaged or built by hand, back in one of two ways. One way
 * returns the loaders' result; the other also posts the document to a recording target and reports
 * events to a recording context. The bound document changes when a test writes to it or drains the
 * target into it, not by the load itself. The reader tests work without the fixture and probe each
 * limit on both sides.
 */
#include "tests/state/persist/TestDocument.h"

#include "state/persist/DocumentVersions.h"
#include "state/persist/StateContainer.h"
#include "runtime/text/XmlProlog.h"
#include "tests/state/persist/StoredTrees.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include <string>

namespace wr
{
namespace
{
    using Format = TestTransmitter::Format;

    // Takes exactly the text's bytes without a closing zero, so the sizes named in refusals are
    // those of the text: "hello world" counts as 11 bytes.
    juce::MemoryBlock bytesOf (const std::string& text)
    {
        return juce::MemoryBlock (text.data(), text.size());
    }

    juce::MemoryBlock zlib (const void* data, size_t size)
    {
        juce::MemoryBlock block;
        {
            // The inner scope matters. The compressor writes the rest of its stream when it is
            // destroyed, and the output stream then trims the block to what was written. Being
            // declared second, the compressor goes first. Read before the closing brace, the block
            // would be incomplete.
            juce::MemoryOutputStream out (block, false);
            juce::GZIPCompressorOutputStream zip (out, -1, 0);
            zip.write (data, size);
        }
        return block;
    }

    // Builds by hand what a Zip save produces: five characters, a zero byte, then a zlib stream.
    // Because the content can be anything, tests use it to pack unknown bytes or to put containers
    // inside containers.
    juce::MemoryBlock zipContainer (const juce::MemoryBlock& inner)
    {
        juce::MemoryBlock block ("#zip#", 6);
        const auto compressed = zlib (inner.getData(), inner.getSize());
        block.append (compressed.getData(), compressed.getSize());
        return block;
    }

    // Binds one test document to a transmitter whose surroundings only record. The context
    // collects the events and the target the posted documents, so a test can look at everything a
    // load causes. Both, and the bound document, are handed on as references or plain pointers and
    // must live as long as the transmitter uses them.
    class TransmitterTest : public ::testing::Test
    {
    protected:
        TransmitterTest() : transmitter (context)
        {
            auto binding = std::make_unique<TestTransmitter::Binding>();
            binding->m_updateTarget = &target;
            binding->m_document = &bound;
            transmitter.bind (std::move (binding));
        }

        // The defaults leave things out: a timestamp of 0 writes none, and a missing tag means the
        // bound document's own tag is used. A tag that is present but empty is a different
        // request, which suppresses the tag. The format is set back to Zip afterwards, since later
        // steps rely on that default.
        juce::MemoryBlock save (Format format, const juce::String& name = {}, int64_t timestamp = 0,
                                std::optional<juce::String> tag = {})
        {
            juce::MemoryBlock bytes;
            TestTransmitter::SaveRequest request (bytes);
            request.m_state = std::make_shared<TestDocument>();
            request.m_programName = name;
            request.m_programTag = tag;
            request.m_timestamp = timestamp;
            transmitter.setFormat (format);
            transmitter.saveState (request);
            transmitter.setFormat (Format::Zip);
            return bytes;
        }

        TestTransmitter::Result run (const juce::MemoryBlock& bytes,
                                     LoadingRequester requester = LoadingRequester::Daw,
                                     const juce::String& name = {})
        {
            TestTransmitter::Request request;
            // A null pointer asks for the default document and would load successfully. An empty
            // block has no data pointer to give, so an empty text stands in for it and the loader
            // sees data of size 0.
            request.m_data = bytes.isEmpty() ? static_cast<const void*> ("") : bytes.getData();
            request.m_size = static_cast<int32_t> (bytes.getSize());
            request.m_requester = requester;
            request.m_programName = name;
            return transmitter.runLoaders (request);
        }

        // Sends the same request as run does, but through loadState. A success is posted to the
        // target and the outcome goes to the context as events, so tests that load repeatedly have
        // to drain or clear both.
        bool load (const juce::MemoryBlock& bytes)
        {
            TestTransmitter::Request request;
            request.m_data = bytes.isEmpty() ? static_cast<const void*> ("") : bytes.getData();
            request.m_size = static_cast<int32_t> (bytes.getSize());
            request.m_requester = LoadingRequester::Daw;
            return transmitter.loadState (request);
        }

        void changeBound()
        {
            // The label mixes a character of two UTF-8 bytes with the characters XML has to
            // escape, so a container that mishandles either changes the text.
            bound.setContent (0.125f, "changed \xc3\xa4 <&> \"q\"", 9, false);
            bound.programName = "Bound program";
            bound.programTag = "bound-tag";
        }

        RecordingTransmitterContext context;
        RecordingUpdateTarget target;
        TestDocument bound;
        TestTransmitter transmitter;
    };
} // namespace

TEST_F (TransmitterTest, EveryContainerRoundTripsTheDefaultAndAChangedDocumentByteExactly)
{
    for (const bool changed : {false, true})
    {
        if (changed)
            changeBound();
        for (const auto format : {Format::Binary, Format::Zip, Format::Xml, Format::ZipFile})
        {
            SCOPED_TRACE (::testing::Message()
                          << "format " << static_cast<int> (format) << " changed " << changed);
            // The fixed time keeps the first and the second save comparable, since the timestamp
            // is part of the stored data.
            const auto first = save (format, {}, 1700000000123);
            // Taken before the bound document is reset, as this copy is then the only record of
            // what was saved.
            TestDocument original;
            original.copyFrom (bound);

            bound.copyFrom (TestDocument()); // the load must bring everything back
            ASSERT_TRUE (load (first));
            ASSERT_EQ (target.pending.size(), 1u);
            // Applying the posted document is a separate step. It also has to leave the target
            // empty, because the next format expects exactly one pending document again.
            target.drainInto (bound);
            EXPECT_TRUE (bound.sameContent (original));
            EXPECT_EQ (bound.programName, original.programName);
            EXPECT_EQ (bound.programTag, original.programTag);
            EXPECT_FALSE (bound.dirty);
            // Requester and environment name describe the load that just happened and come from
            // its request. They are not part of what the comparison with the original covers.
            EXPECT_EQ (bound.requester, LoadingRequester::Daw);
            EXPECT_EQ (bound.environmentName, "Daw");

            const auto second = save (format, {}, 1700000000123);
            if (format == Format::ZipFile)
            {
                // The archive carries the save time; the document inside must not change.
                juce::MemoryBlock a, b;
                ASSERT_EQ (StateContainer::extractZipEntry (static_cast<const char*> (first.getData()) + 10,
                                                            first.getSize() - 10, "data", a),
                           StateContainer::Unpacked::ok);
                ASSERT_EQ (StateContainer::extractZipEntry (static_cast<const char*> (second.getData()) + 10,
                                                            second.getSize() - 10, "data", b),
                           StateContainer::Unpacked::ok);
                EXPECT_EQ (a, b);
            }
            else
                EXPECT_EQ (first, second);
        }
    }
}

TEST_F (TransmitterTest, ContainersHaveTheirExactLayout)
{
    const auto binary = save (Format::Binary);
    ASSERT_GT (binary.getSize(), 12u);
    // The binary form has no prefix of its own. It begins with the root's type name, 11 letters
    // and a zero byte, and that is what it is recognised by.
    EXPECT_EQ (std::memcmp (binary.getData(), "PluginState\0", 12), 0);

    const auto zip = save (Format::Zip);
    EXPECT_EQ (std::memcmp (zip.getData(), "#zip#\0", 6), 0);
    EXPECT_EQ (static_cast<uint8_t> (zip[6]), 0x78); // zlib header, 15-bit window
    juce::MemoryBlock inflated;
    ASSERT_EQ (StateContainer::inflateZlib (static_cast<const char*> (zip.getData()) + 6, zip.getSize() - 6,
                                            inflated),
               StateContainer::Unpacked::ok);
    EXPECT_EQ (inflated, binary);

    const auto xml = save (Format::Xml);
    const auto text = xml.toString();
    // The declaration, an empty line and CRLF line ends are part of the saved form. The space
    // after the root's name shows that attributes follow.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PluginState "));
    EXPECT_TRUE (text.endsWith ("</PluginState>\r\n"));

    const auto zipFile = save (Format::ZipFile);
    EXPECT_EQ (std::memcmp (zipFile.getData(), "#zipFile#\0", 10), 0);
    juce::MemoryBlock entry;
    ASSERT_EQ (StateContainer::extractZipEntry (static_cast<const char*> (zipFile.getData()) + 10,
                                                zipFile.getSize() - 10, "data", entry),
               StateContainer::Unpacked::ok);
    EXPECT_EQ (entry, xml); // XML inside the archive, not the binary tree

    // Saving appends behind what the destination holds.
    juce::MemoryBlock bytes ("abc", 3);
    TestTransmitter::SaveRequest request (bytes);
    request.m_state = std::make_shared<TestDocument>();
    transmitter.saveState (request);
    // Compares nine bytes: the three already in the block and the six of the prefix. No format was
    // set here, so this is also the default container.
    EXPECT_EQ (std::memcmp (bytes.getData(), "abc#zip#\0", 9), 0);
}

TEST_F (TransmitterTest, ZipContainersAreStandardZlibStreamsThatEarlierReadersInflate)
{
    // Earlier builds read "#zip#" with zlib's own inflater; the saved stream must be a complete zlib stream
    // (header, deflate data, Adler-32) that a plain zlib reader inflates to the binary form, default and
    // changed documents alike, and that loads back.
    for (const bool changed : {false, true})
    {
        if (changed)
            changeBound();
        const auto binary = save (Format::Binary);
        const auto zip = save (Format::Zip);
        ASSERT_GT (zip.getSize(), 8u);
        const auto* stream = static_cast<const uint8_t*> (zip.getData()) + 6;
        EXPECT_EQ (stream[0], 0x78);
        // The zlib format demands that its first two bytes, read as one number with the high byte
        // first, divide by 31. For 0x78 0x9c this is 30876 = 31 * 996.
        EXPECT_EQ ((stream[0] * 256 + stream[1]) % 31, 0) << "zlib header check";

        juce::MemoryInputStream packed (stream, zip.getSize() - 6, false);
        // The reader does not own the memory stream it reads from, hence the false. It is told to
        // expect a zlib header, so a bare deflate stream would not pass.
        juce::GZIPDecompressorInputStream reader (&packed, false,
                                                  juce::GZIPDecompressorInputStream::zlibFormat);
        juce::MemoryBlock inflated;
        reader.readIntoMemoryBlock (inflated);
        EXPECT_EQ (inflated, binary) << changed;

        const auto result = run (zip);
        ASSERT_TRUE (result.m_success) << changed;
        EXPECT_TRUE (result.m_state->sameContent (bound)) << changed;
    }
}

TEST_F (TransmitterTest, ZipIsTheDefaultFormatAndSavingStampsTheCopyOnly)
{
    EXPECT_EQ (transmitter.getFormat(), Format::Zip);
    EXPECT_EQ (transmitter.getCurrentVersion(), "3"); // natural order of {"2", "3", "1"}
    changeBound();
    TestDocument before;
    before.copyFrom (bound);

    juce::MemoryBlock bytes;
    TestTransmitter::SaveRequest request (bytes);
    // An empty document is enough here: saving fills it from the bound one and then stamps it.
    // After the save the request still holds it, so the test can see the stamps that the bound
    // document must not have.
    request.m_state = std::make_shared<TestDocument>();
    request.m_programName = "Saved";
    transmitter.saveState (request);

    EXPECT_EQ (std::memcmp (bytes.getData(), "#zip#\0", 6), 0);
    EXPECT_TRUE (bound.sameContent (before));
    EXPECT_EQ (bound.programName, before.programName);
    EXPECT_EQ (bound.metaData.version.m_value, "");
    const auto& copy = *request.m_state;
    EXPECT_TRUE (copy.sameContent (before));
    EXPECT_EQ (copy.metaData.version.m_value, "3");
    EXPECT_EQ (copy.metaData.productName.m_value, "WarpelRack3");
    EXPECT_EQ (copy.metaData.productVersion.m_value, "3.5.2");
    // Saving is no load, so the copy names the default requester, whatever loaded the bound
    // document before.
    EXPECT_EQ (copy.requester, LoadingRequester::Default);
    EXPECT_EQ (copy.programName, "Saved");
}

TEST_F (TransmitterTest, RootPropertiesFollowNameTagAndTimestamp)
{
    struct Case
    {
        juce::String boundTag;
        // Three answers are possible: no value takes the bound document's tag, a text replaces it,
        // and an empty text means that no tag is written at all.
        std::optional<juce::String> requestTag;
        int64_t timestamp;
        bool hasTag;
        juce::String tag;
    };
    const Case cases[] = {
        {"", {}, 0, false, ""},
        {"own", {}, 5, true, "own"},
        {"own", juce::String ("given"), 0, true, "given"},
        {"own", juce::String(), 0, false, ""}, // a present but empty tag writes nothing
    };
    for (const auto& c : cases)
    {
        bound.programTag = c.boundTag;
        const auto bytes = save (Format::Binary, {}, c.timestamp, c.requestTag);
        const auto tree = StateContainer::readBinary (bytes.getData(), bytes.getSize());
        ASSERT_TRUE (tree.isValid());
        // Unlike tag and timestamp, the name is written in every one of these cases, although no
        // request gives one.
        EXPECT_TRUE (tree.hasProperty ("ProgramName"));
        EXPECT_EQ (tree.hasProperty ("ProgramTag"), c.hasTag);
        // A property that is not there reads as an empty text, so the same comparison also serves
        // the rows that expect no tag.
        EXPECT_EQ (tree["ProgramTag"].toString(), c.tag);
        EXPECT_EQ (tree.hasProperty ("timestamp"), c.timestamp != 0);
        if (c.timestamp != 0)
        {
            EXPECT_EQ (static_cast<juce::int64> (tree["timestamp"]), c.timestamp);
        }
    }
}

TEST_F (TransmitterTest, NullDataLoadsTheDefaultDocument)
{
    bound.setContent (0.9f, "x", 1, true);
    // The data pointer is left null, and this alone asks for the default document. Name and
    // requester are still taken from the request.
    TestTransmitter::Request request;
    request.m_size = 1234; // the size is not looked at
    request.m_requester = LoadingRequester::PresetManager;
    request.m_programName = "Init";
    ASSERT_TRUE (transmitter.loadState (request));
    ASSERT_EQ (target.pending.size(), 1u);
    const auto& loaded = *target.pending.front();
    EXPECT_TRUE (loaded.sameContent (TestDocument()));
    EXPECT_EQ (loaded.requester, LoadingRequester::PresetManager);
    EXPECT_EQ (loaded.programName, "Init");
    EXPECT_EQ (loaded.environmentName, "PresetManager");
    EXPECT_EQ (bound.getGain(), 0.9f); // only the posted update changes the bound document
    ASSERT_EQ (context.events.size(), 1u);
    EXPECT_EQ (context.events[0], std::make_pair (1, juce::String ("<loadPresetSuccess>")));
}

// Looks into a load from the decoder's side. The subclass records the address of the services it
// is handed, which shows whether the caller's object was used or another one was made for the
// load.
TEST_F (TransmitterTest, TheRequestsServicesReachTheDecoderAndTheResult)
{
    class ServiceCheckingTransmitter : public TestTransmitter
    {
    public:
        using TestTransmitter::TestTransmitter;
        void prepareLoadServices (ServiceProvider& services, const Request&, TestDocument&) override
        {
            seen = &services;
        }
        ServiceProvider* seen = nullptr;
    };
    // This transmitter is never bound. Running the loaders needs neither a document nor a target,
    // as nothing is posted.
    ServiceCheckingTransmitter checking (context);
    const auto bytes = save (Format::Zip);

    auto services = std::make_shared<ServiceProvider>();
    TestTransmitter::Request request;
    request.m_data = bytes.getData();
    request.m_size = static_cast<int32_t> (bytes.getSize());
    request.m_services = services;
    const auto given = checking.runLoaders (request);
    ASSERT_TRUE (given.m_success);
    EXPECT_EQ (given.m_services, services);
    EXPECT_EQ (checking.seen, services.get());
    // The transcoder settings left the services when the decoding ended.
    EXPECT_EQ (services->findService ("ValueTreeTranscoderSettings"), nullptr);

    // Without services in the request the loader makes its own. The result must hand back the very
    // object the decoder worked with, and not a second one.
    request.m_services = nullptr;
    const auto fresh = checking.runLoaders (request);
    ASSERT_NE (fresh.m_services, nullptr);
    EXPECT_EQ (checking.seen, fresh.m_services.get());
}

TEST_F (TransmitterTest, InitialLoadPrefersTheStartupRequest)
{
    const auto bytes = save (Format::Zip, "Startup");
    TestTransmitter::Request initial;
    initial.m_programName = "Initial";
    transmitter.setInitialRequest (initial);

    // The initial request has no data, so it gives a default document under its name. It serves as
    // the fallback as long as no startup request is set.
    transmitter.loadInitialState();
    ASSERT_EQ (target.pending.size(), 1u);
    EXPECT_EQ (target.pending.back()->programName, "Initial");

    TestTransmitter::Request startup;
    // The request holds a plain pointer into the saved block, so the block has to stay alive and
    // unchanged until loadInitialState has read it.
    startup.m_data = bytes.getData();
    startup.m_size = static_cast<int32_t> (bytes.getSize());
    transmitter.setStartupRequest (startup);
    transmitter.loadInitialState();
    ASSERT_EQ (target.pending.size(), 2u);
    // The startup request gives no name, so this one was read from the saved bytes. That proves
    // the stored document was loaded and not the default one.
    EXPECT_EQ (target.pending.back()->programName, "Startup");
}

TEST_F (TransmitterTest, RequestNameWinsOverStoredNameAndTagIsTaken)
{
    bound.programName = "Stored";
    bound.programTag = "stored-tag";
    const auto bytes = save (Format::Xml);

    // The name in the request replaces the stored one, while the tag, which a load request does
    // not give here, is still taken from the data. The second run shows the stored name coming
    // through when the request has none.
    auto given = run (bytes, LoadingRequester::Daw, "Given");
    ASSERT_TRUE (given.m_success);
    EXPECT_EQ (given.m_state->programName, "Given");
    EXPECT_EQ (given.m_state->programTag, "stored-tag");

    auto kept = run (bytes);
    ASSERT_TRUE (kept.m_success);
    EXPECT_EQ (kept.m_state->programName, "Stored");
}

TEST_F (TransmitterTest, OlderVersionsAreUpgradedAndVersionRefusalsHaveTheirTexts)
{
    // Builds an old document by hand, with "level" where the current form has "gain" and without a
    // "mode", so it can only decode after both upgrade steps. The version goes into the metadata
    // and onto the root. An empty version leaves the metadata element out altogether, and a type
    // other than "string" makes it unreadable as a text.
    auto document = [] (const juce::String& version, const juce::String& metaType, bool withProduct)
    {
        juce::ValueTree root ("PluginState");
        juce::ValueTree meta ("PluginStateMetaData");
        meta.setProperty ("id", "metaData", nullptr);
        if (version.isNotEmpty())
            meta.appendChild (TestDocumentTraits::valueNode (metaType.toRawUTF8(), "version", version),
                              nullptr);
        if (withProduct)
        {
            meta.appendChild (TestDocumentTraits::valueNode ("string", "productName", "WarpelRack3"),
                              nullptr);
            meta.appendChild (TestDocumentTraits::valueNode ("string", "productVersion", "9.0"), nullptr);
        }
        root.appendChild (meta, nullptr);
        root.setProperty ("version", version, nullptr);
        root.appendChild (TestDocumentTraits::valueNode ("float", "level", 0.75), nullptr);
        juce::ValueTree links ("enumeration");
        links.setProperty ("id", "links", nullptr);
        root.appendChild (links, nullptr);
        root.appendChild (TestDocumentTraits::valueNode ("string", "label", "old"), nullptr);
        juce::MemoryBlock bytes;
        StateContainer::appendBinary (root, bytes);
        return bytes;
    };

    // Version "1" runs both steps: "level" becomes "gain", "mode" is added with 0.
    auto upgraded = run (document ("1", "string", true));
    ASSERT_TRUE (upgraded.m_success);
    EXPECT_EQ (upgraded.m_state->getGain(), 0.75f);
    EXPECT_EQ (upgraded.m_state->getMode(), 0);
    EXPECT_TRUE (upgraded.m_errors.isEmpty()) << upgraded.m_errors.joinIntoString ("|");

    // One refused document: how its metadata is built, the exact texts of the refusal, and the
    // status shown to the user.
    struct Case
    {
        juce::String version;
        juce::String metaType;
        bool withProduct;
        juce::StringArray errors;
        // Only a document of a version after every known one asks for an update.
        const char* status = "<loadPresetFailedDamaged>";
    };
    // An unknown version is named beside the product that wrote it: the product may well be this one.
    const auto unknown = [] (const char* version)
    {
        return juce::String ("Its version \"") + version +
               "\" is not one this build reads (it reads versions up to \"3\").";
    };
    // Versions are known by their text, so "00" is not "0" and is simply unknown. Whether an
    // unknown one is newer goes by its number: "12" comes after "3", although it would sort before
    // it as text. "-4" and "Legacy" come after no known version, so they count as damage and do
    // not ask for an update.
    const Case cases[] = {
        {"0", "string", true, {"Version 0 cannot be upgraded."}}, // a step that refuses the document
        {"", "string", true, {"Document version not found."}},
        // The root names the version; the metadata holds it as no text.
        {"2", "int", true, {"Document version not found in its metadata (its root names version \"2\")."}},
        {"00",
         "string",
         true,
         {"Document was created with \"WarpelRack3\" version \"9.0\".", unknown ("00")}},
        {"4",
         "string",
         false,
         {"Document was created with \"\" version \"\".", unknown ("4")},
         "<loadPresetFailedNewerVersion>"},
        {"12",
         "string",
         true,
         {"Document was created with \"WarpelRack3\" version \"9.0\".", unknown ("12")},
         "<loadPresetFailedNewerVersion>"},
        {"-4",
         "string",
         true,
         {"Document was created with \"WarpelRack3\" version \"9.0\".", unknown ("-4")}},
        {"Legacy",
         "string",
         true,
         {"Document was created with \"WarpelRack3\" version \"9.0\".", unknown ("Legacy")}},
    };
    for (const auto& c : cases)
    {
        // Set anew for each case, so a refused load that still touched the document would show at
        // once.
        bound.setContent (0.3f, "x", 1, true);
        const auto bytes = document (c.version, c.metaType, c.withProduct);
        EXPECT_FALSE (load (bytes)) << c.version;
        EXPECT_EQ (bound.getGain(), 0.3f);
        EXPECT_TRUE (target.pending.empty());
        // The same bytes run a second time to get at the result, which loadState does not return.
        const auto result = run (bytes);
        EXPECT_EQ (result.m_errors, c.errors) << c.version;
        EXPECT_EQ (result.m_message, c.status) << c.version;
        // Refused before a document is built.
        EXPECT_EQ (result.m_state, nullptr) << c.version;
    }
}

TEST_F (TransmitterTest, CodecMessagesAreReportedOnASuccessfulLoadUnderOneVerdict)
{
    // The document has the current version, so no upgrade step repairs it. It lacks the product's
    // name and version as well as label, mode and links, and its gain is an int where a float
    // belongs. Every one of these flaws becomes a line of the report, and the load still succeeds.
    juce::ValueTree root ("PluginState");
    juce::ValueTree meta ("PluginStateMetaData");
    meta.setProperty ("id", "metaData", nullptr);
    meta.appendChild (TestDocumentTraits::valueNode ("string", "version", "3"), nullptr);
    root.appendChild (meta, nullptr);
    root.appendChild (TestDocumentTraits::valueNode ("int", "gain", 1), nullptr);
    juce::MemoryBlock bytes;
    StateContainer::appendBinary (root, bytes);

    EXPECT_TRUE (load (bytes));
    // Two events come in a fixed order: first the full report with id 2, then the short status
    // with id 1.
    ASSERT_EQ (context.events.size(), 2u);
    EXPECT_EQ (context.events[0].first, 2);
    EXPECT_EQ (
        context.events[0].second.toStdString(),
        "<loadPresetWithErrors>\nErrors:\n- PluginStateMetaData expects field productName in \"metaData\"\n- "
        "PluginStateMetaData expects field productVersion in \"metaData\"\n- Element float expected, but "
        "found "
        "\"int\" at \"gain\"\n- "
        "PluginState expects field label\n- PluginState expects field mode\n- PluginState expects field "
        "links\n\n");
    EXPECT_EQ (context.events[1], std::make_pair (1, juce::String ("<loadPresetWithErrors>")));
}

TEST_F (TransmitterTest, RefusalsCarryTheirMessagesAndTheStatusDependsOnTheRequester)
{
    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
        juce::StringArray errors;
        const char* status;
    };
    juce::MemoryBlock tooLarge ("PluginState\0", 12);
    // The new bytes are zeros, and the block is one byte longer than allowed. Its beginning is
    // still that of a binary document, so it is recognised and then refused for its size.
    tooLarge.setSize (StateContainer::maxExpandedBytes + 1, true);
    const auto tooLargeXml = [&]
    {
        // Starts with a real XML save, so the data is taken for XML before its size is tested.
        // Zeros alone would be refused as an unknown kind instead.
        juce::MemoryBlock xml (save (Format::Xml));
        xml.setSize (StateContainer::maxExpandedBytes + 1, true);
        return xml;
    }();
    // Each refusal's status names what was wrong; none of these is a document of a newer version.
    const char* const damaged = "<loadPresetFailedDamaged>";
    const char* const notAPreset = "<loadPresetFailedNotAPreset>";
    // The sizes are written out because the data contains zero bytes, at which a plain text would
    // end. "#zip#", its zero and nine letters make 15, for example. In the binary document cut
    // short, the last byte announces a count of one byte that never comes. Four bytes of 0xff are
    // -1 when read as a signed word, so a negative first word has to end in the legacy answer too.
    const Case cases[] = {
        {"no bytes", juce::MemoryBlock(), {"The data is empty."}, "<loadPresetFailedEmpty>"},
        {"unknown bytes",
         bytesOf ("hello world"),
         {"The data (11 bytes) is of no kind a preset is stored in: it begins \"hello world\"."},
         notAPreset},
        {"too short for any test",
         bytesOf ("ab"),
         {"The data (2 bytes) is of no kind a preset is stored in: it begins \"ab\"."},
         notAPreset},
        {"bare binary prefix",
         juce::MemoryBlock ("PluginState\0", 12),
         {"Document version not found."},
         damaged},
        {"zip without data",
         juce::MemoryBlock ("#zip#\0", 6),
         {"<errorPresetFailedToLoadBinaryData>"},
         damaged},
        {"zip with damaged stream",
         juce::MemoryBlock ("#zip#\0xyzxyzxyz", 15),
         {"<errorPresetFailedToLoadBinaryData>"},
         damaged},
        {"zip of unknown content",
         zipContainer (bytesOf ("hello world")),
         {juce::String (LoadReport::packedContentUnknown) +
          " Its content (11 bytes) is of no kind a preset is stored in: it begins \"hello world\"."},
         notAPreset},
        {"zipFile without archive",
         juce::MemoryBlock ("#zipFile#\0garbage", 17),
         {"<errorPresetFailedToLoadBinaryData>"},
         damaged},
        {"zipFile without data",
         juce::MemoryBlock ("#zipFile#\0", 10),
         {"<errorPresetFailedToLoadBinaryData>"},
         damaged},
        {"binary cut inside its counts",
         juce::MemoryBlock ("PluginState\0\x01", 13),
         {"The document's data is cut short: it ends inside the element \"PluginState\"."},
         damaged},
        {"binary over the size limit",
         tooLarge,
         {LoadReport::documentTooLarge},
         "<loadPresetFailedTooLarge>"},
        {"XML over the size limit",
         tooLargeXml,
         {LoadReport::documentTooLarge},
         "<loadPresetFailedTooLarge>"},
        {"legacy chunk",
         juce::MemoryBlock ("\x0d\0\0\0abcdefgh", 12),
         {"Legacy document not supported."},
         notAPreset},
        {"negative legacy word",
         juce::MemoryBlock ("\xff\xff\xff\xff", 4),
         {"Legacy document not supported."},
         notAPreset},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto result = run (c.bytes, LoadingRequester::Daw);
        EXPECT_FALSE (result.m_success);
        EXPECT_EQ (result.m_errors, c.errors) << result.m_errors.joinIntoString ("|");
        EXPECT_EQ (result.m_message, c.status);
        // For the default requester the status is one fixed text, whatever the reason was. The
        // reason remains in the errors.
        EXPECT_EQ (run (c.bytes, LoadingRequester::Default).m_message, "<errorPresetFailedToLoadDefault>");
    }
}

TEST_F (TransmitterTest, AFailedLoadReportsHeadlineErrorsAndStatus)
{
    EXPECT_FALSE (load (bytesOf ("hello world")));
    ASSERT_EQ (context.events.size(), 2u);
    EXPECT_EQ (context.events[0],
               std::make_pair (
                   2, juce::String (
                          "<errorPresetFailedToLoadHeadline>\nErrors:\n- The data (11 bytes) is of no kind a "
                          "preset is stored in: it begins \"hello world\".\n\n")));
    EXPECT_EQ (context.events[1], std::make_pair (1, juce::String ("<loadPresetFailedNotAPreset>")));

    // A damaged archive says why, as a damaged zlib stream does.
    context.events.clear();
    // The events were cleared before this load, so the count below is that of the second load
    // alone.
    EXPECT_FALSE (load (juce::MemoryBlock ("#zipFile#\0garbage", 17)));
    ASSERT_EQ (context.events.size(), 2u);
    EXPECT_EQ (context.events[0],
               std::make_pair (2, juce::String ("<errorPresetFailedToLoadHeadline>\nErrors:\n- "
                                                "<errorPresetFailedToLoadBinaryData>\n\n")));
    EXPECT_EQ (context.events[1], std::make_pair (1, juce::String ("<loadPresetFailedDamaged>")));
}

TEST_F (TransmitterTest, ATreeOfAnotherRootIsRefused)
{
    TestTransmitter::Request request;
    juce::ValueTree other ("Other");
    juce::ValueTree meta ("PluginStateMetaData");
    meta.setProperty ("id", "metaData", nullptr);
    meta.appendChild (TestDocumentTraits::valueNode ("string", "version", "3"), nullptr);
    other.appendChild (meta, nullptr);
    // Handed straight to the decoder, since bytes with another root name would already be turned
    // away as an unknown kind. The tree carries a valid current version, so the root's type is
    // what it is refused for. The empty tree after it must give the same answer and not be read
    // from.
    EXPECT_EQ (transmitter.decodeDocument (request, other).m_errors,
               juce::StringArray ("ValueTree invalid."));
    EXPECT_EQ (transmitter.decodeDocument (request, {}).m_errors, juce::StringArray ("ValueTree invalid."));

    // An XML text that is recognised but does not parse says where it stops.
    const std::string text = "<?xml version=\"1.0\"?><PluginState a=\"1\">" + std::string (200, ' ');
    // The declaration has 21 characters, the root's tag 19, and 200 spaces follow. The text
    // therefore ends after column 240, and the place reported is the column behind it.
    EXPECT_EQ (
        run (bytesOf (text)).m_errors,
        juce::StringArray ("The document's XML text is cut short: it ends at line 1, column 241, before its "
                           "root element is closed."));
}

TEST_F (TransmitterTest, BinaryContainersDecodeExactlyAsTheirTreeDoes)
{
    // Binary containers are decoded from a flat tree; every document, broken ones included, must give the
    // same document and the same messages as decoding its juce::ValueTree.
    auto base = [] (const juce::String& version)
    {
        juce::ValueTree root ("PluginState");
        root.setProperty ("version", version, nullptr);
        root.setProperty ("ProgramName", "Stored", nullptr);
        root.setProperty ("ProgramTag", "stored-tag", nullptr);
        juce::ValueTree meta ("PluginStateMetaData");
        meta.setProperty ("id", "metaData", nullptr);
        meta.appendChild (TestDocumentTraits::valueNode ("string", "version", version), nullptr);
        meta.appendChild (TestDocumentTraits::valueNode ("string", "productName", "WarpelRack3"), nullptr);
        meta.appendChild (TestDocumentTraits::valueNode ("string", "productVersion", "3.5.2"), nullptr);
        root.appendChild (meta, nullptr);
        root.appendChild (TestDocumentTraits::valueNode ("float", "gain", 0.625), nullptr);
        root.appendChild (TestDocumentTraits::valueNode ("string", "label", "stored"), nullptr);
        root.appendChild (TestDocumentTraits::valueNode ("int", "mode", 7), nullptr);
        juce::ValueTree links ("enumeration");
        links.setProperty ("id", "links", nullptr);
        links.appendChild (TestDocumentTraits::valueNode ("bool", "", true), nullptr);
        links.appendChild (TestDocumentTraits::valueNode ("bool", "", false), nullptr);
        root.appendChild (links, nullptr);
        return root;
    };
    // The tree passed by value is a handle to the same nodes, so what a case does to the returned
    // member happens in the tree itself.
    auto member = [] (juce::ValueTree root, const char* id) { return root.getChildWithProperty ("id", id); };

    // Each entry damages or varies one thing. For the doubled member, a "mode" of 1 is put in at
    // position 1, ahead of the stored 7, so a reader that lets the last one win would give a
    // different document. The name of the entry appears in the trace of a failure.
    const std::vector<std::pair<const char*, std::function<void (juce::ValueTree&)>>> cases = {
        {"intact", [] (juce::ValueTree&) {}},
        {"older version, upgraded", [] (juce::ValueTree& t) { t.setProperty ("version", "2", nullptr); }},
        {"a wrong element type",
         [&] (juce::ValueTree& t)
         {
             t.removeChild (member (t, "gain"), nullptr);
             t.appendChild (TestDocumentTraits::valueNode ("int", "gain", 3), nullptr);
         }},
        {"a missing member", [&] (juce::ValueTree& t) { t.removeChild (member (t, "label"), nullptr); }},
        {"a number naming a member",
         [&] (juce::ValueTree& t) { member (t, "mode").setProperty ("id", 5, nullptr); }},
        {"a member twice, the first counts", [] (juce::ValueTree& t)
         { t.addChild (TestDocumentTraits::valueNode ("int", "mode", 1), 1, nullptr); }},
        {"a text where a number belongs",
         [&] (juce::ValueTree& t) { member (t, "mode").setProperty ("value", "12abc", nullptr); }},
        {"an empty record",
         [&] (juce::ValueTree& t)
         {
             member (t, "metaData").removeAllChildren (nullptr);
             member (t, "metaData").removeAllProperties (nullptr);
         }},
        {"a list of three with a stranger",
         [&] (juce::ValueTree& t) { member (t, "links").appendChild (juce::ValueTree ("float"), nullptr); }},
        {"unknown elements and properties",
         [] (juce::ValueTree& t)
         {
             t.appendChild (juce::ValueTree ("Unknown"), nullptr);
             t.setProperty ("extra", 1.5, nullptr);
         }},
        {"an unknown version", [] (juce::ValueTree& t) { t.setProperty ("version", "9", nullptr); }},
    };
    for (const auto& [what, change] : cases)
    {
        SCOPED_TRACE (what);
        auto tree = base ("3");
        change (tree);
        juce::MemoryBlock bytes;
        StateContainer::appendBinary (tree, bytes);

        const auto flat = run (bytes);
        TestTransmitter::Request request;
        // Matches the requester that run uses by default, so the two loads differ only in the form
        // of the tree.
        request.m_requester = LoadingRequester::Daw;
        auto copy = StateContainer::readBinary (bytes.getData(), bytes.getSize());
        ASSERT_TRUE (copy.isValid());
        const auto fromTree = transmitter.decodeDocument (request, copy);

        EXPECT_EQ (flat.m_success, fromTree.m_success);
        EXPECT_EQ (flat.m_errors, fromTree.m_errors);
        // A document must come out of both ways or out of neither. A refused one leaves no state,
        // and the comparison of contents below would then have nothing to read.
        ASSERT_EQ (flat.m_state != nullptr, fromTree.m_state != nullptr);
        if (flat.m_state == nullptr)
            continue;
        auto services = TestDocumentTraits::createServices();
        EXPECT_TRUE (TestDocumentTraits::encode (*flat.m_state, services)
                         .isEquivalentTo (TestDocumentTraits::encode (*fromTree.m_state, services)));
        // Name and tag are compared on their own, so a difference shows whether or not the encoded
        // trees contain them.
        EXPECT_EQ (flat.m_state->programName, fromTree.m_state->programName);
        EXPECT_EQ (flat.m_state->programTag, fromTree.m_state->programTag);
    }

    // Among many siblings (members are then found through an index) the first child named by a text wins,
    // in both forms: a number naming "mode" comes first and is no name, then "mode" 1, then "mode" 2.
    auto crowded = base ("3");
    // The stored "mode" is taken out first, because otherwise its 7 would be the first match. With
    // the twelve others in front, the four members left and the three added at the end, the root
    // has 19 children.
    crowded.removeChild (member (crowded, "mode"), nullptr);
    for (int i = 0; i < 12; ++i)
        crowded.addChild (TestDocumentTraits::valueNode ("int", "other" + juce::String (i), i), 0, nullptr);
    auto numbered = TestDocumentTraits::valueNode ("int", "", 9);
    numbered.setProperty ("id", 5, nullptr);
    crowded.appendChild (numbered, nullptr);
    crowded.appendChild (TestDocumentTraits::valueNode ("int", "mode", 1), nullptr);
    crowded.appendChild (TestDocumentTraits::valueNode ("int", "mode", 2), nullptr);
    juce::MemoryBlock bytes;
    StateContainer::appendBinary (crowded, bytes);
    const auto flat = run (bytes);
    TestTransmitter::Request request;
    const auto fromTree = transmitter.decodeDocument (request, crowded.createCopy());
    ASSERT_TRUE (flat.m_success);
    ASSERT_TRUE (fromTree.m_success);
    // A result of 9 would mean that the number 5 was taken for a name, and 2 that a later child
    // had replaced an earlier one.
    EXPECT_EQ (flat.m_state->getMode(), 1);
    EXPECT_EQ (fromTree.m_state->getMode(), 1);
    EXPECT_EQ (flat.m_state->getGain(), 0.625f);
    EXPECT_EQ (flat.m_errors, fromTree.m_errors);
}

TEST_F (TransmitterTest, DamagedBinaryContainersDecodeAlikeFromEitherTreeForm)
{
    // Random damage to a saved document (fixed seed): the flat tree the binary loader reads and the
    // juce::ValueTree of the same bytes refuse, report and decode alike.
    changeBound();
    // Name, time and tag are all given, so the damage can also hit the root's properties and not
    // just its elements.
    const auto original = save (Format::Binary, "Name", 1700000000123, juce::String ("tag"));
    juce::Random random (20261214);
    int decoded = 0;
    for (int round = 0; round < 1500; ++round)
    {
        juce::MemoryBlock bytes (original);
        const int edits = 1 + random.nextInt (3);
        for (int e = 0; e < edits; ++e)
        {
            // Behind the type name, so that the binary loader still takes the data.
            const int at = 12 + random.nextInt (static_cast<int> (bytes.getSize()) - 12);
            // Three kinds of damage: a byte replaced, the end cut off, a byte put in. The inserted
            // byte shifts everything behind it, so that lengths and counts are then read from the
            // wrong places.
            switch (random.nextInt (3))
            {
            case 0:
                bytes[at] = static_cast<char> (random.nextInt (256));
                break;
            case 1:
                // Never cuts below 13 bytes. The next edit draws its position from the size less
                // 12, and that range must not be empty.
                bytes.setSize (static_cast<size_t> (std::max (at, 13)), false);
                break;
            default:
                bytes.insert ("\x01", 1, static_cast<size_t> (at));
                break;
            }
        }
        SCOPED_TRACE (round);

        const auto flat = run (bytes);
        TestTransmitter::Result fromTree;
        const auto tree = StateContainer::readBinary (bytes.getData(), bytes.getSize());
        if (!tree.isValid())
        {
            // Both readers must give up on the same bytes. There is no tree left to decode, so the
            // round ends here.
            EXPECT_TRUE (test::refusedAsUnreadable (flat.m_success, flat.m_errors));
            continue;
        }
        // An exception thrown while decoding leaves decodeDocument, whereas the loaders turn it
        // into a failed result. The catch does the same with the exception's text, so the two
        // results can be compared.
        try
        {
            TestTransmitter::Request request;
            fromTree = transmitter.decodeDocument (request, tree);
        }
        catch (const std::exception& e)
        {
            fromTree = TestTransmitter::Result();
            fromTree.m_errors.add (e.what());
        }
        ASSERT_EQ (flat.m_success, fromTree.m_success);
        ASSERT_EQ (flat.m_errors, fromTree.m_errors)
            << flat.m_errors.joinIntoString ("|") << " / " << fromTree.m_errors.joinIntoString ("|");
        if (!flat.m_success)
            continue;
        ++decoded;
        const auto services = TestDocumentTraits::createServices();
        ASSERT_TRUE (TestDocumentTraits::encode (*flat.m_state, services)
                         .isEquivalentTo (TestDocumentTraits::encode (*fromTree.m_state, services)));
        ASSERT_EQ (flat.m_state->programName, fromTree.m_state->programName);
        ASSERT_EQ (flat.m_state->programTag, fromTree.m_state->programTag);
    }
    // Without this the test could pass with every round refused by the reader, and the comparison
    // of decoded documents would never have run.
    EXPECT_GT (decoded, 100); // the damage reaches the decoder, not only the reader
}

// A section without lines is left out together with its heading, so an empty report is an empty
// text and not two bare headings.
TEST (LoadReport, ComposesErrorsThenWarnings)
{
    EXPECT_EQ (LoadReport::compose ({"a", "b"}, {"c"}), "Errors:\n- a\n- b\n\nWarnings:\n- c\n\n");
    EXPECT_EQ (LoadReport::compose ({}, {"c"}), "Warnings:\n- c\n\n");
    EXPECT_EQ (LoadReport::compose ({}, {}), "");
}

// The result is made by hand and leaves the message empty. The report with its errors and warnings
// must be posted all the same, under the headline for a failed load, as the result is not marked a
// success.
TEST_F (TransmitterTest, ReportResultPostsOnlyWhatThereIs)
{
    TestTransmitter::Result result;
    result.m_errors = {"a", "b"};
    result.m_warnings = {"c"};
    transmitter.reportResult (result);
    ASSERT_EQ (context.events.size(), 1u); // the message is empty: no status event
    EXPECT_EQ (context.events[0].second,
               "<errorPresetFailedToLoadHeadline>\nErrors:\n- a\n- b\n\nWarnings:\n- c\n\n");
}

TEST_F (TransmitterTest, NestedContainersLoadUpToTheLimit)
{
    changeBound();
    const auto zipFile = save (Format::ZipFile);
    // A compressed container around an archive, which makes two layers. The XML inside the archive
    // is not packed and does not count as a further one.
    const auto zipped = zipContainer (zipFile);
    auto result = run (zipped);
    ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
    EXPECT_TRUE (result.m_state->sameContent (bound));

    // Three compressed containers around the document load; a fourth is refused.
    const auto three = zipContainer (zipped);
    EXPECT_TRUE (run (three).m_success);
    // Each layer added here is intact by itself. The fourth is refused for the depth alone, with a
    // text that says so.
    const auto four = zipContainer (three);
    EXPECT_EQ (run (four).m_errors, juce::StringArray ("Document containers are nested too deeply."));
}

TEST_F (TransmitterTest, XmlIsRecognisedByItsRootElementAfterWhatMayComeBeforeIt)
{
    const auto xml = save (Format::Xml).toString().toStdString();
    const auto body = xml.substr (xml.find ("<PluginState "));
    // The 12 characters cut off are "<PluginState", so the rest begins with the space after the
    // name. The cases can therefore put any character right behind the name and still have a full
    // document after it.
    const auto attributes = body.substr (12); // after "<PluginState"
    struct Case
    {
        const char* what;
        std::string text;
        bool recognised;
    };
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n";
    const std::string mark = "\xef\xbb\xbf";
    // As many spaces as the search for the root may read. In front of the document they push the
    // root to the first place beyond the bound; with one space less it begins on the last place
    // within it.
    const auto beyond = std::string (XmlProlog::maxBytes, ' ');
    // Recognising a document is not the same as finding it valid. A root cut off or damaged right
    // after its name is still accepted as XML here, so that the XML reader can report the damage.
    // What may come before the root are blanks, byte-order marks, the declaration, comments and
    // instructions. Any other element, a longer name, a document type or loose text ends the
    // search.
    const Case cases[] = {
        {"saved document", xml, true},
        {"a short whole document", declaration + "<PluginState a=\"1\"/>", true},
        {"a line break after the root's name", declaration + "<PluginState\n" + attributes, true},
        {"a tab after the root's name", declaration + "<PluginState\t" + attributes, true},
        {"the root's tag closed at once", declaration + "<PluginState>", true},
        {"a comment first", declaration + "<!-- made by hand -->\n<PluginState " + attributes, true},
        {"a processing instruction first", declaration + "<?edited by=\"me\"?><PluginState " + attributes,
         true},
        {"no declaration", body, true},
        {"blank lines first", std::string (300, '\n') + xml, true},
        {"two byte-order marks", mark + mark + xml, true},
        {"the root's name cut short", declaration + "<PluginState", true},
        // The preset's own root, damaged after its name: the reader names the damage where it stands.
        {"a '=' after the root's name", declaration + "<PluginState=" + attributes, true},
        {"a control character after the root's name", declaration + "<PluginState\x01" + attributes, true},
        {"root up to the bound", beyond.substr (0, beyond.size() - 1) + body, true},
        {"root beyond the bound", beyond + body, false},
        {"other element first", declaration + "<a/><PluginState " + attributes, false},
        {"a longer name", declaration + "<PluginStates " + attributes, false},
        {"a document type declaration", declaration + "<!DOCTYPE PluginState><PluginState " + attributes,
         false},
        {"an unended comment", declaration + "<!-- <PluginState " + attributes, false},
        {"text first", "PluginState " + attributes, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ (StateContainer::isXml (c.text.data(), static_cast<int> (c.text.size()), "PluginState"),
                   c.recognised)
            << c.what;
}

TEST_F (TransmitterTest, AShortWholeXmlDocumentLoadsAsTheSameWithSpacesAfterItDoes)
{
    const std::string text = "<?xml version=\"1.0\"?>\n<PluginState version=\"3\"><PluginStateMetaData "
                             "id=\"metaData\"><string id=\"version\" value=\"3\"/></PluginStateMetaData>"
                             "<float id=\"gain\" value=\"0.25\"/></PluginState>";
    ASSERT_LT (text.size(), 213u);
    // Spaces after the root's end mean nothing in XML, so the padded text is the same document,
    // just longer. It serves as the measure for the short one.
    const auto padded = run (bytesOf (text + std::string (300, ' ')));
    ASSERT_TRUE (padded.m_success) << padded.m_errors.joinIntoString ("|");
    const auto whole = run (bytesOf (text));
    ASSERT_TRUE (whole.m_success) << whole.m_errors.joinIntoString ("|");
    // The document has no label, mode or links, so the list need not be empty. What counts is that
    // the length of the text makes no difference to it.
    EXPECT_EQ (whole.m_errors, padded.m_errors);
    EXPECT_EQ (whole.m_state->getGain(), 0.25f);
}

// Whatever program name the plug-in saves, it loads back, in every container: long names, names that grow
// when escaped, names of multi-byte characters.
TEST_F (TransmitterTest, LongAndMultiByteProgramNamesRoundTripInEveryContainer)
{
    // The third name is 300 characters that XML has to escape, all of them. The fourth repeats
    // characters of two, three and four bytes, giving 240 characters in 720 bytes, so a limit
    // counted in the wrong unit would cut it.
    const juce::String names[] = {
        juce::String::repeatedString ("n", 135),
        juce::String::repeatedString ("n", 5000),
        juce::String::repeatedString ("<&>\"'", 60),
        juce::String::repeatedString (
            juce::String (juce::CharPointer_UTF8 ("\xc3\xa4\xe2\x82\xac\xf0\x9f\x8e\xb9")), 80),
    };
    for (const auto& name : names)
        for (const auto format : {Format::Binary, Format::Zip, Format::Xml, Format::ZipFile})
        {
            SCOPED_TRACE (::testing::Message() << "format " << static_cast<int> (format) << ", name of "
                                               << name.length() << " characters");
            const auto result = run (save (format, name));
            EXPECT_TRUE (result.m_success) << result.m_errors.joinIntoString ("; ");
            // Stops here if the load failed, since the next line reads the name through this
            // pointer.
            ASSERT_NE (result.m_state, nullptr);
            EXPECT_EQ (result.m_state->programName, name);
        }
}

// The zero byte belongs to the prefix: "PluginState" is 11 letters and needs 12 bytes. With size
// 11 the zero is outside the data even though it follows in memory, so the answer has to be no.
// Null data and a negative size must be answered without reading anything.
TEST (StateContainerTest, PrefixTestsNeedTheZeroByteAndEnoughData)
{
    EXPECT_TRUE (StateContainer::isBinary ("PluginState\0", 12, "PluginState"));
    EXPECT_FALSE (StateContainer::isBinary ("PluginState\0", 11, "PluginState"));
    EXPECT_FALSE (StateContainer::isBinary ("PluginStatex", 12, "PluginState"));
    EXPECT_TRUE (StateContainer::isZip ("#zip#\0", 6));
    EXPECT_FALSE (StateContainer::isZip ("#zip#\0", 5));
    EXPECT_FALSE (StateContainer::isZip ("#zip#x", 6));
    EXPECT_TRUE (StateContainer::isZipFile ("#zipFile#\0", 10));
    EXPECT_FALSE (StateContainer::isZipFile ("#zipFile#", 9));
    EXPECT_FALSE (StateContainer::isZip (nullptr, 100));
    EXPECT_FALSE (StateContainer::isBinary ("PluginState\0", -1, "PluginState"));
}

TEST_F (TransmitterTest, TruncatedAndCorruptInputsOfEveryContainerAreRefusedAndChangeNothing)
{
    // Values that differ from a fresh document's make it visible if a refused input put the
    // default document in place of the bound one.
    changeBound();
    TestDocument reference;
    reference.copyFrom (bound);
    for (const auto format : {Format::Binary, Format::Zip, Format::Xml, Format::ZipFile})
    {
        const auto bytes = save (format);
        // Every truncation, and a flipped byte at a spread of positions.
        // (XML stays complete without its final line end.)
        const auto end = bytes.getSize() - (format == Format::Xml ? 2 : 0);
        // The packed and binary forms are cut at every length, the XML at every seventh. The first
        // cut leaves nothing at all, which must be refused as empty data and not be taken for a
        // request for the default document.
        for (size_t cut = 0; cut < end; cut += (format == Format::Xml ? 7 : 1))
        {
            juce::MemoryBlock truncated (bytes.getData(), cut);
            const auto loaded = load (truncated);
            EXPECT_FALSE (loaded) << "format " << static_cast<int> (format) << " cut at " << cut;
            // A refusal must not be silent: at least one event has to reach the user for each cut.
            EXPECT_FALSE (context.events.empty());
            context.events.clear();
        }
        for (size_t at = 0; at < bytes.getSize(); at += 3)
        {
            auto corrupt = bytes;
            // Combining a byte with a value other than zero by exclusive or changes it in every
            // case, so no step tests the intact data by accident.
            corrupt[at] = static_cast<char> (corrupt[at] ^ 0x5a);
            load (corrupt); // may succeed where the flip hits a value; must never crash
            // A flip may hit a harmless value and the load succeed. Its document is thrown away
            // undrained, so the bound one stays as it was.
            target.pending.clear();
            context.events.clear();
        }
        EXPECT_TRUE (bound.sameContent (reference));
        EXPECT_TRUE (target.pending.empty());
    }
}

TEST (StateContainerTest, BinaryReaderMatchesTheLibraryAndRefusesInconsistentData)
{
    // Holds a property for each kind of value the format knows from the library: small, negative
    // and 64-bit integers, a double, a bool, text, raw bytes, nested arrays and an empty value.
    // Each has its own way of being stored and has to come back as the same kind.
    juce::ValueTree tree ("Root");
    tree.setProperty ("i", 42, nullptr);
    tree.setProperty ("neg", -70000, nullptr);
    tree.setProperty ("big", (juce::int64)1 << 40, nullptr);
    tree.setProperty ("d", 0.1, nullptr);
    tree.setProperty ("b", true, nullptr);
    tree.setProperty ("s", "text \xc3\xa9", nullptr);
    tree.setProperty ("bin", juce::MemoryBlock ("\x01\x02", 2), nullptr);
    tree.setProperty ("arr", juce::Array<juce::var>{1, "two", juce::Array<juce::var>{3.0}}, nullptr);
    tree.setProperty ("void", juce::var(), nullptr);
    juce::ValueTree child ("Child");
    child.appendChild (juce::ValueTree ("Leaf"), nullptr);
    tree.appendChild (child, nullptr);

    juce::MemoryBlock bytes;
    StateContainer::appendBinary (tree, bytes);
    const auto read = StateContainer::readBinary (bytes.getData(), bytes.getSize());
    // Checked twice: against what the library's reader makes of the same bytes, and against the
    // tree that was written.
    EXPECT_TRUE (read.isEquivalentTo (juce::ValueTree::readFromData (bytes.getData(), bytes.getSize())));
    EXPECT_TRUE (read.isEquivalentTo (tree));

    // Cut anywhere, the data is refused; only a bare type name reads (as an empty tree, like the library).
    for (size_t cut = 0; cut < bytes.getSize(); ++cut)
        EXPECT_EQ (StateContainer::readBinary (bytes.getData(), cut).isValid(), cut == 5) << cut;
    EXPECT_TRUE (StateContainer::readBinary ("Root", 5).isEquivalentTo (juce::ValueTree ("Root")));

    // Counts and lengths that promise more than the data holds are refused before anything is allocated.
    const char hugeChildren[] = {'R', 0, 0, 4, '\xff', '\xff', '\xff', 0x7f};
    // After the type name comes a 0 for no properties, then a count stored in 4 bytes, lowest
    // first: 0x7fffffff children, with no data behind it.
    EXPECT_FALSE (StateContainer::readBinary (hugeChildren, sizeof (hugeChildren)).isValid());
    // One property "p" whose value claims 0x7fffffff bytes, while only a type byte, one letter and
    // a zero follow.
    const char hugeString[] = {'R', 0, 1, 1, 'p', 0, 4, '\xff', '\xff', '\xff', 0x7f, 5, 'x', 0};
    EXPECT_FALSE (StateContainer::readBinary (hugeString, sizeof (hugeString)).isValid());
    // A byte that is no UTF-8 costs its text that character, as in XML text, not the document.
    const char badUtf8[] = {'R', 0, 1, 1, 'p', 0, 1, 3, 5, '\xff', 0, 0};
    // The value is 3 bytes long: its type, the byte 0xff and the closing zero. The single bad byte
    // becomes the replacement character U+FFFD, and the rest of the document is read as usual.
    EXPECT_EQ (StateContainer::readBinary (badUtf8, sizeof (badUtf8))["p"],
               juce::var (juce::String::charToString (0xfffd)));
    // Two properties of the same name, each value being nothing but its type byte. Every length is
    // right, so the repeated name is the one reason left to refuse it.
    const char repeatedName[] = {'R', 0, 1, 2, 'p', 0, 1, 1, 8, 'p', 0, 1, 1, 8, 0};
    EXPECT_FALSE (StateContainer::readBinary (repeatedName, sizeof (repeatedName)).isValid());
    // A number no writer stores, which the library converts undefinedly, is read as its text.
    const char nanDouble[] = {'R', 0, 1, 1, 'p', 0, 1, 9, 4, 0, 0, 0, 0, 0, 0, '\xf8', '\x7f', 0};
    // The eight bytes behind the type byte are stored lowest first and read 0x7ff8000000000000,
    // which is not a number. The value arrives as the text "nan".
    EXPECT_EQ (StateContainer::readBinary (nanDouble, sizeof (nanDouble))["p"], juce::var ("nan"));
    const char hugeDouble[] = {'R', 0, 1, 1, 'p', 0, 1, 9, 4, 0, 0, 0, 0, 0, 0, '\xe0', '\x41', 0}; // 2^31
    EXPECT_EQ (StateContainer::readBinary (hugeDouble, sizeof (hugeDouble))["p"], juce::var ("2147483648"));
    // The counterpart of the two before: 0x3ff0000000000000 is 1.0 and stays a number, so the
    // conversion to text does not catch ordinary values.
    const char finiteDouble[] = {'R', 0, 1, 1, 'p', 0, 1, 9, 4, 0, 0, 0, 0, 0, 0, '\xf0', '\x3f', 0};
    EXPECT_EQ (static_cast<double> (StateContainer::readBinary (finiteDouble, sizeof (finiteDouble))["p"]),
               1.0);
    // The same layout as the bad text above with a plain letter in its place, which shows that the
    // layout was not the problem there. The next array does this for the repeated name.
    const char goodUtf8[] = {'R', 0, 1, 1, 'p', 0, 1, 3, 5, 'x', 0, 0};
    EXPECT_TRUE (StateContainer::readBinary (goodUtf8, sizeof (goodUtf8)).isValid());
    const char distinctNames[] = {'R', 0, 1, 2, 'p', 0, 1, 1, 8, 'q', 0, 1, 1, 8, 0};
    EXPECT_TRUE (StateContainer::readBinary (distinctNames, sizeof (distinctNames)).isValid());

    // Too many children of one element.
    juce::ValueTree crowded ("R");
    // Counting up to and including the limit makes one child more than allowed. Further down one
    // is removed again, and the same tree must then pass.
    for (int i = 0; i <= StateContainer::maxChildrenPerElement; ++i)
        crowded.appendChild (juce::ValueTree ("C"), nullptr);
    juce::MemoryBlock crowdedBytes;
    StateContainer::appendBinary (crowded, crowdedBytes);
    EXPECT_FALSE (StateContainer::readBinary (crowdedBytes.getData(), crowdedBytes.getSize()).isValid());
    juce::ValueTree wide ("R");
    for (int i = 0; i <= StateContainer::maxPropertiesPerElement; ++i)
        wide.setProperty (juce::Identifier ("p" + juce::String (i)), i, nullptr);
    juce::MemoryBlock wideBytes;
    StateContainer::appendBinary (wide, wideBytes);
    EXPECT_FALSE (StateContainer::readBinary (wideBytes.getData(), wideBytes.getSize()).isValid());
    crowded.removeChild (0, nullptr);
    // The block still holds the refused tree, and the new bytes would be added behind it. Emptied
    // first, it contains the smaller tree alone.
    crowdedBytes.reset();
    StateContainer::appendBinary (crowded, crowdedBytes);
    EXPECT_TRUE (StateContainer::readBinary (crowdedBytes.getData(), crowdedBytes.getSize()).isValid());

    // Nesting beyond the depth limit.
    juce::ValueTree deep ("N");
    // Both variables are handles. The first keeps the root, while this one moves down to each new
    // child in turn.
    auto node = deep;
    for (int i = 0; i < StateContainer::maxTreeDepth + 5; ++i)
    {
        juce::ValueTree next ("N");
        node.appendChild (next, nullptr);
        node = next;
    }
    juce::MemoryBlock deepBytes;
    StateContainer::appendBinary (deep, deepBytes);
    EXPECT_FALSE (StateContainer::readBinary (deepBytes.getData(), deepBytes.getSize()).isValid());
}

// Documents repeat a few names and short texts thousands of times; the reader shares them, and every copy
// must still read as written, whatever its length and wherever it appears.
TEST (StateContainerTest, RepeatedNamesAndTextsReadAsWritten)
{
    juce::ValueTree tree ("Root");
    // "x" and "Point" also serve as element types and "x" as a property name below, so the same
    // characters turn up in different roles. A reader that shares texts must not mix these up. Two
    // texts of 32 and 33 letters and one whose bytes outnumber its characters vary the length.
    const juce::String texts[] = {"x", "Point", juce::String::repeatedString ("t", 32),
                                  juce::String::repeatedString ("t", 33), "\xc3\xa9t\xc3\xa9"};
    for (int i = 0; i < 40; ++i)
    {
        juce::ValueTree child (i % 2 == 0 ? "Point" : "x");
        child.setProperty ("id", texts[i % 5], nullptr);
        // Every third value is a text, the others are numbers, so equal property names go with
        // values of different kinds from one child to the next.
        child.setProperty ("value", i % 3 == 0 ? juce::var (texts[(i + 1) % 5]) : juce::var (i), nullptr);
        child.appendChild (juce::ValueTree ("Point").setProperty ("x", texts[(i + 2) % 5], nullptr), nullptr);
        tree.appendChild (child, nullptr);
    }
    juce::MemoryBlock bytes;
    StateContainer::appendBinary (tree, bytes);
    const auto read = StateContainer::readBinary (bytes.getData(), bytes.getSize());
    EXPECT_TRUE (read.isEquivalentTo (tree));
    EXPECT_TRUE (read.isEquivalentTo (juce::ValueTree::readFromData (bytes.getData(), bytes.getSize())));
}

// Trees are taken apart leaves first once nothing else refers to them; what is still shared stays intact.
TEST (StateContainerTest, DismantleReleasesOnlyWhatNobodyElseHolds)
{
    const auto makeTree = []
    {
        juce::ValueTree root ("R");
        for (int i = 0; i < 3; ++i)
        {
            juce::ValueTree child ("C");
            child.appendChild (juce::ValueTree ("L").setProperty ("v", i, nullptr), nullptr);
            root.appendChild (child, nullptr);
        }
        return root;
    };

    auto unique = makeTree();
    // A second handle to the middle child, the one whose leaf holds 1. It keeps that child alive
    // when the tree around it is taken apart.
    auto held = unique.getChild (1);
    StateContainer::dismantle (unique);
    EXPECT_FALSE (unique.isValid());
    // The child lost its parent, since the root was released. Its own leaf must still be there,
    // because the child is in use elsewhere.
    EXPECT_FALSE (held.getParent().isValid());
    ASSERT_EQ (held.getNumChildren(), 1); // held elsewhere: detached, not emptied
    EXPECT_EQ (static_cast<int> (held.getChild (0)["v"]), 1);

    auto shared = makeTree();
    // Both names refer to one root. Dismantling through one of them may empty that handle only,
    // and the tree has to stay whole down to its leaves for the other.
    auto handle = shared;
    StateContainer::dismantle (handle);
    EXPECT_FALSE (handle.isValid());
    EXPECT_EQ (shared.getNumChildren(), 3);
    EXPECT_EQ (shared.getChild (2).getChild (0)["v"], juce::var (2));
}

TEST (StateContainerTest, XmlReaderRefusesWhatTheParserMishandles)
{
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n";
    struct Case
    {
        const char* what;
        std::string body;
        bool valid;
    };
    // Apart from the first and the last row, every text here must be refused. Comments and
    // instructions are turned away inside the root, although recognising a document lets them
    // stand in front of it. The first row shows what remains allowed: the predefined entities,
    // numbered references, either kind of quote and CDATA.
    const Case cases[] = {
        {"plain", "<R a=\"1 &amp; &#x41; &#66;\"><C b='x'/>text<![CDATA[<raw>]]></R>\r\n", true},
        {"comment inside", "<R><!-- c -->text</R>", false},
        {"instruction inside", "<R><?pi x?>text</R>", false},
        {"doctype", "<!DOCTYPE R [<!ENTITY a \"&a;\">]><R>&a;</R>", false},
        {"unknown entity", "<R>&a;</R>", false},
        {"reference past Unicode", "<R>&#x110000;</R>", false},
        {"mismatched close", "<R><C></D></R>", false},
        {"unterminated", "<R><C>", false},
        {"raw < in attribute", "<R a=\"<\"/>", false},
        // Malformed UTF-8 never reaches the library's text handling: in an attribute it is read as U+FFFD.
        {"invalid UTF-8", "<R a=\"\xff\"/>", true},
    };
    for (const auto& c : cases)
    {
        const auto text = declaration + c.body;
        EXPECT_EQ (StateContainer::readXml (text.data(), text.size()).isValid(), c.valid) << c.what;
    }
    // Two bad bytes in a row give two replacement characters, one for each, and the letter before
    // them is kept.
    const auto repaired = declaration + "<R a=\"x\xff\xc0\"/>";
    EXPECT_EQ (StateContainer::readXml (repaired.data(), repaired.size())["a"].toString(),
               juce::String::fromUTF8 ("x\xef\xbf\xbd\xef\xbf\xbd"));

    // Too many attributes on one element, or too many children of one element.
    std::string wide = declaration + "<R";
    // The attributes are numbered because two of the same name would be an error of their own, and
    // the refusal would then prove nothing about the limit.
    for (int i = 0; i <= StateContainer::maxPropertiesPerElement; ++i)
        wide += " a" + std::to_string (i) + "=\"1\"";
    wide += "/>";
    EXPECT_FALSE (StateContainer::readXml (wide.data(), wide.size()).isValid());
    std::string crowded = declaration + "<R>";
    for (int i = 0; i <= StateContainer::maxChildrenPerElement; ++i)
        crowded += "<C/>";
    crowded += "</R>";
    EXPECT_FALSE (StateContainer::readXml (crowded.data(), crowded.size()).isValid());

    // Numbers whose exponent overflows the library's parser are refused, also when spelled with references;
    // ordinary numbers and texts pass.
    struct Number
    {
        const char* value;
        bool valid;
    };
    // What counts is the exponent's value and not its length: fifteen digits that are mostly
    // leading zeros pass, ten real ones do not. The same pattern inside a longer text is no number
    // and passes. The reference spells the digit 1, so the test must come after references are
    // resolved. Of the whole numbers, -2147483647 and 2147483648 pass, while -2147483648 and
    // -6442450944 (three times 2^31) are refused.
    const Number numbers[] = {
        {"1.5e-06", true},           {"0.25", true},          {"1e000000000000123", true},
        {"name e12345678901", true}, {"1e1234567890", false}, {" -2.5E+9999999999", false},
        {"&#49;e1234567890", false}, {"-2147483647", true},   {"-2147483648", false},
        {"-6442450944", false},      {"2147483648", true},
    };
    for (const auto& number : numbers)
    {
        const auto text = declaration + "<R v=\"" + number.value + "\"/>";
        EXPECT_EQ (StateContainer::readXml (text.data(), text.size()).isValid(), number.valid)
            << number.value;
    }

    std::string deep = declaration;
    // Opens one element more than the depth allows. All of them are closed again below, so the
    // text is well formed and the depth is the only reason to refuse it.
    for (int i = 0; i <= StateContainer::maxTreeDepth; ++i)
        deep += "<N>";
    for (int i = 0; i <= StateContainer::maxTreeDepth; ++i)
        deep += "</N>";
    EXPECT_FALSE (StateContainer::readXml (deep.data(), deep.size()).isValid());
}

// An attribute or text with more references of the forms no writer writes than any document holds is
// refused, and so is a document with more than the limit in all; the limits themselves pass. The forms the
// writers write ("&amp;", and "&#233;" from earlier builds) are read however many a text holds: a save of a
// long name of them is read back.
TEST (StateContainerTest, CharacterReferencesAreBoundedPerTextAndDocument)
{
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n";
    // Alternates a decimal reference to a plain letter with a hexadecimal one. Neither is a form
    // the writers use, so each of them counts against the limits.
    auto references = [] (int count)
    {
        std::string r;
        for (int i = 0; i < count; ++i)
            r += i % 2 == 0 ? "&#65;" : "&#xE9;";
        return r;
    };
    // Alternates the two forms that do not count, so any number of them may stand in a text.
    auto written = [] (int count)
    {
        std::string r;
        for (int i = 0; i < count; ++i)
            r += i % 2 == 0 ? "&amp;" : "&#233;";
        return r;
    };
    // The document's limit must be a multiple of the text's. The cases fill it with whole
    // attributes, and if the division left a rest, one reference more would still be within the
    // limit.
    const int perText = StateContainer::maxReferencesPerText;
    const int perDocument = StateContainer::maxReferencesPerDocument;
    /** A root with `count` attributes of `each` references, and the content (self-closing without). */
    auto root = [&] (int count, int each, const std::string& content = {})
    {
        std::string element = "<R";
        for (int i = 0; i < count; ++i)
            element += " a" + std::to_string (i) + "=\"" + references (each) + "\"";
        return content.empty() ? element + "/>" : element + ">" + content + "</R>";
    };
    struct Case
    {
        const char* what;
        std::string body;
        bool valid;
    };
    // The limits are tested at their exact value and one past it, per text and per document. Mixed
    // rows make sure that written forms add nothing to the count of the others. A close relative
    // of a written form does count: a leading zero is enough to make "&#0233;" one of the bounded
    // ones.
    const Case cases[] = {
        {"attribute at the limit", root (1, perText), true},
        {"attribute past the limit", root (1, perText + 1), false},
        {"text at the limit", "<R>" + references (perText) + "</R>", true},
        {"text past the limit", "<R>" + references (perText + 1) + "</R>", false},
        {"400,000 references in one attribute", root (1, 400000), false},
        {"400,000 written references in one attribute and in a text",
         "<R a=\"" + written (400000) + "\">" + written (400000) + "</R>", true},
        {"the limits' references and as many written ones again",
         "<R a=\"" + references (perText) + written (perText) + "\">" + written (perDocument) + "</R>", true},
        {"the same forms with leading zeros, apostrophes or naming plain letters",
         "<R a=\"" +
             [&]
             {
                 std::string r;
                 // Three references per pass, and one pass more than a third of the limit, so the
                 // sum is past the limit whether or not it divides by three.
                 for (int i = 0; i <= perText / 3; ++i)
                     r += "&#0233;&apos;&#97;";
                 return r;
             }() +
             "\"/>",
         false},
        {"document at the limit", root (perDocument / perText, perText), true},
        {"document past the limit", root (perDocument / perText, perText, "<C a=\"&#65;\"/>"), false},
        {"document past the limit in many texts",
         root (0, 0,
               [&]
               {
                   std::string children;
                   // One child more than the limit needs at 100 references each, so many small
                   // texts add up to more than the document may hold.
                   for (int i = 0; i <= perDocument / 100; ++i)
                       children += "<C>" + references (100) + "</C>";
                   return children;
               }()),
         false},
    };
    // What a refusal costs against a document at the limit: BM_XmlReferenceRefusal.
    for (const auto& c : cases)
    {
        const auto text = declaration + c.body;
        EXPECT_EQ (StateContainer::readXml (text.data(), text.size()).isValid(), c.valid) << c.what;
    }
}

TEST (StateContainerTest, InflationIsCappedAndNeedsACompleteStream)
{
    // A stream that inflates past the limit is refused without producing it.
    std::vector<char> zeros (StateContainer::maxExpandedBytes + 1, 0);
    // Over the limit by a single byte. A run of equal bytes packs extremely well, so a small input
    // asks for a very large output.
    const auto bomb = zlib (zeros.data(), zeros.size());
    EXPECT_LT (bomb.getSize(), 100000u);
    juce::MemoryBlock out;
    EXPECT_EQ (StateContainer::inflateZlib (bomb.getData(), bomb.getSize(), out),
               StateContainer::Unpacked::tooLarge);
    // A refusal must leave nothing behind that a caller could take for the content.
    EXPECT_TRUE (out.isEmpty());

    const auto small = zlib ("hello", 5);
    EXPECT_EQ (StateContainer::inflateZlib (small.getData(), small.getSize(), out),
               StateContainer::Unpacked::ok);
    EXPECT_EQ (out, juce::MemoryBlock ("hello", 5));
    // The byte missing belongs to the checksum at the end of the stream. All five letters can be
    // unpacked without it, but a stream whose checksum cannot be verified still counts as corrupt.
    EXPECT_EQ (StateContainer::inflateZlib (small.getData(), small.getSize() - 1, out),
               StateContainer::Unpacked::corrupt);

    // Streams that inflate to many times their size (the output buffer grows while they do not fit), the
    // largest allowed one, a damaged one and one followed by unrelated bytes.
    std::vector<char> pattern (3 * 1024 * 1024);
    // A cycle of 13 bytes whose base moves up by 7 with every block of 4096: byte 4096 is 7 + 1 =
    // 8. It packs well, yet neighbouring blocks differ, so a piece lost or put in the wrong place
    // while the output grows would show.
    for (size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<char> ((i / 4096) * 7 + i % 13);
    const auto patterned = zlib (pattern.data(), pattern.size());
    // The same zeros without the last one, which is exactly as much as is allowed.
    const auto limit = zlib (zeros.data(), StateContainer::maxExpandedBytes);
    auto damaged = patterned;
    static_cast<char*> (damaged.getData())[damaged.getSize() / 2] ^= 0x5a;
    auto followed = small;
    followed.append ("tail", 4);
    const struct
    {
        const char* what;
        // Refers to the blocks above instead of copying them, so they have to outlive the table.
        const juce::MemoryBlock& stream;
        StateContainer::Unpacked outcome;
        size_t size;
    } cases[] = {
        {"patterned", patterned, StateContainer::Unpacked::ok, pattern.size()},
        {"at the limit", limit, StateContainer::Unpacked::ok, StateContainer::maxExpandedBytes},
        {"damaged", damaged, StateContainer::Unpacked::corrupt, 0},
        {"followed", followed, StateContainer::Unpacked::ok, 5},
    };
    for (const auto& c : cases)
    {
        // One block receives all the results in turn. The damaged stream follows the largest one,
        // so its expected size of 0 shows that the earlier content is removed on failure. Bytes
        // behind a complete stream are not an error and do not reach the output.
        EXPECT_EQ (StateContainer::inflateZlib (c.stream.getData(), c.stream.getSize(), out), c.outcome)
            << c.what;
        EXPECT_EQ (out.getSize(), c.size) << c.what;
    }
    EXPECT_EQ (StateContainer::inflateZlib (patterned.getData(), patterned.getSize(), out),
               StateContainer::Unpacked::ok);
    EXPECT_EQ (0, std::memcmp (out.getData(), pattern.data(), pattern.size()));
}

TEST (StateContainerTest, UnpackedBytesHoldOnlyTheirOwnStreamInRoomPassedOn)
{
    // Each unpacking takes the room the one before left (larger, smaller, failed, refused as too large):
    // it holds exactly its own stream's bytes, and nothing when it fails.
    std::vector<char> pattern (3 * 1024 * 1024 + 17);
    for (size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<char> ((i / 4096) * 7 + i % 13);
    const std::vector<char> hello{'h', 'e', 'l', 'l', 'o'};
    const auto patterned = zlib (pattern.data(), pattern.size());
    const auto small = zlib (hello.data(), hello.size());
    auto damaged = patterned;
    static_cast<char*> (damaged.getData())[damaged.getSize() / 2] ^= 0x5a;
    std::vector<char> zeros (StateContainer::maxExpandedBytes + 1, 0);
    const auto bomb = zlib (zeros.data(), zeros.size());
    const std::vector<char> none;
    // The order of the rows is the test: each one meets the room its predecessor left. A small
    // result after a large one must not show the old tail, and a failure must not show the old
    // content.
    const struct
    {
        const char* what;
        const juce::MemoryBlock& stream;
        StateContainer::Unpacked outcome;
        const std::vector<char>& bytes;
    } sequence[] = {
        {"large", patterned, StateContainer::Unpacked::ok, pattern},
        {"small after large", small, StateContainer::Unpacked::ok, hello},
        {"large again", patterned, StateContainer::Unpacked::ok, pattern},
        {"damaged", damaged, StateContainer::Unpacked::corrupt, none},
        {"large after damaged", patterned, StateContainer::Unpacked::ok, pattern},
        {"too large", bomb, StateContainer::Unpacked::tooLarge, none},
        {"small after too large", small, StateContainer::Unpacked::ok, hello},
    };
    for (const auto& c : sequence)
    {
        // Made anew in every pass and released at its end, which is what passes the room on to the
        // next row.
        StateContainer::UnpackedBytes out;
        EXPECT_EQ (StateContainer::inflateZlib (c.stream.getData(), c.stream.getSize(), out), c.outcome)
            << c.what;
        // Has to stop the test on a mismatch, because the comparison after it reads as many bytes
        // as are expected, without looking at the size of the output.
        ASSERT_EQ (out.getSize(), c.bytes.size()) << c.what;
        EXPECT_TRUE (std::equal (c.bytes.begin(), c.bytes.end(), static_cast<const char*> (out.getData())))
            << c.what;
    }

    // Unpackings alive at once (a container inside a container) never share room, released in either order.
    for (const bool innerFirst : {true, false})
    {
        auto outer = std::make_unique<StateContainer::UnpackedBytes>();
        ASSERT_EQ (StateContainer::inflateZlib (patterned.getData(), patterned.getSize(), *outer),
                   StateContainer::Unpacked::ok);
        auto inner = std::make_unique<StateContainer::UnpackedBytes>();
        ASSERT_EQ (StateContainer::inflateZlib (patterned.getData(), patterned.getSize(), *inner),
                   StateContainer::Unpacked::ok);
        EXPECT_NE (outer->getData(), inner->getData());
        // Unpacks something else into the inner one while the outer one is alive. The outer bytes
        // are checked after that, so shared room would have been overwritten by then.
        ASSERT_EQ (StateContainer::inflateZlib (small.getData(), small.getSize(), *inner),
                   StateContainer::Unpacked::ok);
        EXPECT_EQ (0, std::memcmp (outer->getData(), pattern.data(), pattern.size()));
        (innerFirst ? inner : outer).reset();
        (innerFirst ? outer : inner).reset();
        // Both were released just before, in one order or the other. Whichever room is taken up
        // now, it must hold the new stream's bytes.
        StateContainer::UnpackedBytes next;
        ASSERT_EQ (StateContainer::inflateZlib (small.getData(), small.getSize(), next),
                   StateContainer::Unpacked::ok);
        EXPECT_EQ (0, std::memcmp (next.getData(), hello.data(), hello.size()));
    }
}

TEST_F (TransmitterTest, OversizedContainersAreRefusedWithTheirText)
{
    std::vector<char> zeros (StateContainer::maxExpandedBytes + 1, 0);
    const auto bomb = zlib (zeros.data(), zeros.size());
    // The sixth byte is the literal's own closing zero, which the prefix needs.
    juce::MemoryBlock zip ("#zip#", 6);
    zip.append (bomb.getData(), bomb.getSize());
    EXPECT_EQ (run (zip).m_errors, juce::StringArray ("Document data exceeds the size limit."));

    // A ZIP entry whose declared size passes the limit, and one whose data lies beyond the archive.
    const auto zipFile = save (Format::ZipFile);
    const auto archiveStart = static_cast<const char*> (zipFile.getData()) + 10;
    const auto archiveSize = zipFile.getSize() - 10;
    // Finds the entry's record in the archive's central directory by its signature. The search
    // runs from the end, as the directory stands behind the packed data, where the same four bytes
    // could occur by chance.
    const auto central = std::string (archiveStart, archiveSize).rfind ("PK\x01\x02");
    ASSERT_NE (central, std::string::npos);

    auto oversized = zipFile;
    const uint32_t huge = StateContainer::maxExpandedBytes + 1;
    // The entry's unpacked size stands 24 bytes into its record, and the 10 are the container's
    // prefix. The stream itself is unchanged, so it is the declared size that gets the document
    // refused.
    std::memcpy (static_cast<char*> (oversized.getData()) + 10 + central + 24, &huge, 4);
    EXPECT_EQ (run (oversized).m_errors, juce::StringArray ("Document data exceeds the size limit."));

    auto beyond = zipFile;
    const uint32_t tooMuch = static_cast<uint32_t> (archiveSize);
    // At 20 bytes stands the packed size. Set to the length of the whole archive, it reaches past
    // the end, since the entry's data begins behind a header of its own. This counts as damage and
    // not as too much data, hence the other text.
    std::memcpy (static_cast<char*> (beyond.getData()) + 10 + central + 20, &tooMuch, 4);
    const auto result = run (beyond);
    EXPECT_FALSE (result.m_success);
    EXPECT_EQ (result.m_errors, juce::StringArray ("<errorPresetFailedToLoadBinaryData>"));
}

TEST (DocumentVersionsTest, TableRunsFrom14To71AndMetaDataTextNeedsAStringElement)
{
    const auto versions = getVersionTable();
    // From 14 to 71 without a gap is 71 - 14 + 1 = 58 entries, so the last one has index 57.
    ASSERT_EQ (versions.size(), 58);
    EXPECT_EQ (versions[0], "14");
    EXPECT_EQ (versions[57], "71");

    juce::ValueTree root ("PluginState");
    juce::ValueTree meta ("PluginStateMetaData");
    meta.setProperty ("id", "metaData", nullptr);
    meta.appendChild (TestDocumentTraits::valueNode ("string", "version", "30"), nullptr);
    // An element with the right name but another type gives an empty text, and its 3 is not
    // converted. The string element after it has no value, which reads the same, and so does a
    // tree that does not exist.
    meta.appendChild (TestDocumentTraits::valueNode ("int", "productName", 3), nullptr);
    juce::ValueTree noValue ("string");
    noValue.setProperty ("id", "productVersion", nullptr);
    meta.appendChild (noValue, nullptr);
    root.appendChild (meta, nullptr);
    EXPECT_EQ (readMetaDataText (root, "version"), "30");
    EXPECT_EQ (readMetaDataText (root, "productName"), "");
    EXPECT_EQ (readMetaDataText (root, "productVersion"), "");
    EXPECT_EQ (readMetaDataText (juce::ValueTree(), "version"), "");
}

// These names also reach the outside: a load creates its environment under the name of its
// requester, as the tests above expect with "Daw" and "PresetManager". A changed spelling would
// change that name too.
TEST (LoadingRequesterTest, NamesTheFourRequesters)
{
    EXPECT_EQ (getRequesterName (LoadingRequester::Default), "Default");
    EXPECT_EQ (getRequesterName (LoadingRequester::Daw), "Daw");
    EXPECT_EQ (getRequesterName (LoadingRequester::PresetManager), "PresetManager");
    EXPECT_EQ (getRequesterName (LoadingRequester::Unknown), "Unknown");
}
} // namespace wr
