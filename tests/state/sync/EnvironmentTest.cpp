/*
 * Checks what the environments leave on the nodes of a state tree and the order in which they
 * visit it. The first tests build both document copies and read the results from the nodes: index,
 * data object, dirty marking and default kind. The last two run a recording environment through
 * applyToTree on a small tree, where the trace gives the order.
 */
#include "fixtures/TwoSideHarness.h"

#include "state/sync/StateModelModificationLog.h"

#include <gtest/gtest.h>

#include <vector>

namespace wr
{
using namespace synctest;

namespace
{
    /** Records the order in which an environment sees the nodes, with their parents. */
    class Recorder : public StateModelEnvironment
    {
    public:
        Recorder (std::vector<juce::String>& trace, const char* tag) : m_trace (trace), m_tag (tag) {}
        // Counted in a static, so a test can still read it once the recorder is gone; a test that
        // checks it sets it to 0 first.
        ~Recorder() override { ++s_deleted; }

        // Adds tag and name, with ^ for a node that has no parent: tag A: on a root named state
        // gives A:state^.
        void apply (StateModel& node, const juce::String& name, const Context& context) override
        {
            m_trace.push_back (juce::String (m_tag) + name + (context.getParent() == nullptr ? "^" : ""));
        }

        static inline int s_deleted = 0;

    private:
        std::vector<juce::String>& m_trace;
        const char* m_tag;
    };
} // namespace

TEST (Environments, BothCopiesAreNumberedAlikeInPreOrder)
{
    TwoSides sides;
    const auto& audioNodes = sides.audio.provider().getNodes();
    const auto& userNodes = sides.user.provider().getNodes();
    // The loop indexes both lists by the size of the first, so unequal sizes must end the test
    // here.
    ASSERT_EQ (audioNodes.size(), userNodes.size());
    for (size_t i = 0; i < audioNodes.size(); ++i)
    {
        EXPECT_EQ (audioNodes[i]->m_index, (int)i);
        EXPECT_EQ (userNodes[i]->m_index, (int)i);
    }

    Document& d = *sides.user.document;
    EXPECT_EQ (d.m_index, 0);
    EXPECT_EQ (d.m_metaData.m_index, 1);
    EXPECT_EQ (d.m_metaData.m_disposer.m_index, 2);
    EXPECT_EQ (d.m_gain.m_index, 5);
    // Pre-order numbering puts a subtree in one unbroken run, which is what lets the wave be
    // described by a range from 8 to 12. Updates name their target by index, so the copies must
    // agree or a change would land on another node.
    EXPECT_EQ (d.m_wave.m_index, 8);
    EXPECT_EQ (d.m_wave.m_shape.m_index, 11);
    EXPECT_EQ (d.m_ring.m_index, 15);
    EXPECT_EQ (sides.user.provider().getNumNodes(), 20);
    EXPECT_EQ (d.m_wave.getIndexRange(), (StateModelIndexRange{8, 12}));
}

TEST (Environments, SubtreesShareOneDataObjectPerSide)
{
    TwoSides sides;
    Document& user = *sides.user.document;
    Document& audio = *sides.audio.document;

    // The root of the walk has no data.
    EXPECT_EQ (user.getModifier()->getData(), nullptr);
    EXPECT_EQ (audio.getModifier()->getData(), nullptr);
    EXPECT_EQ (user.m_gain.getModifier()->getData(), nullptr);

    // Below a wave: one shared data object per side; the user one owns a log of 100 steps.
    EXPECT_EQ (user.m_wave.m_y0.getModifier()->getData(), user.m_wave.getModifier()->getData());
    EXPECT_EQ (user.m_wave.m_shape.getModifier()->getData(), user.m_wave.getModifier()->getData());
    EXPECT_EQ (StateModelModificationLogCarrier::findLog (user.m_wave.m_y1)->getLimit(), 100);
    EXPECT_NE (dynamic_cast<AudioModificationDispatcher::Data*> (audio.m_wave.m_y0.getModifier()->getData()),
               nullptr);

    // The metadata and the counted subtree have user data without a log and an audio counter.
    EXPECT_NE (user.m_monitoring.m_level.getModifier()->getData(), nullptr);
    // Having data does not imply having a log: findLog gives null here although the node's data is
    // not null.
    EXPECT_EQ (StateModelModificationLogCarrier::findLog (user.m_monitoring.m_level), nullptr);
    EXPECT_NE (
        dynamic_cast<AudioModificationDispatcher::Data*> (audio.m_metaData.m_name.getModifier()->getData()),
        nullptr);

    // The disposer starts its own subtree but keeps no audio-side counter.
    EXPECT_EQ (audio.m_metaData.m_disposer.getModifier()->getData(), nullptr);
}

TEST (Environments, DirtyMarkingFollowsMemberFlags)
{
    TwoSides sides;
    Document& user = *sides.user.document;
    EXPECT_TRUE (user.m_gain.getModifier()->marksDirty());
    EXPECT_FALSE (user.m_selected.getModifier()->marksDirty());
    EXPECT_FALSE (user.m_metaData.m_disposer.getModifier()->marksDirty());
    EXPECT_TRUE (user.m_metaData.m_name.getModifier()->marksDirty());
    // The user side sets the flag and posts it, so this node of the audio copy leaves it alone.
    EXPECT_FALSE (sides.audio.document->m_gain.getModifier()->marksDirty());
    // Array elements are visited without a member descriptor: they mark dirty although the array does not.
    EXPECT_FALSE (user.m_toggles.getModifier()->marksDirty());
    EXPECT_TRUE (user.m_toggles.getElement (1)->getModifier()->marksDirty());
    EXPECT_EQ (user.m_gain.m_defaultKind, StateUpdateContext::Kind::user);
    EXPECT_EQ (sides.audio.document->m_gain.m_defaultKind, StateUpdateContext::Kind::audio);
}

TEST (Environments, AListAppliesItsEnvironmentsInOrderParentsFirstAndDeletesOnlyWhatItOwns)
{
    std::vector<juce::String> trace;
    Recorder::s_deleted = 0;
    // Owned by the test: the list gets a plain pointer and must not delete it.
    auto* shared = new Recorder (trace, "B:");
    {
        // The inner scope destroys the list before the count is read, so the 1 stands for the
        // owned A recorder and shows that B survived.
        MultiStateModelEnvironment list;
        list.addEnvironment (std::make_unique<Recorder> (trace, "A:"));
        list.addSharedEnvironment (shared);
        Monitoring root;
        StateModelEnvironment::applyToTree (list, root, "state");
    }
    EXPECT_EQ (trace,
               (std::vector<juce::String>{"A:state^", "B:state^", "A:level", "B:level", "A:on", "B:on"}));
    EXPECT_EQ (Recorder::s_deleted, 1);
    delete shared;
}

TEST (Environments, ALeafAloneIsVisitedOnceWithNoParent)
{
    std::vector<juce::String> trace;
    Recorder recorder (trace, "");
    SimpleStateModel<int> leaf;
    StateModelEnvironment::applyToTree (recorder, leaf, "state");
    EXPECT_EQ (trace, (std::vector<juce::String>{"state^"}));
}
} // namespace wr
