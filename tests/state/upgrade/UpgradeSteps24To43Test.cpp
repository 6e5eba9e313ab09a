/*
 * Builds plugin state documents in memory as JUCE ValueTrees, runs upgrade steps on them and
 * compares the trees that result. A test wraps its tree with rootOf and passes that accessor to
 * the steps, which edit the nodes in place, so both the tree and the root show the outcome. Where
 * several steps run, they go in rising order, because a later step expects the names and numbers
 * an earlier one wrote. Other tests call one step, or one function, on a document already in the
 * form it takes. Inputs mostly avoid default values, so that a carried value can be told from a
 * reset one.
 */
#include "UpgradeTestSupport.h"

#include <climits>

namespace wr
{
using namespace upgradeTest;

namespace
{
    // The values in the band all differ, so one that lands under the wrong new name is noticed.
    // algorithm 4 has to come back as style, dcOffset 0.1 as push, thin 0.2 as grip, postGain as
    // accent and lpCutoff as tone, while intensity has no successor.
    juce::ValueTree distortionBand (float lpCutoff, float postGain)
    {
        return node ("DistortionBandState", {},
                     {floatNode ("lpCutoff", lpCutoff), floatNode ("postGain", postGain),
                      intNode ("algorithm", 4), floatNode ("dcOffset", 0.1f), floatNode ("thin", 0.2f),
                      floatNode ("intensity", 0.7f), node ("SectionEnvState", "drive", {lfo ({0.0f})})});
    }

