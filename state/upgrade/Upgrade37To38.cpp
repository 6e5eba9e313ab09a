/*
 * Turns a version "37" document tree into the "38" layout in place. Crush's modulo sections go to
 * Drive when Drive is hidden, and Volume's envelope followers go to a new Dynamics module when at
 * least one of them is active in a visible Volume. Both transfers move nodes within the tree
 * behind `root` and then fix up visibility, splits and slot order. Stored section, wave and filter
 * numbers are remapped around them. Since later steps see what earlier ones moved, wrote or
 * deleted, the order inside upgrade37To38 matters.
 */
#include "state/upgrade/DocumentUpgradeSteps.h"
#include "state/upgrade/UpgradeSupport.h"
#include "state/schema/split/BandSplitEnums.h"

namespace wr
{
using namespace DocumentUpgrade;

namespace
{
    // Module ids of version "37": Time 0 to Drive 9; version "38" adds Dynamics 10.
    constexpr int crushId = 1;
    constexpr int volumeId = 5;
    constexpr int driveId = 9;
    constexpr int dynamicsId = 10;
    // The count passed to repairModuleSlots, which stands for ids 0 to 9. Id 10 is outside it, so
    // Dynamics is inserted after the repair.
    constexpr int modulesBefore38 = 10;

    struct FloatMember
    {
        const char* key;
        float value;
    };

    struct IntMember
    {
        const char* key;
        int value;
    };

    // The accessor is const, but the writes still change the tree behind it.
    void setFloats (const ValueTreeAccessor& node, std::initializer_list<FloatMember> members)
    {
        for (const auto& m : members)
            setFloat (node.getMember (m.key), m.value);
    }

    /** A Crush modulo section does something when its wave is not the single point at -1, its follower is
        active, or the band pushes a DC offset. */
    bool isModuloInUse (const ValueTreeAccessor& crushBand)
    {
        const auto modulo = crushBand.getMember ("modulo");
        const auto shape = readWaveShape (path (modulo, {"lfo", "wave"}));
        // Both conditions must hold. A single point at -0.5 is not flat, and neither is a shape
        // with count 0, so either one makes the section count as in use.
        const bool flat = shape.count == 1 && shape.firstLevel == -1.0f;
        return !flat || readBool (path (modulo, {"envelopeFollower", "active"})) ||
               readFloat (crushBand.getMember ("moduloDcOffset")) > 0.0f;
    }

    // Writes fixed values over a Drive band whose Crush counterpart has nothing to hand over. Its
    // caller gets here only while Drive is hidden, so no visible Drive setting is overwritten.
    void resetDriveBand (const ValueTreeAccessor& driveBand)
    {
        const auto section = driveBand.getMember ("drive");
        const auto lfo = section.getMember ("lfo");
        const auto follower = section.getMember ("envelopeFollower");

        const auto points = wavePoints (lfo.getMember ("wave"));
        // Without a point list only the point is left out; the rest of the band is still reset.
        // The level -1 is the one isModuloInUse looks for in a flat wave.
        if (points.isValid())
            append (points, createMemberNode ("Point", {},
                                              {intNode (key ("factor"), 3), intNode (key ("x"), 0),
                                               floatNode (key ("y"), -1.0f)}));

        for (const auto& m : std::initializer_list<IntMember>{{"selectedWaveButton", 0},
                                                              {"timingMode", 0},
                                                              {"triggerMode", 0},
                                                              {"triggerSource", 0},
                                                              {"length", 15}})
            setInt (lfo.getMember (m.key), m.value);
        setFloats (lfo, {{"speed", 0.5f}, {"smoothing", 0.4f}});

        setBool (follower.getMember ("active"), false);
        setInt (follower.getMember ("mode"), 0);
        setBool (follower.getMember ("useSidechain"), false);
        setBool (follower.getMember ("filterSetupIsFree"), false);
        setFloats (follower, {{"hpCutoff", 0.0f}, {"lpCutoff", 1.0f}, {"threshold", 0.0f}, {"amount", 0.5f}});
        setInt (follower.getMember ("depth"), 0);
        setFloats (follower, {{"attack", 0.1f}, {"hold", 0.0f}, {"release", 0.2f}});
        setBool (follower.getMember ("autoRelease"), false);
        setFloats (follower, {{"knee", 0.5f}, {"offset", 0.5f}, {"makeup", 0.0f}});
        setBool (follower.getMember ("autoMakeup"), false);

        setBool (section.getMember ("linkLfos"), true);

        setInt (driveBand.getMember ("style"), 0);
        setFloats (driveBand, {{"push", 0.0f},
                               {"grip", 0.0f},
                               {"accent", 0.5f},
                               {"tone", 0.5f},
                               {"inputGain", 0.5f},
                               {"outputGain", 0.5f},
                               {"mix", 1.0f}});
    }

