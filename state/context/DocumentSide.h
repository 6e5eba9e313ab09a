#pragma once

#include "runtime/tasks/TaskQueue.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace wr
{
class ActiveZoneContext;
class BaseContext;
class ModuleStateModelEnvironment;
class PluginDocumentType;
class StateModel;
class StateModelUpdateFactory;
struct StateModelUpdateFactoryContext;

/** What each copy of the document (the audio side and the user side) is made of: the copy itself, its
    active zone, its environment list, its update factories and its two queues. The queues keep the
    factories; the pointers here are the references the queues handed back. */
class DocumentSide
{
public:
    DocumentSide();
    ~DocumentSide();

    DocumentSide (const DocumentSide&) = delete;
    DocumentSide& operator= (const DocumentSide&) = delete;

    /** The copy, its zone, its environment list ("audio" or "ui") and its update context; the first step
        of building a side. */
    void createDocument (BaseContext& base, const PluginDocumentType& documentType, int zone,
                         const juce::String& environmentName);

    /** The update factory that posts into the side's queue, and its immediate twin (not yet attached). */
    struct UpdateFactories
    {
        std::unique_ptr<StateModelUpdateFactory> main, immediate;
    };
    UpdateFactories createUpdateFactories();

    /** Applies the environment list to the copy (numbering its nodes); returns the number of nodes. */
    int applyEnvironment();

    /** The side's queue of the given capacity and its immediate queue, both without factories yet. */
    void createQueues (int capacity, const juce::String& name, const juce::String& immediateName);

    /** The queues first (pending tasks return to their pools while the factories exist). */
    void releaseQueues();

    /** Then the rest, environment first. */
    void releaseDocument();

    // The side's parts, from the step that builds each until its release.
    StateModel& getDocument() const noexcept { return *m_document; }
    ModuleStateModelEnvironment& getEnvironment() const noexcept { return *m_environment; }
    StateModelUpdateFactoryContext& getUpdateContext() const noexcept { return *m_updateContext; }
    TaskQueue& getQueue() const noexcept { return *m_queue; }
    ImmediateTaskQueue& getImmediateQueue() const noexcept { return *m_immediateQueue; }
    StateModelUpdateFactory& getUpdateFactory() const noexcept { return *m_updateFactory; }
    StateModelUpdateFactory& getImmediateUpdateFactory() const noexcept { return *m_immediateUpdateFactory; }

protected:
    ActiveZoneContext& getZoneContext() const noexcept { return *m_zoneContext; }

    /** Hands the update factory to the side's queue, which keeps it. */
    StateModelUpdateFactory& attachUpdateFactory (std::unique_ptr<StateModelUpdateFactory> factory);

    /** Hands the immediate update factory to the immediate queue, which keeps it. */
    StateModelUpdateFactory& attachImmediateUpdateFactory (std::unique_ptr<StateModelUpdateFactory> factory);

private:
    std::unique_ptr<StateModel> m_document;
    std::unique_ptr<ActiveZoneContext> m_zoneContext;
    std::unique_ptr<ModuleStateModelEnvironment> m_environment;
    std::unique_ptr<StateModelUpdateFactoryContext> m_updateContext;
    std::unique_ptr<TaskQueue> m_queue;
    std::unique_ptr<ImmediateTaskQueue> m_immediateQueue;

    StateModelUpdateFactory* m_updateFactory = nullptr;
    StateModelUpdateFactory* m_immediateUpdateFactory = nullptr;
};
} // namespace wr
