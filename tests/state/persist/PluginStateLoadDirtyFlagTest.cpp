// A successful load leaves both document sides clean; a failed one and other whole-document replacements
// leave the dirty flag alone.

#include "runtime/tasks/TaskQueue.h"
#include "state/persist/PluginStateSideUpdateTarget.h"
#include "state/persist/PluginStateTraits.h"

#include "support/QuietPluginStateContext.h"
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace wr
{
namespace
{
    using QuietContext = wr::test::QuietPluginStateContext;

    /** One document side: its document and the queue its update factory posts into. */
    struct Side
    {
        // The body runs once every member is built, so the queue exists here although it is
        // declared last. The queue takes the factory over, and the pointer kept here does not own
        // it.
        Side() { factory = &queue.addFactory (std::make_unique<StateModelUpdateFactory> (context)); }

        PluginState document;
        std::vector<StateModel*> nodes;
        // Holds the addresses of this side's own document and node list, so a side must stay where
        // it was built and not be copied or moved.
        StateModelUpdateFactoryContext context{&document, &nodes, 0, nullptr};
        StateModelUpdateFactory* factory = nullptr;
        TaskQueue queue{64};
    };

    bool isDirty (const PluginState& document)
    {
        return document.metaData.pluginStateDirty.m_value;
    }

    void makeDirty (PluginState& document)
    {
        document.metaData.pluginStateDirty.getDirectModifier()->setValue (true, StateUpdateContext (0));
    }

    class LoadDirtyFlagTest : public ::testing::Test
    {
    protected:
        LoadDirtyFlagTest() : transmitter (context), target (*user.factory)
        {
            // The target posts to the user factory alone. The link is what carries an update on to
            // the audio side, whose document the first test also expects to change.
            LinkableTaskFactory::link (user.factory, audio.factory);
            auto binding = std::make_unique<PluginStateTransmitter::Binding>();
            binding->m_updateTarget = &target;
            binding->m_document = &user.document;
            transmitter.bind (std::move (binding));
        }

        // The destructor's body runs before the members are destroyed, so the link is undone while
        // both factories still exist.
        ~LoadDirtyFlagTest() override { user.factory->unlinkAll(); }

        juce::MemoryBlock saveUserSide()
        {
            juce::MemoryBlock bytes;
            PluginStateTransmitter::SaveRequest request (bytes);
            request.m_state = std::make_shared<PluginState>();
            transmitter.saveState (request);
            return bytes;
        }

        bool load (const juce::MemoryBlock& bytes)
        {
            PluginStateTransmitter::Request request;
            request.m_data = bytes.getData();
            request.m_size = static_cast<int32_t> (bytes.getSize());
            request.m_requester = LoadingRequester::Daw;
            return transmitter.loadState (request);
        }

        // A posted update waits in its queue until it is run here, so a check made before this
        // call still sees the old documents.
        void drainBoth()
        {
            user.queue.executeAll();
            audio.queue.executeAll();
        }

        QuietContext context;
        Side audio;
        Side user;
        PluginStateTransmitter transmitter;
        PluginStateSideUpdateTarget target;
    };
} // namespace

TEST_F (LoadDirtyFlagTest, ASuccessfulLoadLeavesBothSidesCleanOnlyOnceItIsApplied)
{
    user.document.masterMix.setValue (0.25f, StateUpdateContext (0));
    const auto saved = saveUserSide();

    // The mix is moved away from the saved 0.25, so finding 0.25 afterwards proves that the load
    // was applied. Both flags are raised after the save, for the load to clear.
    user.document.masterMix.setValue (0.75f, StateUpdateContext (0));
    makeDirty (user.document);
    makeDirty (audio.document);
    int notifications = 0;
    StateModel::FunctionListener listener ([&] (StateUpdateContext) { ++notifications; });
    user.document.metaData.pluginStateDirty.addListener (&listener);

    ASSERT_TRUE (load (saved));
    EXPECT_TRUE (isDirty (user.document)); // nothing changes before the side drains its queue
    drainBoth();

    EXPECT_EQ (user.document.masterMix.getValue(), 0.25f);
    EXPECT_EQ (audio.document.masterMix.getValue(), 0.25f);
    EXPECT_FALSE (isDirty (user.document));
    EXPECT_FALSE (isDirty (audio.document));
    // The listener joined after the flag was raised, so the one call counted is the load's own
    // change from true to false.
    EXPECT_EQ (notifications, 1);
    // The listener is a local, while the document lives as long as the fixture, so it must be
    // taken off before this scope ends.
    user.document.metaData.pluginStateDirty.removeListener (&listener);
}

TEST_F (LoadDirtyFlagTest, AFailedLoadAndAPlainReplacementKeepTheFlag)
{
    makeDirty (user.document);
    const char garbage[] = "not a document";
    juce::MemoryBlock bytes (garbage, sizeof (garbage));
    EXPECT_FALSE (load (bytes));
    drainBoth();
    EXPECT_TRUE (isDirty (user.document));

    // Replacing the document without a load (the framework's forced copy) still leaves the flag as it is.
    auto replacement = std::make_shared<PluginState>();
    user.factory->postRootUpdate (StateUpdateContext::make (StateUpdateContext::Kind::forced), replacement);
    drainBoth();
    EXPECT_TRUE (isDirty (user.document));
}
} // namespace wr
