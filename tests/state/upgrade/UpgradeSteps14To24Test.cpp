/*
 * Builds small hand-made documents, runs single upgrade steps from version "14" to "24" on them in
 * place, and compares the resulting nodes with hand-computed values. The early steps rewrite
 * numbers inside one flat "parameters" list and shift the lists of waves, link rows and wave
 * targets. The last one, upgrade23To24, consumes those lists and builds a node per module. Each
 * step assumes the layout its predecessor left, so a test that chains steps calls them in rising
 * version order. Waves and some rows carry a "tag" with their old position, which shows where a
 * step moved them.
 */
#include "UpgradeTestSupport.h"

#include "state/upgrade/LegacyModuleConversion.h"

#include <climits>
#include <cmath>

namespace wr
{
using namespace upgradeTest;

namespace
{
    /** A root whose "parameters" holds 7800 float entries of 0, with the given values set. */
    juce::ValueTree documentWithParameters (std::initializer_list<std::pair<int, float>> values,
                                            std::vector<juce::ValueTree> more = {})
    {
        // Entries carry no id and are found by position alone, so the index in a pair must lie in
        // 0 to 7799. If an index comes twice, the later pair wins.
        std::vector<juce::ValueTree> entries;
        for (int i = 0; i < 7800; ++i)
            entries.push_back (floatNode ({}, 0.0f));
        for (const auto& [n, v] : values)
            entries[(size_t)n] = floatNode ({}, v);
        // "parameters" goes in front of the other members. The vector was taken by value, so the
        // caller's list stays as it was.
        more.insert (more.begin(), list ("parameters", entries));
        return node ("PluginState", {}, more);
    }

    // Reads by position through the tree again rather than through a saved node. juce::ValueTree
    // handles share their data, so this sees what a step wrote through its own root handle.
    float entry (const juce::ValueTree& tree, int n)
    {
        return readFloat (rootOf (tree).getMember ("parameters").getChild (n));
    }

    // The tag is the wave's position before the upgrade. Fresh waves that a step creates have no
    // tag, which tells moved waves from new ones.
    juce::ValueTree taggedWave (int tag)
    {
        return node ("WaveStateModel", {}, {list ("points"), intNode ("tag", tag)});
    }

    // One link row: three flags without ids, one per band, told apart by their order.
    juce::ValueTree row (bool b0, bool b1, bool b2)
    {
        return list ({}, {boolNode ({}, b0), boolNode ({}, b1), boolNode ({}, b2)});
    }

