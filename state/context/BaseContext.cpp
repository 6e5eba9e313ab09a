/*
 * Turns the filled data object into the services of one plug-in instance: the constructor
 * initialises the data, derives the host switches and copies the service pointers, which stay
 * valid because the context owns the data. The create methods then build an environment list or a
 * notification list on those services for each caller.
 */
#include "state/context/BaseContext.h"

#include "state/context/FilePathManager.h"
#include "runtime/events/CollectingEventFactory.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/events/Notifications.h"
#include "runtime/threads/Worker.h"
#include "state/sync/MultiStateModelEnvironment.h"
#include "state/sync/StateModelTreeTargetProvider.h"

#include <atomic>
#include <mutex>

namespace wr
{
namespace
{
    std::atomic<void (*)()> textCatalogueInitialiser{nullptr};
    // Consumed only when a context finds an initialiser installed; without one, a later context
    // can still load the catalogue. Installing another after the first load has no effect.
    std::once_flag textCatalogueOnce;
} // namespace

void BaseContext::setTextCatalogueInitialiser (void (*initialiser)())
{
    textCatalogueInitialiser.store (initialiser);
}

BaseContext::BaseContext (std::unique_ptr<BaseContextData> ownedData) : m_data (std::move (ownedData))
{
    auto* data = m_data.get();
    // Has to precede the pointer copies below, since the worker handler only exists once
    // initialise has made it.
    m_dataInitialised = data->initialise();
    if (m_data->m_baseContext == nullptr)
        m_data->m_baseContext = this;

    m_name = "BaseContext";
    switch (data->m_host)
    {
    case BaseContextData::Host::flStudio:
        m_flStudioMode = 1;
        m_isFlStudio = true;
        break;
    case BaseContextData::Host::abletonLive:
    case BaseContextData::Host::studioOne:
        m_hostIntEventsEnabled = false;
        break;
    case BaseContextData::Host::other:
        break;
    }

    m_filePathManager = data->m_filePathManager.get();
    m_displayData = data->m_displayData.get();
    m_eventDispatcher = data->m_eventDispatcher.get();
    m_collectingEventFactory = data->m_collectingEventFactory.get();
    m_workerHandler = data->m_workerHandler.get();

    // The text catalogue is process-wide: loaded by the first context only.
    if (auto* initialiser = textCatalogueInitialiser.load())
        std::call_once (textCatalogueOnce, initialiser);
}

BaseContext::~BaseContext()
{
    // Popped one by one because a vector does not promise last-first destruction; the data is
    // still alive here, so these objects can use its services while they are deleted.
    while (!m_ownedObjects.empty())
        m_ownedObjects.pop_back();
    m_name = {};
    m_data.reset();
}

std::unique_ptr<ModuleStateModelEnvironment> BaseContext::createStateEnvironment (const juce::String& name)
{
    auto environment = std::make_unique<ModuleStateModelEnvironment>();
    environment->m_targetProvider =
        &environment->addEnvironment (std::make_unique<StateModelTreeTargetProvider> (":", name));
    if (m_filePathManager != nullptr)
        environment->addSharedEnvironment (m_filePathManager);
    return environment;
}

std::unique_ptr<Notifications> BaseContext::createNotifications()
{
    return std::make_unique<Notifications> (*m_eventDispatcher);
}
} // namespace wr
