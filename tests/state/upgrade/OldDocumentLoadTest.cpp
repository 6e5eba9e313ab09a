// Old documents through the plug-in's transmitter: decoded, upgraded step by step and loaded.

#include "UpgradeTestSupport.h"

#include "support/QuietBoundTransmitter.h"
#include "state/document/PluginStateVersions.h"
#include "state/persist/LoadReport.h"
#include "state/persist/PluginStateTraits.h"
#include "state/persist/StateContainer.h"

namespace wr
{
using namespace upgradeTest;

namespace
{
    /** A root of the version with the metadata of a saved document, stamped with that version. */
    juce::ValueTree rootOfVersion (const juce::String& version)
    {
        PluginState saved;
        const auto current = PluginStateTraits::encode (saved, PluginStateTraits::createServices());
        auto metaData = current.getChildWithProperty ("id", "metaData").createCopy();
        setString (rootOf (metaData).getMember ("version"), version);
        auto root = node ("PluginState", {}, {metaData});
        root.setProperty ("version", version, nullptr);
        return root;
    }

    juce::ValueTree section (const char* key, std::vector<float> wave, bool followerActive)
    {
        return node ("SectionEnvState", key,
                     {lfo (wave), node ("WarpelRackEnvelopeFollowerState", "envelopeFollower",
                                        {boolNode ("active", followerActive)})});
    }

    juce::ValueTree userWaves (std::initializer_list<int> targets)
    {
        std::vector<juce::ValueTree> waves;
        for (int t : targets)
            waves.push_back (node ("WaveUserStateModel", {}, {intNode ("targetWave", t)}));
        return list ("userWaves", waves);
    }

    /** Version "24": ten modules, a distortion module with every band member of that version. */
    juce::ValueTree document24()
    {
        auto root = rootOfVersion ("24");
        auto distortion = module (
            "distortion",
            node ("DistortionBandState", {},
                  {floatNode ("mix", 1.0f), section ("drive", {0.0f}, false), floatNode ("lpCutoff", 0.3f),
                   floatNode ("postGain", 0.6f), intNode ("algorithm", 3), floatNode ("dcOffset", 0.1f),
                   floatNode ("thin", 0.2f), floatNode ("intensity", 0.7f)}),
            {boolNode ("VISIBLE", true), boolNode ("on", true), boolNode ("oversample", true)});
        distortion.setProperty ("unused", 1, nullptr);
        for (auto child :
             {distortion,
              module ("crush",
                      node ("CrushBandState", {},
                            {section ("modulo", {-1.0f}, false), floatNode ("moduloDcOffset", 0.0f)}),
                      {boolNode ("VISIBLE", true), boolNode ("on", true)}),
              module (
                  "volume",
                  node ("VolumeBandState", {}, {floatNode ("gain", 0.5f), section ("volume", {1.0f}, true)}),
                  {boolNode ("VISIBLE", false), boolNode ("on", true)}),
              slotList ({0, 3, 1, 2, 4, 5, 6, 7, 8, 9}), intNode ("selectedSection", 3),
              userWaves ({5, -1, 1000})})
            root.addChild (child, -1, nullptr);
        return root;
    }

    /** Version "37" with a visible Crush whose modulo section is in use, a hidden Drive, and slots that hold
        no Crush id (Drive twice). */
    juce::ValueTree document37()
    {
        auto root = rootOfVersion ("37");
        std::vector<juce::ValueTree> driveMembers = {section ("drive", {0.0f}, false), intNode ("style", 9)};
        for (const char* key : {"push", "grip", "accent", "tone", "inputGain", "outputGain", "mix"})
            driveMembers.push_back (floatNode (key, 0.5f));
        driveMembers.push_back (boolNode ("linkMixes", false));
        for (auto child :
             {module ("crush",
                      node ("CrushBandState", {},
                            {floatNode ("mix", 0.8f), section ("modulo", {0.5f}, false),
                             floatNode ("moduloDcOffset", 0.25f)}),
                      {boolNode ("VISIBLE", true), boolNode ("on", true)}),
              module ("drive", node ("DriveBandState", {}, driveMembers),
                      {boolNode ("VISIBLE", false), boolNode ("on", false)}),
              slotList ({0, 2, 3, 4, 5, 6, 7, 8, 9, 9}), intNode ("selectedSection", 1), userWaves ({4})})
            root.addChild (child, -1, nullptr);
        return root;
    }

    PluginStateTransmitter::Result load (const juce::ValueTree& tree)
    {
        juce::MemoryBlock bytes;
        StateContainer::appendBinary (tree, bytes);
        wr::test::QuietBoundTransmitter loader;
        return loader.transmitter.runLoaders (
            wr::test::QuietBoundTransmitter::request (bytes.getData(), bytes.getSize()));
    }

    std::vector<int> slotsOf (const PluginState& state)
    {
        std::vector<int> values;
        for (int i = 0; i < state.moduleSlots.size(); ++i)
            values.push_back ((int)state.moduleSlots.getElement (i)->m_value);
        return values;
    }

    /** The warning that names the attribute no version has, on the module document24() stores as "distortion"
        (the steps rename it "drive"). */
    const char* const unusedAttributeLine = "An attribute that no setting of this version reads was not "
                                            "loaded, and is not kept (a save writes only "
                                            "the attributes this version reads): \"drive\" (\"unused\").";

