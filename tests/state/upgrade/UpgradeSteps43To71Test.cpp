/*
 * Runs upgrade steps from "43" to "71" on small hand-built documents and compares the result with
 * worked values. A test builds a `juce::ValueTree`, wraps it with `rootOf`, calls the steps on
 * that accessor and reads back through `band`, `path` and `getMember`. Tree handle and accessor
 * refer to the same nodes, so an upgrade shows through either. Where several steps run in a row
 * their order matters, since a later step can work on members that an earlier one made. The last
 * test runs each step from "24" on against roots that hold little or nothing.
 */
#include "UpgradeTestSupport.h"

#include "resources/constants/BandStateTemplates.h"

#include <climits>
#include <cmath>
#include <limits>

namespace wr
{
using namespace upgradeTest;

namespace
{
    // The position in this table is the module's id: "time" is 0, "filter" 2, "dynamics" 10.
    // Visibility flags, slot lists and `warpelId` in the tests below count in these ids, so
    // reordering the keys would change what every expected slot list means.
    const char* const keysOf43[] = {"time",  "crush", "filter", "pan",   "reverb",  "volume",
                                    "delay", "width", "noise",  "drive", "dynamics"};

    // The two vectors are the y values of the section's wave points; an empty vector gives a wave
    // without points. The order of the numbered values matters to callers: type and mix come
    // first, then cutoff, then resonance.
    juce::ValueTree filterBand (int type, float mix, std::vector<float> cutoffWave,
                                std::vector<float> resonanceWave)
    {
        auto section = [] (const char* key, std::vector<float> wave)
        {
            return node ("SectionEnvState", key,
                         {lfo (wave), node ("F", "envelopeFollower", {boolNode ("active", false)})});
        };
        return node ("FilterBandState", {},
                     {floatNode ("mix", mix), section ("cutoff", cutoffWave),
                      floatNode ("stereoOffset", 0.5f), section ("resonance", resonanceWave),
                      intNode ("typeWithoutBypass", type)});
    }

    /** A version-"43" root: every module of the table with its visibility, the filter bands given. */
    juce::ValueTree document43 (std::vector<bool> visible, std::vector<juce::ValueTree> filterBands,
                                std::vector<int> slots, int selectedModule)
    {
        // Slots and selection go in unchecked, so a test can store duplicates and ids that name no
        // module. The section index starts at 1 so that a reset to 0 by the step can be seen.
        auto root = node ("PluginState", {},
                          {node ("SectionId", "selectedSection",
                                 {intNode ("warpelId", selectedModule), intNode ("localSectionIndex", 1)}),
                           slotList (slots)});
        for (int i = 0; i < 11; ++i)
        {
            juce::String key (keysOf43[i]);
            std::vector<juce::ValueTree> members = {boolNode ("VISIBLE", visible[(size_t)i]),
                                                    boolNode ("on", true)};
            // Only the Filter gets a crossover, a wave group and bands, because step 43 to 44 can
            // carry these over to the Liquid module. The values 0.2 and 4 are read back there by
            // the second test.
            if (key == "filter")
            {
                members.push_back (node (
                    "BandSplitState", "split",
                    {floatNode ("lowFrequencyParameter", 0.2f), floatNode ("highFrequencyParameter", 0.8f)}));
                members.push_back (intNode ("selectedWaveGroup", 4));
                members.push_back (list ("bands", filterBands));
            }
            root.addChild (node (key + "State", key, members), -1, nullptr);
        }
        return root;
    }

