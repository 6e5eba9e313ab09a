#pragma once

#include <memory>

namespace wr
{
class BaseContext;
class CollectingEventFactory;
class DisplayData;
class EventDispatcher;
class FilePathManager;
class WorkerHandler;

/** What the processor fills before the base context is built from it, and what the base context owns. */
class BaseContextData
{
public:
    /** The host, as far as the base context's switches care. */
    enum class Host
    {
        other,
        flStudio,
        abletonLive,
        studioOne
    };

    /** Makes an empty file path manager, the display data, an event dispatcher and a collecting event factory
        for it. */
    BaseContextData();
    virtual ~BaseContextData();

    BaseContextData (const BaseContextData&) = delete;
    BaseContextData& operator= (const BaseContextData&) = delete;

    /** Creates a new, empty worker list (deleting any previous one). */
    virtual bool initialise();

    Host m_host = Host::other;

    std::unique_ptr<FilePathManager> m_filePathManager;
    /** The wave clipboard and what the visualisers share with the audio side. */
    std::unique_ptr<DisplayData> m_displayData;
    std::unique_ptr<EventDispatcher> m_eventDispatcher;
    /** Posts the user side's events; attached to the "ui" queue but never deleted by it. */
    std::unique_ptr<CollectingEventFactory> m_collectingEventFactory;
    /** The context built from this data; set by that context's constructor. */
    BaseContext* m_baseContext = nullptr;
    std::unique_ptr<WorkerHandler> m_workerHandler;
};
} // namespace wr
