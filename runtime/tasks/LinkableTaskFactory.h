#pragma once

#include "runtime/broadcast/AbstractBroadcaster.h"
#include "runtime/tasks/RecycableTaskFactory.h"
#include "runtime/tasks/TaskTypeKey.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

namespace wr
{
/** A task factory that can be linked with a peer of the other document side.

    After a task of a routable kind has run, it is announced to the links of the factory that posted it; a
    link hands it to its destination factory, whose pipe for the task's type builds and posts a task of its
    own with the same payload and the same origin. A link never hands a task back to the factory it came
    from, so a change or event runs once on each side.
*/
class LinkableTaskFactory : public RecycableTaskFactory
{
public:
    /** A task that knows where it began and which factory posted it. */
    class LinkableTask : public TaskQueue::Task
    {
    public:
        /** Executes, announces the task to the posting factory's links, then runs afterRun. */
        void run() override;

        virtual void execute() = 0;
        virtual void afterRun() {}

        /** The factory of the side where the change or event began. */
        LinkableTaskFactory* m_origin = nullptr;
        /** The main factory of the factory that posted the task. */
        LinkableTaskFactory* m_factory = nullptr;
    };

    class LinkableTaskFactoryListener
    {
    public:
        virtual ~LinkableTaskFactoryListener() = default;
        virtual void taskRan (LinkableTask& task, LinkableTaskFactory* origin) = 0;
    };

    using LinkBroadcaster = AbstractBroadcaster<LinkableTaskFactoryListener>;

    /** One direction of a link between two factories. */
    class LinkableTaskFactoryLink : public LinkBroadcaster::SingleListener
    {
    public:
        LinkableTaskFactoryLink (LinkableTaskFactory* source, LinkableTaskFactory* destination);

        void taskRan (LinkableTask& task, LinkableTaskFactory* origin) override;

        LinkableTaskFactory* m_source = nullptr;
        LinkableTaskFactory* m_destination = nullptr;
    };

    /** Turns a routed task into a task of the receiving factory. */
    class AbstractPipe
    {
    public:
        virtual ~AbstractPipe() = default;
        virtual void forward (LinkableTask& task, LinkableTaskFactory* origin) = 0;
        virtual juce::Array<const void*> getTypeKeys() const = 0;
    };

    /** A pipe for the task type E (which provides a static getStaticTypeKey()) into a member of F. */
    template <typename E, typename F> class Pipe : public AbstractPipe
    {
    public:
        using Member = void (F::*) (E&, LinkableTaskFactory*);

        Pipe (F& receiver, Member member) : m_receiver (receiver), m_member (member) {}

        void forward (LinkableTask& task, LinkableTaskFactory* origin) override
        {
            (m_receiver.*m_member) (static_cast<E&> (task), origin);
        }

        juce::Array<const void*> getTypeKeys() const override { return {&E::getStaticTypeKey()}; }

    private:
        F& m_receiver;
        Member m_member;
    };

    LinkableTaskFactory();
    ~LinkableTaskFactory() override;

    LinkableTaskFactory (const LinkableTaskFactory&) = delete;
    LinkableTaskFactory& operator= (const LinkableTaskFactory&) = delete;

    /** Posts with this factory as origin. */
    virtual void post (LinkableTask* task);

    /** The queue's name, ":" and the factory's type name; the main factory's name in brackets when this
        factory acts for another. Diagnostics only. */
    virtual juce::String getName() const;

    /** Hands a task that ran at a linked peer to this factory's pipe for its type. */
    virtual void route (LinkableTask& task, LinkableTaskFactory* origin);

    /** Stamps the task and enqueues it. */
    virtual void post (LinkableTask* task, LinkableTaskFactory* origin);

    /** Pushes the task into this factory's queue; drops (releases) it when there is no queue. */
    virtual void enqueue (TaskQueue::Task* task);

    /** Makes one link from source to destination. */
    static void link (LinkableTaskFactory* source, LinkableTaskFactory* destination);

    /** Deletes every link that starts or ends at this factory. */
    void unlinkAll();

    /** Keeps a pipe and maps each of its type keys to it. */
    template <class P> P& addPipe (std::unique_ptr<P> pipe)
    {
        P& added = *pipe;
        keepPipe (std::move (pipe));
        return added;
    }

    void setMainFactory (LinkableTaskFactory* mainFactory) noexcept { m_mainFactory = mainFactory; }
    LinkableTaskFactory* getMainFactory() const noexcept { return m_mainFactory; }

    int getNumOutgoingLinks() const noexcept { return m_outgoingLinks.size(); }
    int getNumIncomingLinks() const noexcept { return m_incomingLinks.size(); }

protected:
    /** The link listeners with the broadcast loop opened up to the running task. */
    class LinkListeners : public LinkBroadcaster
    {
    public:
        using LinkBroadcaster::callListeners;
    };

    /** Task type keys are addresses; the slot is the address modulo the slot count. */
    struct TypeKeyHash
    {
        int generateHash (const void* key, int upperLimit) const noexcept
        {
            return (int)(static_cast<juce::uint64> (reinterpret_cast<std::uintptr_t> (key)) %
                         static_cast<juce::uint64> (upperLimit));
        }
    };

    LinkableTaskFactory* m_mainFactory = nullptr;
    LinkListeners m_linkListeners;
    juce::Array<LinkableTaskFactoryLink*> m_outgoingLinks;
    juce::Array<LinkableTaskFactoryLink*> m_incomingLinks;
    juce::HashMap<const void*, AbstractPipe*, TypeKeyHash> m_pipeMap{101};
    void keepPipe (std::unique_ptr<AbstractPipe> pipe);

    juce::OwnedArray<AbstractPipe> m_pipes;
};
} // namespace wr
