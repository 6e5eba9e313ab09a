// Legacy banks and program chunks through the plug-in's transmitter: converted, upgraded to the current
// version and loaded, or refused without touching the bound document.

#include "LegacyTestSupport.h"

#include "support/QuietBoundTransmitter.h"
#include "state/codec/ValueTreeAccessor.h"
#include "state/legacy/ParameterQuantification.h"
#include "state/persist/PluginStateTraits.h"
#include "state/types/VersionedTypeDescriptor.h"

#include <random>

namespace wr
{
using namespace legacyTest;

namespace
{
    struct Loaded
    {
        bool success = false;
        PluginStateTransmitter::Result result;
        size_t posted = 0;
    };

    Loaded load (const Bytes& bytes, const juce::String& name = {})
    {
        TestBuiltInWaves waves;
        wr::test::QuietBoundTransmitter loader;
        loader.context.legacyWaves = &waves;
        const auto request = wr::test::QuietBoundTransmitter::request (bytes.data(), bytes.size(), name);
        Loaded loaded;
        loaded.result = loader.transmitter.runLoaders (request);
        loaded.success = loader.transmitter.loadState (request);
        loaded.posted = loader.side.posted.size();
        return loaded;
    }

    /** A format-13 chunk as a fresh program holds it: no user-wave targets. */
    Bytes defaultChunk13 (const char* name)
    {
        auto chunk = Bytes::chunk (13, name);
        for (size_t u = 0; u < 9; ++u)
            chunk.setWord (94828 + 1204 * u, -1);
        return chunk;
    }

