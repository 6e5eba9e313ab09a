/*
 * Builds an editor's dialogs, turns message reports into dialogs and lets only web addresses reach
 * the browser. Factories and launcher are set first; initialize then binds the layer, makes the
 * link handler, registers for reports and releases those held so far. Dialogs built here pass
 * through prepare, which gives them style, layer and link handler before they open. When the layer
 * is deleted, reports are ignored and the factories collect again until another initialize.
 */
#include "ui/dialogs/Dialogs.h"

#include "runtime/events/CollectingEventFactory.h"
#include "state/context/BaseContext.h"
#include "texts/Texts.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/dialogs/standard/InputDialogs.h"
#include "ui/dialogs/standard/MessageDialogs.h"

namespace wr
{
bool isWebAddress (const juce::String& address)
{
    const auto text = address.trim();
    // The prefix test settles the scheme, whatever its case; the URL test after it turns away an
    // address that has a scheme but no host.
    if (!(text.startsWithIgnoreCase ("http://") || text.startsWithIgnoreCase ("https://")))
        return false;
    const juce::URL url (text);
    return url.isWellFormed() && url.getDomain().isNotEmpty();
}

juce::String shownWebAddress (const juce::URL& url)
{
    auto shown = url.toString (true).fromFirstOccurrenceOf ("//", false, false);
    if (shown.startsWith ("www."))
        shown = shown.fromFirstOccurrenceOf ("www.", false, true);
    return shown;
}

Dialogs::Dialogs (const UicCarrier& carrier, AbstractEventDispatcher* dispatcher)
    : UicCarrier (carrier), EventResponder (dispatcher),
      m_urlLauncher ([] (const juce::URL& url) { url.launchInDefaultBrowser(); })
{
    if (auto* base = getBaseContext())
        if (auto* factory = base->getCollectingEventFactory())
            m_collectingFactories.push_back (factory);
}

Dialogs::~Dialogs()
{
    // The layer and the dispatcher can outlive this owner and would go on calling it, so it signs
    // off from both. The host's dialogs go after this body, when the members are destroyed.
    if (m_layer != nullptr && !m_layerGone)
        m_layer->removeComponentListener (this);
    m_linkHandler = nullptr;
    if (m_dispatcher != nullptr)
        m_dispatcher->removeResponder (this);
}

void Dialogs::setCollectingFactories (std::vector<CollectingEventFactory*> factories)
{
    // Replaces the whole list, including the factory the constructor found, so that one must be
    // passed again to stay. The pointers are used without a null check when a layer is bound and
    // when it goes, so the factories must live that long.
    m_collectingFactories = std::move (factories);
}

void Dialogs::setUrlLauncher (UrlLauncher launcher)
{
    m_urlLauncher = std::move (launcher);
}

namespace
{
    void launchWebAddress (const Dialogs::UrlLauncher& launcher, const juce::URL& url)
    {
        // Link clicks, openWebAddress and the website prompt all end here, so this test holds for
        // them whatever was checked earlier. An empty launcher opens nothing.
        if (launcher && isWebAddress (url.toString (true)))
            launcher (url);
    }
} // namespace

void Dialogs::openWebAddress (const juce::URL& url) const
{
    launchWebAddress (m_urlLauncher, url);
}

void Dialogs::initialize (juce::Component& layer)
{
    // Link targets come from any text a dialog shows, message reports included: only web addresses open.
    // Every dialog keeps a copy of the handler, so it holds its own copy of the launcher.
    m_linkHandler = [launcher = m_urlLauncher] (const juce::String& address)
    {
        if (address.isNotEmpty())
            launchWebAddress (launcher, juce::URL (address));
    };
    if (m_layer != nullptr && m_layer != &layer)
        m_layer->removeComponentListener (this); // a new screen replaces the old one
    m_layer = &layer;
    m_layerGone = false;
    if (m_dispatcher != nullptr)
        m_dispatcher->addResponder (this, reportActionId);
    layer.addComponentListener (this);
    // Comes last: a released report can arrive in handleEvent, which needs the responder
    // registered, the layer set and the link handler made.
    for (auto* factory : m_collectingFactories)
        factory->releaseCollected();
}

wr::ConfirmDialog* Dialogs::createConfirmDialog (const juce::String& title, const juce::String& message,
                                                 const juce::String& detail,
                                                 const juce::StringArray& buttonTexts)
{
    return prepare (std::make_unique<wr::ConfirmDialog> (416, 164, title, message, detail, buttonTexts),
                    std::make_unique<CommonStyleClass::ConfirmDialog_Default>());
}

wr::ConfirmDialog* Dialogs::showMessageDialog (const juce::String& title, const juce::String& message,
                                               const juce::String& detail, const juce::String& buttonText)
{
    auto* dialog = prepare (
        std::make_unique<MessageDialog> (416, title, message, detail, juce::StringArray (buttonText)),
        std::make_unique<CommonStyleClass::MessageDialog_Default>());
    // Opening applies the dialog's style object and needs its layer, so prepare has to come first.
    dialog->open();
    return dialog;
}

void Dialogs::replaceByNextReport (wr::ConfirmDialog& dialog)
{
    // One dialog at most waits to be replaced; a second call forgets the first. The root is
    // remembered as a safe pointer, which turns null when that component is deleted, so the dialog
    // must already have its root here.
    m_replacedByReport = &dialog;
    m_replacedRoot = dialog.getRoot();
}

InputDialog* Dialogs::createInputDialog (const juce::String& title, const juce::String& message,
                                         const juce::String& note, const juce::StringArray& buttonTexts,
                                         const juce::String& initialText)
{
    // "!Name in use" shows as "Name in use" in the alert style. One mark is removed, so "!!"
    // leaves "!"; an empty note takes the default style.
    const bool alert = note.startsWith ("!");
    std::unique_ptr<AbstractDialogStyle> style;
    if (alert)
        style = std::make_unique<CommonStyleClass::InputDialog_Alert>();
    else
        style = std::make_unique<CommonStyleClass::InputDialog_Default>();
    return prepare (std::make_unique<InputDialog> (380, 220, title, message,
                                                   alert ? note.substring (1) : note, buttonTexts,
                                                   initialText),
                    std::move (style));
}

void Dialogs::handleEvent (const Event& event)
{
    if (m_layerGone || event.getId() != reportActionId)
        return;
    // The root is tested first: once it is null the dialog may be deleted, and the pointer to it
    // must not be followed. Both are then cleared, so a dialog closed earlier by the user uses up
    // its replacement as well.
    if (m_replacedRoot != nullptr && m_host.holds (*m_replacedByReport))
        m_replacedByReport->dismiss();
    m_replacedByReport = nullptr;
    m_replacedRoot = nullptr;
    // "Failed\nDisk full\n\nTry again" gives the title "Failed" and the paragraphs "Disk full" and
    // "Try again".
    const auto report = splitMessageReport (event.getStringValue());
    prepare (std::make_unique<MultiMessageDialog> (416, 400, report.title, report.paragraphs,
                                                   juce::StringArray ("OK")),
             std::make_unique<CommonStyleClass::MultiMessageDialog_Default>())
        ->open();
}

void Dialogs::confirmOpenWebsite (const juce::String& title, const juce::URL& url)
{
    // The address may come from any text a dialog or screen shows: nothing but a web address is offered.
    if (!isWebAddress (url.toString (true)))
        return;
    const auto prompt = Texts::get().dialogVisitWebsitePrompt.format ({{"url", shownWebAddress (url)}});
    auto* dialog = createConfirmDialog (title, prompt, {}, {"OK", "Cancel"});
    // The callback runs after this function has returned, so it copies the launcher and the
    // address. Index 0 is "OK"; "Cancel" gives 1 and closing without a button -1, and neither
    // opens anything.
    dialog->openWithCallback (
        [launcher = m_urlLauncher, url] (const int& index)
        {
            if (index == 0)
                launchWebAddress (launcher, url);
        });
}

ConfirmDialogs::ConfirmDialog* Dialogs::showConfirmDialog (const juce::String& title,
                                                           const juce::String& message,
                                                           const juce::String& thirdText,
                                                           const juce::StringArray& buttons)
{
    // Tested before building, so that no dialog that cannot open is left with the host. Callers
    // must expect null.
    if (m_layer == nullptr || m_layerGone)
        return nullptr;
    auto* dialog = createConfirmDialog (title, message, thirdText, buttons);
    dialog->open();
    return dialog;
}

void Dialogs::componentBeingDeleted (juce::Component& component)
{
    component.removeComponentListener (this);
    if (&component != m_layer)
        return;
    // Set before the factories resume, so a report that still arrives is dropped by handleEvent
    // instead of being built without a layer.
    m_layerGone = true;
    m_layer = nullptr; // dialogs built from now on find no layer and are not opened
    for (auto* factory : m_collectingFactories)
        factory->resumeCollecting();
}
} // namespace wr