    /** A version-"23" root: parameters, 51 tagged waves, user waves, link rows and wave groups. */
    juce::ValueTree document23 (std::initializer_list<std::pair<int, float>> values)
    {
        // There are 17 sections of three bands each, so the wave of section s and band b has the
        // tag 3 * s + b. The rows of "linkLfos" follow the same section order, those of
        // "linkMixes" and the wave groups follow the ten modules.
        std::vector<juce::ValueTree> waves, lfoRows, mixRows, groups;
        for (int w = 0; w < 51; ++w)
            waves.push_back (taggedWave (w));
        // Band 0 is linked in sections with an even number, band 1 nowhere, band 2 in section 16
        // alone. An expected flag therefore shows both the row and the column it was read from.
        for (int s = 0; s < 17; ++s)
            lfoRows.push_back (row (s % 2 == 0, false, s == 16));
        for (int k = 0; k < 10; ++k)
        {
            // The single linked mix is module 3, band 1, which is Pan in the order time, crush,
            // filter, pan.
            mixRows.push_back (row (false, k == 3, false));
            groups.push_back (intNode ({}, 10 + k));
        }
        // "kept" is a member that upgrade23To24 does not convert. It is there to show that such a
        // member survives.
        return documentWithParameters (values, {list ("waves", waves),
                                                list ("userWaves", {node ("WaveUserStateModel", {})}),
                                                list ("linkLfos", lfoRows), list ("linkMixes", mixRows),
                                                list ("selectedWaveGroups", groups), list ("noises"),
                                                list ("reverbs"), floatNode ("kept", 0.5f)});
    }
} // namespace

TEST (UpgradeSteps14To24, ParameterSteps)
{
    // 14 -> 15 -> ... -> 18: a filter type at the last of 18 choices, a Time LFO mode, delay ranges.
    auto tree = documentWithParameters ({{1928, 1.0f},
                                         {614, 3.0f / 7.0f},
                                         {615, 0.5f},
                                         {616, 0.25f},
                                         {617, 0.1f},
                                         {1814 + 8, 4.0f / 7.0f},
                                         {1814 + 4, 6.0f / 7.0f},
                                         {728, 0.5f},
                                         {729, 1.0f},
                                         {730, 0.125f},
                                         {4, 0.7f},
                                         {12, 0.5f}});
    auto root = rootOf (tree);
    upgrade14To15 (root);
    // The value 1.0 is the last of 18 choices, index 17, and it is stored as 17/21 = 0.8095238.
    // The index stays while the scale grows, so the same filter type remains chosen.
    EXPECT_EQ (entry (tree, 1928), 0.8095238f);
    EXPECT_EQ (entry (tree, 1932), 0.0f);
    upgrade15To16 (root);
    // The step splits each mode into two entries, so a band grows from four entries to five and
    // what follows moves up. In Time band 0 the old 615, 616 and 617 land on 616, 617 and 618.
    // Filter band 2 moves from offset 2 * 4 = 8 to 2 * 5 = 10, so an entry must be read before a
    // shifted one is written over it.
    const std::pair<int, float> lfos[] = {
        {614, 0.33333334f},
        {615, 0.33333334f},
        {616, 0.5f},
        {617, 0.25f},
        {618, 0.1f}, // Time: mode 3
        {1814 + 10, 1.0f},
        {1814 + 11, 0.33333334f}, // Filter band 2: mode 4
        {1814 + 5, 0.33333334f},
        {1814 + 6, 1.0f}, // Filter band 1: mode 6
    };
    for (const auto& [n, v] : lfos)
        EXPECT_EQ (entry (tree, n), v) << n;
    // Bands 1 and 2 of Time were all zero. They must stay zero, with nothing from band 0 spilling
    // into their ten entries.
    for (int n = 619; n <= 628; ++n)
        EXPECT_EQ (entry (tree, n), 0.0f) << n;
    upgrade16To17 (root);
    // The step does not keep the order of the values: 0.125 ends as 0.625, above the 0.5 that 1.0
    // becomes. No plain rescaling would meet these three lines.
    EXPECT_EQ (entry (tree, 728), 0.125f);
    EXPECT_EQ (entry (tree, 729), 0.5f);
    EXPECT_EQ (entry (tree, 730), 0.625f);
    upgrade17To18 (root);
    // Stepped values change from index / count to index / (count - 1). Here 17/21 of 21 choices is
    // index 17 and becomes 17/20 = 0.85; entry 614 held 1/3 of three choices, index 1, and becomes
    // 1/2.
    EXPECT_EQ (entry (tree, 1928), 0.85f);
    // With one choice, count - 1 is zero and the new form has no quotient, so the stored 0.7 has
    // to become a plain 0.
    EXPECT_EQ (entry (tree, 4), 0.0f);  // one choice
    EXPECT_EQ (entry (tree, 12), 1.0f); // Legacy 0.5 of two is the second
    EXPECT_EQ (entry (tree, 614), 0.5f);

    // Each pair is an entry and its number of choices. Size, both ends and one row in the middle
    // are pinned, because a row too many or too few would rescale the wrong entry. Entry 600 has
    // three choices: it is the module state that upgrade19To20 splits.
    const auto& stepped = getSteppedEntriesOfVersion17();
    EXPECT_EQ (stepped.size(), 218u);
    EXPECT_EQ (stepped.front(), (std::pair<int, int>{4, 1}));
    EXPECT_EQ (stepped[16], (std::pair<int, int>{600, 3}));
    EXPECT_EQ (stepped.back(), (std::pair<int, int>{5117, 2}));
    int oneChoice = 0;
    for (const auto& [n, c] : stepped)
        oneChoice += c == 1 ? 1 : 0;
    // Pan and Volume have one control mode per band, so 1 + 2 * 3 = 7.
    EXPECT_EQ (oneChoice, 7); // entry 4 and the control modes of Pan and Volume

    // 18 -> 19: filter types renumbered among 28; 19 -> 20: the module state becomes two switches.
    auto renumbered = documentWithParameters ({{1928, 0.25f},
                                               {1932, 0.5f},
                                               {1936, 1.0f},
                                               {600, 0.5f},
                                               {601, 1.0f},
                                               {1200, 1.0f},
                                               {1800, 0.0f},
                                               {1801, 1.0f}});
    auto renumberedRoot = rootOf (renumbered);
    upgrade18To19 (renumberedRoot);
    // Values are now index / 20 on input and index / 27 on output. 0.25 is type 5 and becomes 6,
    // 0.5 is type 10 and becomes 12, 1.0 is type 20 and becomes 26. The distance grows from 1 to 2
    // to 6, so the types need a mapping and not one offset.
    EXPECT_EQ (entry (renumbered, 1928), 6.0f / 27.0f);
    EXPECT_EQ (entry (renumbered, 1932), 12.0f / 27.0f);
    EXPECT_EQ (entry (renumbered, 1936), 26.0f / 27.0f);
    upgrade19To20 (renumberedRoot);
    // The three states 0, 0.5 and 1.0 become the pairs (0, 0), (1, 0) and (1, 1) for shown and on.
    // The second entry is overwritten whatever it held: 601 and 1801 start at 1.0 and end at 0.
    const std::pair<int, float> switches[] = {{600, 1.0f},  {601, 0.0f},  {1200, 1.0f},
                                              {1201, 1.0f}, {1800, 0.0f}, {1801, 0.0f}};
    for (const auto& [n, v] : switches)
        EXPECT_EQ (entry (renumbered, n), v) << n;
    // Both Crush switches were 1.0 after the previous step, so the zeros below come from this one.
    upgrade21To22 (renumberedRoot);
    EXPECT_EQ (entry (renumbered, 1200), 0.0f);
    EXPECT_EQ (entry (renumbered, 1201), 0.0f);
}

TEST (UpgradeSteps14To24, HostileValuesAndShortListsAreHandled)
{
    // Stored values are outside input; a short list is converted where it exists and never padded.
    for (double hostile : {std::nan (""), 1e300, -1e300, 3e9})
    {
        auto tree =
            node ("PluginState", {},
                  {list ("parameters", {juce::ValueTree ("float").setProperty ("value", hostile, nullptr)}),
                   list ("userWaves", {node ("W", {}, {intNode ("targetWave", INT_MAX)})})});
        // INT_MAX is the matching case for wave targets: upgrade20To21 adds 9 to targets behind
        // the inserted waves, and that sum would overflow. The target has to come through
        // unchanged.
        auto root = rootOf (tree);
        for (auto step : {upgrade14To15, upgrade15To16, upgrade16To17, upgrade17To18, upgrade18To19,
                          upgrade19To20, upgrade20To21, upgrade21To22, upgrade22To23})
            step (root);
        // The steps address entries far beyond index 0. The list must still hold its single entry
        // after nine steps.
        EXPECT_EQ (childCount (root.getMember ("parameters")), 1);
        EXPECT_EQ (readInt (root.getMember ("userWaves").getChild (0).getMember ("targetWave")), INT_MAX);
        // Even with nearly all entries absent, the conversion removes "parameters" and builds the
        // full ten slots.
        upgrade23To24 (root);
        EXPECT_EQ (root.getMember ("parameters").isValid(), false);
        EXPECT_EQ (childCount (root.getMember ("moduleSlots")), 10);
    }
}

TEST (UpgradeSteps14To24, WavesLinksAndTargets)
{
    // Before version "21" there are 13 sections: 39 waves and 13 link rows.
    std::vector<juce::ValueTree> waves;
    for (int i = 0; i < 39; ++i)
        waves.push_back (taggedWave (i));
    std::vector<juce::ValueTree> rows;
    // These rows have a flag and a tag but no third child, so a true third flag further down can
    // only come from a row the step made.
    for (int i = 0; i < 13; ++i)
        rows.push_back (list ({}, {boolNode ({}, false), intNode ("tag", i)}));
    std::vector<juce::ValueTree> users;
    // Targets on both sides of the insertion point, the last wave, and -1 for no wave. The fifth
    // user wave has no target at all.
    for (int t : {5, 6, 38, -1})
        users.push_back (node ("W", {}, {intNode ("targetWave", t)}));
    users.push_back (node ("W", {}));
    auto tree =
        node ("PluginState", {}, {list ("waves", waves), list ("linkLfos", rows), list ("userWaves", users)});
    auto root = rootOf (tree);
    upgrade20To21 (root);
    const auto wavesAfter = root.getMember ("waves");
    // Section 1 gives way to four new ones: 39 - 3 + 12 = 48 waves and 13 - 1 + 4 = 16 rows. Old
    // waves 0 to 2 stay in place, and those from 6 on move up by 9.
    ASSERT_EQ (childCount (wavesAfter), 48);
    EXPECT_EQ (readInt (wavesAfter.getChild (2).getMember ("tag")), 2);
    for (int i = 3; i <= 14; ++i)
    {
        // The one child is the empty "points" list. A tag here would mean that an old wave was
        // reused.
        EXPECT_EQ (wavesAfter.getChild (i).getTree().getNumChildren(), 1) << i;
        EXPECT_EQ (childCount (wavesAfter.getChild (i).getMember ("points")), 0) << i;
    }
    EXPECT_EQ (readInt (wavesAfter.getChild (15).getMember ("tag")), 6);
    EXPECT_EQ (readInt (wavesAfter.getChild (47).getMember ("tag")), 38);
    const auto linksAfter = root.getMember ("linkLfos");
    ASSERT_EQ (childCount (linksAfter), 16);
    // Old row 2 moves up by three, the number of rows added.
    EXPECT_EQ (readInt (linksAfter.getChild (5).getMember ("tag")), 2);
    for (int r = 1; r <= 4; ++r)
        EXPECT_TRUE (readBool (linksAfter.getChild (r).getChild (2))) << r;
    std::vector<int> targets;
    for (int i = 0; i < 4; ++i)
        targets.push_back (readInt (root.getMember ("userWaves").getChild (i).getMember ("targetWave")));
    // Targets from 6 on follow their waves by 9, so 6 becomes 15 and 38 becomes 47. Target 5 keeps
    // its number although the wave there was replaced, and -1 is not shifted.
    EXPECT_EQ (targets, (std::vector<int>{5, 15, 47, -1}));
    // A missing target is not filled in.
    EXPECT_EQ (root.getMember ("userWaves").getChild (4).getTree().getNumChildren(), 0);

    upgrade22To23 (root);
    // Sections 15 and 16 are set up here, and their waves start at 3 * 15 = 45. Wave 44, with the
    // old tag 35 = 44 - 9, is the last one before them and must not move.
    EXPECT_EQ (childCount (root.getMember ("waves")), 51);
    EXPECT_EQ (readInt (root.getMember ("waves").getChild (44).getMember ("tag")), 35);
    EXPECT_EQ (childCount (root.getMember ("linkLfos")), 17);
    EXPECT_TRUE (readBool (root.getMember ("linkLfos").getChild (15).getChild (0)));

    // Two waves only: every replacement and insertion appends. 15 rows: both rows appended; 17: replaced.
    auto few = node ("PluginState", {}, {list ("waves", {taggedWave (0), taggedWave (1)})});
    auto fewRoot = rootOf (few);
    upgrade20To21 (fewRoot);
    // 2 + 12 = 14: the three replacements find nothing to replace and are added like the nine
    // insertions.
    EXPECT_EQ (childCount (fewRoot.getMember ("waves")), 14);
    for (const int count : {15, 17})
    {
        std::vector<juce::ValueTree> someRows;
        for (int i = 0; i < count; ++i)
            someRows.push_back (list ({}, {boolNode ({}, false)}));
        auto links = node ("PluginState", {}, {list ("linkLfos", someRows)});
        auto linksRoot = rootOf (links);
        upgrade22To23 (linksRoot);
        EXPECT_EQ (childCount (linksRoot.getMember ("linkLfos")), 17) << count;
        // The starting rows have one flag each, so three children show that row 16 was written
        // anew even where it already existed.
        EXPECT_EQ (childCount (linksRoot.getMember ("linkLfos").getChild (16)), 3) << count;
        EXPECT_TRUE (readBool (linksRoot.getMember ("linkLfos").getChild (15).getChild (0))) << count;
    }
}

TEST (UpgradeSteps14To24, TheFlatDocumentBecomesOneNodePerModule)
{
    // Modules lie 600 entries apart, from Time at 600 to Distortion at 6000. Within a module the
    // LFO settings start at +14 with five entries per band, the followers at +256 with 24 per
    // band. Many values are 1.0 to reach the top choice, or just under 0.5 to show that a switch
    // still reads false.
    auto tree = document23 ({{600, 0.5f},
                             {601, 0.49f},
                             {605, 1.0f},
                             {607, 1.0f},
                             {608, 1.0f},
                             {604, 0.3f},
                             {680, 0.7f},
                             {730, 1.0f},
                             {733, 1.0f},
                             {1936, 1.0f},
                             {1200, 1.0f}, // Crush shown: its modulo section is built
                             {1361, 0.11f},
                             {1367, 0.17f},
                             {1363, 1.0f},
                             {6144, 1.0f},
                             {6159, 0.59f},
                             {4929, 0.29f},
                             {3728, 0.28f},
                             {3600, 1.0f},       // Volume shown
                             {3600 + 256, 1.0f}, // with an active follower: its followers are built whole
                             {3600 + 256 + 16, 1.0f},
                             {3600 + 256 + 17, 0.77f},
                             {2400 + 256 + 16, 1.0f},
                             {2400 + 256 + 17, 0.66f},
                             {6176, 1.0f},
                             {24, 0.95f},
                             {12, 0.49999f},
                             {34, 0.4999f},
                             {58, 1.0f},
                             {59, 0.5f},
                             {14, 0.25f},
                             {20, 1.0f},
                             {4, 1.0f},
                             {51, 0.51f},
                             {614 + 4, 1.0f},
                             {614 + 2, 1.0f},
                             {614, 1.0f},
                             {614 + 3, 0.375f}});
    auto root = rootOf (tree);
    upgrade23To24 (root);

    // "kept" stays in front because it is never taken out, while converted members are appended
    // behind it. "userWaves" also survives but is put back after the slots. The flat lists are
    // gone.
    EXPECT_EQ (
        documentIds (tree),
        juce::StringArray ({"kept", "time", "crush", "filter", "pan", "reverb", "volume", "delay", "width",
                            "noise", "distortion", "moduleSlots", "userWaves", "midi", "fireWavesViaMidi",
                            "midiTriggerSmoothing", "audioTriggering", "masterMix", "selectedSection"}));

    // Members per band, "mix" and "linkMixes" included; sections with and without a follower. What later
    // steps remove unread is not built: Distortion's "intensity" section, Noise's "algorithm" and
    // "noiseMode"; the Reverb and Delay bands, which later steps replace, hold only their sections.
    const std::pair<const char*, int> counts[] = {
        {"time", 5},   {"crush", 13}, {"filter", 5}, {"pan", 6},   {"reverb", 2},
        {"volume", 4}, {"delay", 2},  {"width", 4},  {"noise", 5}, {"distortion", 8}};
    // Crush has 13 members here because it is shown while Distortion, entry 6000, is hidden;
    // otherwise it has 11.
    for (const auto& [key, count] : counts)
        for (int b = 0; b < 3; ++b)
        {
            const auto bandNode = band (root, key, b);
            EXPECT_EQ (bandNode.getTree().getNumChildren(), count) << key;
            // Bands are list elements, found by position, so they must not carry an id.
            EXPECT_FALSE (bandNode.getTree().hasProperty ("id")) << key;
        }
    EXPECT_EQ (band (root, "time", 0).getMember ("time").getTree().getType().toString(), "SectionState");
    EXPECT_EQ (band (root, "crush", 0).getMember ("bits").getTree().getNumChildren(), 3);
    // A section that later steps remove after reading only its LFO link flag holds only the flag.
    for (const auto& [module, section] :
         {std::pair{"crush", "intensity"}, {"reverb", "out"}, {"delay", "time"}})
        EXPECT_EQ (documentIds (band (root, module, 0).getMember (section).getTree()),
                   juce::StringArray ("linkLfos"))
            << module;
    EXPECT_EQ (root.getMember ("distortion").getTree().getNumChildren(), 6);
    EXPECT_EQ (readInt (root.getMember ("distortion").getMember ("oversample")), 2);

    // Module members and band split.
    const auto time = root.getMember ("time");
    EXPECT_TRUE (readBool (time.getMember ("VISIBLE")));
    EXPECT_FALSE (readBool (time.getMember ("on")));
    EXPECT_EQ (readFloat (path (time, {"split", "lowFrequencyParameter"})), 0.3f);
    for (const char* stepped : {"lowSlope", "highSlope", "selectedBand"})
        EXPECT_EQ (readInt (time.getMember ("split").getMember (stepped)), 2) << stepped;
    // Group k was stored as 10 + k, so Time, module 0, has 10 and Distortion, module 9, has 19.
    EXPECT_EQ (readInt (time.getMember ("selectedWaveGroup")), 10);
    EXPECT_EQ (readInt (root.getMember ("distortion").getMember ("selectedWaveGroup")), 19);

    // Band settings read from their entries.
    struct Setting
    {
        const char* module;
        int b;
        const char* key;
        float value; // read as float; ints and bools as their number
    };
    // Stepped settings at 1.0 give their highest index, such as 7 of eight choices or 27 of 28
    // filter types. The zero for Delay's "feedback" is what a missing member reads as: the Delay
    // band holds just its two sections.
    const Setting settings[] = {
        {"time", 2, "mix", 0.7f},
        {"time", 2, "delayTimeMax", 7},
        {"time", 2, "stepMode", 1},
        {"filter", 2, "typeWithoutBypass", 27},
        {"crush", 1, "moduloDcOffset", 0.11f},
        {"crush", 1, "jitter", 0.17f},
        {"distortion", 1, "algorithm", 10},
        {"distortion", 1, "postGain", 0.59f},
        {"width", 0, "gain", 0.29f},
        {"volume", 0, "gain", 0.28f},
        {"delay", 0, "feedback", 0.0f},
        {"noise", 0, "noiseLevel", 0.0f},
    };
    for (const auto& s : settings)
        EXPECT_EQ (readFloat (band (root, s.module, s.b).getMember (s.key)), s.value)
            << s.module << " " << s.key;

    EXPECT_TRUE (readBool (band (root, "pan", 1).getMember ("linkMixes")));
    EXPECT_FALSE (readBool (band (root, "pan", 0).getMember ("linkMixes")));
    EXPECT_FALSE (readBool (band (root, "crush", 0).getMember ("dither")));
    EXPECT_TRUE (readBool (band (root, "crush", 1).getMember ("dither")));

    // LFO: the old wave moves into its section; stepped values at their top.
    const auto timeLfo = path (band (root, "time", 1), {"time", "lfo"});
    // With tag 3 * s + b, Time is section 0 and band 1 gives 1; Distortion's "drive" is section 15
    // and band 2 gives 47; Crush's "decimate" is section 3 and band 0 gives 9.
    EXPECT_EQ (readInt (timeLfo.getMember ("wave").getMember ("tag")), 1);
    EXPECT_EQ (readInt (path (band (root, "distortion", 2), {"drive", "lfo", "wave", "tag"})), 47);
    EXPECT_EQ (readInt (path (band (root, "crush", 0), {"decimate", "lfo", "wave", "tag"})), 9);
    const auto time0 = path (band (root, "time", 0), {"time", "lfo"});
    // Entries 618, 616 and 614 were set to 1.0, so each of these reads its last choice. The speed
    // is continuous and passes through unscaled.
    EXPECT_EQ (readInt (time0.getMember ("selectedWaveButton")), 109);
    EXPECT_EQ (readInt (time0.getMember ("length")), 22);
    EXPECT_EQ (readInt (time0.getMember ("timingMode")), 2);
    EXPECT_EQ (readFloat (time0.getMember ("speed")), 0.375f);
    EXPECT_EQ (documentIds (time0.getTree()), juce::StringArray ({"wave", "selectedWaveButton", "timingMode",
                                                                  "triggerMode", "length", "speed"}));
    // Even sections are linked in band 0. Time is section 0 and Crush's "intensity" section 4,
    // while Reverb's "out" has an odd number and reads false.
    EXPECT_TRUE (readBool (band (root, "time", 0).getMember ("time").getMember ("linkLfos")));
    EXPECT_TRUE (readBool (band (root, "crush", 0).getMember ("intensity").getMember ("linkLfos")));
    EXPECT_FALSE (readBool (band (root, "crush", 1).getMember ("intensity").getMember ("linkLfos")));
    EXPECT_TRUE (readBool (band (root, "delay", 0).getMember ("time").getMember ("linkLfos")));
    EXPECT_FALSE (readBool (band (root, "reverb", 0).getMember ("out").getMember ("linkLfos")));

    // Followers: only Volume takes makeup and automatic makeup.
    const auto volumeFollower = path (band (root, "volume", 0), {"volume", "envelopeFollower"});
    const auto panFollower = path (band (root, "pan", 0), {"pan", "envelopeFollower"});
    EXPECT_EQ (volumeFollower.getTree().getNumChildren(), 17);
    EXPECT_EQ (readFloat (volumeFollower.getMember ("makeup")), 0.77f);
    EXPECT_TRUE (readBool (volumeFollower.getMember ("autoMakeup")));
    // Pan's entries hold 0.66 and 1.0 at these places, so the neutral values show that they are
    // ignored and not merely unset.
    EXPECT_EQ (readFloat (panFollower.getMember ("makeup")), 0.0f);
    EXPECT_FALSE (readBool (panFollower.getMember ("autoMakeup")));
    // Without "modeAudio", "modePan" and "type": step "31" to "32" removes them unread.
    EXPECT_EQ (documentIds (panFollower.getTree()),
               juce::StringArray ({"active", "modeControl", "useSidechain", "filterSetupIsFree", "hpCutoff",
                                   "lpCutoff", "threshold", "amount", "depth", "attack", "hold", "release",
                                   "autoRelease", "knee", "offset", "makeup", "autoMakeup"}));

    // Global members.
    EXPECT_EQ (slotValues (root.getMember ("moduleSlots")), (std::vector<int>{9, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ (readInt (path (root, {"midi", "inDevice"})), 16);
    EXPECT_TRUE (readBool (root.getMember ("fireWavesViaMidi")));
    EXPECT_FALSE (readBool (root.getMember ("midiTriggerSmoothing")));
    EXPECT_EQ (readInt (path (root, {"audioTriggering", "lookahead"})), 3);
    EXPECT_EQ (readInt (path (root, {"audioTriggering", "algorithm"})), 4);
    EXPECT_EQ (readFloat (path (root, {"audioTriggering", "inputGain"})), 0.51f);
    EXPECT_EQ (childCount (root.getMember ("audioTriggering")), 11);
    EXPECT_EQ (readFloat (root.getMember ("masterMix")), 0.25f);
    EXPECT_EQ (readInt (root.getMember ("selectedSection")), 16);
}

TEST (UpgradeSteps14To24, CrushModuloIsBuiltOnlyWhereStep37To38MayCarryItToDrive)
{
    // Step "37" to "38" removes the modulo section and its offset, reading them first only for a shown Crush
    // beside a hidden Drive (the former Distortion).
    struct Case
    {
        float crushShown, distortionShown;
        bool built;
    };
    for (const auto& c :
         {Case{1.0f, 0.0f, true}, Case{0.0f, 0.0f, false}, Case{1.0f, 1.0f, false}, Case{0.0f, 1.0f, false}})
    {
        auto tree = document23 ({{1200, c.crushShown}, {6000, c.distortionShown}, {1361, 0.11f}});
        auto root = rootOf (tree);
        upgrade23To24 (root);
        for (int b = 0; b < 3; ++b)
        {
            const auto crush = band (root, "crush", b);
            EXPECT_EQ (crush.getMember ("modulo").isValid(), c.built) << c.crushShown << c.distortionShown;
            EXPECT_EQ (crush.getMember ("moduloDcOffset").isValid(), c.built)
                << c.crushShown << c.distortionShown;
            // The modulo section and its offset account for the difference of two. When built, the
            // section stands at index 2, ahead of "bits".
            EXPECT_EQ (childCount (crush), c.built ? 13 : 11);
            EXPECT_EQ (documentIds (crush.getTree())[2], c.built ? "modulo" : "bits");
        }
        if (c.built)
        {
            EXPECT_EQ (readFloat (band (root, "crush", 1).getMember ("moduloDcOffset")), 0.11f);
        }
    }
}

TEST (UpgradeSteps14To24, VolumeFollowersAreBuiltWholeOnlyWhereStep37To38MovesThemIntoDynamics)
{
    // Step "37" to "38" takes the Volume followers over for a shown Volume with an active follower in any
    // band; elsewhere it reads only whether they are active before it removes them.
    struct Case
    {
        float volumeShown;
        int activeBand; // -1: none
        bool whole;
    };
    for (const auto& c : {Case{1.0f, 2, true}, Case{1.0f, -1, false}, Case{0.0f, 2, false}})
    {
        // A follower takes 24 entries per band, so + 24 * 2 is the active switch of band 2, while
        // + 17 is the makeup of band 0.
        auto tree = document23 ({{3600, c.volumeShown},
                                 {3600 + 256 + 24 * 2, c.activeBand == 2 ? 1.0f : 0.0f},
                                 {3600 + 256 + 17, 0.77f},
                                 {3600 + 14 + 3, 0.375f}});
        auto root = rootOf (tree);
        upgrade23To24 (root);
        for (int b = 0; b < 3; ++b)
        {
            const auto section = band (root, "volume", b).getMember ("volume");
            const auto follower = section.getMember ("envelopeFollower");
            EXPECT_EQ (section.getTree().getType().toString(), "SectionEnvState");
            // The choice is made for the module, not per band: with band 2 active, the inactive
            // bands 0 and 1 also get all 17 members. Otherwise "active" is the single member.
            EXPECT_EQ (childCount (follower), c.whole ? 17 : 1) << c.volumeShown << c.activeBand;
            // With activeBand -1 this comparison is false for each band, which is the expected
            // reading there.
            EXPECT_EQ (readBool (follower.getMember ("active")), b == c.activeBand);
            EXPECT_EQ (documentIds (follower.getTree())[0], "active");
            EXPECT_EQ (childCount (section.getMember ("lfo")), 6); // the wave and five settings, whole
        }
        EXPECT_EQ (readFloat (path (band (root, "volume", 0), {"volume", "lfo", "speed"})), 0.375f);
        if (c.whole)
        {
            EXPECT_EQ (readFloat (path (band (root, "volume", 0), {"volume", "envelopeFollower", "makeup"})),
                       0.77f);
        }
    }
}

TEST (UpgradeSteps14To24, EverySectionIsAFreshNodeHoldingItsEntriesExactly)
{
    // A value within double epsilon of a default must not read as that default, and nothing written into one
    // converted document reaches the next.
    const float tiny = 1.0e-30f;
    // Entry 617 is the speed of Time band 0. Entry 2090 is 1800 + 256 + 24 + 10, the attack in
    // Filter band 1.
    auto first = document23 ({{617, tiny}, {2090, tiny}});
    auto firstRoot = rootOf (first);
    upgrade23To24 (firstRoot);
    auto second = document23 ({{617, 0.5f}});
    auto secondRoot = rootOf (second);
    upgrade23To24 (secondRoot);

    const auto firstLfo = path (band (firstRoot, "time", 0), {"time", "lfo"});
    const auto firstAttack = path (band (firstRoot, "filter", 1), {"cutoff", "envelopeFollower", "attack"});
    EXPECT_EQ (readFloat (firstLfo.getMember ("speed")), tiny);
    EXPECT_EQ (readFloat (firstAttack), tiny);
    const auto speedNode = firstLfo.getMember ("speed").getTree();
    // Two properties show that the value was really written. If the tiny number had been taken for
    // the default and left out, only the id would remain.
    ASSERT_EQ (speedNode.getNumProperties(), 2);
    EXPECT_EQ (speedNode.getPropertyName (0).toString(), "id");
    EXPECT_EQ (speedNode.getPropertyName (1).toString(), "value");

    const int length = readInt (firstLfo.getMember ("length"));
    // Copying a juce::ValueTree copies a handle, not the node. If both documents had been given
    // the same node, these writes would show up in the second one, which was converted before
    // them.
    setInt (firstLfo.getMember ("length"), length + 3);
    setFloat (firstAttack, 0.75f);
    append (path (band (firstRoot, "filter", 1), {"cutoff", "envelopeFollower"}), intNode ("extra", 1));
    const auto secondLfo = path (band (secondRoot, "time", 0), {"time", "lfo"});
    const auto secondFollower = path (band (secondRoot, "filter", 1), {"cutoff", "envelopeFollower"});
    EXPECT_EQ (readFloat (secondLfo.getMember ("speed")), 0.5f);
    // Neither document sets the length entry, so both start from the same number and the added 3
    // must stay in the first. Likewise, a shared follower would count 18 members below.
    EXPECT_EQ (readInt (secondLfo.getMember ("length")), length);
    EXPECT_EQ (readFloat (secondFollower.getMember ("attack")), 0.0f);
    EXPECT_EQ (childCount (secondFollower), 17);
}

TEST (UpgradeSteps14To24, AnEmptyVersion23RootGivesNeutralModules)
{
    auto tree = node ("PluginState", {});
    auto root = rootOf (tree);
    upgrade23To24 (root);
    // Ten modules and seven global members. "moduleSlots" follows the modules at index 10, so
    // "midi" is at 11.
    EXPECT_EQ (tree.getNumChildren(), 17); // no "userWaves"
    EXPECT_EQ (documentIds (tree)[11], "midi");
    EXPECT_EQ (slotValues (root.getMember ("moduleSlots")), std::vector<int> (10, 0));
    EXPECT_FALSE (readBool (root.getMember ("time").getMember ("VISIBLE")));
    const auto lfo = path (band (root, "filter", 1), {"cutoff", "lfo"});
    // The five settings are created from neutral values, but a wave is only moved in and never
    // invented.
    EXPECT_EQ (lfo.getTree().getNumChildren(), 5); // no wave to take over
    const auto follower = path (band (root, "filter", 1), {"cutoff", "envelopeFollower"});
    EXPECT_EQ (childCount (follower), 17);
    EXPECT_FALSE (readBool (follower.getMember ("active")));
}
} // namespace wr
