/*
 * Pins down the root document: its member list, defaults, tree form, numbering, the decoding of
 * old or damaged trees, and the user wave rules built on it. kMembers is the shared reference for
 * names, types and what is stored, for the description test as well as the encoding tests.
 * Decoding fills an existing document, so a stored member that the tree lacks, such as masterMix,
 * keeps its earlier value. The tests that count allocations run the same kind of work once
 * beforehand, to get first-use set-up out of the way.
 */
#include "DocumentTestSupport.h"
#include "support/TestHelpers.h"

#include "state/document/PluginState.h"
#include "state/document/PluginStateVersions.h"
#include "state/document/UserWaveFiring.h"
#include "state/sync/StateModelTreeTargetProvider.h"

#include <cstring>
#include <typeinfo>

namespace wr
{
using namespace documentTest;

namespace
{
    struct MemberCase
    {
        const char* key;
        const char* typeName;
        bool stored;
    };

    // The row order matters: row i is compared with member i of the description, and the stored
    // rows give the order of the children in an encoded tree. Seven of the 32 rows are not stored,
    // which leaves the 25 children expected there. A new member needs its row at the same place as
    // in the class description.
    const MemberCase kMembers[] = {
        {"metaData", "PluginStateMetaData", true},
        {"time", "TimeState", true},
        {"crush", "CrushState", true},
        {"filter", "FilterState", true},
        {"pan", "PanState", true},
        {"reverb", "ReverbState", true},
        {"volume", "VolumeState", true},
        {"delay", "DelayState", true},
        {"width", "WidthState", true},
        {"noise", "NoiseState", true},
        {"drive", "DriveState", true},
        {"dynamics", "DynamicsState", true},
        {"liquid", "LiquidState", true},
        {"oscilloscope", "OscilloscopeState", true},
        {"shift", "ShiftState", true},
        {"moduleSlots", "enumeration", true},
        {"userWaves", "enumeration", true},
        {"waveSettings", "WaveSettingsState", false},
        {"showFilteredSidechain", "bool", false},
        {"midi", "MidiState", true},
        {"midiTriggeringActive", "bool", false},
        {"fireWavesViaMidi", "bool", true},
        {"triggerSmoothing", "bool", true},
        {"triggerIndicator", "bool", false},
        {"audioTriggering", "AudioTriggerState", true},
        {"mainVolume", "float", false},
        {"masterMix", "float", true},
        {"selectedSection", "SectionId", true},
        {"inputMonitoring", "InputMonitoring", false},
        {"useConstantBaseLatency", "bool", true},
        {"bypassed", "bool", true},
        {"autoSuspendLevel", "int", false},
    };

    /** A document whose slots already hold the permutation the program writes, so that it reads back as
        it was written. */
    void makeSlotsComplete (PluginState& state)
    {
        // A fresh document has 0 in every slot, which decoding turns into a permutation, so a
        // round trip would not compare equal. Call this after the VISIBLE fields are set, because
        // getRackOrder depends on them: with Drive and Filter shown it writes 9, 2, then 0, 1, 3
        // and so on up to 13.
        WarpelSlotOrder::writeSlots (state.moduleSlots, WarpelSlotOrder::complete (state.getRackOrder()));
    }

    juce::StringArray storedKeys()
    {
        juce::StringArray keys;
        for (const auto& m : kMembers)
            if (m.stored)
                keys.add (m.key);
        return keys;
    }