    // The steps run in the order of the list on one shared root, so each sees what the step before
    // it left. Swapping two entries would hand a step a document with names it does not look for.
    void runSteps (ValueTreeAccessor& root, std::initializer_list<void (*) (ValueTreeAccessor&)> steps)
    {
        for (auto step : steps)
            step (root);
    }
} // namespace

TEST (UpgradeSteps24To30, DistortionBecomesDriveWithItsMembersRenamed)
{
    auto tree = node ("PluginState", {},
                      {intNode ("before", 1),
                       module ("distortion", distortionBand (0.3f, 0.6f),
                               {boolNode ("VISIBLE", true), boolNode ("oversample", true)}),
                       intNode ("after", 2)});
    // A property called "type" is separate from the node's own type. Setting it to the old type
    // name shows that the conversion changes the node type without rewriting properties that hold
    // the same text.
    tree.getChild (1).setProperty ("type", "DistortionState", nullptr);
    auto root = rootOf (tree);
    runSteps (root,
              {upgrade24To25, upgrade25To26, upgrade26To27, upgrade27To28, upgrade28To29, upgrade29To30});

    // The type of a ValueTree is fixed when it is created, so a node with a new type is a new
    // node. The handle therefore has to be fetched after the steps ran; one taken before would
    // still point at the old node.
    const auto drive = tree.getChild (1); // in the place the distortion node had
    EXPECT_EQ (drive.getType().toString(), "DriveState");
    EXPECT_EQ (drive["id"].toString(), "drive");
    EXPECT_EQ (drive["type"].toString(), "DistortionState"); // other properties stay
    EXPECT_FALSE (root.getMember ("drive").getMember ("oversample").isValid());
    for (int b = 0; b < 3; ++b)
    {
        SCOPED_TRACE (b);
        const auto band = DocumentUpgrade::band (root, "drive", b);
        EXPECT_EQ (band.getTree().getType().toString(), "DriveBandState");
        // A replaced band must go back to its own index. If band 0 were removed and appended
        // instead, it would stand behind the others and the band numbers would no longer match.
        EXPECT_EQ (band.getTree().getParent().indexOf (band.getTree()), b);
        EXPECT_FLOAT_EQ (readFloat (band.getMember ("tone")), 0.3f);
        EXPECT_FALSE (band.getMember ("lpCutoff").isValid());
        EXPECT_FALSE (band.getMember ("hpCutoff").isValid());
        // The old band holds neither inputGain nor outputGain, so 0.5 is the value these members
        // start with, not a carried one. The stored postGain of 0.6 goes to accent instead.
        EXPECT_EQ (readFloat (band.getMember ("inputGain")), 0.5f);
        EXPECT_EQ (readFloat (band.getMember ("outputGain")), 0.5f);
        EXPECT_EQ (readFloat (band.getMember ("accent")), 0.6f);
        EXPECT_EQ (readInt (band.getMember ("style")), 4);
        EXPECT_EQ (readFloat (band.getMember ("push")), 0.1f);
        EXPECT_EQ (readFloat (band.getMember ("grip")), 0.2f);
        EXPECT_FALSE (band.getMember ("intensity").isValid());
        const auto smoothing = path (band, {"drive", "lfo", "smoothing"});
        // This number is 0.4f widened to double. Reading the raw property pins the stored bits; a
        // comparison through float would also accept a stored double of 0.4.
        EXPECT_EQ (static_cast<double> (smoothing.getTree()["value"]), 0.4000000059604645);
    }
}

TEST (UpgradeSteps24To30, SmoothingIsZeroOutsideDriveAndSkipsSectionsWithoutAnLfo)
{
    // The "modulo" section has no LFO on purpose: the step must pass over it and not create one
    // just to hold the smoothing.
    auto tree = node ("PluginState", {},
                      {module ("crush", node ("CrushBandState", {},
                                              {node ("SectionEnvState", "bits", {lfo ({})}),
                                               node ("SectionEnvState", "modulo")}))});
    auto root = rootOf (tree);
    upgrade29To30 (root);
    EXPECT_EQ (readFloat (path (band (root, "crush", 2), {"bits", "lfo", "smoothing"})), 0.0f);
    // The value check above is not enough, since readFloat also gives 0 for a member that does not
    // exist. This line proves that the member was really added.
    EXPECT_TRUE (path (band (root, "crush", 2), {"bits", "lfo", "smoothing"}).isValid());
    EXPECT_EQ (band (root, "crush", 2).getMember ("modulo").getTree().getNumChildren(), 0);
}

TEST (UpgradeSteps30To37, FollowerModesNoiseBandsAndAudioTrigger)
{
    // modeAudio and modePan are 1 while the callers pass 3, 2 and 1 for modeControl. For Pan and
    // Crush the resulting mode thus shows which member it came from.
    auto follower = [] (int modeControl)
    {
        return node ("EnvelopeFollowerState", "envelopeFollower",
                     {intNode ("type", 1), intNode ("modeAudio", 1), intNode ("modePan", 1),
                      intNode ("modeControl", modeControl), floatNode ("amount", 0.3f),
                      floatNode ("hold", 0.0f)});
    };
    auto tree = node (
        "PluginState", {},
        {module ("pan",
                 node ("PanBandState", {}, {node ("SectionEnvState", "pan", {lfo ({}), follower (3)})})),
         module ("crush",
                 node ("CrushBandState", {}, {node ("SectionEnvState", "bits", {lfo ({}), follower (2)})})),
         module ("noise",
                 node ("NoiseBandState", {},
                       {node ("SectionEnvState", "noise", {lfo ({}), follower (1)}),
                        floatNode ("noiseLevel", 0.4f), intNode ("algorithm", 2), intNode ("noiseMode", 1),
                        createValueNode ("string", "file", "X - Y Hum - Z")})),
         node ("OldTriggerState", "audioTriggering", {boolNode ("active", true), intNode ("algorithm", 2)})});
    auto root = rootOf (tree);
    runSteps (root, {upgrade30To31, upgrade31To32, upgrade32To33, upgrade33To34, upgrade34To35, upgrade35To36,
                     upgrade36To37});

    // Pan's mode is 0 although modePan holds 1 and modeControl 3, so it is a reset and not a copy.
    // Crush keeps its modeControl of 2 under the new name.
    EXPECT_EQ (readInt (path (band (root, "pan", 0), {"pan", "envelopeFollower", "mode"})), 0);
    EXPECT_EQ (readInt (path (band (root, "crush", 0), {"bits", "envelopeFollower", "mode"})), 2);
    for (const char* gone : {"type", "modeAudio", "modePan", "modeControl"})
        EXPECT_FALSE (path (band (root, "crush", 1), {"bits", "envelopeFollower", gone}).isValid()) << gone;
    EXPECT_TRUE (readBool (root.getMember ("useConstantBaseLatency")));

    const auto trigger = root.getMember ("audioTriggering");
    EXPECT_EQ (trigger.getTree().getType().toString(), "AudioTriggerState");
    // The comparison covers order as well as names: the two new MIDI members stand in front of the
    // stored ones.
    EXPECT_EQ (documentIds (trigger.getTree()),
               juce::StringArray ({"midiOut", "midiOutNote", "active", "algorithm"}));
    // The stored 2 becomes 1, so algorithm is renumbered here and not merely carried into the
    // retyped node.
    EXPECT_EQ (readInt (trigger.getMember ("algorithm")), 1);

    for (int b = 0; b < 3; ++b)
    {
        SCOPED_TRACE (b);
        const auto noise = band (root, "noise", b);
        EXPECT_EQ (readString (noise.getMember ("file")), "X/Y Hum 0.wav");
        // The stored noiseLevel of 0.4 plays no part in the gain: 0.4 * 0.8 + 0.2 would give 0.52.
        EXPECT_FLOAT_EQ (readFloat (noise.getMember ("gain")), 0.8f); // 0.75 then * 0.8 + 0.2
        // The stored band has no hpCutoff, so 0.254 is the value filled in. The file name test
        // below shows that a stored cutoff is kept.
        EXPECT_EQ (readFloat (noise.getMember ("hpCutoff")), 0.254f);
        EXPECT_FALSE (readBool (noise.getMember ("solo")));
        EXPECT_FALSE (readBool (noise.getMember ("isMono")));
        // The amount of 0.3 stored in the old "noise" section does not reach the "volume" section.
        // The bands also differ: band 1 gets 0.5, bands 0 and 2 get 0, so a check of one band
        // would not cover the rule.
        EXPECT_EQ (readFloat (path (noise, {"volume", "envelopeFollower", "amount"})), b == 1 ? 0.5f : 0.0f);
        EXPECT_EQ (readInt (path (noise, {"volume", "lfo", "triggerSource"})), 0);
        EXPECT_FALSE (noise.getMember ("algorithm").isValid());
        EXPECT_FALSE (noise.getMember ("noiseMode").isValid());
    }
    // Reading through a module that the document lacks yields 0 and does not fail, and the steps
    // before it must cope with the missing module too.
    EXPECT_EQ (readFloat (band (root, "filter", 0).getMember ("stereoOffset")), 0.0f); // no filter: nothing
}

TEST (UpgradeSteps30To37, FollowerModeEditsTakeTheFirstMemberOfEachName)
{
    // The stored members as name and value; what the follower of a Crush section (mode kept) and of a Pan
    // section (mode reset to 0) holds after step "31" to "32", as name=value.
    const struct
    {
        std::vector<std::pair<const char*, int>> stored;
        const char* crush;
        const char* pan;
    } cases[] = {
        {{{"amount", 1}}, "amount=1", "amount=1"},
        {{{"modePan", 1}, {"amount", 1}}, "amount=1", "amount=1"},
        {{{"type", 1}, {"modeControl", 2}, {"type", 3}, {"amount", 1}},
         "mode=2 type=3 amount=1",
         "mode=0 type=3 amount=1"},
        {{{"mode", 5}, {"modeAudio", 1}, {"modeControl", 2}, {"modeControl", 3}},
         "mode=5 mode=2 modeControl=3",
         "mode=0 mode=2 modeControl=3"},
        {{{"modeControl", 2}, {"mode", 5}}, "mode=2 mode=5", "mode=0 mode=5"},
    };
    // Each edit touches the first member with its name and leaves later duplicates alone. With
    // type=1 and type=3 stored, the first is removed and type=3 stays; of two modeControl members
    // the first is renamed and the second keeps its old name.
    for (const auto& c : cases)
    {
        std::vector<juce::ValueTree> members;
        for (const auto& [name, value] : c.stored)
            members.push_back (intNode (name, value));
        const auto section = [&] (const char* key)
        {
            return node ("SectionEnvState", key,
                         {lfo ({}), node ("EnvelopeFollowerState", "envelopeFollower", members)});
        };
        auto tree = node ("PluginState", {},
                          {module ("pan", node ("PanBandState", {}, {section ("pan")})),
                           module ("crush", node ("CrushBandState", {}, {section ("bits")}))});
        auto root = rootOf (tree);
        // The rename has to come before the reset. For stored modeControl=2, mode=5 the rename
        // gives mode=2, mode=5, and Pan's reset then hits the first of them, leaving mode=0,
        // mode=5. In the reverse order the 5 would be cleared and the 2 would survive.
        upgrade31To32 (root);

        // Lists the members by position, because a lookup by name would not reveal a second member
        // with the same name or a change in order.
        const auto held = [] (const ValueTreeAccessor& follower)
        {
            juce::StringArray texts;
            for (int i = 0; i < childCount (follower); ++i)
            {
                const auto member = follower.getChild (i);
                texts.add (member.getTree()["id"].toString() + "=" + juce::String (readInt (member)));
            }
            return texts.joinIntoString (" ");
        };
        EXPECT_EQ (held (path (band (root, "crush", 2), {"bits", "envelopeFollower"})), c.crush) << c.crush;
        EXPECT_EQ (held (path (band (root, "pan", 2), {"pan", "envelopeFollower"})), c.pan) << c.pan;
    }
}

TEST (UpgradeSteps30To37, NoiseFileNames)
{
    // " - " turns into "/", and the first " Hum" ends the name, with " 0.wav" put behind it. "Q
    // Hum R Hum" thus becomes "Q Hum 0.wav", and a name already in that form comes out unchanged.
    // The match is case sensitive, so "X hum" stays. An empty name selects the Off entry.
    const struct
    {
        const char* stored;
        float amount;
        int mode;
        const char* file;
        float amountAfter;
    } cases[] = {
        {"A - B - C", 0.3f, 0, "A/B/C", 0.3f},
        {"X - Y Hum - Z", 0.3f, 0, "X/Y Hum 0.wav", 0.3f},
        {"P Hum 0.wav", 0.3f, 0, "P Hum 0.wav", 0.3f},
        {"Q Hum R Hum", 0.3f, 0, "Q Hum 0.wav", 0.3f},
        {"X hum", 0.3f, 0, "X hum", 0.3f},
        {"", 0.3f, 0, "1 NOISE/1 Basic/0 Off 0.generated", 0.3f},
        {"White Noise", 0.0f, 1, "1 NOISE/1 Basic/0 Off 0.generated", 0.5f},
        {"White Noise", 0.0f, 2, "1 NOISE/1 Basic/1 White Noise 110.generated", 0.0f},
        {"White Noise", 0.3f, 1, "1 NOISE/1 Basic/1 White Noise 110.generated", 0.3f},
    };
    // "White Noise" depends on the follower as well. With amount 0 and mode 1 the file becomes the
    // Off entry and the amount rises to 0.5. Changing either one, to mode 2 or to amount 0.3,
    // gives the White Noise entry and leaves the amount as stored.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored);
        auto tree =
            node ("PluginState", {},
                  {module ("noise",
                           node ("NoiseBandState", {},
                                 {createValueNode ("string", "file", c.stored),
                                  node ("SectionEnvState", "volume",
                                        {node ("F", "envelopeFollower",
                                               {floatNode ("amount", c.amount), intNode ("mode", c.mode)})}),
                                  floatNode ("gain", 0.0f), floatNode ("hpCutoff", 0.3f)}))});
        auto root = rootOf (tree);
        upgrade35To36 (root);
        const auto noise = band (root, "noise", 1);
        EXPECT_EQ (readString (noise.getMember ("file")), c.file);
        EXPECT_EQ (readFloat (path (noise, {"volume", "envelopeFollower", "amount"})), c.amountAfter);
        // The gain goes through the same scaling as above: 0 * 0.8 + 0.2 = 0.2, stored as a float
        // and read here as the double it widens to. A silent band therefore does not stay at 0.
        EXPECT_EQ (static_cast<double> (noise.getMember ("gain").getTree()["value"]), 0.20000000298023224);
        EXPECT_EQ (readFloat (noise.getMember ("hpCutoff")), 0.3f);
    }
}

