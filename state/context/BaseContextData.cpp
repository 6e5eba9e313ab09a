/*
 * Creates the services in two steps, the worker list only in initialise, and deletes them so that
 * users go before what they use.
 */
#include "state/context/BaseContextData.h"

#include "state/context/DisplayData.h"
#include "state/context/FilePathManager.h"
#include "runtime/events/CollectingEventFactory.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/threads/Worker.h"

namespace wr
{
BaseContextData::BaseContextData()
    : m_filePathManager (std::make_unique<FilePathManager>()),
      m_displayData (std::make_unique<DisplayData>()),
      m_eventDispatcher (std::make_unique<EventDispatcher>()),
      m_collectingEventFactory (std::make_unique<CollectingEventFactory> (*m_eventDispatcher))
{
}

BaseContextData::~BaseContextData()
{
    // The workers go first (they may post through the collecting factory), the dispatcher after its factory.
    m_workerHandler.reset();
    m_collectingEventFactory.reset();
    m_eventDispatcher.reset();
    m_displayData.reset();
    m_filePathManager.reset();
}

bool BaseContextData::initialise()
{
    // The new list is made before the old one is deleted. A context copies this pointer once, so a
    // call after its construction would leave that copy dangling.
    m_workerHandler = std::make_unique<WorkerHandler>();
    return true;
}
} // namespace wr