    // Turns a short list of ids into the eleven flags that `document43` indexes by id. An id has
    // to lie in 0 to 10, since the index isn't checked.
    std::vector<bool> onlyVisible (std::initializer_list<int> ids)
    {
        std::vector<bool> visible (11, false);
        for (int id : ids)
            visible[(size_t)id] = true;
        return visible;
    }
} // namespace

TEST (UpgradeStep43To44, SlotsSelectionAndTheLiquidModule)
{
    // Filter (2) hidden: nothing moves; slot repair puts visible modules first, then the rest by id.
    auto tree =
        document43 (onlyVisible ({3, 4, 9}), {filterBand (21, 0.8f, {}, {})}, {9, 9, 2, 4, 16, -1}, 2);
    auto root = rootOf (tree);
    upgrade43To44 (root);
    // Traced from {9, 9, 2, 4, 16, -1}: 9 is visible and stays first, its duplicate goes, 2 is
    // hidden and waits, 4 follows, 16 and -1 name no module. The visible 3 had no slot and comes
    // next, then the hidden ids 0, 1, 2, 5 and so on up to the new 11.
    EXPECT_EQ (slotValues (root.getMember ("moduleSlots")),
               (std::vector<int>{9, 4, 3, 0, 1, 2, 5, 6, 7, 8, 10, 11}));
    // The selected module 2 is hidden, so the selection goes to a visible one. It becomes 3, the
    // lowest visible id, and not 9, which holds the first slot. The section index 1 belonged to
    // the old module and falls back to 0.
    EXPECT_EQ (readInt (path (root, {"selectedSection", "warpelId"})), 3);
    EXPECT_EQ (readInt (path (root, {"selectedSection", "localSectionIndex"})), 0);
    // Type 21 does not survive in the Filter even though the module is hidden and nothing is moved
    // to Liquid; the band ends up at type 0.
    EXPECT_EQ (readInt (band (root, "filter", 0).getMember ("typeWithoutBypass")), 0);
    EXPECT_FALSE (readBool (path (root, {"liquid", "VISIBLE"})));
    // The new module goes to the end of the root's children, so the nodes before it keep their
    // positions.
    EXPECT_EQ (tree.getChild (tree.getNumChildren() - 1)["id"].toString(), "liquid");
    EXPECT_EQ (childCount (path (root, {"liquid", "linkLfosInSections"})), 2);
    // The three Liquid bands are separate trees.
    setFloat (band (root, "liquid", 0).getMember ("mix"), 0.5f);
    EXPECT_EQ (readFloat (band (root, "liquid", 1).getMember ("mix")), 1.0f);

    // No module visible: the selection stays; every module in id order. Unknown ids count as hidden.
    for (int selected : {16, -1, 1000, INT_MIN})
    {
        // The empty band list also takes the step through a Filter that has no bands at all.
        auto hidden = document43 (std::vector<bool> (11, false), {}, {16, -1, 1000, INT_MIN}, selected);
        auto hiddenRoot = rootOf (hidden);
        upgrade43To44 (hiddenRoot);
        EXPECT_EQ (slotValues (hiddenRoot.getMember ("moduleSlots")),
                   (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
        EXPECT_EQ (readInt (path (hiddenRoot, {"selectedSection", "warpelId"})), selected);
        // One visible module is enough to replace a selection that names none: each of the four
        // stored values has to end at 5.
        auto visibleDoc = document43 (onlyVisible ({5}), {}, {}, selected);
        auto visibleRoot = rootOf (visibleDoc);
        upgrade43To44 (visibleRoot);
        EXPECT_EQ (readInt (path (visibleRoot, {"selectedSection", "warpelId"})), 5) << selected;
    }
}

TEST (UpgradeStep43To44, AnAudibleBandOfALiquidTypeMoves)
{
    // Band 1 is a Liquid type and audible; the other two bands are neutral: the Filter retires.
    const auto neutral = filterBand (0, 1.0f, {1.0f}, {-1.0f});
    auto tree = document43 (onlyVisible ({0, 2}), {neutral, filterBand (23, 0.7f, {0.5f}, {-1.0f}), neutral},
                            {0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10}, 2);
    auto root = rootOf (tree);
    upgrade43To44 (root);

    const auto liquid = band (root, "liquid", 1);
    // Type 23 of the Filter becomes type 4 of Liquid. The band keeps its index 1 and its mix, and
    // the cutoff wave arrives as the wave of `centre`.
    EXPECT_EQ (readInt (liquid.getMember ("typeWithBypass")), 4);
    EXPECT_EQ (readFloat (liquid.getMember ("mix")), 0.7f);
    EXPECT_EQ (pointYs (path (liquid, {"centre", "lfo", "wave", "points"})), (std::vector<float>{0.5f}));
    EXPECT_EQ (readInt (band (root, "filter", 1).getMember ("typeWithoutBypass")), 2); // the default band
    // The default band has to stand exactly where the moved one stood. Appending it at the end
    // instead would shift band 2 down to index 1 and change which band is which.
    EXPECT_EQ (band (root, "filter", 1).getTree().getParent().indexOf (band (root, "filter", 1).getTree()),
               1);
    EXPECT_TRUE (readBool (path (root, {"liquid", "VISIBLE"})));
    EXPECT_TRUE (readBool (path (root, {"liquid", "on"})));
    // These come from the Filter module itself, not from the band: the wave group 4 and the
    // crossover 0.2 set by `document43`.
    EXPECT_EQ (readInt (path (root, {"liquid", "selectedWaveGroup"})), 4);
    EXPECT_EQ (readFloat (path (root, {"liquid", "split", "lowFrequencyParameter"})), 0.2f);
    EXPECT_FALSE (readBool (path (root, {"filter", "VISIBLE"})));
    EXPECT_FALSE (readBool (path (root, {"filter", "on"})));
    // Liquid takes over the Filter's second slot: {0, 2, 1, 3, ...} becomes {0, 11, 1, 3, ...}.
    // The retired Filter, now hidden, goes to the very end.
    EXPECT_EQ (slotValues (root.getMember ("moduleSlots")),
               (std::vector<int>{0, 11, 1, 3, 4, 5, 6, 7, 8, 9, 10, 2}));
    // The selection follows the sound: the stored 2 would now point at a hidden module, so it
    // becomes 11.
    EXPECT_EQ (readInt (path (root, {"selectedSection", "warpelId"})), 11);
    EXPECT_EQ (readInt (path (root, {"selectedSection", "localSectionIndex"})), 0);
}

TEST (UpgradeSteps44To56, TheWorkedValues)
{
    auto tree = node (
        "PluginState", {},
        {module ("liquid",
                 node ("LiquidBandState", {}, {intNode ("typeWithBypass", 6), node ("S", "centre")})),
         module ("width", node ("WidthBandState", {}, {floatNode ("gain", 1.0f)})),
         module ("filter",
                 node ("FilterBandState", {}, {node ("SectionEnvState", "resonance", {lfo ({0.3f, 0.4f})})})),
         module ("crush",
                 node ("CrushBandState", {}, {floatNode ("postGain", 0.5f), floatNode ("lpCutoff", 0.5f)})),
         boolNode ("showSidechain", false), module ("volume", node ("VolumeBandState", {}))});
    auto root = rootOf (tree);
    // Bands 1 and 2 are changed before any step runs, so one document covers three gains and two
    // Liquid types.
    setFloat (band (root, "width", 1).getMember ("gain"), 1.5f);
    setFloat (band (root, "width", 2).getMember ("gain"), -1.0f); // hostile: no logarithm
    setInt (band (root, "liquid", 1).getMember ("typeWithBypass"), 10);
    for (auto step :
         {upgrade44To45, upgrade45To46, upgrade46To47, upgrade47To48, upgrade48To49, upgrade49To50,
          upgrade50To51, upgrade51To52, upgrade52To53, upgrade53To54, upgrade54To55, upgrade55To56})
        step (root);

    // One stored number is split into three members. 6 gives type 2, mode 0 and stages 1, while 10
    // in band 1 gives type 1, mode 1 and stages 2.
    EXPECT_EQ (readInt (band (root, "liquid", 0).getMember ("typeWithBypass")), 2);
    EXPECT_EQ (readInt (band (root, "liquid", 0).getMember ("mode")), 0);
    EXPECT_EQ (readInt (band (root, "liquid", 0).getMember ("phaserStages")), 1);
    EXPECT_EQ (readInt (band (root, "liquid", 1).getMember ("typeWithBypass")), 1);
    EXPECT_EQ (readInt (band (root, "liquid", 1).getMember ("mode")), 1);
    EXPECT_EQ (readInt (band (root, "liquid", 1).getMember ("phaserStages")), 2);
    EXPECT_TRUE (band (root, "liquid", 0).getMember ("center").isValid());

    // The expected gains fit 0.75 + log2(gain) / 4. A gain of 1 has logarithm 0 and gives 0.75;
    // for 1.5 the logarithm is 0.58496, a quarter of it is 0.14624, and the sum is 0.89624. The
    // negative gain has to end at 0 and not at NaN.
    EXPECT_EQ (readFloat (band (root, "width", 0).getMember ("gain")), 0.75f);
    EXPECT_NEAR (readFloat (band (root, "width", 1).getMember ("gain")), 0.896240f, 1e-5);
    EXPECT_EQ (readFloat (band (root, "width", 2).getMember ("gain")), 0.0f);

    // The stored points 0.3 and 0.4 are both dropped for a single point at -1, so the old
    // resonance is reset and not rescaled.
    EXPECT_EQ (pointYs (path (band (root, "filter", 0), {"resonance", "lfo", "wave", "points"})),
               (std::vector<float>{-1.0f}));
    // Of `postGain` and `lpCutoff` neither id is left; `treble` is the band's only member.
    EXPECT_EQ (documentIds (band (root, "crush", 0).getTree()), juce::StringArray ("treble"));
    // The flag leaves the root and turns up in the volume module. It was stored as false and is
    // expected as true, so the old value isn't simply carried along.
    EXPECT_FALSE (root.getMember ("showSidechain").isValid());
    EXPECT_TRUE (readBool (path (root, {"volume", "showSidechain"})));
}

TEST (UpgradeSteps56To62, NewModulesNoisePitchAndTrigger)
{
    const std::vector<float> pitches = {0.5f, 0.75f, 0.0f};
    auto noiseBand = node ("NoiseBandState", {}, {node ("SectionEnvState", "volume", {lfo ({})})});
    auto tree = node ("PluginState", {},
                      {module ("noise", noiseBand), slotList ({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}),
                       node ("AudioTriggerState", "audioTriggering", {intNode ("algorithm", 5)})});
    auto root = rootOf (tree);
    // The steps run in two groups because the noise bands start without `pitch`. The first group
    // gives them a plain float of that name, which the loop after it sets to a different value per
    // band before the second group converts it.
    for (auto step : {upgrade56To57, upgrade57To58, upgrade58To59})
        step (root);
    for (int b = 0; b < 3; ++b)
        setFloat (band (root, "noise", b).getMember ("pitch"), pitches[(size_t)b]);
    for (auto step : {upgrade59To60, upgrade60To61, upgrade61To62})
        step (root);

    // Both new modules are appended, and in this order. Their slots follow suit: twelve become
    // fourteen and the last one holds id 13.
    const auto ids = documentIds (tree);
    EXPECT_EQ (ids[ids.size() - 2], "oscilloscope");
    EXPECT_EQ (ids[ids.size() - 1], "shift");
    EXPECT_EQ (slotValues (root.getMember ("moduleSlots")).size(), 14u);
    EXPECT_EQ (readInt (root.getMember ("moduleSlots").getChild (13)), 13);
    EXPECT_EQ (readInt (path (root, {"audioTriggering", "algorithm"})), 4);
    for (int b = 0; b < 3; ++b)
    {
        const auto noise = band (root, "noise", b);
        // The float becomes a whole section whose wave has one point, moved from the range 0 to 1
        // to the range -1 to 1: 0.5 gives 0, 0.75 gives 0.5 and 0 gives -1.
        EXPECT_EQ (pointYs (path (noise, {"pitch", "lfo", "wave", "points"})),
                   (std::vector<float>{pitches[(size_t)b] * 2.0f - 1.0f}));
        EXPECT_EQ (noise.getMember ("pitch").getTree().getType().toString(), "SectionEnvState");
        EXPECT_EQ (readFloat (path (noise, {"volume", "lfo", "pitchOffset"})), 0.0f);
        // The validity check is needed besides the value, as a value of 0 alone doesn't prove that
        // the member was added.
        EXPECT_TRUE (path (noise, {"volume", "lfo", "pitchOffset"}).isValid());
    }
    setFloat (path (band (root, "oscilloscope", 0), {"mix"}), 0.5f);
    EXPECT_EQ (readFloat (path (band (root, "oscilloscope", 1), {"mix"})), 1.0f);

    // The number goes down by one but not below 0: 2 gives 1, while 1, 0 and -3 all give 0.
    // INT_MIN is in the list because subtracting first and limiting afterwards would overflow.
    for (const auto& [stored, renumbered] :
         std::vector<std::pair<int, int>>{{-3, 0}, {0, 0}, {1, 0}, {2, 1}, {INT_MIN, 0}})
    {
        auto trigger =
            node ("PluginState", {},
                  {node ("AudioTriggerState", "audioTriggering", {intNode ("algorithm", stored)})});
        auto triggerRoot = rootOf (trigger);
        upgrade61To62 (triggerRoot);
        EXPECT_EQ (readInt (path (triggerRoot, {"audioTriggering", "algorithm"})), renumbered) << stored;
    }
}

TEST (UpgradeSteps62To68, ImpulseResponseNames)
{
    // `fromVersion` picks the first step a name goes through; it then runs all later ones up to
    // "68". The endings show the rule: the last word is exchanged, so "Epic Middy-Raptors.wav"
    // becomes "Epic r12.wav". A name without a space has no last word to drop and gets the ending
    // added, as in "abc.wavr12.wav". "X Y.WAV" stays because the extension is compared with its
    // case, and generated names keep their ending in the later steps.
    const struct
    {
        int fromVersion;
        const char* stored;
        const char* result;
    } cases[] = {
        {64, "01 HALL/00 Standard/00 Standard Hall 1 Standard-Medium_205.wav",
         "01 HALL/00 Standard/00 Standard Hall 1 0.generated"},
        {64, "1 REVERB/1 Basic/0 Off 0.generated", "01 HALL/00 Standard/00 Off 0.generated"},
        {66, "02 EPIC/05 Smooth/10 The Cavern r11.wav", "02 EPIC/05 Smooth/10 The Cavern r12.wav"},
        {67, "02 EPIC/10 Modern/20 Pure White r12.wav", "02 EPIC/10 Sustained/20 Pure White r13.wav"},
        {66, "abc.wav", "abc.wavr12.wav"},
        {66, "X Y.WAV", "X Y.WAV"},
        {66, "x y.generated", "x y.generated"},
        {65, "02 epic/05 Smooth/10 Character Epic Middy-Raptors.wav",
         "02 epic/05 Smooth/10 Character Epic r12.wav"},
    };
    void (*const steps[]) (ValueTreeAccessor&) = {upgrade64To65, upgrade65To66, upgrade66To67, upgrade67To68};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored);
        // The active follower with mode 3 sits beside the name to show that renaming the file
        // leaves the rest of the band alone.
        auto tree = node (
            "PluginState", {},
            {module ("reverb", node ("ReverbBandState", {},
                                     {createValueNode ("string", "impulseResponseFile", c.stored),
                                      node ("SectionEnvState", "send",
                                            {node ("F", "envelopeFollower",
                                                   {boolNode ("active", true), intNode ("mode", 3)})})}))});
        auto root = rootOf (tree);
        // `steps` begins with the step from 64, hence the offset: version 66 calls `steps[2]` and
        // then `steps[3]`. A case with a `fromVersion` below 64 would index before the array.
        for (int version = c.fromVersion; version < 68; ++version)
            steps[version - 64](root);
        EXPECT_EQ (readString (band (root, "reverb", 0).getMember ("impulseResponseFile")), c.result);
        EXPECT_EQ (readInt (path (band (root, "reverb", 0), {"send", "envelopeFollower", "mode"})), 3);
    }

    // "62" to "64": three template bands with the default names; a hidden module gets the new crossover.
    auto tree =
        node ("PluginState", {},
              {module ("reverb", node ("ReverbBandState", {}, {floatNode ("mix", 0.9f)}),
                       {boolNode ("VISIBLE", false),
                        node ("BandSplitState", "split",
                              {floatNode ("lowFrequencyParameter", 0.1f),
                               floatNode ("highFrequencyParameter", 0.5f), intNode ("selectedBand", 2)})})});
    auto root = rootOf (tree);
    upgrade62To63 (root);
    upgrade63To64 (root);
    // The stored mix of 0.9 is gone: the old bands are replaced by template bands with a mix of
    // 0.25, not merged with them.
    EXPECT_EQ (readFloat (band (root, "reverb", 1).getMember ("mix")), 0.25f);
    // Band 0 starts on the "Off" response and band 1 on an audible one. The latter is a name of
    // version "64", the same one that the first case above takes further.
    EXPECT_EQ (readString (band (root, "reverb", 0).getMember ("impulseResponseFile")),
               "01 HALL/00 Standard/00 Off 0.generated");
    EXPECT_EQ (readString (band (root, "reverb", 1).getMember ("impulseResponseFile")),
               "01 HALL/00 Standard/00 Standard Hall 1 Standard-Medium_205.wav");
    EXPECT_EQ (readFloat (path (root, {"reverb", "split", "lowFrequencyParameter"})), 0.254f);
    EXPECT_EQ (readInt (path (root, {"reverb", "split", "selectedBand"})), 1);
    // The three members keep their order, so the replaced bands go in where the old ones were.
    EXPECT_EQ (documentIds (root.getMember ("reverb").getTree()).joinIntoString (","), "VISIBLE,split,bands");
}

TEST (UpgradeSteps68To71, ResonanceMappingsAndTheWorkedValues)
{
    // Mapping A is not monotone: it rises to about 0.7676 at 0.5 and is lower again at 1. Mapping
    // B fits 1 - 2 * (1 - t)^4 with t = (y + 1) / 2: for y = 0.5, t is 0.75 and the result is 1 -
    // 2 / 256 = 0.9921875. The B values are exact in binary, which is why they are compared
    // without a tolerance.
    const float ys[] = {-1.0f, 0.0f, 0.5f, 1.0f};
    const float mappedA[] = {-1.0f, 0.41013f, 0.7675764560699463f, 0.65852f};
    const float mappedB[] = {-1.0f, 0.875f, 0.9921875f, 1.0f};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR (mapResonanceA (ys[i]), mappedA[i], i == 2 ? 1e-6 : 1e-5) << ys[i];
        EXPECT_EQ (mapResonanceB (ys[i]), mappedB[i]) << ys[i];
    }
    // Hostile inputs stay finite and in range (a negative t would have given a NaN power).
    for (float y :
         {-3.0f, 3.0f, -1e30f, 1e30f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()})
    {
        for (float mapped : {mapResonanceA (y), mapResonanceB (y)})
        {
            EXPECT_TRUE (std::isfinite (mapped)) << y;
            EXPECT_GE (mapped, -1.0f);
            EXPECT_LE (mapped, 1.0f);
        }
    }