    std::vector<int> slotValues (const PluginState& state)
    {
        std::vector<int> values;
        for (int i = 0; i < state.moduleSlots.size(); ++i)
            values.push_back ((int)state.moduleSlots.getElement (i)->m_value);
        return values;
    }
} // namespace

TEST (PluginState, TheDescriptionListsTheThirtyTwoMembersInOrderWithTheirFlags)
{
    const auto& descriptor = PluginState::getClassDescriptor();
    EXPECT_EQ (descriptor.m_name, "PluginState");
    const auto& members = descriptor.getMembers();
    // Has to stop the test on a mismatch, because the loop indexes kMembers by the description's
    // size.
    ASSERT_EQ (members.size(), std::size (kMembers));
    for (size_t i = 0; i < members.size(); ++i)
    {
        SCOPED_TRACE (kMembers[i].key);
        EXPECT_EQ (members[i]->getName(), kMembers[i].key);
        EXPECT_EQ (members[i]->getType().m_name, kMembers[i].typeName);
        EXPECT_EQ (members[i]->isTransient(), !kMembers[i].stored);
        // Of the root's members only selectedSection has this flag: it is stored, but changing it
        // is no edit. The key is wrapped in juce::String because == on two char pointers would
        // compare addresses.
        EXPECT_EQ (members[i]->hasOwnFlag (NoDirtyFlag::instance()),
                   juce::String (kMembers[i].key) == "selectedSection");
    }
    EXPECT_EQ (descriptor.findMember ("bypassed"), members[30]);
    EXPECT_EQ (descriptor.findMember ("Bypassed"), nullptr);
    EXPECT_EQ (&PluginState::getStaticTypeDescriptor(), &getTypeDescriptor<PluginState>());
}

TEST (PluginState, TheDefaultDocumentHasItsMembersAndValues)
{
    PluginState state;
    const auto& children = state.getChildren();
    ASSERT_EQ (children.size(), 32u);
    EXPECT_EQ (children[0], &state.metaData);
    EXPECT_EQ (children[15], &state.moduleSlots);
    EXPECT_EQ (children[31], &state.autoSuspendLevel);

    // The module states are ordered by WarpelId, so an id works as the index: Time is 0 and Shift
    // 13. In the child list the same modules stand one place later, behind metaData.
    ASSERT_EQ (state.m_moduleStates.size(), 14u);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ (state.m_moduleStates[(size_t)i]->m_warpelId, static_cast<WarpelId> (i));
    EXPECT_EQ (state.m_moduleStates[0], &state.time);
    EXPECT_EQ (state.m_moduleStates[13], &state.shift);

    EXPECT_EQ (state.metaData.programName.m_value, "Init");
    EXPECT_TRUE (state.triggerSmoothing.m_value);
    EXPECT_TRUE (state.useConstantBaseLatency.m_value);
    EXPECT_FALSE (state.bypassed.m_value);
    EXPECT_FALSE (state.fireWavesViaMidi.m_value);
    EXPECT_EQ (state.mainVolume.m_value, 1.0f);
    EXPECT_EQ (state.masterMix.m_value, 1.0f);
    EXPECT_TRUE (state.selectedSection.m_value == (SectionId{WarpelId::Time, 0}));
    EXPECT_EQ (state.midi.inDevice.getValue(), 0);
    EXPECT_EQ (state.inputMonitoring.mode.m_value, InputMonitoringMode::Off);
    EXPECT_EQ (state.autoSuspendLevel.getLimit(), 3);
    EXPECT_EQ (state.autoSuspendLevel.getValue(), 0);
    // This field has no row in kMembers and is not among the 32 children, so it is not written to
    // the tree.
    EXPECT_EQ (state.waveOscQuality.m_value, WaveOscQuality::Cubic);
    EXPECT_EQ (state.waveOscQuality.getIndex(), -1);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ (state.moduleSlots.getElement (i)->getValue(), 0);
    ASSERT_EQ (state.userWaves.size(), 9);
    for (int i = 0; i < 9; ++i)
    {
        // Section -1 marks a slot without a target, even though its module part names Time.
        // Looking at the module alone would mistake it for a wave aimed at Time.
        const auto& target = state.userWaves.getElement (i)->targetWave.m_value;
        EXPECT_TRUE (target == (SectionBandId{WarpelId::Time, -1, Defs::Band::Mid}));
        EXPECT_FALSE (state.userWaves.getElement (i)->triggerIndicator.m_value);
    }
}

TEST (PluginState, TheRootAdjustsTheNoiseFollowersAndTheAudioTrigger)
{
    PluginState state;
    for (int band = 0; band < 3; ++band)
    {
        auto* noiseBand = state.noise.getTypedBand (band);
        ASSERT_NE (noiseBand, nullptr);
        // Only the value is changed, not m_default, so this follower differs from its own default
        // even in a fresh document.
        EXPECT_TRUE (noiseBand->volume.envelopeFollower.expanded.m_value);
        EXPECT_FALSE (noiseBand->volume.envelopeFollower.expanded.m_default);
        EXPECT_FALSE (noiseBand->pitch.envelopeFollower.expanded.m_value);
    }

    // The root's values win over the trigger state's own, and become its defaults.
    const auto& trigger = state.audioTriggering;
    std::uint32_t thresholdBits = 0;
    // Copied with memcpy, since reading a float through an integer pointer is undefined behaviour.
    // Comparing bits pins the exact float, where a rounded decimal could hide a change in the last
    // place.
    std::memcpy (&thresholdBits, &trigger.threshold.m_value, sizeof (thresholdBits));
    EXPECT_EQ (thresholdBits, 0x3DB504F3u);
    EXPECT_EQ (trigger.threshold.getDefault(), trigger.threshold.m_value);
    EXPECT_EQ (trigger.hpCutoff.m_value, 0.2f);
    EXPECT_EQ (trigger.hpCutoff.getDefault(), 0.2f);
    EXPECT_EQ (trigger.lpCutoff.m_value, 1.0f);
    EXPECT_EQ (trigger.detail.m_value, 0.5f);
    EXPECT_EQ (trigger.algorithm.getValue(), 0);
    EXPECT_EQ (trigger.algorithm.getDefault(), 0);
    EXPECT_FALSE (trigger.active.m_value);
    EXPECT_EQ (trigger.delay.m_value, 0.5f);
    EXPECT_EQ (trigger.midiOutNote.getValue(), 0);
}

TEST (PluginState, ADocumentIsWrittenWithExactlyItsStoredChildren)
{
    PluginState state;
    const auto tree = encode (state);
    EXPECT_EQ (tree.getType().toString(), "PluginState");
    EXPECT_EQ (tree.getProperty ("version").toString(), "71");
    EXPECT_EQ (childIds (tree), storedKeys());
    EXPECT_EQ (tree.getNumChildren(), 25);
    for (const auto& m : kMembers)
    {
        if (!m.stored)
            continue;
        EXPECT_EQ (member (tree, m.key).getType().toString(), m.typeName) << m.key;
    }
    EXPECT_EQ (member (tree, "moduleSlots").getNumChildren(), 14);
    EXPECT_EQ (member (tree, "userWaves").getNumChildren(), 9);
    EXPECT_EQ (member (tree, "userWaves").getChild (0).getType().toString(), "WaveUserStateModel");
}

TEST (PluginState, ADocumentRoundTripsAndComparesEqual)
{
    PluginState state;
    state.drive.VISIBLE.setValue (1);
    state.filter.VISIBLE.setValue (1);
    // Runs after the two VISIBLE edits, so that Drive and Filter lead the slots. Showing Shift
    // later doesn't disturb this, because Shift never enters the rack order.
    makeSlotsComplete (state);
    state.masterMix.setValue (0.3f);
    state.bypassed.setValue (1);
    state.fireWavesViaMidi.setValue (1);
    state.midi.inChannel.setValue (10);
    state.audioTriggering.midiOutNote.setValue (128);
    state.audioTriggering.algorithm.setValue (2);
    state.selectedSection.getSimpleModifier()->setValue (SectionId{WarpelId::Drive, 0},
                                                         StateUpdateContext (0));
    state.userWaves.getElement (3)->targetWave.getSimpleModifier()->setValue (
        SectionBandId{WarpelId::Filter, 1, Defs::Band::High}, StateUpdateContext (0));
    state.delay.on.setValue (1);
    state.shift.VISIBLE.setValue (1);
    state.metaData.version.m_value = "71";

    const auto tree = encode (state);
    PluginState read;
    const auto errors = decode (tree, read);
    EXPECT_TRUE (errors.isEmpty()) << errors.joinIntoString ("\n");
    // The comparison covers types, properties and children all the way down, so encoding the read
    // document again checks every stored field at once, including those not set above.
    EXPECT_TRUE (encode (read).isEquivalentTo (tree));
    EXPECT_EQ (read.masterMix.m_value, 0.3f);
    EXPECT_EQ (read.midi.inChannel.getValue(), 10);
    EXPECT_EQ (read.audioTriggering.midiOutNote.getValue(), 128);
    EXPECT_TRUE (read.delay.on.m_value);
    EXPECT_TRUE (read.shift.VISIBLE.m_value);
    EXPECT_EQ (slotValues (read), slotValues (state));

    // The framework's clone carries the same values into a separate instance; createNew does not.
    std::unique_ptr<StateModel> clone (state.clone());
    ASSERT_NE (dynamic_cast<PluginState*> (clone.get()), nullptr);
    EXPECT_TRUE (encode (*static_cast<PluginState*> (clone.get())).isEquivalentTo (tree));
    std::unique_ptr<StateModel> fresh (state.createNew());
    EXPECT_EQ (static_cast<PluginState*> (fresh.get())->masterMix.m_value, 1.0f);
}

TEST (PluginState, DecodingLeavesTransientMembersAndReportsOnlyStoredFields)
{
    PluginState saved;
    saved.mainVolume.setValue (0.1f);
    saved.waveSettings.editMode.setValue (4);
    auto tree = encode (saved);
    EXPECT_FALSE (member (tree, "mainVolume").isValid());

    // A stray child carrying a transient member's key, reordered children and a missing "masterMix".
    juce::ValueTree stray ("float");
    stray.setProperty ("id", "mainVolume", nullptr);
    stray.setProperty ("value", 0.0, nullptr);
    tree.appendChild (stray, nullptr);
    // Puts metaData behind all other children. No error comes of it, because children are found by
    // their id and not by their position.
    tree.moveChild (0, tree.getNumChildren() - 1, nullptr);
    tree.removeChild (member (tree, "masterMix"), nullptr);

    PluginState read;
    // The values for mainVolume, masterMix and autoSuspendLevel differ from their defaults, so the
    // checks below can tell a member left alone from one that was reset.
    read.mainVolume.setValue (0.7f);
    read.masterMix.setValue (0.4f);
    read.metaData.editorOpen.setValue (1);
    read.triggerIndicator.setValue (1);
    read.autoSuspendLevel.setValue (2);
    const auto errors = decode (tree, read);
    // The list holds exactly one text: the absent transient members are not reported, only the
    // stored one is.
    EXPECT_EQ (errors, juce::StringArray ({"PluginState expects field masterMix"}));
    EXPECT_EQ (read.masterMix.m_value, 0.4f);
    EXPECT_EQ (read.mainVolume.m_value, 0.7f);
    EXPECT_TRUE (read.metaData.editorOpen.m_value);
    EXPECT_TRUE (read.triggerIndicator.m_value);
    EXPECT_EQ (read.autoSuspendLevel.getValue(), 2);
    EXPECT_EQ (read.waveSettings.editMode.getValue(), 0);
}

TEST (PluginState, SlotOrdersReadFromADocumentAreRepairedToAPermutation)
{
    PluginState source;
    source.drive.VISIBLE.setValue (1);
    source.filter.VISIBLE.setValue (1);
    source.pan.VISIBLE.setValue (1);
    const auto tree = encode (source);

    struct Case
    {
        const char* name;
        std::vector<int> slots; // empty: the member is missing
        std::vector<int> expectedFront;
    };
    // The visible modules are Drive 9, Filter 2 and Pan 3. In the first case 3 and 9 are taken;
    // the second 3, the unknown 42 and -1, and the hidden 0 are passed over; Filter then follows
    // from the default order, giving 3, 9, 2. With the member missing, every slot is still 0 and
    // the default order alone decides: 9, 2, 3.
    const Case cases[] = {
        {"eleven entries with repeats", {3, 3, 9, 42, -1, 0, 0, 0, 0, 0, 0}, {3, 9, 2}},
        {"sixteen entries", {2, 9, 3, 0, 1, 4, 5, 6, 7, 8, 10, 11, 12, 13, 2, 2}, {2, 9, 3}},
        {"missing member", {}, {9, 2, 3}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto copy = tree.createCopy();
        // A ValueTree is a handle to shared data, so changing slots changes copy. The deep copy
        // keeps tree intact for the next case.
        auto slots = member (copy, "moduleSlots");
        if (c.slots.empty())
            copy.removeChild (slots, nullptr);
        else
        {
            slots.removeAllChildren (nullptr);
            for (int value : c.slots)
            {
                juce::ValueTree entry ("int");
                entry.setProperty ("value", value, nullptr);
                slots.appendChild (entry, nullptr);
            }
        }

        PluginState read;
        const auto errors = decode (copy, read);
        // A list that is too short or too long is repaired without this text; only a missing
        // member brings it.
        EXPECT_EQ (errors.contains ("PluginState expects field moduleSlots"), c.slots.empty());
        const auto values = slotValues (read);
        ASSERT_EQ (values.size(), 14u);
        std::vector<int> sorted (values);
        std::sort (sorted.begin(), sorted.end());
        for (int i = 0; i < 14; ++i)
            EXPECT_EQ (sorted[(size_t)i], i);
        EXPECT_EQ (std::vector<int> (values.begin(), values.begin() + 3), c.expectedFront);
    }
}

TEST (PluginState, ADocumentOfAnOldVersionIsUpgradedBeforeItIsRead)
{
    // Version "23" kept the master mix as entry 14 of its flat parameter list.
    juce::ValueTree parameters ("enumeration");
    parameters.setProperty ("id", "parameters", nullptr);
    for (int i = 0; i < 15; ++i)
    {
        juce::ValueTree entry ("float");
        // Only entry 14 is non-zero, so taking a neighbouring entry for the master mix would give
        // 0 and fail.
        entry.setProperty ("value", i == 14 ? 0.2 : 0.0, nullptr);
        parameters.appendChild (entry, nullptr);
    }
    juce::ValueTree tree ("PluginState");
    tree.setProperty ("version", "23", nullptr);
    tree.appendChild (parameters, nullptr);

    EXPECT_TRUE (PluginStateVersions::checkUpgradable ("23").isEmpty());
    PluginState read;
    decode (tree, read);
    EXPECT_EQ (read.masterMix.m_value, 0.2f);
}

TEST (PluginState, SomeModuleIsVisibleOnlyWhileAModuleOfTheDefaultOrderIsShown)
{
    PluginState document;
    for (auto id : WarpelSlotOrder::getDefaultModuleOrder())
        document.getModuleState (id)->VISIBLE.m_value = false;
    // Delay and Shift are not in the default order: shown, they still leave the rack without a visible
    // module.
    document.getModuleState (WarpelId::Delay)->VISIBLE.m_value = true;
    document.getModuleState (WarpelId::Shift)->VISIBLE.m_value = true;
    EXPECT_FALSE (document.isAnyModuleVisible());

    for (auto id : WarpelSlotOrder::getDefaultModuleOrder())
    {
        document.getModuleState (id)->VISIBLE.m_value = true;
        EXPECT_TRUE (document.isAnyModuleVisible()) << static_cast<int> (id);
        // Hidden again, so that each module is tested as the only visible one of the default
        // order.
        document.getModuleState (id)->VISIBLE.m_value = false;
    }
}

TEST (PluginState, UserWavesByIndexAlsoThroughTheProvider)
{
    PluginState state;
    UserWaveProvider& provider = state;
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ (state.getUserWave (i), state.userWaves.getElement (i));
        EXPECT_EQ (provider.getUserWave (i), state.userWaves.getElement (i));
    }
    // Indexes on both sides of the valid range 0 to 8 give null, so a caller with an unchecked
    // index has to test the pointer.
    for (int index : {-1, 9, 1000})
    {
        EXPECT_EQ (state.getUserWave (index), nullptr);
        EXPECT_EQ (provider.getUserWave (index), nullptr);
    }
}

TEST (PluginState, TwoInstancesAreNumberedAlike)
{
    PluginState a;
    PluginState b;
    StateModelTreeTargetProvider numberA (".", "audio");
    StateModelTreeTargetProvider numberB (".", "user");
    StateModelEnvironment::applyToTree (numberA, a, "");
    StateModelEnvironment::applyToTree (numberB, b, "");
    // Guards against a walk that ends early: two equally short walks would still agree with each
    // other.
    ASSERT_GT (numberA.getNumNodes(), 1000);
    ASSERT_EQ (numberA.getNumNodes(), numberB.getNumNodes());
    for (int i = 0; i < numberA.getNumNodes(); ++i)
    {
        EXPECT_EQ (numberA.getNode (i)->m_index, i);
        EXPECT_EQ (numberB.getNode (i)->m_index, i);
        const StateModel& nodeA = *numberA.getNode (i);
        const StateModel& nodeB = *numberB.getNode (i);
        EXPECT_EQ (typeid (nodeA), typeid (nodeB)) << i;
    }
    // The range is half-open: the root has number 0 and end is one past the last node. The last
    // member, autoSuspendLevel, takes the last number.
    EXPECT_EQ (a.getIndexRange().first, 0);
    EXPECT_EQ (a.getIndexRange().end, numberA.getNumNodes());
    EXPECT_EQ (a.masterMix.m_index, b.masterMix.m_index);
    EXPECT_EQ (a.autoSuspendLevel.m_index, numberA.getNumNodes() - 1);
}

TEST (UserWaveFiring, NotesFireSlotsByPitchClass)
{
    struct Case
    {
        int note;
        int velocity;
        bool fire;
        UserWaveFiring::NoteAction action;
        int slot;
    };
    using A = UserWaveFiring::NoteAction;
    // For pitch classes 1 to 9 the slot is the note modulo 12, less 1: 69 % 12 = 9 gives slot 8,
    // and 127 % 12 = 7 gives slot 6. Class 0, as in 60, stays an ordinary trigger, while 10 and 11
    // do nothing. Velocity 0 does nothing either, and with firing switched off note 61 is an
    // ordinary trigger.
    const Case cases[] = {
        {61, 100, true, A::FireSlot, 0},
        {69, 100, true, A::FireSlot, 8},
        {60, 100, true, A::OrdinaryTrigger, -1},
        {70, 100, true, A::None, -1},
        {71, 1, true, A::None, -1},
        {61, 0, true, A::None, -1},
        {61, 100, false, A::OrdinaryTrigger, -1},
        {1, 64, true, A::FireSlot, 0},
        {127, 64, true, A::FireSlot, 6},
    };
    for (const auto& c : cases)
    {
        const auto result = UserWaveFiring::classifyNote (c.note, c.velocity, c.fire);
        EXPECT_EQ (result.action, c.action) << c.note;
        EXPECT_EQ (result.slot, c.slot) << c.note;
    }
}

TEST (UserWaveFiring, OnlyTheTargetModuleLoadsButEveryModuleFlashes)
{
    PluginState state;
    auto& slot = *state.getUserWave (2);
    slot.targetWave.m_value = SectionBandId{WarpelId::Filter, 1, Defs::Band::High};

    // Each call flips triggerIndicator, whichever module makes it: true after Crush, false again
    // after Filter. So the signal is the change of the value, not the value true. The result says
    // whether the calling module is the target.
    EXPECT_FALSE (UserWaveFiring::handleFireEvent (slot, WarpelId::Crush));
    EXPECT_TRUE (slot.triggerIndicator.m_value);
    EXPECT_TRUE (UserWaveFiring::handleFireEvent (slot, WarpelId::Filter));
    EXPECT_FALSE (slot.triggerIndicator.m_value);

    SectionBandId target;
    EXPECT_TRUE (UserWaveFiring::findDueTarget (state, 2, WarpelId::Filter, target));
    EXPECT_TRUE (target == slot.targetWave.m_value);
    EXPECT_FALSE (UserWaveFiring::findDueTarget (state, 2, WarpelId::Crush, target));

    // An empty slot flashes but loads nothing; targets naming no existing section band are never used.
    auto& empty = *state.getUserWave (0);
    // The module part does match here, as an unset target names Time, but section -1 keeps it from
    // counting as a hit.
    EXPECT_FALSE (UserWaveFiring::handleFireEvent (empty, WarpelId::Time));
    EXPECT_TRUE (empty.triggerIndicator.m_value);
    // Filter has no section 7 and no band 5, and -2 is the section a detached wave gets. Each is
    // refused although the module matches.
    const SectionBandId unusable[] = {{WarpelId::Filter, 7, Defs::Band::Mid},
                                      {WarpelId::Filter, 0, static_cast<Defs::Band> (5)},
                                      {WarpelId::Filter, -2, Defs::Band::Mid}};
    for (const auto& bad : unusable)
    {
        slot.targetWave.m_value = bad;
        EXPECT_FALSE (UserWaveFiring::findDueTarget (state, 2, WarpelId::Filter, target));
    }
    EXPECT_FALSE (UserWaveFiring::findDueTarget (state, 9, WarpelId::Filter, target));
}

TEST (PluginState, ChangingAUserWaveForgetsOnlyTheSelectionsOfThatWave)
{
    PluginState state;
    auto selectionOf = [&state] (WarpelId id, int band, int section) -> SimpleStateModel<SelectedWaveId>&
    { return state.getModuleState (id)->getBand (band)->getSection (section)->lfo.selectedWaveButton; };
    // Forgetting wave 3 resets {0, 3} to {-1, 0} in whatever module and band it stands. {0, 4}
    // shares only the first number and {1, 3} only the second, so both survive: the two numbers
    // have to match together.
    selectionOf (WarpelId::Filter, 0, 1).m_value = {0, 3};
    selectionOf (WarpelId::Drive, 2, 0).m_value = {0, 3};
    selectionOf (WarpelId::Pan, 1, 0).m_value = {0, 4};
    selectionOf (WarpelId::Crush, 1, 0).m_value = {1, 3};

    state.forgetUserWaveSelections (3);
    EXPECT_TRUE (selectionOf (WarpelId::Filter, 0, 1).m_value == (SelectedWaveId{-1, 0}));
    EXPECT_TRUE (selectionOf (WarpelId::Drive, 2, 0).m_value == (SelectedWaveId{-1, 0}));
    EXPECT_TRUE (selectionOf (WarpelId::Pan, 1, 0).m_value == (SelectedWaveId{0, 4}));
    EXPECT_TRUE (selectionOf (WarpelId::Crush, 1, 0).m_value == (SelectedWaveId{1, 3}));
}

TEST (PluginState, TakingAModuleOutDetachesTheUserWavesAimedAtIt)
{
    PluginState state;
    state.getUserWave (1)->targetWave.m_value = {WarpelId::Filter, 0, Defs::Band::Low};
    state.getUserWave (2)->targetWave.m_value = {WarpelId::Drive, 0, Defs::Band::High};
    // The module part goes back to Time and the section becomes -2, not the -1 of a slot that was
    // never aimed, so the two states can be told apart. Waves aimed at other modules stay as they
    // are.
    state.detachUserWavesTargeting (WarpelId::Filter, StateUpdateContext (1));
    EXPECT_TRUE (state.getUserWave (1)->targetWave.m_value ==
                 (SectionBandId{WarpelId::Time, -2, Defs::Band::Mid}));
    EXPECT_TRUE (state.getUserWave (2)->targetWave.m_value ==
                 (SectionBandId{WarpelId::Drive, 0, Defs::Band::High}));
    EXPECT_TRUE (state.getUserWave (0)->targetWave.m_value ==
                 (SectionBandId{WarpelId::Time, -1, Defs::Band::Mid}));
}

TEST (PluginState, TheAudioSideReadsRackOrderAndFiresWavesWithoutAllocating)
{
    PluginState state;
    state.drive.VISIBLE.m_value = true;
    state.pan.VISIBLE.m_value = true;
    state.getUserWave (4)->targetWave.m_value = {WarpelId::Pan, 0, Defs::Band::Mid};
    auto rackOrder = state.getRackOrder(); // first use builds the child lists

    wr::test::AllocationCounter counter;
    rackOrder = state.getRackOrder();
    SectionBandId target;
    // 65 % 12 = 5 gives slot 4, which was aimed at Pan above. The results go into locals and are
    // checked after the count is read, so that the checks themselves add nothing to it.
    const auto note = UserWaveFiring::classifyNote (65, 90, true);
    const bool queued = UserWaveFiring::handleFireEvent (*state.getUserWave (note.slot), WarpelId::Pan);
    const bool due = UserWaveFiring::findDueTarget (state, note.slot, WarpelId::Pan, target);
    EXPECT_EQ (counter.count(), 0);

    EXPECT_TRUE (rackOrder == (WarpelOrder{WarpelId::Drive, WarpelId::Pan}));
    EXPECT_EQ (note.slot, 4);
    EXPECT_TRUE (queued);
    EXPECT_TRUE (due);
}

// Walking a fresh document, as applying an environment to a loaded one does, makes nothing: no list of
// children in each node, no text for each array element.
TEST (PluginState, WalkingAFreshDocumentAllocatesNothing)
{
    class Numbering final : public StateModelVisitor
    {
    public:
        bool enter (StateModel& node, const juce::String&, const VariableDescriptor*) override
        {
            node.m_index = next++;
            return true;
        }
        void leave (StateModel&, const juce::String&, const VariableDescriptor*) override {}
        // Starts at 1 because the test gives the root number 0 by hand; the walk numbers the nodes
        // below it.
        int next = 1;
    };
    Numbering warmUp; // what is made once per program
    // Walks a temporary document, so that the counted walk meets nodes that were never visited.
    // Anything a node builds on its first visit would then show up in the count.
    PluginState().accept (warmUp);

    PluginState state;
    state.m_index = 0;
    Numbering numbering;
    wr::test::AllocationCounter counter;
    state.accept (numbering);
    EXPECT_EQ (counter.count(), 0);
    EXPECT_EQ (numbering.next, warmUp.next);
    EXPECT_EQ (state.getIndexRange(), (StateModelIndexRange{0, numbering.next}));
}

TEST (PluginState, CorruptDocumentsAreReportedAndLeaveAUsableDocument)
{
    PluginState saved;
    saved.pan.VISIBLE.setValue (1);
    const auto tree = encode (saved);

    struct Case
    {
        const char* name;
        std::function<void (juce::ValueTree&)> corrupt;
        bool reported;
    };
    const Case cases[] = {
        {"slots of another type",
         [] (juce::ValueTree& t)
         {
             // Renaming the id hides the real slot list, and a float takes over its key, so the
             // key is found with the wrong type.
             member (t, "moduleSlots").setProperty ("id", "x", nullptr);
             t.appendChild (juce::ValueTree ("float").setProperty ("id", "moduleSlots", nullptr), nullptr);
         },
         true},
        {"slot entries of another type",
         [] (juce::ValueTree& t)
         {
             // The entries keep their type and only their values are broken, so the list is
             // accepted and the numbers are repaired without a text.
             auto slots = member (t, "moduleSlots");
             for (int i = 0; i < slots.getNumChildren(); ++i)
                 slots.getChild (i).setProperty ("value", "garbage", nullptr);
             slots.getChild (0).removeProperty ("value", nullptr);
         },
         false},
        {"user waves of another type",
         [] (juce::ValueTree& t)
         {
             auto waves = member (t, "userWaves");
             // One entry is added and one removed, so there are nine again, and a check of the
             // count alone would not notice the damage.
             waves.getChild (2).getChild (0).removeAllChildren (nullptr);
             waves.appendChild (juce::ValueTree ("Unknown"), nullptr);
             waves.removeChild (0, nullptr);
         },
         true},
        {"module state of another type",
         [] (juce::ValueTree& t)
         {
             member (t, "pan").removeAllChildren (nullptr);
             member (t, "filter").removeAllChildren (nullptr);
             // Has to be the last step for this module: once its id is gone, member can't find it
             // any more.
             member (t, "filter").removeAllProperties (nullptr);
         },
         true},
        {"every child dropped", [] (juce::ValueTree& t) { t.removeAllChildren (nullptr); }, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto copy = tree.createCopy();
        c.corrupt (copy);
        PluginState read;
        EXPECT_EQ (!decode (copy, read).isEmpty(), c.reported);
        std::vector<int> sorted = slotValues (read);
        std::sort (sorted.begin(), sorted.end());
        for (int i = 0; i < 14; ++i)
            EXPECT_EQ (sorted[(size_t)i], i);
        EXPECT_EQ (read.userWaves.size(), 9);
        for (int i = 0; i < 9; ++i)
            EXPECT_NE (read.getUserWave (i), nullptr);
        EXPECT_TRUE (encode (read).isValid());
    }
}
} // namespace wr