    /** Moves the slot element holding `id` to just before the element holding `before` (or right behind it),
        after the first ten slots were made a permutation, so the order stays a permutation of the ids. */
    void placeSlot (const ValueTreeAccessor& slots, int id, int anchor, bool behind)
    {
        const int from = findSlot (slots, id);
        int to = findSlot (slots, anchor);
        // If either id is absent, the list stays exactly as it was.
        if (from < 0 || to < 0)
            return;
        juce::ValueTree array (slots.getTree());
        auto element = array.getChild (from);
        array.removeChild (from, nullptr); // detached before it is inserted again
        // Taking out an earlier element shifts the anchor down by one. In the order 0, 9, 2, 1,
        // moving 9 before 1 starts with from 1 and to 3; after the removal id 1 sits at index 2,
        // and inserting there gives 0, 2, 9, 1. Without the decrement, 9 would land behind 1.
        if (from < to)
            --to;
        insert (slots, element, behind ? to + 1 : to);
    }

    // These values are not the ones resetDriveBand writes: threshold is 0.5 here and 0 there, and
    // autoRelease and autoMakeup are on here and off there. The two lists cannot be merged.
    juce::ValueTree defaultDynamicsFollower()
    {
        return createMemberNode (
            "WarpelRackEnvelopeFollowerState", key ("envelopeFollower"),
            {boolNode (key ("active"), true), intNode (key ("mode"), 0),
             boolNode (key ("useSidechain"), false), boolNode (key ("filterSetupIsFree"), false),
             floatNode (key ("hpCutoff"), 0.0f), floatNode (key ("lpCutoff"), 1.0f),
             floatNode (key ("threshold"), 0.5f), floatNode (key ("amount"), 0.5f),
             intNode (key ("depth"), 0), floatNode (key ("attack"), 0.1f), floatNode (key ("hold"), 0.0f),
             floatNode (key ("release"), 0.2f), boolNode (key ("autoRelease"), true),
             floatNode (key ("knee"), 0.0f), floatNode (key ("offset"), 0.0f),
             floatNode (key ("makeup"), 0.5f), boolNode (key ("autoMakeup"), true)});
    }

    /** A node standing for the default follower (`HeldTemplate`), which is made once: no later step reads or
        edits the follower of a Dynamics band that took over nothing, so each such band holds it instead of
        seventeen members of its own. */
    juce::ValueTree heldDynamicsFollower()
    {
        // Built on the first call and kept for the life of the program. Each band asks for its own
        // node because a ValueTree node can have only one parent.
        static const HeldTemplate::Ptr follower = new HeldTemplate (defaultDynamicsFollower());
        return follower->makeCopy();
    }

