#pragma once

#include "state/context/BaseContextData.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace wr
{
class CollectingEventFactory;
class DisplayData;
class EventDispatcher;
class FilePathManager;
class ModuleStateModelEnvironment;
class Notifications;
class StateModel;
class StateModelUpdateFactory;
class EventFactory;
class UserQueueContext;
class WorkerHandler;

/** The three objects a document load works with: where its root update is posted, the document it
    replaces, and where it reports. */
struct StateLoadHandles
{
    StateModelUpdateFactory* m_updateFactory = nullptr;
    StateModel* m_document = nullptr;
    EventFactory* m_eventFactory = nullptr;
};

/** The per-instance services every long-lived object reaches. Built from a `BaseContextData` that the
    processor fills first; keeps that data. Message thread only (the audio side reads the copied pointers). */
class BaseContext
{
public:
    explicit BaseContext (std::unique_ptr<BaseContextData> data);
    virtual ~BaseContext();

    BaseContext (const BaseContext&) = delete;
    BaseContext& operator= (const BaseContext&) = delete;

    /** Receives the user side once it exists (the product attaches its user-side listeners here). */
    virtual void userSideCreated (UserQueueContext& userSide) {}

    /** The environment list of one document copy ("audio", "ui" or a loaded document): its own tree target
        provider first (kept by the list), then the shared file path manager (not kept). */
    virtual std::unique_ptr<ModuleStateModelEnvironment> createStateEnvironment (const juce::String& name);

    /** The user side's notification list (the product registers its notification kinds on it). */
    virtual std::unique_ptr<Notifications> createNotifications();

    /** Where loads go from now on; called by the plug-in context when its sides change. */
    virtual void loadHandlesChanged (const StateLoadHandles& handles) { m_loadHandles = handles; }

    const StateLoadHandles& getLoadHandles() const noexcept { return m_loadHandles; }

    /** Loads the process-wide text catalogue once: the text layer installs its loader before the first
        context is built (the base context cannot reach the catalogue itself). */
    static void setTextCatalogueInitialiser (void (*initialiser)());

    /** Keeps an object alive as long as the context; deleted last first. */
    template <class T> T& addOwnedObject (std::unique_ptr<T> object)
    {
        T& added = *object;
        m_ownedObjects.push_back (std::make_unique<Holder<T>> (std::move (object)));
        return added;
    }

    /** What the data's `initialise` answered. */
    bool isDataInitialised() const noexcept { return m_dataInitialised; }
    BaseContextData& getData() const noexcept { return *m_data; }
    const juce::String& getName() const noexcept { return m_name; }

    /** The host switches, fixed at construction: 1 and true in FL Studio. */
    int getFlStudioMode() const noexcept { return m_flStudioMode; }
    bool isFlStudio() const noexcept { return m_isFlStudio; }
    /** False in Ableton Live and Studio One: the latency-changed notification's events are not posted. */
    bool areHostIntEventsEnabled() const noexcept { return m_hostIntEventsEnabled; }

    // The data's services, which every long-lived object reaches through the context (owned by the data).
    FilePathManager* getFilePathManager() const noexcept { return m_filePathManager; }
    DisplayData* getDisplayData() const noexcept { return m_displayData; }
    EventDispatcher* getEventDispatcher() const noexcept { return m_eventDispatcher; }
    CollectingEventFactory* getCollectingEventFactory() const noexcept { return m_collectingEventFactory; }
    WorkerHandler* getWorkerHandler() const noexcept { return m_workerHandler; }

private:
    bool m_dataInitialised = false;
    std::unique_ptr<BaseContextData> m_data;
    juce::String m_name;
    int m_flStudioMode = 0;
    bool m_isFlStudio = false;
    bool m_hostIntEventsEnabled = true;

    FilePathManager* m_filePathManager = nullptr;
    DisplayData* m_displayData = nullptr;
    EventDispatcher* m_eventDispatcher = nullptr;
    CollectingEventFactory* m_collectingEventFactory = nullptr;
    WorkerHandler* m_workerHandler = nullptr;

    struct OwnedObject
    {
        virtual ~OwnedObject() = default;
    };

    template <class T> struct Holder : OwnedObject
    {
        explicit Holder (std::unique_ptr<T> o) : object (std::move (o)) {}
        std::unique_ptr<T> object;
    };

    std::vector<std::unique_ptr<OwnedObject>> m_ownedObjects;
    StateLoadHandles m_loadHandles;
};
} // namespace wr