    // The wave button names a real choice (group 1, index 2) so that its reset to -1 can be seen.
    auto resonance = [] (std::vector<float> wave)
    {
        return node ("SectionEnvState", "resonance",
                     {lfo (wave, {node ("SelectedWaveId", "selectedWaveButton",
                                        {intNode ("group", 1), intNode ("localIndex", 2)})})});
    };
    auto tree = node (
        "PluginState", {},
        {module ("filter", node ("FilterBandState", {}, {intNode ("typeWithoutBypass", 4), resonance ({})})),
         module ("drive", node ("DriveBandState", {}, {intNode ("style", 10)})),
         module ("shift", node ("ShiftWarpelBandState", {},
                                {intNode ("delayTime", 3), boolNode ("filterNegative", true),
                                 node ("SectionState", "feedback", {lfo ({0.0f, 0.5f, 1.0f})}),
                                 intNode ("shiftRange", 2)})),
         module ("delay", node ("DelayBandState", {}, {floatNode ("mix", 0.9f)}),
                 {node ("BandSplitState", "split", {floatNode ("highFrequencyParameter", 0.5f)})})});
    auto root = rootOf (tree);
    // The three bands differ only in type: 4 leads to mapping A, 17 to mapping B and 5 to neither.
    setInt (band (root, "filter", 1).getMember ("typeWithoutBypass"), 17);
    setInt (band (root, "filter", 2).getMember ("typeWithoutBypass"), 5);
    for (auto step : {upgrade68To69, upgrade69To70, upgrade70To71})
        step (root);

