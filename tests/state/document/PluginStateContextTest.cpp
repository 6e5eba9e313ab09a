/*
 * Runs a plug-in instance's two documents, one for the audio side and one for the user side, and
 * checks what passes between them. An edit changes the user document at once and then waits in a
 * queue; the audio document follows when drain runs the queues. The tests cover the equal
 * numbering of both trees, which edits set the dirty flag, and what a loaded document may
 * overwrite. The contexts and the temporary config home are built anew for each test.
 */
#include "DocumentTestSupport.h"

#include "state/context/AudioPluginContext.h"
#include "state/context/BaseContextData.h"
#include "state/context/PluginStateDocumentType.h"
#include "state/document/PluginState.h"
#include "state/sync/StateModelTreeTargetProvider.h"

#include <typeinfo>

namespace wr
{
using namespace documentTest;

namespace
{
    /** A plug-in instance's contexts over the real document. */
    class PluginContextTest : public ::testing::Test
    {
    protected:
        PluginContextTest()
        {
            m_base = std::make_unique<BaseContext> (std::make_unique<BaseContextData>());
            m_plugin = std::make_unique<AudioPluginContext> (
                std::make_unique<AudioPluginContextData> (m_base.get(), PluginStateDocumentType::get()));
        }

        // The plug-in context's data was given m_base as a raw pointer, so the plug-in context has
        // to go before the base context. Both go while m_preferences still stands, since members
        // are destroyed after this body.
        ~PluginContextTest() override
        {
            m_plugin.reset();
            m_base.reset();
        }

        PluginState& audio() const { return *static_cast<PluginState*> (m_plugin->getDocument()); }
        PluginState& user() const
        {
            return static_cast<PluginState&> (m_plugin->getUserSide()->getDocument());
        }
        bool dirty() const { return user().metaData.pluginStateDirty.m_value; }

        /** Runs both queues as the audio block and the message thread's timer would. */
        void drain()
        {
            // With the audio queue first, anything it hands to the user side can still be handled
            // by the second call of the same drain.
            m_plugin->executeAudioQueue();
            m_plugin->executeUserQueue();
        }

        wr::test::TemporaryConfigHome m_preferences;
        std::unique_ptr<BaseContext> m_base;
        std::unique_ptr<AudioPluginContext> m_plugin;
    };

