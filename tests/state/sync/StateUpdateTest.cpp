/*
 * Sends updates between a user side and an audio side, each with a document, a factory, a queue
 * and a revision of its own, and checks which of them take effect. A change made on one side waits
 * in the other side's queue until that side drains, so the order of the drains decides which
 * revision an update meets. Root updates carry a whole document and move the revision on, while
 * modifications and informs made against an older revision are dropped unless a flag or a function
 * lets them through. The last test floods the user queue and counts what waits there before both
 * sides settle.
 */
#include "fixtures/TwoSideHarness.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace wr
{
using namespace synctest;

namespace
{
    // The gain is the only node set here, so a test can tell by it alone whether the document was
    // applied. A fresh document has a gain of 0.0f, so pass another value.
    std::shared_ptr<StateModel> loadedDocument (float gain)
    {
        auto document = std::make_shared<Document>();
        document->m_gain.m_value = gain;
        return document;
    }

    // Root updates in these tests go out with this one context, so a different outcome comes from
    // the revision or the queue and not from the kind of change.
    const StateUpdateContext forced = StateUpdateContext::make (StateUpdateContext::Kind::forced);
} // namespace

TEST (StateUpdates, ARootUpdateRunsOnItsSideIsForwardedOnceAndNeverComesBack)
{
    TwoSides sides;
    int userNotifications = 0, audioNotifications = 0;
    // The nodes get plain pointers to these two locals, which are destroyed before the sides are.
    // That is why both are removed again at the end of the test.
    StateModel::FunctionListener userListener ([&] (StateUpdateContext) { ++userNotifications; });
    StateModel::FunctionListener audioListener ([&] (StateUpdateContext) { ++audioNotifications; });
    sides.user.document->m_gain.addListener (&userListener);
    sides.audio.document->m_gain.addListener (&audioListener);

    // The load goes through the posting side's own queue first. The user drain applies it, takes
    // the revision from 0 to 1 and leaves one forwarded update for the audio side.
    sides.user.factory->postRootUpdate (forced, loadedDocument (0.7f));
    sides.user.drain();
    EXPECT_EQ (sides.user.document->m_gain.m_value, 0.7f);
    EXPECT_EQ (sides.user.context->m_revision, 1);
    EXPECT_EQ (sides.audio.queue->getPendingTasks(), 1);

    sides.audio.drain();
    EXPECT_EQ (sides.audio.document->m_gain.m_value, 0.7f);
    EXPECT_EQ (sides.audio.context->m_revision, 1);

    // The counts are compared only after settling, so that an update sent back by the audio side
    // would have had its turn to run and notify.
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
        // Returning true blocks an update of an older revision. An empty function blocks it too,
        // as the first case shows.
        std::function<bool (int, int, int)> revisionBlock;
        bool applied;
    };
    // The last case sets the flag against a function that says block, and the edit still applies:
    // the flag outranks the function.
    const Case cases[] = {
        {"no revision-block function", 0, {}, false},
        {"revision-block function says block", 0, [] (int, int, int) { return true; }, false},
        {"revision-block function lets it through", 0, [] (int, int, int) { return false; }, true},
        {"apply across documents", StateUpdateContext::applyAcrossDocumentsFlag,
         [] (int, int, int) { return true; }, true},
    };

    for (const auto& c : cases)
    {
        // New sides for each case, so that m_mode starts at 0 again and a dropped edit can be told
        // from an applied one, which leaves 5.
        TwoSides sides;
        // A user edit made against revision 0 waits in the audio queue...
        sides.user.document->m_mode.getSimpleModifier()->setValue (
            5, StateUpdateContext::make (StateUpdateContext::Kind::useDefault, 0, c.flags));
        // ...when a load has moved the audio document on to revision 1 with its revision-block function.
        sides.audio.context->m_revision = 1;
        // Setting the function after the edit was posted is early enough: revisions are compared
        // when the update runs, not when it is queued.
        sides.audio.context->m_revisionBlock = c.revisionBlock;
        sides.audio.drain();
        EXPECT_EQ (sides.audio.document->m_mode.m_value, c.applied ? 5 : 0) << c.what;
    }
}

