/*
 * Holds the steps for building one document copy, which the derived side calls in order:
 * createDocument, createUpdateFactories, applyEnvironment, createQueues, then the attach methods.
 * The derived side can add its own environments and factories in between. Release runs queues
 * first, then the document.
 */
#include "state/context/DocumentSide.h"

#include "state/context/BaseContext.h"
#include "state/context/PluginDocumentType.h"
#include "state/sync/ActiveZoneDisposer.h"
#include "state/sync/MultiStateModelEnvironment.h"
#include "state/sync/StateModelTreeTargetProvider.h"
#include "state/sync/StateModelUpdateFactory.h"

namespace wr
{
DocumentSide::DocumentSide() = default;

DocumentSide::~DocumentSide()
{
    releaseQueues();
    releaseDocument();
}

void DocumentSide::createDocument (BaseContext& base, const PluginDocumentType& documentType, int zone,
                                   const juce::String& environmentName)
{
    m_document = documentType.createDocument();
    m_zoneContext = std::make_unique<ActiveZoneContext> (zone, documentType.getDisposer (*m_document));
    m_environment = base.createStateEnvironment (environmentName);
    // Comes last because it takes the addresses of the document, the provider's nodes and the
    // disposer, all made above.
    m_updateContext = std::make_unique<StateModelUpdateFactoryContext> (
        m_document.get(), &m_environment->m_targetProvider->getNodes(), 0, &m_zoneContext->getDisposer());
}

DocumentSide::UpdateFactories DocumentSide::createUpdateFactories()
{
    UpdateFactories factories{std::make_unique<StateModelUpdateFactory> (*m_updateContext),
                              std::make_unique<StateModelUpdateFactory> (*m_updateContext)};
    // The link is a raw pointer, which stays valid when the main factory is later moved into its
    // queue.
    factories.immediate->setMainFactory (factories.main.get());
    return factories;
}

int DocumentSide::applyEnvironment()
{
    StateModelEnvironment::applyToTree (*m_environment, *m_document, "state");
    return m_environment->m_targetProvider->getNumNodes();
}

void DocumentSide::createQueues (int capacity, const juce::String& name, const juce::String& immediateName)
{
    m_queue = std::make_unique<TaskQueue> (capacity);
    m_queue->setName (name);
    m_immediateQueue = std::make_unique<ImmediateTaskQueue>();
    m_immediateQueue->setName (immediateName);
}

// Needs createQueues to have run; the queue takes ownership and the returned reference lives as
// long as the queue.
StateModelUpdateFactory& DocumentSide::attachUpdateFactory (std::unique_ptr<StateModelUpdateFactory> factory)
{
    m_updateFactory = &m_queue->addFactory (std::move (factory));
    return *m_updateFactory;
}

StateModelUpdateFactory&
DocumentSide::attachImmediateUpdateFactory (std::unique_ptr<StateModelUpdateFactory> factory)
{
    m_immediateUpdateFactory = &m_immediateQueue->addFactory (std::move (factory));
    return *m_immediateUpdateFactory;
}

void DocumentSide::releaseQueues()
{
    // The immediate queue goes first, as its factory points at the main factory owned by the other
    // queue. A second call finds null pointers and does nothing, so derived destructors may
    // release early.
    m_immediateQueue.reset();
    m_queue.reset();
    m_updateFactory = nullptr;
    m_immediateUpdateFactory = nullptr;
}

void DocumentSide::releaseDocument()
{
    m_environment.reset();
    m_updateContext.reset();
    m_zoneContext.reset();
    m_document.reset();
}
} // namespace wr
