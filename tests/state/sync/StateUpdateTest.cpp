#include "fixtures/TwoSideHarness.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace wr
{
using namespace synctest;

namespace
{
    std::shared_ptr<StateModel> loadedDocument (float gain)
    {
        auto document = std::make_shared<Document>();
        document->m_gain.m_value = gain;
        return document;
    }

    const StateUpdateContext forced = StateUpdateContext::make (StateUpdateContext::Kind::forced);
} // namespace

TEST (StateUpdates, ARootUpdateRunsOnItsSideIsForwardedOnceAndNeverComesBack)
{
    TwoSides sides;
    int userNotifications = 0, audioNotifications = 0;
    StateModel::FunctionListener userListener ([&] (StateUpdateContext) { ++userNotifications; });
    StateModel::FunctionListener audioListener ([&] (StateUpdateContext) { ++audioNotifications; });
    sides.user.document->m_gain.addListener (&userListener);
    sides.audio.document->m_gain.addListener (&audioListener);

    sides.user.factory->postRootUpdate (forced, loadedDocument (0.7f));
    sides.user.drain();
    EXPECT_EQ (sides.user.document->m_gain.m_value, 0.7f);
    EXPECT_EQ (sides.user.context->m_revision, 1);
    EXPECT_EQ (sides.audio.queue->getPendingTasks(), 1);

    sides.audio.drain();
    EXPECT_EQ (sides.audio.document->m_gain.m_value, 0.7f);
    EXPECT_EQ (sides.audio.context->m_revision, 1);

    sides.settle();
    EXPECT_EQ (userNotifications, 1);
    EXPECT_EQ (audioNotifications, 1);
    sides.user.document->m_gain.removeListener (&userListener);
    sides.audio.document->m_gain.removeListener (&audioListener);
}

TEST (StateUpdates, UpdatesMadeAgainstAnOlderRevisionAreDroppedUnlessFlagged)
{
    struct Case
    {
        const char* what;
        std::uint32_t flags;
        std::function<bool (int, int, int)> revisionBlock;
        bool applied;
    };
    const Case cases[] = {
        {"no revision-block function", 0, {}, false},
        {"revision-block function says block", 0, [] (int, int, int) { return true; }, false},
        {"revision-block function lets it through", 0, [] (int, int, int) { return false; }, true},
        {"apply across documents", StateUpdateContext::applyAcrossDocumentsFlag,
         [] (int, int, int) { return true; }, true},
    };

    for (const auto& c : cases)
    {
        TwoSides sides;
        // A user edit made against revision 0 waits in the audio queue...
        sides.user.document->m_mode.getSimpleModifier()->setValue (
            5, StateUpdateContext::make (StateUpdateContext::Kind::useDefault, 0, c.flags));
        // ...when a load has moved the audio document on to revision 1 with its revision-block function.
        sides.audio.context->m_revision = 1;
        sides.audio.context->m_revisionBlock = c.revisionBlock;
        sides.audio.drain();
        EXPECT_EQ (sides.audio.document->m_mode.m_value, c.applied ? 5 : 0) << c.what;
    }
}

TEST (StateUpdates, AnOlderRootUpdateChangesNothingAndAnEqualOneApplies)
{
    TwoSides sides;
    sides.audio.context->m_revision = 6;

    auto* old = sides.audio.factory->obtainRootUpdate (forced, loadedDocument (0.5f), 5, {}, {});
    sides.audio.factory->post (old, nullptr);
    sides.audio.drain();
    EXPECT_EQ (sides.audio.document->m_gain.m_value, 0.0f);
    EXPECT_EQ (sides.audio.context->m_revision, 6);

    auto* equal = sides.audio.factory->obtainRootUpdate (forced, loadedDocument (0.5f), 6, {}, {});
    sides.audio.factory->post (equal, nullptr);
    sides.audio.drain();
    EXPECT_EQ (sides.audio.document->m_gain.m_value, 0.5f);
}

TEST (StateUpdates, AnInformFlaggedToApplyAcrossDocumentsIsDeliveredAcrossARevisionChange)
{
    TwoSides sides;
    int notified = 0;
    StateModel::FunctionListener listener ([&] (StateUpdateContext) { ++notified; });
    sides.audio.document->m_gain.addListener (&listener);
    sides.audio.context->m_revision = 3; // the user side is still at 0

    const int node = sides.user.document->m_gain.m_index;
    sides.audio.factory->postInform (StateUpdateContext::make (StateUpdateContext::Kind::user), node,
                                     sides.user.factory);
    sides.audio.factory->postInform (StateUpdateContext::make (StateUpdateContext::Kind::user, 0,
                                                               StateUpdateContext::applyAcrossDocumentsFlag),
                                     node, sides.user.factory);
    sides.audio.drain();
    EXPECT_EQ (notified, 1);
    sides.audio.document->m_gain.removeListener (&listener);
}

TEST (StateUpdates, AnEmptyPoolHandsOutNewElementsAndTheSystemKeepsWorking)
{
    TwoSides sides;
    for (int i = 0; i < 100; ++i) // more than the 32 pooled modification updates
        sides.user.document->m_metaData.m_name.getSimpleModifier()->setValue (juce::String (i), 0);
    sides.audio.drain();
    EXPECT_EQ (sides.audio.document->m_metaData.m_name.m_value, "99");
}

TEST (StateUpdates, TheAudioSideAppliesALoadedDocumentWithoutAllocatingAndHandsItsSourceBack)
{
    TwoSides sides;
    std::weak_ptr<StateModel> source;
    {
        auto loaded = loadedDocument (0.7f);
        source = loaded;
        sides.user.factory->postRootUpdate (forced, std::move (loaded));
    }
    sides.user.drain();
    {
        wr::test::AllocationCounter counter;
        sides.audio.drain();
        EXPECT_EQ (counter.count(), 0);
    }
    EXPECT_EQ (sides.audio.document->m_gain.m_value, 0.7f);
    EXPECT_FALSE (source.expired()) << "the audio side never drops the last reference of the source";
    sides.settle();
    EXPECT_TRUE (source.expired());
}
} // namespace wr