TEST (StateUpdates, AnOlderRootUpdateChangesNothingAndAnEqualOneApplies)
{
    TwoSides sides;
    sides.audio.context->m_revision = 6;

    // Here the revision is handed in instead of being counted up by the side. With the side at 6,
    // an update of revision 5 is older by one and must change neither the gain nor the revision.
    auto* old = sides.audio.factory->obtainRootUpdate (forced, loadedDocument (0.5f), 5, {}, {});
    sides.audio.factory->post (old, nullptr);
    sides.audio.drain();
    EXPECT_EQ (sides.audio.document->m_gain.m_value, 0.0f);
    EXPECT_EQ (sides.audio.context->m_revision, 6);

    // Only a lower revision is refused: 6 against 6 applies, so the gain goes from 0.0f to 0.5f.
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

    // Nodes are addressed across the sides by index. The index read from the user document reaches
    // the same node of the audio document, where the listener sits.
    const int node = sides.user.document->m_gain.m_index;
    // Both informs are made at revision 0 and run at revision 3. The first has no flag and is
    // dropped, the second carries the flag and is delivered, which makes one notification.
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
    // The edits run in the order they were made, so of the values "0" to "99" the last one is
    // left, whether its update came from the pool or was new.
    EXPECT_EQ (sides.audio.document->m_metaData.m_name.m_value, "99");
}

TEST (StateUpdates, TheAudioSideAppliesALoadedDocumentWithoutAllocatingAndHandsItsSourceBack)
{
    TwoSides sides;
    std::weak_ptr<StateModel> source;
    {
        // The scope and the move leave the test without a reference of its own. From here on the
        // update and whoever runs it keep the source alive, and the weak pointer only watches.
        auto loaded = loadedDocument (0.7f);
        source = loaded;
        sides.user.factory->postRootUpdate (forced, std::move (loaded));
    }
    sides.user.drain();
    {
        // Only the audio drain is counted. The user side's drain stays outside the counter's
        // scope, as it may allocate.
        wr::test::AllocationCounter counter;
        sides.audio.drain();
        EXPECT_EQ (counter.count(), 0);
    }
    EXPECT_EQ (sides.audio.document->m_gain.m_value, 0.7f);
    EXPECT_FALSE (source.expired()) << "the audio side never drops the last reference of the source";
    sides.settle();
    EXPECT_TRUE (source.expired());
}

