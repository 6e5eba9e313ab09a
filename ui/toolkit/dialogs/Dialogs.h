#pragma once

#include "runtime/events/EventDispatcher.h"
#include "ui/toolkit/dialogs/Dialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace wr
{
class CollectingEventFactory;

/** True for an address the system browser may be handed: an http or https URL with a host. Other schemes
    ("file:", "javascript:", …) and bare paths are not web addresses. */
bool isWebAddress (const juce::String& address);

/** The dialog owner of one editor: the layer over which its dialogs open, the handler that opens the web
    addresses of links, and the builders the rest of the program asks the user with. */
class Dialogs : public UicCarrier, public EventResponder, private juce::ComponentListener
{
public:
    using LinkHandler = AbstractDialog::LinkHandler;
    /** Opens an address in the user's browser; the system browser unless a launcher is injected. */
    using UrlLauncher = std::function<void (const juce::URL&)>;

    /** Not yet bound to a layer. Message reports are taken from the base context's collecting event factory. */
    Dialogs (const UicCarrier& carrier, AbstractEventDispatcher* dispatcher);
    ~Dialogs() override;

    /** The collecting factories whose held reports this owner shows (the base context's, the user side's). */
    void setCollectingFactories (std::vector<CollectingEventFactory*> factories);

    /** Set before `initialize`: the link handler made there keeps the launcher of that moment. */
    void setUrlLauncher (UrlLauncher launcher);

    /** Binds the owner to the layer its dialogs open over (a plain component covering the main screen). */
    void initialize (juce::Component& layer);

    juce::Component* getLayer() const noexcept { return m_layer; }
    bool isLayerGone() const noexcept { return m_layerGone; }
    const LinkHandler& getLinkHandler() const noexcept { return m_linkHandler; }

    /** Opens `url` through the launcher when it is a web address; anything else is ignored. */
    void openWebAddress (const juce::URL& url) const;

    /** Readies a built dialog to be opened by this owner: its style object, owner and layer, link handler. */
    template <class D> D* prepare (std::unique_ptr<D> dialog, std::unique_ptr<AbstractDialogStyle> style)
    {
        dialog->setStyle (std::move (style));
        dialog->setOwner (this, m_layer);
        dialog->setLinkHandler (m_linkHandler);
        return dialog.release(); // the dialog deletes itself once it has gone away
    }

private:
    void componentBeingDeleted (juce::Component& component) override;

    bool m_layerGone = false;
    juce::Component* m_layer = nullptr;
    LinkHandler m_linkHandler;
    UrlLauncher m_urlLauncher;
    std::vector<CollectingEventFactory*> m_collectingFactories;
};
} // namespace wr
