#pragma once

#include "runtime/events/EventFactory.h"

namespace wr
{
/** An event factory that holds report events back until the editor can show them.

    From construction until releaseCollected, reports (id 2) are collected, at most maxCollected of them in
    order; reports beyond that are counted in getNumDroppedReports(). An immediate twin (whose main factory
    is another collecting factory) hands its reports to that main factory. Other events are posted as by any
    event factory.
*/
class CollectingEventFactory : public EventFactory, public EventResponder
{
public:
    static constexpr int maxCollected = 100;

    explicit CollectingEventFactory (EventDispatcher& dispatcher);
    ~CollectingEventFactory() override;

    void postEvent (const Event& event, LinkableTaskFactory* origin = nullptr) override;

    /** A report that the dispatcher delivers while collecting joins the collection. */
    void handleEvent (const Event& event) override;

    /** Ends collecting and, while enabled, posts the collected reports in order. */
    void releaseCollected();

    /** Collects reports again (the editor that showed them has gone), until the next releaseCollected. */
    void resumeCollecting();

    bool isCollecting();
    int getNumCollected();
    /** Reports that arrived while the collection was full. */
    int getNumDroppedReports();

private:
    bool m_collecting = true;
    /** Elements of this factory's pools: each one leaves the collection by being posted or released. */
    juce::Array<EventDispatchBase*> m_collected;
    int m_droppedReports = 0;
};
} // namespace wr
