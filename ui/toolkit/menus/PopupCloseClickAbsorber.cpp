/*
 * Keeps the press that dismisses a menu away from the controls below by covering the parent until
 * that click is over. openFor hangs a listener on the target's properties; its first callback sets
 * m_menuShown, and its second ends the opening unless a press has armed the absorber. An armed
 * press leaves that to mouseUp or mouseExit. Both ways end in internClose, which detaches from the
 * target at once but hides and reports later, from the message loop.
 */
#include "ui/toolkit/menus/PopupCloseClickAbsorber.h"

#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/lookandfeel/QvLookAndFeel.h"
#include "ui/toolkit/tips/ControlTips.h"

namespace wr
{
namespace
{
    TipClient* findTipClient (juce::Component& component)
    {
        auto* holder = dynamic_cast<TipClientHolder*> (&component);
        return holder != nullptr ? holder->getTipClient() : nullptr;
    }
} // namespace

PopupCloseClickAbsorber::PopupCloseClickAbsorber (const UicCarrier& carrier) : UicCarrier (carrier)
{
    setAlwaysOnTop (true);
    setVisible (false);
}

PopupCloseClickAbsorber::~PopupCloseClickAbsorber()
{
    detach();
}

juce::Identifier PopupCloseClickAbsorber::getListenerId() const
{
    auto* context = getUiContext();

    if (context != nullptr && context->getLookAndFeel() != nullptr)
        return context->getLookAndFeel()->getMenuStyle().menuCloseListenerId;

    return MenuStyle().menuCloseListenerId;
}

void PopupCloseClickAbsorber::openFor (juce::Component& target, std::function<void()> menuClosed,
                                       std::function<void()> closed)
{
    // Must come first: it clears the listener property and gives back the tip listener of an
    // earlier target.
    detach();
    m_menuShown = false;
    m_armed = false;
    m_closed = std::move (closed);
    m_target = &target;

    if (auto* parent = getParentComponent())
        setBounds (parent->getLocalBounds());

    toFront (false);
    setVisible (true);

    // The tip of the control stays on display while its menu is open, whatever the mouse does meanwhile.
    if (auto* tip = findTipClient (target))
    {
        target.removeMouseListener (tip);
        postTipEvent (tip->getUiContext(), tip->getText());
    }

    // The listener is reference counted and can outlive this component, so its callbacks test this
    // before they touch a member.
    auto alive = std::make_shared<juce::Component::BailOutChecker> (this);
    auto made = std::make_unique<QvLookAndFeel::MenuCloseListener> (
        [this, alive]
        {
            if (!alive->shouldBailOut())
                m_menuShown = true;
        },
        [this, alive, menuClosed = std::move (menuClosed)]
        {
            if (alive->shouldBailOut())
                return;

            if (menuClosed)
                menuClosed();

            // menuClosed may have deleted this component, hence the second test before m_armed is
            // read. When armed, the release or exit closes instead.
            if (!alive->shouldBailOut() && !m_armed)
                internClose();
        });
    // Reference counted from here on: the target's property holds it while the menu is open.
    QvLookAndFeel::MenuCloseListener::Ptr listener (made.release());

    target.getProperties().set (getListenerId(), juce::var (listener.get()));
    target.addComponentListener (this);
}

void PopupCloseClickAbsorber::detach()
{
    if (m_target == nullptr)
        return;

    if (auto* tip = findTipClient (*m_target))
    {
        postEmptyTipEvent (*tip);
        m_target->addMouseListener (tip, true);
    }

    m_target->removeComponentListener (this);
    m_target->getProperties().set (getListenerId(), juce::var());
    // Cleared last, as the steps above use it; a second detach then returns early.
    m_target = nullptr;
}

void PopupCloseClickAbsorber::internClose()
{
    detach();
    m_armed = false;

    juce::MessageManager::callAsync (
        [safe = juce::Component::SafePointer<PopupCloseClickAbsorber> (this)]
        {
            if (safe == nullptr)
                return;

            safe->setBounds (0, 0, 0, 0);
            safe->setVisible (false);

            // Emptied before the call, so closed runs once and may itself call openFor with a new
            // function.
            if (auto closed = std::exchange (safe->m_closed, {}))
                closed();
        });
}

void PopupCloseClickAbsorber::mouseDown (const juce::MouseEvent&)
{
    // A press before the menu is shown does not arm, so its release closes nothing.
    m_armed = m_menuShown;
}

void PopupCloseClickAbsorber::mouseUp (const juce::MouseEvent&)
{
    if (m_armed)
        internClose();
}

void PopupCloseClickAbsorber::mouseExit (const juce::MouseEvent&)
{
    if (m_armed)
        internClose();
}

void PopupCloseClickAbsorber::componentBeingDeleted (juce::Component& component)
{
    if (&component == m_target)
        detach();
}
} // namespace wr