    /** A successful load whose report lists only the members that the hand-built document never had: every
        node the steps wrote has the type the current document expects, and no step refuses or reports. Its
        warnings are the lines given: what the document holds that no version has. */
    void expectLoadedWithCodecReport (const PluginStateTransmitter::Result& result,
                                      const juce::StringArray& warnings = {})
    {
        ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
        ASSERT_NE (result.m_state, nullptr);
        EXPECT_EQ (result.m_warnings.joinIntoString ("\n"), warnings.joinIntoString ("\n"));
        // (Past the first few, the missing fields are counted in one line.)
        for (const auto& error : result.m_errors)
            EXPECT_TRUE (error.contains (" expects field ") ||
                         (error.startsWith ("And ") && error.endsWith (" more fields were missing.")))
                << error;
        const auto report = LoadReport::compose (result.m_errors, result.m_warnings);
        EXPECT_EQ (report.isEmpty(), result.m_errors.isEmpty());
        if (report.isNotEmpty())
        {
            EXPECT_TRUE (report.startsWith ("Errors:\n- ")) << report;
        }
    }
} // namespace

TEST (OldDocuments, TheVersionTableAcceptsFourteenToSeventyOne)
{
    for (int version = 14; version <= 71; ++version)
        EXPECT_TRUE (PluginStateVersions::checkUpgradable (juce::String (version)).isEmpty()) << version;
    for (const juce::String version : {"13", "72"})
        EXPECT_FALSE (PluginStateVersions::checkUpgradable (version).isEmpty()) << version;

    // A version-"23" root that holds nothing but its metadata still upgrades and loads.
    const auto loaded = load (rootOfVersion ("23"));
    EXPECT_TRUE (loaded.m_success);
    ASSERT_NE (loaded.m_state, nullptr);
    EXPECT_FALSE (loaded.m_state->time.VISIBLE.getValue());
}

TEST (OldDocuments, AVersion24DocumentLoadsAsVersion71)
{
    const auto result = load (document24());
    expectLoadedWithCodecReport (result, juce::StringArray (unusedAttributeLine));
    const auto& state = *result.m_state;

    EXPECT_TRUE (isPermutation (slotsOf (state), 14)) << ::testing::PrintToString (slotsOf (state));
    EXPECT_EQ (state.metaData.requester.m_value, LoadingRequester::Daw);
    EXPECT_TRUE (state.drive.VISIBLE.getValue());
    for (int b = 0; b < 3; ++b)
    {
        SCOPED_TRACE (b);
        const auto& band = *state.drive.bands.getElement (b);
        EXPECT_FLOAT_EQ (band.tone.getValue(), 0.3f);
        EXPECT_FLOAT_EQ (band.accent.getValue(), 0.6f);
        EXPECT_FLOAT_EQ (band.push.getValue(), 0.1f);
        EXPECT_FLOAT_EQ (band.grip.getValue(), 0.2f);
        EXPECT_FLOAT_EQ (band.inputGain.getValue(), 0.5f);
        EXPECT_EQ (static_cast<int> (band.style.getValue()), 4); // 3, moved up by one in version "69"
    }
    // Flat section 3 is Crush "decimate" while "modulo" still counts as Crush's first section.
    EXPECT_EQ (state.selectedSection.m_value.warpelId, WarpelId::Crush);
    EXPECT_EQ (state.selectedSection.m_value.localSectionIndex, 1);
}

TEST (OldDocuments, AVersion37DocumentWithoutCrushInItsSlotsLoads)
{
    const auto result = load (document37());
    expectLoadedWithCodecReport (result);
    const auto& state = *result.m_state;

    const auto slots = slotsOf (state);
    EXPECT_TRUE (isPermutation (slots, 14)) << ::testing::PrintToString (slots);
    EXPECT_TRUE (state.drive.VISIBLE.getValue());
    EXPECT_TRUE (state.drive.on.getValue());
    const auto drive = std::find (slots.begin(), slots.end(), 9);
    ASSERT_NE (drive + 1, slots.end());
    EXPECT_EQ (*(drive + 1), 1); // right before Crush
    const auto& band = *state.drive.bands.getElement (0);
    EXPECT_FLOAT_EQ (band.push.getValue(), 0.25f);
    EXPECT_FLOAT_EQ (band.accent.getValue(), 1.0f);
}

// What no version has, beside an ordinary old document's members, is what its load names: the members the
// older version had (which the steps read, rename or replace, and leave) are not.
TEST (OldDocuments, OnlyWhatNoVersionHasIsNamed)
{
    const juce::String keptLine =
        "An element that no setting of this version reads was not loaded; it is kept as "
        "it was stored, and saves of this document hold it: \"later\" (\"FutureState\").";
    const std::pair<const char*, juce::ValueTree (*)()> documents[] = {
        {"24", document24}, {"37", document37}, {"23", [] { return rootOfVersion ("23"); }}};
    for (const auto& [version, make] : documents)
    {
        SCOPED_TRACE (version);
        auto root = make();
        root.appendChild (node ("FutureState", "later", {floatNode ("depth", 0.5f)}), nullptr);
        juce::StringArray expected (keptLine);
        if (juce::String (version) == "24")
            expected.add (unusedAttributeLine);
        expectLoadedWithCodecReport (load (root), expected);
    }
}
} // namespace wr
