/*
 * Connects an editor's dialogs with the layer they open over, the browser that opens their links,
 * and the factories that hold back message reports. Initializing registers for report events and
 * then releases the held reports; deletion of the layer sets the factories collecting again. Links
 * from dialogs and direct requests pass through the same address check before the launcher is
 * called.
 */
#include "ui/toolkit/dialogs/Dialogs.h"

#include "runtime/events/CollectingEventFactory.h"
#include "state/context/BaseContext.h"

namespace wr
{
bool isWebAddress (const juce::String& address)
{
    const auto text = address.trim();
    // The scheme is tested on the text itself, before any URL parsing, so "file:" addresses and
    // bare paths end here.
    if (! (text.startsWithIgnoreCase ("http://") || text.startsWithIgnoreCase ("https://")))
        return false;
    const juce::URL url (text);
    return url.isWellFormed() && url.getDomain().isNotEmpty();
}

Dialogs::Dialogs (const UicCarrier& carrier, AbstractEventDispatcher* dispatcher)
    : UicCarrier (carrier), EventResponder (dispatcher),
      m_urlLauncher ([] (const juce::URL& url) { url.launchInDefaultBrowser(); })
{
    // Without a base context or its factory the list stays empty, and the loops over it do
    // nothing.
    if (auto* base = getBaseContext())
        if (auto* factory = base->getCollectingEventFactory())
            m_collectingFactories.push_back (factory);
}

Dialogs::~Dialogs()
{
    // m_layer is not reset when the layer is deleted, so the flag must be tested before the
    // pointer is used.
    if (m_layer != nullptr && ! m_layerGone)
        m_layer->removeComponentListener (this);
    m_linkHandler = nullptr;
    if (m_dispatcher != nullptr)
        m_dispatcher->removeResponder (this);
}

void Dialogs::setCollectingFactories (std::vector<CollectingEventFactory*> factories)
{
    // Only replaces the list; factories set after initialize are not released by it.
    m_collectingFactories = std::move (factories);
}

void Dialogs::setUrlLauncher (UrlLauncher launcher) { m_urlLauncher = std::move (launcher); }

namespace
{
// Takes the launcher as an argument so that link handlers can call it without referring to the
// Dialogs object. An empty launcher makes it do nothing.
void launchWebAddress (const Dialogs::UrlLauncher& launcher, const juce::URL& url)
{
    if (launcher && isWebAddress (url.toString (true)))
        launcher (url);
}
} // namespace

void Dialogs::openWebAddress (const juce::URL& url) const { launchWebAddress (m_urlLauncher, url); }

void Dialogs::initialize (juce::Component& layer)
{
    // Link targets come from any text a dialog shows, message reports included: only web addresses open.
    // Every dialog keeps a copy of the handler, so it holds its own copy of the launcher.
    m_linkHandler = [launcher = m_urlLauncher] (const juce::String& address) {
        if (address.isNotEmpty())
            launchWebAddress (launcher, juce::URL (address));
    };
    m_layer = &layer;
    m_layerGone = false;
    if (m_dispatcher != nullptr)
        m_dispatcher->addResponder (this, reportActionId);
    layer.addComponentListener (this);
    // Comes last, so that this object is already registered for reports when the held ones are let
    // go.
    for (auto* factory : m_collectingFactories)
        factory->releaseCollected();
}

void Dialogs::componentBeingDeleted (juce::Component& component)
{
    component.removeComponentListener (this);
    m_layerGone = true;
    // Undoes the release made in initialize, since there is no layer left to show reports over.
    for (auto* factory : m_collectingFactories)
        factory->resumeCollecting();
}
} // namespace wr
