// The transmitter over the plug-in document itself.

#include "state/document/PluginState.h"
#include "state/document/PluginStateVersions.h"
#include "state/persist/PluginStateTraits.h"
#include "state/persist/StateContainer.h"
#include "tests/state/persist/StoredTrees.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace wr
{
namespace
{
    using Format = PluginStateTransmitter::Format;

    // Counts how often a load applies its environment to a node instead of changing anything, so a
    // test can see that the decoded document was walked.
    class CountingEnvironment : public StateModelEnvironment
    {
    public:
        void apply (StateModel&, const juce::String&, const Context&) override { ++nodes; }
        int nodes = 0;
    };

    // Answers each text request with its key in angle brackets, so an expected
    // "<loadPresetSuccess>" shows which text was asked for without depending on a translation.
    // Events and environment names are kept in the order they arrive.
    class DocumentContext : public PluginStateTransmitterContext<PluginStateTraits>
    {
    public:
        juce::String getText (const juce::String& key) override { return "<" + key + ">"; }
        void postStringEvent (int id, const juce::String& text) override { events.emplace_back (id, text); }
        std::shared_ptr<StateModelEnvironment> createStateModelEnvironment (const juce::String& name) override
        {
            names.add (name);
            return std::make_shared<CountingEnvironment>();
        }
        juce::String getProductFolderName() const override { return "WarpelRack3"; }
        juce::String getProductVersion() const override { return "3.5.2"; }

        std::vector<std::pair<int, juce::String>> events;
        juce::StringArray names;
    };

    // Keeps the posted documents instead of applying them. A load therefore never reaches the
    // bound document in these tests unless a test assigns it there itself.
    class Side : public PluginStateUpdateTarget<PluginStateTraits>
    {
    public:
        void postRootUpdate (std::shared_ptr<PluginState> source) override
        {
            pending.push_back (std::move (source));
        }
        std::vector<std::shared_ptr<PluginState>> pending;
    };

    class PluginStateTransmitterTest : public ::testing::Test
    {
    protected:
        PluginStateTransmitterTest() : transmitter (context)
        {
            // The binding carries plain pointers to the fixture's own members. The transmitter
            // takes the binding over, not the side or the document behind it.
            auto binding = std::make_unique<PluginStateTransmitter::Binding>();
            binding->m_updateTarget = &side;
            binding->m_document = &bound;
            transmitter.bind (std::move (binding));
        }

        // Saves the bound document with a fixed timestamp, because the time is written into the
        // data and two saves could otherwise not be compared byte by byte. The copy passed as
        // m_state is what gets stamped and encoded. The format is set back to Zip, so one test
        // step does not change the format of the next.
        juce::MemoryBlock save (Format format)
        {
            juce::MemoryBlock bytes;
            PluginStateTransmitter::SaveRequest request (bytes);
            request.m_state = std::make_shared<PluginState>();
            request.m_timestamp = 1700000000000;
            transmitter.setFormat (format);
            transmitter.saveState (request);
            transmitter.setFormat (Format::Zip);
            return bytes;
        }

        // Runs the loaders and returns their whole result, with the errors, state and environment.
        // Unlike loadState it posts nothing to the side, so the tests that look into the decoded
        // document use this one. The bytes are passed by pointer and have to outlive the call.
        PluginStateTransmitter::Result run (const juce::MemoryBlock& bytes)
        {
            PluginStateTransmitter::Request request;
            request.m_data = bytes.getData();
            request.m_size = static_cast<int32_t> (bytes.getSize());
            request.m_requester = LoadingRequester::Daw;
            return transmitter.runLoaders (request);
        }

        DocumentContext context;
        Side side;
        PluginState bound;
        PluginStateTransmitter transmitter;
    };
} // namespace

TEST_F (PluginStateTransmitterTest, TheDocumentRoundTripsInEveryContainer)
{
    EXPECT_EQ (transmitter.getCurrentVersion(), "71");
    // Reading a document completes its module slot order, which a freshly built one leaves at zero; start
    // from a document that has been read once, so that every difference below is the containers'.
    {
        const auto first = run (save (Format::Binary));
        ASSERT_TRUE (first.m_success);
        PluginStateTraits::assign (bound, *first.m_state);
    }
    // The unchanged round has to come first: the changed values stay in the bound document for the
    // rest of the test.
    for (const bool changed : {false, true})
    {
        if (changed)
        {
            bound.masterMix.setValue (0.25f, StateUpdateContext (0));
            bound.bypassed.setValue (1, StateUpdateContext (0));
            bound.fireWavesViaMidi.setValue (1, StateUpdateContext (0));
            bound.metaData.programName.getDirectModifier()->setValue ("Changed", StateUpdateContext (0));
        }
        for (const auto format : {Format::Binary, Format::Zip, Format::Xml, Format::ZipFile})
        {
            SCOPED_TRACE (::testing::Message()
                          << "format " << static_cast<int> (format) << " changed " << changed);
            const auto bytes = save (format);
            const auto result = run (bytes);
            ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
            EXPECT_TRUE (result.m_errors.isEmpty()) << result.m_errors.joinIntoString ("|");
            const auto& loaded = *result.m_state;
            EXPECT_EQ (loaded.masterMix.getValue(), bound.masterMix.getValue());
            EXPECT_EQ (loaded.bypassed.getValue(), bound.bypassed.getValue());
            EXPECT_EQ (loaded.fireWavesViaMidi.getValue(), bound.fireWavesViaMidi.getValue());
            EXPECT_EQ (loaded.metaData.programName.m_value, bound.metaData.programName.m_value);
            // The test sets no version itself. The value comes from the stamp that saving writes,
            // as the requester below comes from the load request and not from the stored data.
            EXPECT_EQ (loaded.metaData.version.m_value, "71");
            EXPECT_EQ (loaded.metaData.requester.m_value, LoadingRequester::Daw);
            ASSERT_NE (result.m_environment, nullptr);
            // The cast holds because DocumentContext creates no other kind of environment. More
            // than 100 calls show that the environment was applied deep into the document and not
            // just to its root.
            EXPECT_GT (static_cast<CountingEnvironment&> (*result.m_environment).nodes, 100);

            // Saving what was loaded gives the same document again.
            PluginState reloaded;
            // The loaded document goes through a separate one before it becomes the bound one, so
            // the second save encodes only what decoding and assigning brought along. A value lost
            // in either step would show up as a difference in the bytes.
            PluginStateTraits::assign (reloaded, loaded);
            juce::MemoryBlock again;
            PluginStateTransmitter::SaveRequest request (again);
            request.m_state = std::make_shared<PluginState>();
            request.m_timestamp = 1700000000000;
            PluginStateTraits::assign (bound, reloaded);
            transmitter.setFormat (format);
            transmitter.saveState (request);
            transmitter.setFormat (Format::Zip);
            if (format == Format::ZipFile)
            {
                // The archive itself may differ between two saves, so the stored entry is compared
                // instead. The offset 10 skips the container's prefix, "#zipFile#" with its nine
                // characters and the zero byte behind them.
                juce::MemoryBlock a, b;
                ASSERT_EQ (StateContainer::extractZipEntry (static_cast<const char*> (bytes.getData()) + 10,
                                                            bytes.getSize() - 10, "data", a),
                           StateContainer::Unpacked::ok);
                ASSERT_EQ (StateContainer::extractZipEntry (static_cast<const char*> (again.getData()) + 10,
                                                            again.getSize() - 10, "data", b),
                           StateContainer::Unpacked::ok);
                EXPECT_EQ (a, b);
            }
            else
                EXPECT_EQ (bytes, again);
        }
    }
}

TEST_F (PluginStateTransmitterTest, ADocumentOfManyDrawnPointsReadsBackAsItWasSaved)
{
    // Every user wave and section wave drawn with many points: the texts and names of the points repeat by
    // the thousand, among every other value of the document.
    auto fill = [] (WaveStateModel& wave, int points)
    {
        // Spreads the points evenly from 0 in steps of a period divided by their number. With 40
        // points the last one stands at 39 steps, so no point reaches the end of the period.
        WavePointList list;
        for (int i = 0; i < points; ++i)
            list.push_back (
                std::make_shared<WavePoint> (WavePoint{i * (WaveConstants::periodLength / points),
                                                       std::sin (0.1f * static_cast<float> (i)), 1 + i % 2}));
        wave.setPoints (std::move (list));
    };
    {
        const auto first = run (save (Format::Binary));
        ASSERT_TRUE (first.m_success);
        PluginStateTraits::assign (bound, *first.m_state);
    }
    // The nine user waves get 40 to 48 points, which is why wave 8 is expected to read back with
    // 48 below.
    for (int i = 0; i < 9; ++i)
        fill (bound.getUserWave (i)->waveStateModel, 40 + i);
    // One counter runs on through all sections, so neighbouring waves differ in length. It starts
    // with 20 % 97 + 3 = 23 points, climbs to 99 and then falls back to 3.
    int points = 20;
    for (auto* module : bound.m_moduleStates)
        for (int b = 0; b < Defs::kNumBands; ++b)
            for (auto* section : module->getBand (b)->m_sections)
                fill (section->lfo.wave, points++ % 97 + 3);

    const auto bytes = save (Format::Binary);
    const auto flat = run (bytes);
    ASSERT_TRUE (flat.m_success);
    EXPECT_TRUE (flat.m_errors.isEmpty()) << flat.m_errors.joinIntoString ("|");
    EXPECT_EQ (flat.m_state->getUserWave (8)->waveStateModel.getPoints().size(), 48u);

    // Decoded from the flat tree it is the document the juce::ValueTree of the same bytes gives ...
    PluginStateTransmitter::Request request;
    request.m_requester = LoadingRequester::Daw;
    // Takes the second way to a document: the same bytes become a juce::ValueTree first, and that
    // tree is decoded. The request needs no data pointer, since the tree is passed in directly.
    const auto fromTree =
        transmitter.decodeDocument (request, StateContainer::readBinary (bytes.getData(), bytes.getSize()));
    ASSERT_TRUE (fromTree.m_success);
    const auto services = PluginStateTraits::createServices();
    // Documents are compared by encoding both again and comparing the trees, so every value the
    // encoder writes takes part in the comparison.
    EXPECT_TRUE (PluginStateTraits::encode (*flat.m_state, services)
                     .isEquivalentTo (PluginStateTraits::encode (*fromTree.m_state, services)));

    // ... and saved again it is the same bytes.
    PluginStateTraits::assign (bound, *flat.m_state);
    EXPECT_EQ (save (Format::Binary), bytes);
}

TEST_F (PluginStateTransmitterTest, LoadingPostsTheDocumentAndLeavesTheBoundOneAlone)
{
    const auto bytes = save (Format::Zip);
    // Changed only after the save, so that the stored mix of 1.0 and the bound mix of 0.5 can be
    // told apart. The posted document must hold the first while the bound one keeps the second.
    bound.masterMix.setValue (0.5f, StateUpdateContext (0));

    PluginStateTransmitter::Request request;
    request.m_data = bytes.getData();
    request.m_size = static_cast<int32_t> (bytes.getSize());
    request.m_requester = LoadingRequester::PresetManager;
    ASSERT_TRUE (transmitter.loadState (request));
    ASSERT_EQ (side.pending.size(), 1u);
    EXPECT_EQ (side.pending[0]->masterMix.getValue(), 1.0f);
    EXPECT_FALSE (side.pending[0]->metaData.pluginStateDirty.m_value);
    EXPECT_EQ (bound.masterMix.getValue(), 0.5f);
    // The name the environment is created with follows from the request's requester, not from
    // anything in the stored bytes.
    EXPECT_EQ (context.names, juce::StringArray ("PresetManager"));
    ASSERT_EQ (context.events.size(), 1u);
    EXPECT_EQ (context.events[0], std::make_pair (1, juce::String ("<loadPresetSuccess>")));
}

TEST_F (PluginStateTransmitterTest, VersionsWithoutAnUpgradeAreRefusedBeforeDecoding)
{
    // Stamp a saved document with other versions, in the metadata and on the root.
    const auto bytes = save (Format::Binary);
    auto tree = StateContainer::readBinary (bytes.getData(), bytes.getSize());
    ASSERT_TRUE (tree.isValid());
    // Works on a copy, so every version starts from the same intact tree. The version is stored
    // twice, as a property of the root and as a "version" element in the metadata, and both are
    // changed. getChild returns a handle to the same node, so setting a property on the returned
    // temporary does change the copy.
    auto stamped = [&] (const juce::String& version)
    {
        auto copy = tree.createCopy();
        copy.setProperty ("version", version, nullptr);
        for (int i = 0; i < copy.getNumChildren(); ++i)
            if (copy.getChild (i)["id"] == juce::var ("metaData"))
                for (int k = 0; k < copy.getChild (i).getNumChildren(); ++k)
                    if (copy.getChild (i).getChild (k)["id"] == juce::var ("version"))
                        copy.getChild (i).getChild (k).setProperty ("value", version, nullptr);
        juce::MemoryBlock block;
        StateContainer::appendBinary (copy, block);
        return block;
    };

    // The control case: restamping with the current version still loads, so the refusals below
    // come from the version and not from the rewriting of the tree.
    const auto current = run (stamped ("71"));
    EXPECT_TRUE (current.m_success);

    for (const juce::String version : {"14", "23", "24", "70"})
    {
        // Asks the version table itself what to expect. An empty answer means the version can be
        // upgraded and must load; otherwise the answer is the one error the load has to report.
        const auto expected = PluginStateVersions::checkUpgradable (version);
        const auto result = run (stamped (version));
        if (expected.isEmpty())
            EXPECT_TRUE (result.m_success) << version;
        else
            EXPECT_EQ (result.m_errors, juce::StringArray (expected)) << version;
    }
    // This very product wrote them: the version is the reason, and it is named.
    EXPECT_EQ (run (stamped ("72")).m_errors,
               juce::StringArray ({"Document was created with \"WarpelRack3\" version \"3.5.2\".",
                                   "Its version \"72\" is not one this build reads (it reads versions up to "
                                   "\"71\")."}));
    EXPECT_EQ (run (stamped ("13")).m_errors,
               juce::StringArray ({"Document was created with \"WarpelRack3\" version \"3.5.2\".",
                                   "Its version \"13\" is not one this build reads (it reads versions up to "
                                   "\"71\")."}));

    // Only the root names an unknown version, the metadata a known one: the root's is named.
    auto rootOnly = tree.createCopy();
    // The metadata keeps "71", so a check of the metadata alone would let this document pass. The
    // root's version must be looked at as well.
    rootOnly.setProperty ("version", "99", nullptr);
    juce::MemoryBlock block;
    StateContainer::appendBinary (rootOnly, block);
    EXPECT_EQ (run (block).m_errors,
               juce::StringArray ({"Document was created with \"WarpelRack3\" version \"3.5.2\".",
                                   "Its root names version \"99\", which this build does not read (it reads "
                                   "versions up to \"71\")."}));
}

TEST_F (PluginStateTransmitterTest, BinaryAndZipSavesAreTheBytesOfTheDocumentsTree)
{
    // Waves of every size a document holds: none, one point, a few, the most (500).
    auto fill = [] (WaveStateModel& wave, int points)
    {
        // The divisor is at least 1, because a wave of no points would otherwise divide by zero
        // before the empty list is set. The last member of the points runs through 1, 2 and 3.
        WavePointList list;
        for (int i = 0; i < points; ++i)
            list.push_back (std::make_shared<WavePoint> (
                WavePoint{i * (WaveConstants::periodLength / std::max (points, 1)),
                          0.001f * static_cast<float> (i), 1 + i % 3}));
        wave.setPoints (std::move (list));
    };
    for (const bool filled : {false, true})
    {
        SCOPED_TRACE (filled ? "filled" : "default");
        if (filled)
        {
            // The sizes are dealt out in turn: the nine user waves get 0, 1, 7, 500, 0, 1, 7, 500,
            // 0, and the first section wave goes on with 1, since the counter is not reset between
            // the two loops.
            const int sizes[] = {0, 1, 7, 500};
            int next = 0;
            for (int i = 0; i < 9; ++i)
                fill (bound.getUserWave (i)->waveStateModel, sizes[next++ % 4]);
            for (auto* module : bound.m_moduleStates)
                for (int b = 0; b < 3; ++b)
                    for (auto* section : module->getBand (b)->m_sections)
                        fill (section->lfo.wave, sizes[next++ % 4]);
            // The second letter takes two bytes in UTF-8, so a length counted in characters
            // instead of bytes would give different data.
            bound.metaData.programName.getDirectModifier()->setValue ("N\xc3\xa4me", StateUpdateContext (0));
        }

        // Saves the bound document in the format; the stamped copy that was encoded.
        auto save = [&] (Format format, juce::MemoryBlock& destination)
        {
            // The format is given with the request here, so the transmitter's own setting stays as
            // it is. The returned state is the copy that saving filled and stamped; encoding it
            // again must give the tree that was written.
            PluginStateTransmitter::SaveRequest request (destination);
            request.m_state = std::make_shared<PluginState>();
            request.m_timestamp = 1700000000000;
            request.m_programTag = juce::String ("tag");
            request.m_format = format;
            transmitter.saveState (request);
            return request.m_state;
        };

        juce::MemoryBlock binary;
        const auto copy = save (Format::Binary, binary);

        // The tree of the same (stamped) copy, with the root properties set as a finished tree gets them.
        auto tree = PluginStateTraits::encode (*copy, PluginStateTraits::createServices());
        // The binary form writes properties in the order they were set, so name, tag and timestamp
        // have to be added in exactly this order for the bytes to match.
        tree.setProperty ("ProgramName", PluginStateTraits::getProgramName (*copy), nullptr);
        tree.setProperty ("ProgramTag", "tag", nullptr);
        tree.setProperty ("timestamp", static_cast<juce::int64> (1700000000000), nullptr);
        juce::MemoryOutputStream expected;
        tree.writeToStream (expected);
        EXPECT_EQ (binary, expected.getMemoryBlock());

        // Saved without a copy, the bound document itself is written with the stamps in the bytes only: the
        // same bytes in every container, with or without a program name given, and the document neither
        // changed nor notified.
        int notified = 0;
        // Watches a value that stamping would change. The listener is held until the end of the
        // round, so a change made by any save in between would be counted.
        const std::unique_ptr<StateValueListener> listener (
            bound.metaData.version.addValueListener (false, [&] (juce::String) { ++notified; }));
        for (const auto format : {Format::Binary, Format::Zip, Format::Xml})
            for (const juce::String name : {"", "Given"})
            {
                auto saveOnce = [&] (std::shared_ptr<PluginState> copy)
                {
                    juce::MemoryBlock bytes;
                    PluginStateTransmitter::SaveRequest request (bytes);
                    request.m_state = std::move (copy);
                    request.m_programName = name;
                    request.m_timestamp = 1700000000000;
                    request.m_format = format;
                    transmitter.saveState (request);
                    return bytes;
                };
                // Without a state the transmitter has no copy to stamp and must write the bound
                // document directly. With one it encodes the stamped copy. Both ways have to agree
                // byte by byte.
                EXPECT_EQ (saveOnce (nullptr), saveOnce (std::make_shared<PluginState>()))
                    << static_cast<int> (format) << " " << name;
            }
        EXPECT_EQ (notified, 0);
        EXPECT_EQ (bound.metaData.version.m_value, "");
        EXPECT_EQ (bound.metaData.productName.m_value, "");
        // A name given with the request belongs to the saved bytes only; it must not have found
        // its way into the bound document.
        EXPECT_NE (PluginStateTraits::getProgramName (bound), "Given");

        juce::MemoryBlock zip, inflated;
        save (Format::Zip, zip);
        // The six bytes skipped are the prefix "#zip#" and its zero byte. What follows is the
        // packed stream, and it must hold the same bytes as the binary save.
        ASSERT_EQ (StateContainer::inflateZlib (static_cast<const char*> (zip.getData()) + 6,
                                                zip.getSize() - 6, inflated),
                   StateContainer::Unpacked::ok);
        EXPECT_EQ (inflated, binary);

        // Read back (from its flat tree) it is the document its juce::ValueTree gives.
        const auto flat = run (binary);
        PluginStateTransmitter::Request treeRequest;
        treeRequest.m_requester = LoadingRequester::Daw;
        const auto fromTree = transmitter.decodeDocument (
            treeRequest, StateContainer::readBinary (binary.getData(), binary.getSize()));
        ASSERT_TRUE (flat.m_success);
        ASSERT_TRUE (fromTree.m_success);
        EXPECT_TRUE (flat.m_errors.isEmpty()) << flat.m_errors.joinIntoString ("|");
        EXPECT_EQ (flat.m_errors, fromTree.m_errors);
        const auto services = PluginStateTraits::createServices();
        EXPECT_TRUE (PluginStateTraits::encode (*flat.m_state, services)
                         .isEquivalentTo (PluginStateTraits::encode (*fromTree.m_state, services)));
    }
}

TEST_F (PluginStateTransmitterTest, DamagedDocumentsDecodeAlikeFromEitherTreeForm)
{
    // Random damage (fixed seed) behind the type name of a saved plug-in document: the flat tree and the
    // juce::ValueTree of the same bytes give the same refusals, messages and documents.
    const auto original = save (Format::Binary);
    // With a fixed seed every run damages the same bytes, so the round number in a failure is
    // enough to repeat it.
    juce::Random random (1214);
    for (int round = 0; round < 150; ++round)
    {
        juce::MemoryBlock bytes (original);
        // Changes one to three bytes. The first 12 are left alone, the 11 letters of "PluginState"
        // and their zero byte, since damage there would keep the data from being recognised as a
        // binary document at all.
        for (int e = 1 + random.nextInt (3); --e >= 0;)
            bytes[12 + random.nextInt (static_cast<int> (bytes.getSize()) - 12)] =
                static_cast<char> (random.nextInt (256));
        SCOPED_TRACE (round);
        const auto flat = run (bytes);
        PluginStateTransmitter::Request request;
        const auto tree = StateContainer::readBinary (bytes.getData(), bytes.getSize());
        // Bytes the tree reader refuses have no second document to compare with. The loader must
        // then have refused them too, as unreadable data.
        if (!tree.isValid())
        {
            EXPECT_TRUE (test::refusedAsUnreadable (flat.m_success, flat.m_errors));
            continue;
        }
        const auto fromTree = transmitter.decodeDocument (request, tree);
        ASSERT_EQ (flat.m_success, fromTree.m_success);
        ASSERT_EQ (flat.m_errors, fromTree.m_errors) << flat.m_errors.joinIntoString ("|");
        if (flat.m_success)
        {
            const auto services = PluginStateTraits::createServices();
            ASSERT_TRUE (PluginStateTraits::encode (*flat.m_state, services)
                             .isEquivalentTo (PluginStateTraits::encode (*fromTree.m_state, services)));
        }
    }
}
} // namespace wr