    EXPECT_EQ (readInt (band (root, "drive", 0).getMember ("style")), 11);

    // The wave was stored without points. For a mapped type it gets one point with the mapping of
    // 0.5, so A gives 0.76757... here and B gives 0.9921875 in band 1. Band 2 is not mapped and
    // stays without points.
    const auto onePoint = path (band (root, "filter", 0), {"resonance", "lfo", "wave", "points"});
    ASSERT_EQ (childCount (onePoint), 1);
    // Read from the node as a double, since a float would round away the last digits of the
    // expected number.
    EXPECT_EQ (static_cast<double> (onePoint.getChild (0).getMember ("y").getTree()["value"]),
               0.7675764560699463);
    EXPECT_EQ (pointYs (path (band (root, "filter", 1), {"resonance", "lfo", "wave", "points"})),
               (std::vector<float>{0.9921875f}));
    EXPECT_EQ (childCount (path (band (root, "filter", 2), {"resonance", "lfo", "wave", "points"})), 0);
    for (int b = 0; b < 3; ++b)
    {
        const auto filter = band (root, "filter", b);
        const auto ids = documentIds (filter.getTree());
        // Cutting the list after `resonance` checks the position of the new members as well as
        // their presence: they follow it directly, in this order.
        EXPECT_EQ (ids.joinIntoString (",").fromFirstOccurrenceOf ("resonance,", false, false),
                   "safeResonance,drive,clippingCurve");
        EXPECT_EQ (readInt (path (filter, {"resonance", "lfo", "selectedWaveButton", "group"})), -1);
        EXPECT_EQ (readInt (path (filter, {"resonance", "lfo", "selectedWaveButton", "localIndex"})), -1);
        EXPECT_EQ (static_cast<double> (filter.getMember ("drive").getTree()["value"]), 0.18257500231266022);

        const auto shift = band (root, "shift", b);
        // `filterNegative` is gone, `antiAlias` stands first, and `delayTime` has moved behind
        // `shiftRange`.
        EXPECT_EQ (documentIds (shift.getTree()).joinIntoString (","),
                   "antiAlias,feedback,shiftRange,delayTime,syncOnTrigger");
        // The stored `SectionState` had only an LFO. It changes its type and gains a follower, and
        // its points go from y to 2y - 1: 0, 0.5 and 1 become -1, 0 and 1.
        EXPECT_EQ (shift.getMember ("feedback").getTree().getType().toString(), "SectionEnvState");
        EXPECT_EQ (documentIds (shift.getMember ("feedback").getTree()).joinIntoString (","),
                   "lfo,envelopeFollower");
        EXPECT_EQ (pointYs (path (shift, {"feedback", "lfo", "wave", "points"})),
                   (std::vector<float>{-1.0f, 0.0f, 1.0f}));
        EXPECT_EQ (readInt (shift.getMember ("shiftRange")), 3);
        EXPECT_TRUE (readBool (shift.getMember ("antiAlias")));

        EXPECT_EQ (band (root, "delay", b).getTree().getType().toString(), "DelayBandState");
        // As with the reverb above, the stored 0.9 gives way to the value of the template band.
        EXPECT_EQ (readFloat (band (root, "delay", b).getMember ("mix")), 0.25f);
    }
    EXPECT_EQ (readFloat (path (root, {"delay", "split", "highFrequencyParameter"})), 1.0f);
}