    void expectLoaded (const Loaded& loaded, const juce::String& programName)
    {
        ASSERT_TRUE (loaded.success) << loaded.result.m_errors.joinIntoString ("|");
        EXPECT_EQ (loaded.posted, 1u);
        const auto& result = loaded.result;
        ASSERT_NE (result.m_state, nullptr);
        // A converted bank holds every member the current version reads: the load reports nothing.
        EXPECT_EQ (result.m_errors, juce::StringArray()) << result.m_errors.joinIntoString ("|");
        EXPECT_EQ (result.m_state->metaData.requester.m_value, LoadingRequester::Daw);
        EXPECT_EQ (result.m_state->metaData.programName.m_value, programName);
    }
} // namespace

TEST (LegacyLoad, BanksOfEveryShapeLoadAsCurrentDocuments)
{
    struct Case
    {
        const char* what;
        Bytes bytes;
        juce::String requestName;
        juce::String programName;
    };
    auto filter = defaultChunk13 ("Filter On");
    filter.setReal (entry (1800), 1.0f).setReal (entry (1801), 1.0f).setReal (entry (1928), 1.0f);
    const Case cases[] = {
        {"default format-13 record", defaultChunk13 ("Bank One").record(), {}, "Bank One"},
        {"format-13 chunk alone", defaultChunk13 ("Bank One"), "Named", "Named"},
        {"format-0 record", Bytes::chunk (0, "Oldest").record(), {}, "Oldest"},
        {"format-0 chunk alone, with trailing bytes", Bytes::chunk (0, "Oldest").resize (7767), {}, "Oldest"},
        // The request's name wins over the stored one.
        {"format-4 record", Bytes::chunk (4, "Stored").record(), "Four", "Four"},
        {"filter shown and on", filter.record(), {}, "Filter On"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto loaded = load (c.bytes, c.requestName);
        expectLoaded (loaded, c.programName);
        EXPECT_TRUE (loaded.result.m_warnings.isEmpty()) << loaded.result.m_warnings.joinIntoString ("\n");
    }

    // Version "17" stored the last of 18 filter types as 1.0; the list now has 28 items, "typeWithoutBypass"
    // of the Filter band is its 17th.
    const auto loaded = load (filter.record());
    ASSERT_TRUE (loaded.success);
    const auto& state = *loaded.result.m_state;
    EXPECT_TRUE (state.filter.VISIBLE.getValue());
    EXPECT_FALSE (state.time.VISIBLE.getValue());
}

namespace
{
    /** The chunk converted into a version-"14" tree whose parameters are nodes or held by their provider and
        whose waves' points are nodes or held by each wave, decoded (every upgrade step runs) and encoded
       again, as bytes (a tree comparison would call values within double epsilon equal), with the decoder's
       reports. */
    std::pair<juce::MemoryBlock, juce::StringArray> upgraded (const Bytes& chunk, bool parameterNodes,
                                                              bool waveNodes = true)
    {
        LegacyBankState bank;
        DocumentConverter::Context context;
        EXPECT_TRUE (
            DocumentConverter::setProgramChunk (chunk.data(), chunk.size(), bank.record, 13, context));
        bank.limitStoredValues();
        bank.parameterNodes = parameterNodes;
        bank.waveNodes = waveNodes;
        juce::ValueTree root ("PluginState");
        ValueTreeAccessor document (root, nullptr);
        convertLegacyBankState (&bank, document, nullptr);

        const auto parameters = document.getParameterAccessor (
            ParameterQuantification::Provider<ParameterQuantification::Legacy>::getInstance());
        EXPECT_EQ (parameters.getCount(), 7800);
        EXPECT_EQ (document.getMember ("parameters").getTree().getNumChildren(), parameterNodes ? 7800 : 0);

        root.setProperty ("version", "14", nullptr);
        auto state = PluginStateTraits::createDocument();
        auto services = PluginStateTraits::createServices();
        auto errors = PluginStateTraits::decode (root, *state, services);
        juce::MemoryBlock bytes;
        juce::MemoryOutputStream stream (bytes, false);
        PluginStateTraits::encode (*state, services).writeToStream (stream);
        stream.flush();
        return {bytes, errors};
    }
} // namespace

TEST (LegacyLoad, ParametersHeldByTheirProviderUpgradeExactlyAsParameterNodes)
{
    std::mt19937 random (41);
    auto spread = Bytes::chunk (13, "Spread");
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    for (size_t n = 0; n < 7800; ++n)
        spread.setReal (entry (n), unit (random));
    // Values that a step's rewrite (to 0 or to a near value) misses by less than double epsilon: the node
    // form keeps them.
    auto tiny = Bytes::chunk (12, "Tiny");
    for (size_t n = 0; n < 7800; ++n)
        tiny.setReal (entry (n), n % 3 == 0 ? 1e-30f : (n % 3 == 1 ? 1e-40f : 0.5f));
    auto noise = Bytes::chunk (4);
    for (size_t offset = 28; offset < noise.size(); ++offset)
        noise.bytes()[offset] = static_cast<uint8_t> (random());

    for (const auto& [what, chunk] :
         {std::pair{"spread values", spread}, {"tiny values", tiny}, {"random bytes", noise}})
    {
        SCOPED_TRACE (what);
        const auto [fromNodes, nodeErrors] = upgraded (chunk, true);
        const auto [fromProvider, providerErrors] = upgraded (chunk, false);
        EXPECT_TRUE (fromProvider == fromNodes);
        EXPECT_EQ (providerErrors, nodeErrors);
    }
}

TEST (LegacyLoad, WavesHoldingTheirPointsUpgradeExactlyAsPointNodes)
{
    // Random bytes fill every wave with points, among them the waves that the upgrades replace and those
    // that move into sections; a level wave and an empty one are the edges.
    std::mt19937 random (7);
    auto noise = Bytes::chunk (4);
    for (size_t offset = 28; offset < noise.size(); ++offset)
        noise.bytes()[offset] = static_cast<uint8_t> (random());
    auto level = Bytes::chunk (13, "Level");
    for (size_t w = 0; w < 39; ++w)
        level.setWord (31228 + 1600 * w, 0)
            .setReal (31228 + 1600 * w + 4, 0.5f)
            .setWord (31228 + 1600 * w + 8, 3);

    // Levels within double epsilon of each other, point after point, in the waves and the user waves: a point
    // read into the node of the one before must still take its own level.
    auto tiny = Bytes::chunk (13, "Tiny");
    const float levels[] = {0.0f, 1e-30f, -1e-30f, 1e-40f, -0.0f, 1e-30f};
    const struct
    {
        size_t first, count, size, stride;
    } lists[] = {{31228, 39, 1600, 16}, {93628, 9, 1204, 12}};
    for (const auto& list : lists)
        for (size_t w = 0; w < list.count; ++w)
            for (size_t k = 0; k < 6; ++k)
            {
                const size_t slot = list.first + list.size * w + list.stride * k;
                tiny.setWord (slot, static_cast<int32_t> (1000 * k) - 2500)
                    .setReal (slot + 4, levels[k])
                    .setWord (slot + 8, 3);
            }

    for (const auto& [what, chunk] : {std::pair{"random bytes", noise},
                                      {"one point per wave", level},
                                      {"no points", Bytes::chunk (13, "Empty")},
                                      {"tiny levels", tiny}})
    {
        SCOPED_TRACE (what);
        const auto [fromNodes, nodeErrors] = upgraded (chunk, true, true);
        for (const bool parameterNodes : {true, false})
        {
            const auto [fromHeld, heldErrors] = upgraded (chunk, parameterNodes, false);
            EXPECT_TRUE (fromHeld == fromNodes) << "parameter nodes " << parameterNodes;
            EXPECT_EQ (heldErrors, nodeErrors);
        }
    }
}

TEST (LegacyLoad, TheConvertedDocumentCarriesTheBanksMetadata)
{
    const auto chunk = defaultChunk13 ("Meta");
    const auto document = PluginStateTraits::readLegacyDocument (
        chunk.data(), static_cast<int32_t> (chunk.size()), "WarpelRack3", nullptr);
    ASSERT_TRUE (document.tree.isValid());
    EXPECT_EQ (document.tree["version"], juce::var ("14"));
    EXPECT_EQ (document.recordName, "Meta");
    const auto metaData = document.tree.getChildWithProperty ("id", "metaData");
    const std::pair<const char*, const char*> texts[] = {
        {"version", "legacy 13"}, {"productName", "WarpelRack3"}, {"productVersion", "legacy"}};
    for (const auto& [key, text] : texts)
        EXPECT_EQ (metaData.getChildWithProperty ("id", key)["value"], juce::var (text)) << key;
}

TEST (LegacyLoad, ASelectionOfAMissingBuiltInWaveLoadsWithAWarning)
{
    auto chunk = Bytes::chunk (12, "Waves");
    chunk.setReal (1152, 1.0f); // built-in entry 99 of group 0
    chunk.setReal (1120, 0.1f); // built-in entry 1 of group 0
    const auto loaded = load (chunk);
    ASSERT_TRUE (loaded.success);
    ASSERT_EQ (loaded.result.m_warnings.size(), 1);
    EXPECT_TRUE (loaded.result.m_warnings[0].contains ("109")) << loaded.result.m_warnings[0];
}

TEST (LegacyLoad, WhatCannotBeConvertedIsRefusedAndTheDocumentStays)
{
    // A format that is known but data that does not hold it says what is wrong with the data; only a format
    // word of no known format is "not supported".
    struct Case
    {
        const char* what;
        Bytes bytes;
        const char* error;
    };
    const char* const unsupported = "Legacy document not supported.";
    const Case cases[] = {
        {"4 bytes", Bytes::chunk (0).resize (4),
         "The legacy program is cut short: a program of format 0 holds 7764 bytes, the data 4."},
        {"16 bytes", Bytes::chunk (13).resize (16),
         "The legacy program is cut short: a program of format 13 holds 104536 bytes, the data 16."},
        {"one byte short", Bytes::chunk (13).resize (104535),
         "The legacy program is cut short: a program of format 13 holds 104536 bytes, the data 104535."},
        {"7767 bytes of a format-13 record", Bytes::chunk (13).record().resize (7767),
         "The legacy program is cut short: a record of format 13 holds 104540 bytes, the data 7767."},
        {"a format-2 chunk cut short", Bytes::chunk (2).resize (7767),
         "The legacy program is cut short: a program of format 2 holds 70396 bytes, the data 7767."},
        {"a record whose chunk names another format", Bytes::chunk (0).record().setWord (4, 1),
         "The legacy record names format 0 but holds a program of format 1."},
        {"a negative format word", Bytes::chunk (0).record().setWord (0, -1).setWord (4, -1), unsupported},
        {"format 5", Bytes::chunk (0).record().setWord (0, 5).setWord (4, 5), unsupported},
        {"format 7 alone", Bytes::chunk (13).setWord (0, 7), unsupported},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto loaded = load (c.bytes);
        EXPECT_FALSE (loaded.success);
        EXPECT_EQ (loaded.posted, 0u);
        EXPECT_EQ (loaded.result.m_errors, juce::StringArray (c.error));
        EXPECT_EQ (loaded.result.m_state, nullptr);
    }
}
} // namespace wr