namespace
{
    // The three arguments decide whether the modulo section counts as used. One wave point at -1,
    // an inactive follower and an offset of 0 mean unused; changing any one of them makes it used.
    // A used section passes its offset on as Drive's push and the band's mix as Drive's mix.
    juce::ValueTree crushBand (std::vector<float> moduloWave, bool followerActive, float dcOffset)
    {
        return node (
            "CrushBandState", {},
            {floatNode ("mix", 0.75f),
             node ("SectionEnvState", "modulo",
                   {lfo (moduloWave), node ("F", "envelopeFollower", {boolNode ("active", followerActive)})}),
             floatNode ("moduloDcOffset", dcOffset)});
    }

    // Fills Drive with values that differ from the reset state, such as 7, 0.9 and style 9. A test
    // can then tell three outcomes apart: style 9 means that no reset took place, style 0 that it
    // did, and a value like 0.75 was brought over from Crush.
    juce::ValueTree driveBand()
    {
        std::vector<juce::ValueTree> lfoMembers;
        for (const char* key : {"selectedWaveButton", "timingMode", "triggerMode", "triggerSource", "length"})
            lfoMembers.push_back (intNode (key, 7));
        lfoMembers.push_back (floatNode ("speed", 0.9f));
        lfoMembers.push_back (floatNode ("smoothing", 0.9f));
        std::vector<juce::ValueTree> members = {
            node ("SectionEnvState", "drive",
                  {lfo ({0.25f}, lfoMembers), node ("F", "envelopeFollower", {boolNode ("active", true)}),
                   boolNode ("linkLfos", false)}),
            intNode ("style", 9), boolNode ("linkMixes", false)};
        for (const char* key : {"push", "grip", "accent", "tone", "inputGain", "outputGain", "mix"})
            members.push_back (floatNode (key, 0.9f));
        return node ("DriveBandState", {}, members);
    }

