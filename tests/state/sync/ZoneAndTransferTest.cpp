/*
 * Follows shared and raw objects between the two sides and checks when, how often and on which
 * thread they are freed. An object set on one side's node travels through the other side's queue,
 * and what the audio side replaces or disposes of goes back the same way, to be released when the
 * user side drains. Ring counts its live objects and its destructions off the message thread in
 * statics, while RawObject reports to counters that the test passes in. The later tests cover
 * setting an object again, loads, forced hand-overs, clones and nodes that belong to no side.
 */
#include "fixtures/TwoSideHarness.h"

#include <gtest/gtest.h>

#include <thread>

namespace wr
{
using namespace synctest;

namespace
{
    using RingPointer = std::shared_ptr<Ring>;
}

TEST (Zones, AReplacedObjectOnTheAudioSideIsFreedOnlyWhenTheUserSideHasTakenIt)
{
    // Destructions are judged against this thread, so it has to be named before the first ring is
    // made.
    Ring::makeThisTheMessageThread();
    {
        // The sides live in an inner scope so that they, and ring 2 with them, are gone before the
        // static counts are read.
        TwoSides sides;
        auto& audioRing = sides.audio.document->m_ring;
        auto& userRing = sides.user.document->m_ring;

        std::weak_ptr<Ring> first;
        {
            // The scope drops the test's own reference. After it, only the nodes and the updates
            // under way keep ring 1 alive.
            auto ring = std::make_shared<Ring> (1);
            first = ring;
            userRing.getTransferModifier().setValue (ring, 0);
        }
        sides.audio.drain();
        ASSERT_NE (audioRing.m_value, nullptr);
        EXPECT_EQ (audioRing.m_value->m_id, 1);

        userRing.getTransferModifier().setValue (std::make_shared<Ring> (2), 0);
        // Read after the user side's own change and before the audio thread starts, so a higher
        // count afterwards comes from the audio drain.
        const int pendingBefore = sides.user.queue->getPendingTasks();

        // The audio side replaces ring 1 on another thread; it must not free it there.
        std::thread audioThread ([&] { sides.audio.drain(); });
        // Joining at once means the two threads do not touch the sides at the same time, and the
        // checks below see all that the audio thread did.
        audioThread.join();
        EXPECT_EQ (audioRing.m_value->m_id, 2);
        EXPECT_FALSE (first.expired()); // still held by the disposal on its way to the user side
        EXPECT_GT (sides.user.queue->getPendingTasks(), pendingBefore);

        // This drain runs on the message thread and takes the disposal from the queue, which drops
        // the last reference of ring 1 there.
        sides.user.drain();
        EXPECT_TRUE (first.expired());
    }
    EXPECT_EQ (Ring::s_alive.load(), 0);
    EXPECT_EQ (Ring::s_destroyedElsewhere.load(), 0);
}

TEST (Zones, ARawObjectDisposedOnTheAudioSideIsDeletedOnceOnTheMessageThread)
{
    Ring::makeThisTheMessageThread();
    // Declared before the sides, so the counters are still there if an object is deleted only when
    // the sides go.
    std::atomic<int> deletions{0}, elsewhere{0};
    TwoSides sides;

    std::thread audioThread (
        [&] { sides.audio.document->m_metaData.m_disposer.dispose (new RawObject (deletions, elsewhere)); });
    audioThread.join();
    // The audio thread has finished and nothing is deleted yet: dispose has only passed the object
    // on, and settling on this thread deletes it.
    EXPECT_EQ (deletions.load(), 0);

    sides.settle();
    EXPECT_EQ (deletions.load(), 1);
    EXPECT_EQ (elsewhere.load(), 0);
}

TEST (Zones, DisposersThatDoNotForwardFreeAtOnceAndEmptyPointersPostNothing)
{
    TwoSides sides;
    std::atomic<int> deletions{0}, elsewhere{0};

    // The user side's disposer is not active: a raw object is deleted at once, a shared one left to the
    // caller.
    sides.user.document->m_metaData.m_disposer.dispose (new RawObject (deletions, elsewhere));
    EXPECT_EQ (deletions.load(), 1);

    // The audio side's disposer does forward, as the test above shows, so an empty pointer that
    // was not left out would appear as a waiting task.
    std::shared_ptr<void> empty;
    sides.audio.document->m_metaData.m_disposer.dispose (empty);
    EXPECT_EQ (sides.user.queue->getPendingTasks(), 0);

    // A node without an environment disposes through the local zone: released at once.
    Document loose;
    std::weak_ptr<Ring> watched;
    {
        // After this scope the node holds the only reference, so replacing it with null must free
        // the ring with no drain at all.
        auto ring = std::make_shared<Ring> (7);
        watched = ring;
        loose.m_ring.getTransferModifier().setValue (ring, 0);
    }
    loose.m_ring.getTransferModifier().setValue (nullptr, 0);
    EXPECT_TRUE (watched.expired());
}

TEST (TransferStates, SettingTheHeldObjectAgainPostsNothingAndNotifiesNobody)
{
    TwoSides sides;
    auto& ring = sides.user.document->m_ring;
    int calls = 0;
    // Starts with an object in it, so that finding it null below proves the listener was called
    // with the empty pointer.
    RingPointer seen = std::make_shared<Ring> (0);
    std::unique_ptr<StateValueListener> listener (ring.addValueListener (true,
                                                                         [&] (RingPointer p)
                                                                         {
                                                                             ++calls;
                                                                             seen = p;
                                                                         }));
    EXPECT_EQ (calls, 1); // callNow with the empty pointer
    EXPECT_EQ (seen, nullptr);

    auto object = std::make_shared<Ring> (3);
    ring.getTransferModifier().setValue (object, 0);
    EXPECT_EQ (calls, 2);
    EXPECT_EQ (seen, object);
    seen.reset();
    // The first hand-over is still waiting here. Setting the same object again must leave this
    // count as it is.
    const int pending = sides.audio.queue->getPendingTasks();
    listener.reset();

    ring.getTransferModifier().setValue (object, 0);
    EXPECT_EQ (sides.audio.queue->getPendingTasks(), pending);
    // The first set was a real change, and it has not marked the document dirty either.
    EXPECT_FALSE (sides.user.document->m_metaData.m_dirty.m_value);
}

TEST (TransferStates, ALoadLeavesTheObjectAndAForcedHandOverWinsOverCountedChangesAndRevisions)
{
    TwoSides sides;
    auto object = std::make_shared<Ring> (4);
    sides.user.document->m_ring.getTransferModifier().setValue (object, 0);
    sides.audio.drain();

    // The ring of this document is empty, so a load that did carry the object over would leave
    // null in the node.
    Document loaded;
    sides.user.document->getDirectModifier()->assign (
        loaded, StateUpdateContext::make (StateUpdateContext::Kind::forced));
    EXPECT_EQ (sides.user.document->m_ring.m_value, object);

    // A forced hand-over arrives on the other side as forced, even after that side moved to a new revision.
    StateUpdateContext received;
    StateModel::FunctionListener listener ([&] (StateUpdateContext c) { received = c; });
    sides.audio.document->m_ring.addListener (&listener);
    // The user side is still at 0, so an ordinary change from there would now be dropped as older.
    sides.audio.context->m_revision = 9;
    auto next = std::make_shared<Ring> (5);
    sides.user.document->m_ring.getTransferModifier().setValue (
        next, StateUpdateContext::make (StateUpdateContext::Kind::forced));
    sides.audio.drain();
    EXPECT_EQ (sides.audio.document->m_ring.m_value, next);
    EXPECT_EQ (received.getKind(), StateUpdateContext::Kind::forced);
    // The listener gets the forced kind without the flag for crossing documents, although the
    // update did cross a revision change. The flag against dirtying is there although the sender
    // named no flags.
    EXPECT_EQ (received.getDetail(), 0u);
    EXPECT_FALSE (received.hasFlag (StateUpdateContext::applyAcrossDocumentsFlag));
    EXPECT_TRUE (received.hasFlag (StateUpdateContext::notDirtyingFlag));
    sides.audio.document->m_ring.removeListener (&listener);
}

TEST (TransferStates, TheDescriptorIsTransientAndACloneSharesTheObject)
{
    TransferState<Ring> node;
    EXPECT_TRUE (node.getTypeDescriptor().hasFlag (TransientFlag::instance()));
    // Transient and no-dirty are separate flags: the descriptor has the first and not the second.
    EXPECT_FALSE (node.getTypeDescriptor().hasFlag (NoDirtyFlag::instance()));

    node.getTransferModifier().setValue (std::make_shared<Ring> (8), 0);
    std::unique_ptr<StateModel> copy (node.clone());
    auto& typed = static_cast<TransferState<Ring>&> (*copy);
    EXPECT_EQ (typed.m_value, node.m_value);
    // The two references are those of the node and its copy, as the pointer passed to setValue was
    // a temporary.
    EXPECT_EQ (node.m_value.use_count(), 2);
    EXPECT_EQ (copy->m_index, -1);
}

TEST (TransferStates, AConstantObjectTravelsAndIsHandedBackLikeAnyOther)
{
    // Noise definitions are shared as constant objects.
    Ring::makeThisTheMessageThread();
    TransferState<const Ring> node;
    std::shared_ptr<const Ring> seen;
    // With false the listener is not called on being added, so seen stays empty until the first
    // object is set.
    std::unique_ptr<StateValueListener> listener (
        node.addValueListener (false, [&] (std::shared_ptr<const Ring> p) { seen = p; }));

    auto first = std::make_shared<const Ring> (1);
    node.getTransferModifier().setValue (first, 0);
    EXPECT_EQ (seen, first);

    // Applies a modification that carries null straight to the node, without a queue.
    auto modification = std::make_shared<TransferStateModification<const Ring>> (node.m_index, nullptr);
    modification->apply (*node.getDirectModifier(), StateUpdateContext (0));
    EXPECT_EQ (node.m_value, nullptr);
    // The one reference left is the test's own. The node has let go, and so has seen, which the
    // listener set to null in the same step.
    EXPECT_EQ (first.use_count(), 1); // released at once through the local zone
}
} // namespace wr