    // Tells whether a Volume band changes nothing once its follower is gone: gain exactly 0.5 and
    // a wave with no points or one point at 1. The follower is not looked at, since by then it has
    // moved to Dynamics.
    bool isNeutralVolumeBand (const ValueTreeAccessor& volumeBand)
    {
        if (readFloat (volumeBand.getMember ("gain")) != 0.5f)
            return false;
        const auto shape = readWaveShape (path (volumeBand, {"volume", "lfo", "wave"}));
        if (shape.count > 1)
            return false;
        return shape.count == 0 || shape.firstLevel == 1.0f;
    }
} // namespace

// Hands over Crush's modulo sections band by band, then shows Drive if at least one band had
// something to give. It must run before upgrade37To38 deletes "modulo" and "moduloDcOffset", which
// it reads.
void moveCrushModuloToDrive (ValueTreeAccessor& root)
{
    auto crush = root.getMember ("crush");
    auto drive = root.getMember ("drive");
    // A visible Drive keeps its own settings, because the loop below overwrites every Drive band.
    // With Crush hidden there is nothing to carry over.
    if (!readBool (crush.getMember ("VISIBLE")) || readBool (drive.getMember ("VISIBLE")))
        return;

    bool carried = false;
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        const auto crushBand = crush.getMember ("bands").getChild (b);
        auto driveBand = drive.getMember ("bands").getChild (b);
        if (isModuloInUse (crushBand))
        {
            // Drive's old section is dropped to make room for the moved one under the same name.
            // The test above has to come first, as it reads the section that is about to move.
            driveBand.removeMember ("drive");
            // The section moves rather than being copied: the step removes Crush's modulo sections anyway.
            const auto modulo = crushBand.getMember ("modulo");
            if (modulo.isValid())
                driveBand.setMember (key ("drive"), modulo);
            // This 9 is in the new numbering. upgrade37To38 has already turned stored 9s into 10;
            // if that pass ran later, it would change this value too.
            setInt (driveBand.getMember ("style"), 9);
            setFloats (driveBand, {{"push", readFloat (crushBand.getMember ("moduloDcOffset"))},
                                   {"grip", 0.0f},
                                   {"accent", 1.0f},
                                   {"tone", 0.5f},
                                   {"inputGain", 0.5f},
                                   {"outputGain", 0.5f},
                                   {"mix", readFloat (crushBand.getMember ("mix"))}});
            carried = true;
        }
        else
        {
            // Also reached when other bands carry something over, so a Drive shown for band 0
            // alone has bands 1 and 2 at the reset values instead of old hidden ones.
            resetDriveBand (driveBand);
        }
        setBool (driveBand.getMember ("linkMixes"), true);
    }

    // With nothing carried, Drive stays hidden and neither its split nor the slot order is
    // touched, though its bands have been reset.
    if (!carried)
        return;
    setBool (drive.getMember ("VISIBLE"), true);
    setBool (drive.getMember ("on"), readBool (crush.getMember ("on")));
    const auto split = crush.getMember ("split");
    // Crush keeps its own split, so Drive gets a deep copy; later edits to one do not reach the
    // other.
    drive.setMemberTree (key ("split"), split.isValid() ? split.getTree().createCopy() : juce::ValueTree());

    // Drive goes right before Crush. The first ten slots are made a permutation first, so that a missing
    // or repeated id can neither drop an entry nor leave Drive out.
    const auto slots = root.getMember ("moduleSlots");
    repairModuleSlots (slots, modulesBefore38);
    placeSlot (slots, driveId, crushId, false);
}