    // A document for step "37" to "38" with the modules that step connects. Crush is visible and
    // on while Drive is neither, and the Crush and Volume splits hold different members, so the
    // source of a copied flag or split can be recognised. The slots are passed in unchecked, which
    // lets a test store broken orders.
    juce::ValueTree document37 (const juce::ValueTree& crush, std::vector<int> slots, bool volumeFollower)
    {
        auto volumeBand =
            node ("VolumeBandState", {},
                  {floatNode ("gain", 0.5f),
                   node ("SectionEnvState", "volume",
                         {lfo ({1.0f}, {intNode ("timingMode", 2), intNode ("length", 9),
                                        floatNode ("speed", 0.25f)}),
                          node ("F", "envelopeFollower", {boolNode ("active", volumeFollower)})})});
        return node (
            "PluginState", {},
            {module ("crush", crush,
                     {boolNode ("VISIBLE", true), boolNode ("on", true),
                      node ("BandSplitState", "split", {floatNode ("lowFrequencyParameter", 0.3f)})}),
             module ("drive", driveBand(),
                     {boolNode ("VISIBLE", false), boolNode ("on", false), node ("BandSplitState", "split")}),
             module ("volume", volumeBand,
                     {boolNode ("VISIBLE", true), boolNode ("on", true),
                      node ("BandSplitState", "split", {floatNode ("highFrequencyParameter", 0.6f)})}),
             module ("filter", node ("FilterBandState", {}, {intNode ("typeWithoutBypass", 1)})),
             intNode ("selectedSection", 2),
             list ("userWaves", {node ("UserWave", {}, {intNode ("targetWave", 3)}),
                                 node ("UserWave", {}, {intNode ("targetWave", 6)}),
                                 node ("UserWave", {}, {intNode ("targetWave", 50)}),
                                 node ("UserWave", {}, {intNode ("targetWave", -1)})}),
             slotList (slots)});
    }
} // namespace

