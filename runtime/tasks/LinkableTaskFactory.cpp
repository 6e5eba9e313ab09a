/*
 * Runs queued tasks and mirrors them between linked factories. Posting stamps a task with its main
 * factory and origin; once executed, it is announced to that main factory's links. A link passes
 * it to its destination, where the pipe mapped to the task's type key takes it over.
 */
#include "runtime/tasks/LinkableTaskFactory.h"

#include <typeinfo>

namespace wr
{
void LinkableTaskFactory::LinkableTask::run()
{
    execute();
    if (m_factory != nullptr)
    {
        LinkableTaskFactory* origin = m_origin;
        const bool alive = m_factory->m_linkListeners.callListeners (
            [this, origin] (LinkableTaskFactoryListener& link) { link.taskRan (*this, origin); });
        if (!alive)
        {
            afterRun();
            return;
        }
    }
    afterRun();
}

LinkableTaskFactory::LinkableTaskFactoryLink::LinkableTaskFactoryLink (LinkableTaskFactory* source,
                                                                       LinkableTaskFactory* destination)
    : m_source (source), m_destination (destination)
{
}

void LinkableTaskFactory::LinkableTaskFactoryLink::taskRan (LinkableTask& task, LinkableTaskFactory* origin)
{
    // A change or event never returns to the side it came from.
    if (origin == m_destination || m_destination == nullptr)
        return;
    // With A and B linked both ways, a task begun at A has origin A and passes the link to B. B's
    // counterpart, posted with the same origin, stops at the link back to A.
    m_destination->route (task, origin);
}

LinkableTaskFactory::LinkableTaskFactory() : m_mainFactory (this)
{
    // Let the link broadcaster make room for its loop index now, on the building thread, so that the
    // first announcement on the audio thread does not allocate.
    m_linkListeners.callListeners ([] (LinkableTaskFactoryListener&) {});
}

LinkableTaskFactory::~LinkableTaskFactory()
{
    m_mainFactory = this;
    unlinkAll();
    while (!m_pipes.isEmpty())
        m_pipes.removeLast();
    m_pipeMap.clear();
}

void LinkableTaskFactory::post (LinkableTask* task)
{
    post (task, this);
}

juce::String LinkableTaskFactory::getName() const
{
    juce::String name =
        (m_queue != nullptr ? m_queue->getName() : juce::String()) + ":" + typeid (*this).name();
    if (m_mainFactory != nullptr && m_mainFactory != this)
        name << "(" << m_mainFactory->getName() << ")";
    return name;
}

void LinkableTaskFactory::route (LinkableTask& task, LinkableTaskFactory* origin)
{
    const void* key = task.getTypeKey();
    if (key == nullptr)
        return;
    if (auto* pipe = m_pipeMap[key])
        pipe->forward (task, origin);
}

void LinkableTaskFactory::post (LinkableTask* task, LinkableTaskFactory* origin)
{
    task->m_factory = m_mainFactory;
    // Null or this factory becomes the main factory. Another origin is kept, since a link
    // recognises the way back by comparing this pointer with its destination.
    task->m_origin = (origin != nullptr && origin != this) ? origin : m_mainFactory;
    enqueue (task);
}

void LinkableTaskFactory::enqueue (TaskQueue::Task* task)
{
    if (m_queue != nullptr)
        m_queue->push (task);
    else if (task != nullptr)
        task->release(); // dropped as a queue drops it: a pooled task goes back to its pool
}

void LinkableTaskFactory::link (LinkableTaskFactory* source, LinkableTaskFactory* destination)
{
    auto* link = new LinkableTaskFactoryLink (source, destination);
    destination->m_incomingLinks.add (link);
    source->m_outgoingLinks.add (link);
    source->m_linkListeners.addListener (link);
}

void LinkableTaskFactory::unlinkAll()
{
    // Both ends list the same link, so it leaves the far end's list before it is deleted, or that
    // end's unlinkAll would delete it again. A link from this factory to itself drops out of
    // m_incomingLinks here and is deleted only by the last loop.
    for (auto* link : m_outgoingLinks)
        link->m_destination->m_incomingLinks.removeFirstMatchingValue (link);

    for (auto* link : m_incomingLinks)
    {
        link->m_source->m_outgoingLinks.removeFirstMatchingValue (link);
        delete link;
    }
    m_incomingLinks.clear();

    for (int i = m_outgoingLinks.size(); --i >= 0;)
        delete m_outgoingLinks.getUnchecked (i);
    m_outgoingLinks.clear();
}

void LinkableTaskFactory::keepPipe (std::unique_ptr<AbstractPipe> owned)
{
    auto* pipe = m_pipes.add (owned.release());
    // The map does not own the pipes. A later pipe with the same key takes over its routing, while
    // the earlier one stays in m_pipes until destruction.
    for (auto* key : pipe->getTypeKeys())
        m_pipeMap.set (key, pipe);
}
} // namespace wr