// Builds one Dynamics band from the Volume band at the same index. With `copying` set it also
// changes Volume, because the follower is taken out of it, so a second call for the same index
// would no longer find one.
juce::ValueTree createDynamicsBand (const ValueTreeAccessor& volumeBands, bool copying, int index)
{
    const auto volumeSection = volumeBands.getChild (index).getMember ("volume");
    const auto volumeLfo = volumeSection.getMember ("lfo");
    auto lfoInt = [&] (const char* name, int otherwise)
    { return intNode (key (name), copying ? readInt (volumeLfo.getMember (name)) : otherwise); };

    // Even when copying, the wave starts with an empty point list, button 0 and smoothing 0. Only
    // timing, trigger settings, length and speed come from Volume's LFO.
    auto lfo = createMemberNode (
        "LfoState", key ("lfo"),
        {createMemberNode ("WaveStateModel", key ("wave"),
                           {createMemberNode ("enumeration", key ("points"))}),
         intNode (key ("selectedWaveButton"), 0), lfoInt ("timingMode", 0), lfoInt ("triggerMode", 0),
         lfoInt ("triggerSource", 0), lfoInt ("length", 15),
         floatNode (key ("speed"), copying ? readFloat (volumeLfo.getMember ("speed")) : 0.5f),
         floatNode (key ("smoothing"), 0.0f)});

    juce::ValueTree follower;
    if (!copying)
    {
        follower = heldDynamicsFollower();
    }
    else if (const auto source = volumeSection.getMember ("envelopeFollower"); source.isValid())
    {
        // The follower itself moves, with its "id": the step removes the Volume sections' followers anyway.
        follower = source.getTree();
        // JUCE expects a node to be detached from its old parent before it is added to another.
        // The temporary ValueTree is just a handle to the same shared node, so the removal takes
        // effect in the document.
        juce::ValueTree (volumeSection.getTree()).removeChild (follower, nullptr);
    }

    auto section = createMemberNode ("SectionEnvState", key ("dynamics"),
                                     {boolNode (key ("linkLfos"), true), lfo, follower});
    return createMemberNode ("DynamicsBandState", {},
                             {floatNode (key ("mix"), 1.0f), boolNode (key ("linkMixes"), true), section});
}

// Adds Dynamics in every case, but it is visible and filled from Volume only if Volume is visible
// and at least one band's follower is active. Otherwise it is hidden and its bands hold defaults.
void addDynamicsModule (ValueTreeAccessor& root)
{
    auto volume = root.getMember ("volume");
    const auto volumeBands = volume.getMember ("bands");

    bool envelopeUsed = false;
    // Has to be read before createDynamicsBand runs, since that takes the followers out of Volume.
    // One active band is enough, so the loop stops there.
    for (int b = 0; b < Defs::kNumBands && !envelopeUsed; ++b)
        envelopeUsed = readBool (path (volumeBands.getChild (b), {"volume", "envelopeFollower", "active"}));
    const bool volumeVisible = readBool (volume.getMember ("VISIBLE"));
    const bool visible = envelopeUsed && volumeVisible;
    const bool on = visible && readBool (volume.getMember ("on"));

    // Depends on Volume being visible, not on Dynamics. A visible Volume without an active
    // follower still passes on a copy of its split to the hidden Dynamics.
    juce::ValueTree split;
    if (!volumeVisible)
        split = newBandSplit();
    else if (const auto source = volume.getMember ("split"); source.isValid())
        split = source.getTree().createCopy();

    append (root, createMemberNode ("DynamicsState", key ("dynamics"),
                                    {boolNode (key ("VISIBLE"), visible), boolNode (key ("on"), on), split,
                                     intNode (key ("selectedWaveGroup"), 0),
                                     createMemberNode ("enumeration", key ("bands"),
                                                       {createDynamicsBand (volumeBands, visible, 0),
                                                        createDynamicsBand (volumeBands, visible, 1),
                                                        createDynamicsBand (volumeBands, visible, 2)})}));

    // Only a follower taken over from Volume may be inactive: the default one is active.
    const auto dynamicsBands = moduleBands (root, key ("dynamics"));
    for (int b = 0; b < Defs::kNumBands && visible; ++b)
    {
        const auto node = dynamicsBands.getChild (b);
        const auto active = path (node, {"dynamics", "envelopeFollower", "active"});
        if (!readBool (active))
        {
            // The band's off state is moved from the follower to the mix. If only band 0 was
            // active, it keeps mix 1, while bands 1 and 2 become active with mix 0.
            setBool (active, true);
            setFloat (node.getMember ("mix"), 0.0f);
        }
    }

    if (visible)
    {
        // Dynamics goes right behind Volume, in a new element; the first ten slots are made a permutation
        // first so that the result always holds every id once.
        const auto slots = root.getMember ("moduleSlots");
        if (slots.isValid())
        {
            repairModuleSlots (slots, modulesBefore38);
            // After the repair Volume is sure to be found. The order 0 to 9 has id 5 at index 5,
            // so id 10 goes in at index 6, between 5 and 6.
            insert (slots, intNode ({}, dynamicsId), findSlot (slots, volumeId) + 1);
        }
    }

    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        auto section = volumeBands.getChild (b).getMember ("volume");
        if (!section.isValid())
            continue;
        section.changeType (nodeType ("SectionState"));
        // Clears followers that were not taken over, as when Dynamics is hidden. This must follow
        // createDynamicsBand, or there would be nothing left to move.
        section.removeMember ("envelopeFollower");
    }

    if (visible)
    {
        // Volume is hidden only if all bands are neutral and Dynamics is shown in its place. The
        // return leaves the whole function at the first band that still does something, so code
        // added below this block would be skipped.
        for (int b = 0; b < Defs::kNumBands; ++b)
            if (!isNeutralVolumeBand (volumeBands.getChild (b)))
                return;
        setBool (volume.getMember ("VISIBLE"), false);
    }
}