    template <class T>
    void edit (SimpleStateModel<T>& node, T value, StateUpdateContext context = StateUpdateContext (0))
    {
        // Goes through the modifier rather than writing m_value, so that the change carries a
        // context.
        node.getSimpleModifier()->setValue (value, context);
    }
} // namespace

TEST_F (PluginContextTest, BothSidesAreBuiltEqualAndNumberedAlike)
{
    ASSERT_NE (m_plugin->getUserSide(), nullptr);
    EXPECT_TRUE (encode (audio()).isEquivalentTo (encode (user())));

    // The user tree is numbered by a provider of its own and compared with the one the audio
    // context holds. An index must lead to the same type of node in both trees.
    StateModelTreeTargetProvider userNumbers (".", "check");
    StateModelEnvironment::applyToTree (userNumbers, user(), "");
    const auto& audioNodes = *m_plugin->getTargetProvider();
    ASSERT_EQ (audioNodes.getNumNodes(), userNumbers.getNumNodes());
    for (int i = 0; i < audioNodes.getNumNodes(); ++i)
    {
        ASSERT_EQ (audioNodes.getNode (i)->m_index, i);
        ASSERT_EQ (userNumbers.getNode (i)->m_index, i);
        // Applied to a reference, typeid gives the object's dynamic type, so concrete node classes
        // are compared and not just StateModel.
        const StateModel& audioNode = *audioNodes.getNode (i);
        const StateModel& userNode = *userNumbers.getNode (i);
        ASSERT_EQ (typeid (audioNode), typeid (userNode)) << i;
    }
    EXPECT_EQ (audio().masterMix.m_index, user().masterMix.m_index);
    EXPECT_EQ (audio().masterMix.m_defaultKind, StateUpdateContext::Kind::audio);
    EXPECT_EQ (user().masterMix.m_defaultKind, StateUpdateContext::Kind::user);
    EXPECT_TRUE (audio().metaData.disposer.isEnabled());
    EXPECT_FALSE (user().metaData.disposer.isEnabled());
}

TEST_F (PluginContextTest, UserEditsReachTheAudioSideAndStoredOnesMakeTheDocumentDirty)
{
    EXPECT_FALSE (dirty());
    edit (user().masterMix, 0.25f);
    EXPECT_TRUE (dirty());
    // The audio side still has its default, because the edit waits in the queue until drain.
    EXPECT_EQ (audio().masterMix.m_value, 1.0f);
    drain();
    EXPECT_EQ (audio().masterMix.m_value, 0.25f);
    EXPECT_TRUE (audio().metaData.pluginStateDirty.m_value);

    // A slot order dragged in the module line travels slot by slot.
    user().drive.VISIBLE.setValue (1);
    user().filter.VISIBLE.setValue (1);
    ASSERT_TRUE (WarpelSlotOrder::dropModule (
        user().moduleSlots, [this] (WarpelId id) { return user().isModuleVisible (id); }, WarpelId::Filter,
        0));
    drain();
    EXPECT_TRUE (audio().getRackOrder() == (WarpelOrder{WarpelId::Filter, WarpelId::Drive}));
    EXPECT_TRUE (encode (audio().moduleSlots).isEquivalentTo (encode (user().moduleSlots)));
}

TEST_F (PluginContextTest, TransientAndNonDirtyingChangesLeaveTheDocumentClean)
{
    struct Case
    {
        const char* name;
        std::function<void (PluginState&)> change;
    };
    // All cases act on the same document and the test doesn't reset the flag between them, so once
    // one case dirties it the later ones fail too. Look at the first failing name. The reasons for
    // staying clean differ: mainVolume is transient, while editorOpen is changed with a context
    // that carries notDirtyingFlag.
    const Case cases[] = {
        {"selectedSection",
         [] (PluginState& s) {
             edit (s.selectedSection, SectionId{WarpelId::Drive, 0});
         }},
        // Which band a module's panel shows and which page of waves: no edit, though stored.
        {"selectedBand", [] (PluginState& s) { edit (s.filter.split.selectedBand, Defs::Band::Low); }},
        {"selectedWaveGroup", [] (PluginState& s) { edit (s.drive.selectedWaveGroup, 2); }},
        {"editorOpen", [] (PluginState& s)
         { edit (s.metaData.editorOpen, true, StateUpdateContext (StateUpdateContext::notDirtyingFlag)); }},
        {"mainVolume", [] (PluginState& s) { edit (s.mainVolume, 0.5f); }},
        {"waveSettings", [] (PluginState& s) { s.waveSettings.editMode.setValue (2); }},
        {"showFilteredSidechain", [] (PluginState& s) { s.showFilteredSidechain.setValue (1); }},
        {"inputMonitoring",
         [] (PluginState& s) { edit (s.inputMonitoring.mode, InputMonitoringMode::InputBus); }},
        {"audio trigger setup panel", [] (PluginState& s) { s.audioTriggering.setupIsVisible.setValue (1); }},
        {"programName", [] (PluginState& s) { edit (s.metaData.programName, juce::String ("Renamed")); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.change (user());
        drain();
        EXPECT_FALSE (dirty());
    }

    // The changes still reached the audio side: the editor flag is what auto-suspension reads there.
    EXPECT_TRUE (audio().metaData.editorOpen.m_value);
    EXPECT_TRUE (audio().selectedSection.m_value == (SectionId{WarpelId::Drive, 0}));
    EXPECT_EQ (audio().waveSettings.editMode.getValue(), 2);

    // A selection change is stored even though it never dirties.
    PluginState read;
    decode (encode (user()), read);
    EXPECT_TRUE (read.selectedSection.m_value == (SectionId{WarpelId::Drive, 0}));

    // A stored member without an exemption still dirties, so the flag was not simply stuck at
    // false.
    edit (user().fireWavesViaMidi, true);
    EXPECT_TRUE (dirty());
}

TEST_F (PluginContextTest, ALoadedDocumentReplacesTheContentButKeepsEditorOpen)
{
    // Marked as not dirtying, so that the last check sees only what assign does to the flag.
    edit (user().metaData.editorOpen, true, StateUpdateContext (StateUpdateContext::notDirtyingFlag));
    drain();

    PluginState loaded; // decoded from a preset saved while the editor was closed
    loaded.masterMix.m_value = 0.6f;
    loaded.mainVolume.m_value = 0.2f;
    // Under the forced kind a whole document is replaced without counting as an edit: masterMix
    // comes over from loaded, while editorOpen keeps the value it had here.
    user().getDirectModifier()->assign (loaded, StateUpdateContext::make (StateUpdateContext::Kind::forced));

    EXPECT_EQ (user().masterMix.m_value, 0.6f);
    EXPECT_TRUE (user().metaData.editorOpen.m_value);
    EXPECT_FALSE (dirty());
}
} // namespace wr
