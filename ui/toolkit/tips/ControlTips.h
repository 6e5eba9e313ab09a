#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include "ui/toolkit/core/Observed.h"

namespace wr
{
class TipClient;
class UiContext;
class UicCarrier;

/** Something that may carry a tip: the tip client of an enclosing control asks it so that a nested holder
    posts its own text. */
class TipClientHolder
{
public:
    virtual ~TipClientHolder() = default;

    /** The holder's tip client, or null. */
    virtual TipClient* getTipClient() const = 0;
};

/** Posts its control's tip text when the mouse enters the control (or any of its children without a tip of
    their own) and an empty text when it leaves. The texts travel as string events of the tip action through
    the base context's event factory; the tip view shows the last one. */
class TipClient : public juce::MouseListener
{
public:
    TipClient (UiContext* context, juce::Component& owner) : m_context (context), m_owner (owner) {}
    /** Clears the tip line when the text it shows is this client's: a control that goes while the mouse is
        over it gets no mouse exit. */
    ~TipClient() override;

    TipClient (const TipClient&) = delete;
    TipClient& operator= (const TipClient&) = delete;

    void setText (const juce::String& text) { m_text = text; }
    const juce::String& getText() const noexcept { return m_text; }
    UiContext* getUiContext() const noexcept { return m_context; }

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;

private:
    /** True when a component between the event's component and the owner has a tip client of its own. */
    bool isForNestedHolder (const juce::MouseEvent& e) const;

    /** Posts `text` (empty: clears) and remembers whether the tip line now shows this client's text. */
    void post (const juce::String& text);

    friend void postEmptyTipEvent (TipClient& client);

    Observed<UiContext> m_context;
    juce::Component& m_owner;
    juce::String m_text;
    /** The last text this client posted is its own and is not cleared yet. */
    bool m_shown = false;
};

/** Posts the tip event with `text` through the event factory of `context`'s base context; nothing without
 * one. */
void postTipEvent (UiContext* context, const juce::String& text);

/** Clears the shown tip while the mouse is still over the client's control. */
void postEmptyTipEvent (TipClient& client);

/** The tip holder of controls that are not control elements (buttons and the like): mix it into a
    `juce::Component` subclass after the component base, so that the component outlives it. */
class Control : public TipClientHolder
{
public:
    explicit Control (const UicCarrier& carrier);
    ~Control() override;

    Control (const Control&) = delete;
    Control& operator= (const Control&) = delete;

    TipClient* getTipClient() const override { return m_tipClient.get(); }

    /** Sets the tip text; an empty text on a control without a client creates none. */
    virtual void setTip (const juce::String& text);

private:
    juce::Component& getOwnerComponent();

    Observed<UiContext> m_uiContext;
    Observed<juce::Component> m_ownerComponent = nullptr;
    std::unique_ptr<TipClient> m_tipClient;
};

/** Creates the tip client of `owner` in `client` when it has none, registered for the owner's and its
    children's mouse events, and sets its text. */
void setTipOf (juce::Component& owner, UiContext* context, std::unique_ptr<TipClient>& client,
               const juce::String& text);
} // namespace wr
