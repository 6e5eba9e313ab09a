/*
 * Joins two queues, each with a NoteFactory working on its own Side, by links in both directions.
 * A posted note runs when its own queue is drained, and that drain also puts a copy into the
 * linked queue. The origin travels with the copy, and a link leading back to the origin is
 * skipped, which keeps a note from circling between the sides. The tests therefore drain the
 * queues in turn and compare the logs.
 */
#include "runtime/tasks/TargetedTaskFactory.h"

#include <gtest/gtest.h>

#include <vector>

namespace wr
{
namespace
{
    /** A side: a log of what ran there. */
    struct Side
    {
        const char* name;
        std::vector<juce::String> log;
    };

    class NoteTask : public TargetedTaskFactory<Side>::TargetedTask
    {
    public:
        static const TaskTypeKey& getStaticTypeKey()
        {
            // A function-local static is a single object, so every NoteTask reports the same
            // address as its type key.
            static const TaskTypeKey key ("NoteTask");
            return key;
        }

        const void* getTypeKey() const override { return &getStaticTypeKey(); }
        void executeOn (Side& side) override { side.log.push_back (m_text); }

        juce::String m_text;
    };

    class NoteFactory : public TargetedTaskFactory<Side>
    {
    public:
        explicit NoteFactory (Side& side) : TargetedTaskFactory<Side> (&side)
        {
            addPipe (std::make_unique<Pipe<NoteTask, NoteFactory>> (*this, &NoteFactory::forwardNote));
        }

        void postNote (const juce::String& text, LinkableTaskFactory* origin = nullptr)
        {
            auto* task = new NoteTask();
            task->m_text = text;
            post (task, origin);
        }

        // Posts a fresh task with the same text, because the old one belongs to the queue that is
        // running it. Dropping the origin here would let the note travel back.
        void forwardNote (NoteTask& task, LinkableTaskFactory* origin) { postNote (task.m_text, origin); }
    };

    class LinkedSides : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            userFactory = &userQueue.addFactory (std::make_unique<NoteFactory> (user));
            audioFactory = &audioQueue.addFactory (std::make_unique<NoteFactory> (audio));
            // A link works in one direction, so a pair of factories needs two.
            LinkableTaskFactory::link (userFactory, audioFactory);
            LinkableTaskFactory::link (audioFactory, userFactory);
        }

        // The sides are declared before the queues and so outlive the factories that hold their
        // addresses.
        Side user{"user", {}};
        Side audio{"audio", {}};
        TaskQueue userQueue{16};
        TaskQueue audioQueue{16};
        NoteFactory* userFactory = nullptr;
        NoteFactory* audioFactory = nullptr;
    };
} // namespace

TEST_F (LinkedSides, TaskRunsOnceOnEachSideAndNeverReturnsToItsOrigin)
{
    userFactory->postNote ("edit");
    userQueue.executeAll();
    EXPECT_EQ (user.log, (std::vector<juce::String>{"edit"}));
    EXPECT_EQ (audioQueue.getPendingTasks(), 1);

    audioQueue.executeAll();
    EXPECT_EQ (audio.log, (std::vector<juce::String>{"edit"}));
    EXPECT_EQ (userQueue.getPendingTasks(), 0); // not sent back

    // And the other way round.
    audioFactory->postNote ("automation");
    audioQueue.executeAll();
    userQueue.executeAll();
    // Gives a note that wrongly came back the chance to run; the audio log staying at two entries
    // shows that none did.
    audioQueue.executeAll();
    EXPECT_EQ (user.log.back(), "automation");
    EXPECT_EQ (audio.log.size(), 2u);
}

TEST_F (LinkedSides, TaskWhoseOriginIsTheLinkDestinationIsNotRouted)
{
    userFactory->postNote ("from audio", audioFactory);
    userQueue.executeAll();
    EXPECT_EQ (audioQueue.getPendingTasks(), 0);
}

TEST_F (LinkedSides, UnlinkAllOnOneFactoryLeavesThePeerWithoutLinks)
{
    EXPECT_EQ (userFactory->getNumOutgoingLinks(), 1);
    EXPECT_EQ (audioFactory->getNumIncomingLinks(), 1);
    // Called on one factory, it removes the links in both directions and the peer's record of
    // them.
    userFactory->unlinkAll();
    EXPECT_EQ (userFactory->getNumOutgoingLinks(), 0);
    EXPECT_EQ (userFactory->getNumIncomingLinks(), 0);
    EXPECT_EQ (audioFactory->getNumOutgoingLinks(), 0);
    EXPECT_EQ (audioFactory->getNumIncomingLinks(), 0);

    userFactory->postNote ("alone");
    userQueue.executeAll();
    EXPECT_EQ (audioQueue.getPendingTasks(), 0);
}

TEST_F (LinkedSides, ImmediateTwinPostsUnderItsMainFactorysIdentity)
{
    ImmediateTaskQueue immediate;
    auto* twin = &immediate.addFactory (std::make_unique<NoteFactory> (user));
    // The twin has no links of its own. Because its notes count as the main factory's, they use
    // that factory's link, and the link back recognises their origin, so the later drain of the
    // user queue adds no second "now".
    twin->setMainFactory (userFactory);

    twin->postNote ("now");
    EXPECT_EQ (user.log, (std::vector<juce::String>{"now"})); // ran at once
    audioQueue.executeAll();                                  // routed through the main factory's link
    EXPECT_EQ (audio.log, (std::vector<juce::String>{"now"}));
    userQueue.executeAll();
    EXPECT_EQ (user.log.size(), 1u);
    EXPECT_TRUE (twin->getName().contains ("("));
}
} // namespace wr