// Uncounted changes of the audio copy (host automation) while the user side does not drain: each node waits
// in one update with its latest value, however many changes come, and other updates between them keep their
// place. Once both sides have drained, the user copy holds what the audio copy holds.
TEST (StateUpdates, UncountedAudioChangesWaitAsOneLatestValuePerNodeAndKeepTheirOrderWithOtherUpdates)
{
    using Kind = StateUpdateContext::Kind;
    const auto uncounted = StateUpdateContext::make (Kind::audioUnacknowledged);
    // Sets 1000 different values with no drain between them, from just above the start up to start
    // + 1000 / 4000. A flood from 0.5f thus ends at 0.75f, and no step repeats the value before
    // it.
    const auto flood = [&] (SimpleStateModel<float>& node, float from)
    {
        for (int i = 1; i <= 1000; ++i)
            node.getSimpleModifier()->setValue (from + static_cast<float> (i) / 4000.0f, uncounted);
    };
    struct Case
    {
        const char* what;
        std::function<void (TwoSides&)> changes;
        /** Updates waiting for the user side afterwards. */
        int waiting;
    };
    // A flood leaves one waiting update. Another update of the same node, or of the whole
    // document, put between two floods ends the merging, so the second flood waits in an update of
    // its own: 1 + 1 + 1 = 3.
    const std::vector<Case> cases = {
        {"one node", [&] (TwoSides& s) { flood (s.audio.document->m_gain, 0.0f); }, 1},
        {"two nodes in turn",
         [&] (TwoSides& s)
         {
             // The changes of the two nodes alternate, so merging must not depend on a node's
             // changes being next to each other: 2000 changes leave 2 updates.
             for (int i = 1; i <= 1000; ++i)
             {
                 // The nodes get opposite signs, ending at 0.25f and -0.25f, so a value delivered
                 // to the wrong node shows in the comparison.
                 const auto v = static_cast<float> (i) / 4000.0f;
                 s.audio.document->m_gain.getSimpleModifier()->setValue (v, uncounted);
                 s.audio.document->m_wave.m_y0.getSimpleModifier()->setValue (-v, uncounted);
             }
         },
         2},
        {"the audio side's own uncounted kind",
         [&] (TwoSides& s)
         {
             for (int i = 1; i <= 1000; ++i)
                 s.audio.document->m_mode.getSimpleModifier()->setValue (i, StateUpdateContext (0));
         },
         1},
        {"a gesture's change of the node between",
         [&] (TwoSides& s)
         {
             flood (s.audio.document->m_gain, 0.0f);
             // 0.9f lies outside both floods, which end at 0.25f and 0.75f. Were this change to
             // run after the second flood, the user copy would end at 0.9f and differ from the
             // audio copy.
             s.audio.document->m_gain.getSimpleModifier()->setValue (
                 0.9f, StateUpdateContext::make (Kind::audio, StateUpdateContext::connectedEditEndDetail));
             flood (s.audio.document->m_gain, 0.5f);
         },
         3},
        {"a counted change of the node between",
         [&] (TwoSides& s)
         {
             // The node decides whether a change is counted: a context of 0 merges on m_mode in
             // the case above, but on m_level it waits as an update of its own.
             flood (s.audio.document->m_monitoring.m_level, 0.0f);
             s.audio.document->m_monitoring.m_level.getSimpleModifier()->setValue (0.9f,
                                                                                   StateUpdateContext (0));
             flood (s.audio.document->m_monitoring.m_level, 0.5f);
         },
         3},
        {"a change of the whole document on the audio side between",
         [&] (TwoSides& s)
         {
             flood (s.audio.document->m_gain, 0.0f);
             // Assigning the whole document waits as one update, however many nodes it covers, and
             // still separates the two floods of m_gain.
             s.audio.document->getModifier()->assign (*loadedDocument (0.9f), StateUpdateContext (0));
             flood (s.audio.document->m_gain, 0.5f);
         },
         3},
        {"a load on the audio side between",
         [&] (TwoSides& s)
         {
             flood (s.audio.document->m_gain, 0.0f);
             // With one update for each flood, the load run in between accounts for the other
             // three of the five.
             s.audio.factory->postRootUpdate (forced, loadedDocument (0.9f));
             s.audio.drain(); // the load runs and goes on to the user side, with what it hands back
             flood (s.audio.document->m_gain, 0.5f);
         },
         5},
        {"a load by the user side between",
         [&] (TwoSides& s)
         {
             flood (s.audio.document->m_gain, 0.0f);
             // This load waits in the user side's own queue, between the two floods, and has not
             // run yet when the updates are counted.
             s.user.factory->postRootUpdate (forced, loadedDocument (0.9f));
             flood (s.audio.document->m_gain, 0.5f);
         },
         3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TwoSides sides;
        c.changes (sides);
        // The count has to be read before settling, which empties the queue.
        EXPECT_EQ (sides.user.queue->getPendingTasks(), c.waiting);
        sides.settle();
        // The two copies are compared with each other and not with fixed values, since the value
        // that wins differs from case to case. The nodes compared are those that the cases change.
        const auto& audio = *sides.audio.document;
        const auto& user = *sides.user.document;
        EXPECT_EQ (user.m_gain.m_value, audio.m_gain.m_value);
        EXPECT_EQ (user.m_mode.m_value, audio.m_mode.m_value);
        EXPECT_EQ (user.m_wave.m_y0.m_value, audio.m_wave.m_y0.m_value);
        EXPECT_EQ (user.m_monitoring.m_level.m_value, audio.m_monitoring.m_level.m_value);
        // Counted changes of m_level must all be accounted for once both sides have settled. One
        // left over would keep this count above 0.
        EXPECT_EQ (dynamic_cast<AudioModificationDispatcher::Data*> (
                       audio.m_monitoring.m_level.getModifier()->getData())
                       ->m_inFlight,
                   0);
    }
}
} // namespace wr
