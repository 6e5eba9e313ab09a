/*
 * Turns mouse movement over a control into string events of the tip action. setTipOf() creates a
 * control's client and registers it as a mouse listener; from then on entering posts the client's
 * text and leaving posts an empty one. Both go through postTipEvent(), which drops the text when
 * the context, its base context or the factory is missing. m_shown lets the destructor clear only
 * a text that its own client posted.
 */
#include "ui/toolkit/tips/ControlTips.h"

#include "runtime/events/CollectingEventFactory.h"
#include "state/context/BaseContext.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/core/UicCarrier.h"

namespace wr
{
bool TipClient::isForNestedHolder (const juce::MouseEvent& e) const
{
    // Walks up from the component under the mouse and stops short of the owner. A holder without a
    // client is passed over, so the enclosing control's tip still shows there.
    for (auto* component = e.eventComponent; component != nullptr && component != &m_owner;
         component = component->getParentComponent())
        if (auto* holder = dynamic_cast<TipClientHolder*> (component))
            if (holder->getTipClient() != nullptr)
                return true;
    return false;
}

TipClient::~TipClient()
{
    if (m_shown)
        postTipEvent (m_context, {});
}

void TipClient::post (const juce::String& text)
{
    postTipEvent (m_context, text);
    m_shown = text.isNotEmpty();
}

void TipClient::mouseEnter (const juce::MouseEvent& e)
{
    if (m_text.isEmpty() || isForNestedHolder (e))
        return;
    post (m_text);
}

void TipClient::mouseExit (const juce::MouseEvent& e)
{
    if (m_text.isEmpty() || isForNestedHolder (e))
        return;
    post ({});
}

void postTipEvent (UiContext* context, const juce::String& text)
{
    auto* base = context != nullptr ? context->getBaseContext() : nullptr;
    if (auto* factory = base != nullptr ? base->getCollectingEventFactory() : nullptr)
        factory->postEvent (StringEvent (tipActionId, text));
}

void postEmptyTipEvent (TipClient& client)
{
    // The client keeps its text, so the next mouse enter posts it again.
    client.post ({});
}

void setTipOf (juce::Component& owner, UiContext* context, std::unique_ptr<TipClient>& client,
               const juce::String& text)
{
    if (client == nullptr)
    {
        client = std::make_unique<TipClient> (context, owner);
        // Registered once, on creation; later calls only change the text, which is posted at the
        // next mouse enter.
        owner.addMouseListener (client.get(), true);
    }
    client->setText (text);
}

Control::Control (const UicCarrier& carrier) : m_uiContext (carrier.getUiContext()) {}

Control::~Control()
{
    // Uses the pointer cached by getOwnerComponent(), because a dynamic_cast to the component no
    // longer succeeds once destruction has reached this base.
    if (m_tipClient != nullptr && m_ownerComponent != nullptr)
        m_ownerComponent->removeMouseListener (m_tipClient.get());
}

juce::Component& Control::getOwnerComponent()
{
    if (m_ownerComponent == nullptr)
        m_ownerComponent = dynamic_cast<juce::Component*> (this);
    jassert (m_ownerComponent != nullptr); // a Control is always mixed into a component
    return *m_ownerComponent;
}

void Control::setTip (const juce::String& text)
{
    if (m_tipClient == nullptr && text.isEmpty())
        return;
    setTipOf (getOwnerComponent(), m_uiContext, m_tipClient, text);
}
} // namespace wr