TEST (UpgradeStep37To38, TheWorkedValues)
{
    // The wave and the follower are in their unused state, so the offset of 0.25 alone makes the
    // modulo section count as used and sets off the move to Drive.
    auto tree = document37 (crushBand ({-1.0f}, false, 0.25f), {0, 3, 1, 2, 4, 5, 6, 7, 8, 9}, false);
    auto root = rootOf (tree);
    // Bands 1 and 2 get their own types while band 0 keeps 1, so one run covers three cases: 1
    // becomes 5, 16 becomes 4, and 20 stays.
    setInt (band (root, "filter", 1).getMember ("typeWithoutBypass"), 16);
    setInt (band (root, "filter", 2).getMember ("typeWithoutBypass"), 20);
    upgrade37To38 (root);

    // Id 9, Drive, leaves its place at the end and is put directly before id 1, Crush; the rest
    // keep their order. Id 10 for Dynamics is absent because no Volume follower is active.
    EXPECT_EQ (slotValues (root.getMember ("moduleSlots")), (std::vector<int>{0, 3, 9, 1, 2, 4, 5, 6, 7, 8}));
    EXPECT_TRUE (readBool (path (root, {"drive", "VISIBLE"})));
    EXPECT_TRUE (readBool (path (root, {"drive", "on"})));
    // Drive's own split was empty, so this 0.3 and the two flags above come from Crush.
    EXPECT_EQ (readFloat (path (root, {"drive", "split", "lowFrequencyParameter"})), 0.3f);
    // With the modulo section gone the later sections move down by one, so the selected section 2
    // is now 1.
    EXPECT_EQ (readInt (root.getMember ("selectedSection")), 1);
    std::vector<int> targets;
    for (int i = 0; i < 4; ++i)
        targets.push_back (readInt (root.getMember ("userWaves").getChild (i).getMember ("targetWave")));
    // A target is section * 3 + band. 3 is section 1, band 0, the modulo section, and follows it
    // to section 14: 14 * 3 = 42. The sections behind it drop by one, which is three targets: 6
    // becomes 3 and 50 becomes 47. -1 names no section and must not be shifted.
    EXPECT_EQ (targets, (std::vector<int>{42, 3, 47, -1}));
    EXPECT_EQ (readInt (band (root, "filter", 0).getMember ("typeWithoutBypass")), 5);
    EXPECT_EQ (readInt (band (root, "filter", 1).getMember ("typeWithoutBypass")), 4);
    EXPECT_EQ (readInt (band (root, "filter", 2).getMember ("typeWithoutBypass")), 20);

    for (int b = 0; b < 3; ++b)
    {
        SCOPED_TRACE (b);
        const auto drive = band (root, "drive", b);
        // Style is not among the values taken from Crush, so Drive's own 9 survives. A reset would
        // have made it 0.
        EXPECT_EQ (readInt (drive.getMember ("style")), 9);
        EXPECT_EQ (readFloat (drive.getMember ("push")), 0.25f);
        EXPECT_EQ (readFloat (drive.getMember ("mix")), 0.75f);
        EXPECT_EQ (readFloat (drive.getMember ("accent")), 1.0f);
        EXPECT_TRUE (readBool (drive.getMember ("linkMixes")));
        EXPECT_TRUE (path (drive, {"drive", "envelopeFollower"}).isValid()); // the carried Crush section
        // No "drive" member was left, so the carried section stands last.
        EXPECT_EQ (drive.getTree().getChild (drive.getTree().getNumChildren() - 1)["id"].toString(), "drive");
        EXPECT_FALSE (band (root, "crush", b).getMember ("modulo").isValid());
        EXPECT_FALSE (band (root, "crush", b).getMember ("moduloDcOffset").isValid());
        EXPECT_FALSE (path (band (root, "volume", b), {"volume", "envelopeFollower"}).isValid());
        EXPECT_EQ (path (band (root, "volume", b), {"volume"}).getTree().getType().toString(),
                   "SectionState");
    }
    // No Volume follower: Dynamics hidden, its bands' followers default (active) and mix 1.
    EXPECT_EQ (documentIds (tree).joinIntoString (",").fromLastOccurrenceOf ("moduleSlots,", false, false),
               "showSidechain,dynamics");
    // Dynamics is created even when nothing uses it, but hidden, and its split is still copied
    // from Volume.
    EXPECT_FALSE (readBool (path (root, {"dynamics", "VISIBLE"})));
    EXPECT_EQ (readFloat (path (root, {"dynamics", "split", "highFrequencyParameter"})), 0.6f);
    // 15 is the default length. Volume's LFO holds 9, so this shows that its timing is not copied
    // when its follower is inactive.
    EXPECT_EQ (readInt (path (band (root, "dynamics", 0), {"dynamics", "lfo", "length"})), 15);
    EXPECT_EQ (readFloat (band (root, "dynamics", 0).getMember ("mix")), 1.0f);
    EXPECT_TRUE (readBool (path (root, {"volume", "VISIBLE"})));
}