// Runs the whole step. Drive styles are renumbered before modulo sections move, and Crush's
// leftovers are deleted only after that move.
void upgrade37To38 (ValueTreeAccessor& root)
{
    const auto driveBands = moduleBands (root, key ("drive"));
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        const auto style = driveBands.getChild (b).getMember ("style");
        // Frees number 9, which moveCrushModuloToDrive then writes with its new meaning.
        if (readInt (style) == 9)
            setInt (style, 10);
    }

    moveCrushModuloToDrive (root);

    const auto crushBands = moduleBands (root, key ("crush"));
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        auto node = crushBands.getChild (b);
        node.removeMember ("modulo");
        node.removeMember ("moduloDcOffset");
    }

    const auto selected = root.getMember ("selectedSection");
    // Section 1 drops out of the flat numbering: 2 becomes 1 and 15 becomes 14, while 0 and 1
    // stay.
    if (const int s = readInt (selected); s >= 2)
        setInt (selected, s - 1);

    const auto waves = root.getMember ("userWaves");
    for (int i = 0; i < childCount (waves); ++i)
    {
        const auto target = waves.getChild (i).getMember ("targetWave");
        int t = readInt (target);
        // A target is section * 3 + band. Section 1 follows its waves to Drive, now section 14: 4
        // becomes 43, which is 14 * 3 + 1. Later targets close the gap, so 6 becomes 3 and Drive's
        // own 45 becomes 42. The branches must exclude each other, or 3 would go to 42 and then to
        // 39.
        if (t >= 3 && t <= 5)
            t += 39;
        else if (t > 5)
            t -= 3;
        setInt (target, t);
    }

    appendBool (root, key ("showSidechain"), false);
    addDynamicsModule (root);

    // Indexed by the old type and holding the new one. Each number from 0 to 19 occurs once, so no
    // two types merge. It may be applied only once: 1 becomes 5, and a second pass would make that
    // 14.
    static constexpr int filterTypes[20] = {0,  5,  1, 6, 10, 14, 18, 3, 8,  12,
                                            16, 19, 2, 7, 11, 15, 4,  9, 13, 17};
    const auto filterBands = moduleBands (root, key ("filter"));
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        const auto type = filterBands.getChild (b).getMember ("typeWithoutBypass");
        const int t = readInt (type);
        // Guards the table access; a number outside 0 to 19 stays as stored.
        if (t >= 0 && t < 20)
            setInt (type, filterTypes[t]);
    }
}
} // namespace wr
