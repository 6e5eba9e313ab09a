/*
 * Covers the small settings nodes of a document: their defaults, their limits, what is written to
 * the stored tree and who gets notified of a change. Most tests follow one path, which is to set
 * members, encode the node into a tree, decode that into a new node and compare. Members left out
 * of the tree must then show their defaults. Writing m_value directly only prepares data, while
 * setValue() and the modifiers are used where the notifications themselves are under test.
 */
#include "DocumentTestSupport.h"

#include "resources/constants/PreferenceKeys.h"
#include "state/document/AudioTriggerState.h"
#include "state/document/AutoSuspendLevel.h"
#include "state/document/ConstantStateValue.h"
#include "state/document/InputMonitoringStateModel.h"
#include "state/document/MidiState.h"
#include "state/document/PluginStateMetaData.h"
#include "state/document/WaveSettingsState.h"

namespace wr
{
using namespace documentTest;

namespace
{
    // Attaches a counting listener to the node. The counter is captured by reference, so it has to
    // stay alive for as long as the node can still notify.
    int countCalls (StateModel& node, int& calls)
    {
        auto* listener = new StateModel::FunctionListener ([&calls] (StateUpdateContext) { ++calls; });
        listener->m_deleteWhenDetached = true; // the node owns it
        node.addListener (listener);
        return calls;
    }
} // namespace

// --- metadata

TEST (PluginStateMetaData, NewMetaDataHasItsDefaults)
{
    PluginStateMetaData meta;
    EXPECT_EQ (meta.programName.m_value, "Init");
    EXPECT_TRUE (meta.programTag.m_value.isEmpty());
    EXPECT_EQ (meta.requester.m_value, LoadingRequester::Default);
    EXPECT_FALSE (meta.pluginStateDirty.m_value);
    EXPECT_FALSE (meta.editorOpen.m_value);
    // All nine members are children of the node, although only three of them are ever stored, as
    // the next test shows.
    EXPECT_EQ (meta.getChildren().size(), 9u);
}

TEST (PluginStateMetaData, OnlyTheThreeIdentifyingFactsAreStored)
{
    PluginStateMetaData meta;
    meta.version.m_value = "71";
    meta.productName.m_value = "WarpelRack3";
    meta.productVersion.m_value = "3.5.2";
    meta.programName.m_value = "Lead";
    meta.programTag.m_value = "tag";
    meta.requester.m_value = LoadingRequester::Daw;
    meta.editorOpen.m_value = true;

    const auto tree = encode (meta);
    EXPECT_EQ (tree.getType().toString(), "PluginStateMetaData");
    // The order is compared too, so moving a member changes the stored form and fails here.
    EXPECT_EQ (childIds (tree), juce::StringArray ({"version", "productName", "productVersion"}));

    PluginStateMetaData read;
    EXPECT_TRUE (decode (tree, read).isEmpty());
    EXPECT_EQ (read.version.m_value, "71");
    EXPECT_EQ (read.productName.m_value, "WarpelRack3");
    EXPECT_EQ (read.productVersion.m_value, "3.5.2");
    // Not the "Lead" set above: a member missing from the tree keeps the value it had in the new
    // node.
    EXPECT_EQ (read.programName.m_value, "Init");
    EXPECT_EQ (read.requester.m_value, LoadingRequester::Default);
    EXPECT_FALSE (read.editorOpen.m_value);
}

TEST (PluginStateMetaData, ALoadedDocumentNeverOverwritesEditorOpenOrTheDirtyFlag)
{
    PluginStateMetaData live;
    // Both flags are set to the opposite of their defaults; otherwise an overwrite by the loaded
    // node's false would go unnoticed.
    live.editorOpen.setValue (1);
    live.pluginStateDirty.setValue (1);
    int calls = 0;
    countCalls (live.editorOpen, calls);

    PluginStateMetaData loaded; // saved while the editor was closed
    loaded.programName.m_value = "Loaded";
    // The forced kind marks a document being loaded. Both flags describe the running session and
    // not the document, so this assignment must skip them while the program name is carried over.
    live.getModifier()->assign (loaded, StateUpdateContext::make (StateUpdateContext::Kind::forced));

    EXPECT_TRUE (live.editorOpen.m_value);
    EXPECT_TRUE (live.pluginStateDirty.m_value);
    EXPECT_EQ (live.programName.m_value, "Loaded");
    // Skipping means no notification at all, not even one with the old value; an open editor would
    // otherwise react to a change that never happened.
    EXPECT_EQ (calls, 0);

    // An ordinary assignment does carry the value.
    live.getModifier()->assign (loaded, StateUpdateContext (0));
    EXPECT_FALSE (live.editorOpen.m_value);
    EXPECT_EQ (calls, 1);
}

TEST (PluginStateMetaData, RenamingToTheSameNameNotifiesNobody)
{
    PluginStateMetaData meta;
    int calls = 0;
    countCalls (meta.programName, calls);
    // "Init" is already the name of a new node, so this write changes nothing and must stay
    // silent.
    meta.programName.getSimpleModifier()->setValue ("Init", StateUpdateContext (4));
    EXPECT_EQ (calls, 0);
    meta.programName.getSimpleModifier()->setValue ("Other", StateUpdateContext (4));
    EXPECT_EQ (calls, 1);
}

// --- auto-suspend level and the constant wave quality

TEST (AutoSuspendLevel, HasThreeLevelsStartingAtRunning)
{
    EnumState<Defs::AutoSuspendLevel> level;
    // The limit is exclusive: the three levels are the positions 0, 1 and 2.
    EXPECT_EQ (level.getLimit(), 3);
    EXPECT_EQ (level.getValue(), 0);
    EXPECT_EQ (level.getDefault(), 0);

    int calls = 0;
    countCalls (level, calls);
    level.setValue (1);
    level.setValue (1); // unchanged: the pending counter must not restart
    EXPECT_EQ (calls, 1);
}

TEST (ConstantStateValue, CallsOnceWhenAskedAndRegistersNothing)
{
    ConstantStateValue<int> value (1);
    EXPECT_EQ (value.getIndex(), -1);
    int calls = 0;
    int seen = 0;
    // A constant can never change, so there is nothing to register and the result is null. The
    // first argument asks for one immediate call, which is all a caller ever gets.
    EXPECT_EQ (value.addValueListener (true,
                                       [&] (int v)
                                       {
                                           ++calls;
                                           seen = v;
                                       }),
               nullptr);
    // Without the immediate call this function is never run, which is why the count stays at 1.
    EXPECT_EQ (value.addValueListener (false, [&] (int) { ++calls; }), nullptr);
    EXPECT_EQ (calls, 1);
    EXPECT_EQ (seen, 1);
}

// --- MIDI settings

TEST (MidiState, DefaultsLimitsAndUncheckedRoundTrip)
{
    MidiState midi;
    EXPECT_EQ (midi.inDevice.getValue(), 0);
    EXPECT_EQ (midi.inChannel.getValue(), 0);
    EXPECT_EQ (midi.inDevice.getLimit(), 17);
    EXPECT_EQ (midi.inChannel.getLimit(), 17);
    EXPECT_EQ (midi.inDevice.getDefault(), 0);

    // Neither 42 nor -3 lies within the limit of 17, and 17 itself is the first value beyond it.
    // They are expected back unchanged, so neither setting nor decoding clamps these members.
    for (const auto& [device, channel] : {std::pair{5, 10}, std::pair{42, -3}, std::pair{16, 17}})
    {
        midi.inDevice.setValue (device);
        midi.inChannel.setValue (channel);
        const auto tree = encode (midi);
        EXPECT_EQ (tree.getType().toString(), "MidiState");
        EXPECT_EQ (childIds (tree), juce::StringArray ({"inDevice", "inChannel"}));
        EXPECT_EQ (member (tree, "inDevice").getType().toString(), "int");

        MidiState read;
        EXPECT_TRUE (decode (tree, read).isEmpty());
        EXPECT_EQ (read.inDevice.getValue(), device);
        EXPECT_EQ (read.inChannel.getValue(), channel);
    }
}

// --- wave display settings

class WaveSettingsTest : public ::testing::Test
{
protected:
    // A new fixture is built for each test, so a preference written in one test does not carry
    // over into the next. The first check below relies on starting without any.
    wr::test::TemporaryConfigHome m_preferences;
};

TEST_F (WaveSettingsTest, SnappingStartsFromThePreferenceReadingExactlyYes)
{
    EXPECT_FALSE (WaveSettingsState().isSnapped.m_value); // no preference

    const std::pair<const char*, bool> cases[] = {
        {"Yes", true}, {"No", false}, {"yes", false}, {"Yes ", false}};
    for (const auto& [text, snapped] : cases)
    {
        SCOPED_TRACE (text);
        // Must come before the node is constructed, because the preference is read at that moment
        // to get the starting value.
        PreferenceKeys::snapToGridByDefault.setValue (text);
        WaveSettingsState settings;
        EXPECT_EQ (settings.isSnapped.m_value, snapped);
        // The preference changes only the current value. The member's default stays false, even in
        // the "Yes" case.
        EXPECT_FALSE (settings.isSnapped.m_default);
    }
}

TEST_F (WaveSettingsTest, SnapOnByDefaultWritesThePreferenceAndSnapsAtOnce)
{
    WaveSettingsState settings;
    // One call does two things: it stores the preference for nodes created later and changes this
    // node right away.
    settings.applySnapOnByDefault (true);
    EXPECT_EQ (PreferenceKeys::snapToGridByDefault.getValue(), "Yes");
    EXPECT_TRUE (settings.isSnapped.m_value);
    settings.applySnapOnByDefault (false);
    EXPECT_EQ (PreferenceKeys::snapToGridByDefault.getValue(), "No");
    EXPECT_FALSE (settings.isSnapped.m_value);
}

TEST_F (WaveSettingsTest, MembersLimitsAndDefaults)
{
    WaveSettingsState settings;
    EXPECT_EQ (settings.editMode.getValue(), 0);
    // The largest 32-bit signed integer, so in practice the edit mode has no upper limit.
    EXPECT_EQ (settings.editMode.getLimit(), 2147483647);
    EXPECT_FALSE (settings.showTripletGrid.m_value);
    EXPECT_FALSE (settings.showNoteGrid.m_value);
    EXPECT_EQ (settings.showNoteGrid.getLimit(), 2);
    // The default is position 3, the last one allowed by the exclusive limit of 4, and not 0 as
    // for the other members here.
    EXPECT_EQ (settings.oscilloscopeViewMode.getValue(), 3);
    EXPECT_EQ (settings.oscilloscopeViewMode.getDefault(), 3);
    EXPECT_EQ (settings.oscilloscopeViewMode.getLimit(), 4);
    EXPECT_EQ (childIds (encode (settings)), juce::StringArray ({"editMode", "isSnapped", "showTripletGrid",
                                                                 "showNoteGrid", "oscilloscopeViewMode"}));
}

TEST (WaveSettingsState, AutoViewModePicksPerModuleOtherModesPassThrough)
{
    using M = OscilloscopeViewMode;
    const std::pair<WarpelId, M> autoCases[] = {
        {WarpelId::Time, M::Combined},    {WarpelId::Volume, M::Combined},
        {WarpelId::Pan, M::Stereo},       {WarpelId::Crush, M::Magnitude},
        {WarpelId::Filter, M::Magnitude}, {WarpelId::Reverb, M::Magnitude},
        {WarpelId::Drive, M::Magnitude},  {WarpelId::Oscilloscope, M::Magnitude}};
    for (const auto& [id, mode] : autoCases)
        EXPECT_EQ (WaveSettingsState::getEffectiveViewMode (M::Auto, id), mode) << (int)id;
    // Pan would get Stereo in the automatic mode, so getting Combined and Magnitude back shows
    // that the module is ignored once a mode is chosen explicitly.
    for (auto mode : {M::Stereo, M::Combined, M::Magnitude})
        EXPECT_EQ (WaveSettingsState::getEffectiveViewMode (mode, WarpelId::Pan), mode);
}

// --- audio trigger settings

TEST (AudioTriggerState, NewStateHasItsOwnDefaults)
{
    AudioTriggerState trigger;
    EXPECT_FALSE (trigger.active.m_value);
    EXPECT_FALSE (trigger.useSidechain.m_value);
    EXPECT_EQ (trigger.hpCutoff.m_value, 0.0f);
    EXPECT_EQ (trigger.lpCutoff.m_value, 1.0f);
    EXPECT_EQ (trigger.threshold.m_value, 0.5f);
    EXPECT_EQ (trigger.detail.m_value, 0.5f);
    EXPECT_EQ (trigger.delay.m_value, 0.5f);
    EXPECT_EQ (trigger.algorithm.m_value, AudioTriggerProcessorAlgorithm::General);
    EXPECT_EQ (trigger.algorithm.getLimit(), 3);
    EXPECT_EQ (trigger.midiOutNote.getValue(), 0);
    // Positions 0 to 128 are allowed; the round trip below uses 128, the highest of them.
    EXPECT_EQ (trigger.midiOutNote.getLimit(), 129);
    EXPECT_EQ (trigger.hpCutoff.getDefault(), 0.0f);
}

TEST (AudioTriggerState, RoundTripKeepsEveryStoredMemberButNotTheSetupPanel)
{
    AudioTriggerState trigger;
    trigger.active.setValue (1);
    trigger.threshold.setValue (0.25f);
    trigger.midiOutNote.setValue (128);
    trigger.algorithm.setValue (2);
    trigger.setupIsVisible.setValue (1);

    const auto tree = encode (trigger);
    // Ten members exist but nine are stored: whether the setup panel is visible belongs to the
    // view and is left out.
    EXPECT_EQ (tree.getNumChildren(), 9);
    EXPECT_FALSE (member (tree, "setupIsVisible").isValid());
    // A switch is written as the number 1, not as the word "true", so stored documents depend on
    // this form.
    EXPECT_EQ (member (tree, "active").getProperty ("value").toString(), "1");

    AudioTriggerState read;
    EXPECT_TRUE (decode (tree, read).isEmpty());
    EXPECT_TRUE (read.active.m_value);
    // 0.25 has an exact binary representation, so an exact comparison is fine after the trip
    // through the tree.
    EXPECT_EQ (read.threshold.m_value, 0.25f);
    EXPECT_EQ (read.midiOutNote.getValue(), 128);
    EXPECT_EQ (read.algorithm.getValue(), 2);
    EXPECT_FALSE (read.setupIsVisible.m_value);
}

TEST (AudioTriggerState, AStoredAlgorithmOutsideTheThreeIsClamped)
{
    AudioTriggerState trigger;
    auto tree = encode (trigger);
    for (const auto& [stored, expected] : {std::pair{7, 2}, std::pair{-4, 0}, std::pair{1, 1}})
    {
        // A ValueTree is a handle to shared data, so changing the returned member changes the tree
        // itself. Each pass overwrites the value left by the one before.
        member (tree, "algorithm").setProperty ("value", stored, nullptr);
        AudioTriggerState read;
        decode (tree, read);
        // 7 becomes 2, the last valid position, and -4 becomes 0, while 1 passes unchanged. This
        // differs from the MIDI members, which keep values outside their limits.
        EXPECT_EQ (read.algorithm.getValue(), expected) << stored;
    }
}

// --- input monitoring

TEST (InputMonitoringStateModel, StartsOffAndAssignsInOneStep)
{
    InputMonitoringStateModel live;
    EXPECT_EQ (live.mode.m_value, InputMonitoringMode::Off);
    EXPECT_EQ (live.source.m_value, Defs::InputMonitoringSource::AudioTrigger);
    EXPECT_EQ (live.instanceId.m_value, 0);

    InputMonitoringStateModel detached;
    detached.mode.m_value = InputMonitoringMode::DetectorInput;
    detached.source.m_value = Defs::InputMonitoringSource::EnvelopeFollower;
    // Three small numbers are packed into one integer, 9 * 65536 + 1 * 256 + 2 = 590082, so a
    // truncated copy would show up in the comparison.
    detached.instanceId.m_value = (9 << 16) | (1 << 8) | 2;
    // Assigning a prepared node carries mode, source and instance over in a single call, so the
    // caller doesn't have to set them one after another.
    live.getModifier()->assign (detached, StateUpdateContext (0));
    EXPECT_EQ (live.mode.m_value, InputMonitoringMode::DetectorInput);
    EXPECT_EQ (live.instanceId.m_value, detached.instanceId.m_value);
    EXPECT_EQ (childIds (encode (live)), juce::StringArray ({"mode", "source", "instanceId"}));
}
} // namespace wr