TEST (UpgradeStep37To38, AnUnusedModuloResetsDrive)
{
    auto tree = document37 (crushBand ({-1.0f}, false, 0.0f), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false);
    auto root = rootOf (tree);
    // Called on its own, so the slots and flags below show this move without the changes the rest
    // of the step makes.
    moveCrushModuloToDrive (root);
    EXPECT_FALSE (readBool (path (root, {"drive", "VISIBLE"})));
    // An unused modulo section leaves the order alone: Drive stays last and hidden.
    EXPECT_EQ (slotValues (root.getMember ("moduleSlots")), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    const auto drive = band (root, "drive", 2);
    EXPECT_EQ (readInt (drive.getMember ("style")), 0);
    EXPECT_EQ (readFloat (drive.getMember ("mix")), 1.0f);
    EXPECT_EQ (readFloat (drive.getMember ("accent")), 0.5f);
    // The reset does not clear the wave. Drive's own point at 0.25 stays first and a point at -1
    // is added behind it.
    EXPECT_EQ (pointYs (path (drive, {"drive", "lfo", "wave", "points"})),
               (std::vector<float>{0.25f, -1.0f}));
    EXPECT_EQ (readInt (path (drive, {"drive", "lfo", "length"})), 15);
    EXPECT_EQ (static_cast<double> (path (drive, {"drive", "lfo", "smoothing"}).getTree()["value"]),
               0.4000000059604645);
    EXPECT_FALSE (readBool (path (drive, {"drive", "envelopeFollower", "active"})));
    EXPECT_TRUE (readBool (path (drive, {"drive", "linkLfos"})));
    EXPECT_TRUE (readBool (drive.getMember ("linkMixes")));

    // In use: two points at -1, one point elsewhere, or an active follower.
    for (const auto& crush : {crushBand ({-1.0f, -1.0f}, false, 0.0f), crushBand ({0.5f}, false, 0.0f),
                              crushBand ({-1.0f}, true, 0.0f)})
    {
        auto used = document37 (crush, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false);
        auto usedRoot = rootOf (used);
        moveCrushModuloToDrive (usedRoot);
        // Style 9 serves as the marker: had one of these inputs been taken for unused, the reset
        // would have set it to 0.
        EXPECT_EQ (readInt (band (usedRoot, "drive", 0).getMember ("style")), 9);
    }
}

TEST (UpgradeStep37To38, DynamicsTakesOverAnActiveVolumeFollower)
{
    auto tree = document37 (crushBand ({-1.0f}, false, 0.0f), {0, 1, 2, 5, 3, 4, 6, 7, 8, 9}, false);
    auto root = rootOf (tree);
    // The follower is switched on in band 0 alone. One active band is enough to bring Dynamics
    // into use for the whole module.
    setBool (path (band (root, "volume", 0), {"volume", "envelopeFollower", "active"}), true);
    addDynamicsModule (root);

    // Id 10 goes directly behind id 5, Volume, wherever that stands, and the later entries move
    // back by one.
    EXPECT_EQ (slotValues (root.getMember ("moduleSlots")),
               (std::vector<int>{0, 1, 2, 5, 10, 3, 4, 6, 7, 8, 9}));
    EXPECT_TRUE (readBool (path (root, {"dynamics", "VISIBLE"})));
    EXPECT_TRUE (readBool (path (root, {"dynamics", "on"})));
    for (int b = 0; b < 3; ++b)
    {
        SCOPED_TRACE (b);
        const auto dyn = band (root, "dynamics", b);
        // The band that had the active follower gets the full mix and the other two get 0. The
        // follower is active in all three, so the mix is what keeps Dynamics from acting on bands
        // 1 and 2.
        EXPECT_EQ (readFloat (dyn.getMember ("mix")), b == 0 ? 1.0f : 0.0f);
        EXPECT_TRUE (readBool (path (dyn, {"dynamics", "envelopeFollower", "active"})));
        EXPECT_EQ (readInt (path (dyn, {"dynamics", "lfo", "timingMode"})), 2);
        EXPECT_EQ (readInt (path (dyn, {"dynamics", "lfo", "length"})), 9);
        EXPECT_EQ (readFloat (path (dyn, {"dynamics", "lfo", "speed"})), 0.25f);
        // The LFO timing is carried over from Volume, but its wave is not: the single point at 1
        // does not appear here.
        EXPECT_EQ (childCount (path (dyn, {"dynamics", "lfo", "wave", "points"})), 0);
    }
    // Every Volume band neutral (gain 0.5, one point at 1): Volume is hidden.
    EXPECT_FALSE (readBool (path (root, {"volume", "VISIBLE"})));
}

TEST (UpgradeStep37To38, SlotOrdersWithoutTheAnchorStayPermutations)
{
    // Crush or Volume missing, ids repeated or out of range: the walks of the old release lost entries.
    const std::vector<std::vector<int>> stored = {{0, 2, 3, 4, 5, 6, 7, 8, 9, 9},
                                                  {9, 0, 1, 2, 3, 4, 5, 6, 7, 8},
                                                  {16, -1, 1000, INT_MIN},
                                                  {},
                                                  {1, 1, 1}};
    // The follower is passed as active and the wave point is 0.5, so both moves take place: Drive
    // is put before Crush and Dynamics behind Volume, even where the stored list lacks those ids.
    for (const auto& slots : stored)
    {
        auto tree = document37 (crushBand ({0.5f}, false, 0.0f), slots, true);
        auto root = rootOf (tree);
        upgrade37To38 (root);
        const auto values = slotValues (root.getMember ("moduleSlots"));
        // Ids 0 to 10 must each occur exactly once. For {1, 1, 1} the duplicates have to go and
        // ten ids have to be added; for an empty list all eleven are added.
        EXPECT_TRUE (isPermutation (values, 11)) << ::testing::PrintToString (values);
        const auto crush = std::find (values.begin(), values.end(), 1);
        const auto drive = std::find (values.begin(), values.end(), 9);
        const auto volume = std::find (values.begin(), values.end(), 5);
        EXPECT_EQ (drive + 1, crush);
        // The distance check keeps the read inside the vector when Volume is the last entry or
        // absent. The -1 then makes the comparison fail, since Dynamics has to follow Volume.
        EXPECT_EQ (values.end() - volume > 1 ? *(volume + 1) : -1, 10);
    }
}

TEST (UpgradeSteps38To43, LinksSectionIdsAndWaveButtons)
{
    auto section = [] (bool linked, int button)
    {
        return node ("SectionEnvState", "bits",
                     {boolNode ("linkLfos", linked), lfo ({}, {intNode ("selectedWaveButton", button)})});
    };
    auto tree = node (
        "PluginState", {},
        {module ("crush", node ("CrushBandState", {}, {section (true, 9), boolNode ("linkMixes", true)})),
         intNode ("selectedSection", 3),
         list ("userWaves",
               {node ("W", {}, {intNode ("targetWave", -1)}), node ("W", {}, {intNode ("targetWave", 0)}),
                node ("W", {}, {intNode ("targetWave", 5)}), node ("W", {}, {intNode ("targetWave", 47)}),
                node ("W", {}, {intNode ("targetWave", 10)}), node ("W", {})}),
         node ("AudioTriggerState", "audioTriggering", {floatNode ("inputGain", 1.0f)}),
         floatNode ("midiTriggerSmoothing", 0.3f)});
    auto root = rootOf (tree);
    // module gives the three bands the same content, so the differences are set afterwards: band 2
    // is unlinked, band 1 has button 10 and band 2 button 0, while band 0 keeps button 9.
    setBool (path (band (root, "crush", 2), {"bits", "linkLfos"}), false);
    setInt (path (band (root, "crush", 1), {"bits", "lfo", "selectedWaveButton"}), 10);
    setInt (path (band (root, "crush", 2), {"bits", "lfo", "selectedWaveButton"}), 0);

    upgrade38To39 (root);
    const auto links = path (root, {"crush", "linkLfosInSections"});
    // An assertion that ends the test, because the next check reads the first child of this list.
    ASSERT_EQ (childCount (links), 3);
    EXPECT_FALSE (readBool (links.getChild (0))); // linked in two bands only
    EXPECT_FALSE (band (root, "crush", 0).getMember ("linkMixes").isValid());
    // Button 10 is folded to 0 in this step, before the step that splits button numbers into group
    // and index. Run the other way round, 10 would split into group 1, index 0.
    EXPECT_EQ (readInt (path (band (root, "crush", 1), {"bits", "lfo", "selectedWaveButton"})), 0);

    upgrade39To40 (root);
    upgrade40To41 (root);
    auto sectionId = [] (const ValueTreeAccessor& id)
    {
        return std::vector<int>{readInt (id.getMember ("warpelId")),
                                readInt (id.getMember ("localSectionIndex")),
                                readInt (id.getMember ("band"))};
    };
    EXPECT_EQ (sectionId (root.getMember ("selectedSection")), (std::vector<int>{1, 2, 0}));
    const auto waves = root.getMember ("userWaves");
    // A target splits into section = target / 3 and band = target % 3, and the section is then
    // looked up. 5 is section 1, band 2; 10 is section 3, band 1, giving {1, 2, 1}; 47 is section
    // 15, band 2. -1 becomes index -1 with band 1, whereas a wave without any target reads as
    // zeros.
    const std::vector<std::vector<int>> expected = {{0, -1, 1}, {0, 0, 0}, {1, 0, 2},
                                                    {10, 0, 2}, {1, 2, 1}, {0, 0, 0}};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (sectionId (waves.getChild (i).getMember ("targetWave")), expected[(size_t)i]) << i;
    auto button = [&] (int b)
    {
        const auto id = path (band (root, "crush", b), {"bits", "lfo", "selectedWaveButton"});
        return std::vector<int>{readInt (id.getMember ("group")), readInt (id.getMember ("localIndex"))};
    };
    // Button 9 is the last of the first group of nine: (9 - 1) / 9 = 0 and (9 - 1) % 9 = 8.
    EXPECT_EQ (button (0), (std::vector<int>{0, 8}));
    // Button 0 is a case of its own, with group -1 and index 0. The formula for other numbers
    // would give group 0 and index -1.
    EXPECT_EQ (button (2), (std::vector<int>{-1, 0}));

    upgrade41To42 (root);
    upgrade42To43 (root);
    // Local section 2 of warpelId 1 becomes 0 in the last two steps. The change reaches the
    // selected section and the wave targets alike, and the band is kept.
    EXPECT_EQ (sectionId (root.getMember ("selectedSection")), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ (sectionId (waves.getChild (4).getMember ("targetWave")), (std::vector<int>{1, 0, 1}));
    // 0.984375 is 63/64, which a float holds exactly, so this comparison with a double needs no
    // rounding.
    EXPECT_EQ (static_cast<double> (
                   path (band (root, "crush", 0), {"bits", "lfo", "oneShotEndPhase"}).getTree()["value"]),
               0.984375);
    EXPECT_TRUE (root.getMember ("triggerSmoothing").isValid());
    EXPECT_FALSE (path (root, {"audioTriggering", "inputGain"}).isValid());
    // The search is case sensitive, so it cannot match inside the old name "midiTriggerSmoothing".
    // The two ids that follow must be the last ones in the document, in this order.
    EXPECT_EQ (
        documentIds (tree).joinIntoString (",").fromFirstOccurrenceOf ("triggerSmoothing,", false, false),
        "bypassed,masterMixMorph");
}

TEST (UpgradeSteps38To43, HostileIndicesGiveBoundedIds)
{
    // The same number is used as section, target and button, since their limits differ. 16 is one
    // past the last section but a valid target; 48 is one past the last valid target, 47.
    for (const int hostile : {16, -1, 1000, INT_MIN, INT_MAX, 48})
    {
        SCOPED_TRACE (hostile);
        auto tree =
            node ("PluginState", {},
                  {intNode ("selectedSection", hostile),
                   list ("userWaves", {node ("W", {}, {intNode ("targetWave", hostile)})}),
                   module ("time", node ("TimeBandState", {},
                                         {node ("SectionState", "time",
                                                {lfo ({}, {intNode ("selectedWaveButton", hostile)})})}))});
        auto root = rootOf (tree);
        upgrade40To41 (root);
        // A section number outside the table reads as its first entry, a target as "no section".
        EXPECT_EQ (readInt (path (root, {"selectedSection", "warpelId"})), 0);
        EXPECT_EQ (readInt (path (root, {"selectedSection", "localSectionIndex"})), 0);
        const auto target = root.getMember ("userWaves").getChild (0).getMember ("targetWave");
        const bool inTable = hostile == 16; // 16 / 3 = section 5, band 1
        // Both outcomes have band 1, but for different reasons: for 16 it is the remainder 16 % 3,
        // for the others it is part of the fixed value that stands for "no section".
        EXPECT_EQ (readInt (target.getMember ("warpelId")), inTable ? 2 : 0);
        EXPECT_EQ (readInt (target.getMember ("localSectionIndex")), inTable ? 1 : -1);
        EXPECT_EQ (readInt (target.getMember ("band")), 1);

        const auto button = path (band (root, "time", 0), {"time", "lfo", "selectedWaveButton"});
        // Widened to 64 bits because INT_MIN - 1 overflows an int, which is undefined behaviour.
        // After the division by 9 the results fit an int again.
        const juce::int64 t = hostile;
        EXPECT_EQ (readInt (button.getMember ("group")), static_cast<int> ((t - 1) / 9));
        // Division truncates toward zero, so negative numbers give negative remainders: for -1, -2
        // / 9 = 0 and -2 % 9 = -2. A button number is thus split by the formula and not clamped to
        // a valid button.
        EXPECT_EQ (readInt (button.getMember ("localIndex")), static_cast<int> ((t - 1) % 9));
    }
}

} // namespace wr

namespace wr
{
TEST (UpgradeStep37To38, EveryFilterTypeGetsItsNewNumber)
{
    // Old number to new, written out from the two lists of filter types: every entry, since one wrong entry
    // silently changes the filter of every old project that chose it. 20 to 27 keep their numbers; values
    // outside the list are left alone.
    const std::pair<int, int> renumbering[] = {
        {0, 0},   {1, 5},   {2, 1},   {3, 6},   {4, 10},  {5, 14},  {6, 18},  {7, 3},   {8, 8},   {9, 12},
        {10, 16}, {11, 19}, {12, 2},  {13, 7},  {14, 11}, {15, 15}, {16, 4},  {17, 9},  {18, 13}, {19, 17},
        {20, 20}, {21, 21}, {22, 22}, {23, 23}, {24, 24}, {25, 25}, {26, 26}, {27, 27}, {28, 28}, {-1, -1},
    };
    for (const auto& [before, after] : renumbering)
    {
        // A fresh document for each pair, because the step changes it in place and a second run
        // would start from numbers already converted.
        auto tree = document37 (crushBand ({-1.0f}, false, 0.0f), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false);
        auto root = rootOf (tree);
        // The same type in all three bands: each band is renumbered on its own.
        for (int b = 0; b < 3; ++b)
            setInt (band (root, "filter", b).getMember ("typeWithoutBypass"), before);
        upgrade37To38 (root);
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ (readInt (band (root, "filter", b).getMember ("typeWithoutBypass")), after)
                << "type " << before << ", band " << b;
    }
}
} // namespace wr