TEST (UpgradeStep68To69, EachDriveStyleAboveTheFirstMovesUpByOne)
{
    // Style 0 stays the first; a style that names none (negative) is left to the range check; the largest
    // cannot move past the int range.
    struct Case
    {
        int stored;
        int upgraded;
    };
    // The lowest case is INT_MIN + 1, which has to come back unchanged just as -1 does; INT_MAX
    // stays where adding one would overflow.
    const Case cases[] = {{0, 0}, {1, 2}, {10, 11}, {-1, -1}, {INT_MIN + 1, INT_MIN + 1}, {INT_MAX, INT_MAX}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored);
        auto tree = node ("PluginState", {},
                          {module ("drive", node ("DriveBandState", {}, {intNode ("style", c.stored)}))});
        auto root = rootOf (tree);
        upgrade68To69 (root);
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ (readInt (band (root, "drive", b).getMember ("style")), c.upgraded) << "band " << b;
    }
}

TEST (UpgradeSteps, EveryStepOnAnEmptyOrSkeletonRootThrowsNothingAndLeavesItValid)
{
    // The list has to stay in version order without gaps. The trace counts up from 24 on its own,
    // so a step left out or swapped would make a failure name the wrong version.
    void (*const steps[]) (ValueTreeAccessor&) = {
        upgrade24To25, upgrade25To26, upgrade26To27, upgrade27To28, upgrade28To29, upgrade29To30,
        upgrade30To31, upgrade31To32, upgrade32To33, upgrade33To34, upgrade34To35, upgrade35To36,
        upgrade36To37, upgrade37To38, upgrade38To39, upgrade39To40, upgrade40To41, upgrade41To42,
        upgrade42To43, upgrade43To44, upgrade44To45, upgrade45To46, upgrade46To47, upgrade47To48,
        upgrade48To49, upgrade49To50, upgrade50To51, upgrade51To52, upgrade52To53, upgrade53To54,
        upgrade54To55, upgrade55To56, upgrade56To57, upgrade57To58, upgrade58To59, upgrade59To60,
        upgrade60To61, upgrade61To62, upgrade62To63, upgrade63To64, upgrade64To65, upgrade65To66,
        upgrade66To67, upgrade67To68, upgrade68To69, upgrade69To70, upgrade70To71};
    int version = 24;
    for (auto step : steps)
    {
        SCOPED_TRACE (version++);
        // Each step gets fresh trees and not the result of the step before, so it can't rely on
        // members that an earlier step would have made.
        juce::ValueTree empty ("PluginState");
        auto root = rootOf (empty);
        EXPECT_NO_THROW (step (root));
        EXPECT_TRUE (empty.isValid());
        // The type is checked through the original handle: a step may fill the root but has to
        // leave this node as the document's root.
        EXPECT_EQ (empty.getType().toString(), "PluginState");

        // Modules whose members are all missing, and a module with an empty "bands".
        auto skeleton = node ("PluginState", {});
        for (const char* key :
             {"time", "crush", "filter", "pan", "reverb", "volume", "delay", "width", "noise", "distortion",
              "drive", "dynamics", "liquid", "oscilloscope", "shift"})
            skeleton.addChild (node ("S", key, {list ("bands")}), -1, nullptr);
        auto skeletonRoot = rootOf (skeleton);
        EXPECT_NO_THROW (step (skeletonRoot));
        EXPECT_TRUE (skeleton.isValid());

        // A default-made accessor refers to no node, so here even the lookups on the root come
        // back empty.
        ValueTreeAccessor invalid;
        EXPECT_NO_THROW (step (invalid));
    }
}
} // namespace wr
