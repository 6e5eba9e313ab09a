#pragma once

#include "runtime/events/ConfirmDialogs.h"
#include "runtime/events/EventDispatcher.h"
#include "ui/dialogs/Dialog.h"
#include "ui/dialogs/DialogHost.h"
#include "ui/dialogs/ReportText.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace wr
{
class CollectingEventFactory;
class ConfirmDialog;
class InputDialog;

/** True for an address the system browser may be handed: an http or https URL with a host. Other schemes
    ("file:", "javascript:", …) and bare paths are not web addresses. */
bool isWebAddress (const juce::String& address);

/** The address as the website prompt shows it: the part after the first "//", without a leading "www.". */
juce::String shownWebAddress (const juce::URL& url);

/** The dialog owner of one editor: the host that holds its dialogs, the layer over which they open, the
    handler that opens the web addresses of links, and the builders the rest of the program asks the user
    with. Every dialog it builds is held by its host until it has gone (the pointers handed out observe). */
class Dialogs : public UicCarrier,
                public EventResponder,
                private juce::ComponentListener,
                public ConfirmDialogs
{
public:
    using LinkHandler = AbstractDialog::LinkHandler;
    /** Opens an address in the user's browser; the system browser unless a launcher is injected. */
    using UrlLauncher = std::function<void (const juce::URL&)>;

    /** Not yet bound to a layer. Message reports are taken from the base context's collecting event factory.
     */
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

    /** Readies a built dialog to be opened by this owner: its style object, owner and layer, link handler;
        the host takes it. */
    template <class D> D* prepare (std::unique_ptr<D> dialog, std::unique_ptr<AbstractDialogStyle> style)
    {
        dialog->setStyle (std::move (style));
        dialog->setOwner (this, m_layer);
        dialog->setLinkHandler (m_linkHandler);
        return &m_host.adopt (std::move (dialog));
    }

    /** The host of the dialogs built here. */
    DialogHost& getHost() noexcept { return m_host; }
    const DialogHost& getHost() const noexcept { return m_host; }

    /** A new confirm dialog (416 x 164) with these texts, not yet opened: the caller opens it with
        `openWithCallback`, whose callback receives the pushed button's index (0 for the first) or -1. */
    wr::ConfirmDialog* createConfirmDialog (const juce::String& title, const juce::String& message,
                                            const juce::String& detail, const juce::StringArray& buttonTexts);

    /** Opens a message dialog (416 wide, one button; its height follows from the detail) at once; the host
        holds it. */
    wr::ConfirmDialog* showMessageDialog (const juce::String& title, const juce::String& message,
                                          const juce::String& detail, const juce::String& buttonText);

    /** Lets the next message report take the place of `dialog` (opened, held by the host): a message that
        holds only until something says otherwise ("the download started", until it fails). */
    void replaceByNextReport (wr::ConfirmDialog& dialog);

    /** A new input dialog (380 x 220), not yet opened. A note starting with "!" is shown without it, in the
        alert style. */
    InputDialog* createInputDialog (const juce::String& title, const juce::String& message,
                                    const juce::String& note, const juce::StringArray& buttonTexts,
                                    const juce::String& initialText);

    /** A message report (action 2) becomes a message dialog: its first line the title, its blank-line
       separated rest the paragraphs. Ignored once the layer has gone. */
    void handleEvent (const Event& event) override;

    /** Asks whether to open `url` in the browser and opens it on "OK". Only web addresses are asked about
       (and opened); anything else is ignored. */
    void confirmOpenWebsite (const juce::String& title, const juce::URL& url);

    // ConfirmDialogs: a confirm dialog opened at once; null while there is no layer to open it over.
    ConfirmDialogs::ConfirmDialog* showConfirmDialog (const juce::String& title, const juce::String& message,
                                                      const juce::String& thirdText,
                                                      const juce::StringArray& buttons) override;

private:
    void componentBeingDeleted (juce::Component& component) override;

    bool m_layerGone = false;
    Observed<juce::Component> m_layer = nullptr; // forgotten when it goes (it is listened to)
    LinkHandler m_linkHandler;
    UrlLauncher m_urlLauncher;
    std::vector<Observed<CollectingEventFactory>> m_collectingFactories;
    // The dialog the next report replaces; alive while the root it hangs from is (the host deletes a dialog
    // only after its components).
    Observed<wr::ConfirmDialog> m_replacedByReport = nullptr;
    juce::Component::SafePointer<juce::Component> m_replacedRoot;
    DialogHost m_host; // last: the dialogs go first, while the rest of the owner is still there
};
} // namespace wr
