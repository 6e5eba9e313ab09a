/*
 * Implements controls bound to a value adapter and controls composed of parts that a layout
 * arranges. Value, state and kind changes arrive at the composite control and are handed on to its
 * parts, while preferred sizes travel the other way, from the parts or the layout up to
 * getDefaultSize. Bounds come back down through layoutChildren, which uses the layout if there is
 * one and otherwise stretches the parts over the control. The value and state passes may run code
 * that deletes the control, so they hold a SafePointer and stop once it is cleared.
 */
#include "ui/toolkit/controls/CompositeControl.h"

#include <algorithm>
#include <vector>

namespace wr
{
ReactiveControl::ReactiveControl (const UicCarrier* carrier, std::unique_ptr<ValueAdapter> adapter)
    : ControlElement (carrier), m_valueAdapter (std::move (adapter))
{
    if (m_valueAdapter != nullptr)
        m_valueAdapter->addListener (this);
    setMouseStateHandler (std::make_unique<MouseStateHandler> (*this));
    updateControlState();
}

StyleClass& ReactiveControl::getStyleClassId()
{
    static StyleClass record ("ReactiveControl");
    return record;
}

const StyleClass& ReactiveControl::getStyleClass() const
{
    return mergedStyleClass<ReactiveControl> (Configurable::getStyleClassId());
}

ReactiveControl::~ReactiveControl()
{
    // The tip client is registered as a mouse listener, so it has to come off before it is
    // destroyed; otherwise the component would keep a dangling listener for the rest of its
    // destruction.
    if (m_tipClient != nullptr)
        removeMouseListener (m_tipClient.get());
    m_tipClient.reset();
    m_hitShape.reset();
    m_valueAdapter.reset();
}

bool ReactiveControl::hitTest (int x, int y)
{
    bool interceptsSelf = false, interceptsChildren = false;
    getInterceptsMouseClicks (interceptsSelf, interceptsChildren);
    // A control that takes no clicks itself still counts as hit where a visible child is hit, so
    // that the mouse can reach the child. The point is moved into the child's coordinates: x 30
    // tests as 10 on a child placed at x 20. The hit shape plays no part in this branch.
    if (!interceptsSelf)
    {
        if (!interceptsChildren)
            return false;
        for (int i = getNumChildComponents(); --i >= 0;)
        {
            auto* child = getChildComponent (i);
            if (child->isVisible() && child->hitTest (x - child->getX(), y - child->getY()))
                return true;
        }
        return false;
    }
    if (m_hitShape != nullptr && !m_hitShape->isEmpty())
        return m_hitShape->contains (static_cast<float> (x), static_cast<float> (y));
    return true;
}

void ReactiveControl::setTip (const juce::String& text)
{
    setTipOf (*this, getUiContext(), m_tipClient, text);
}

// The control's own adapter wins; one built with a null adapter uses whatever ControlElement
// supplies, which may be null, so callers check.
ValueAdapter* ReactiveControl::getValueAdapter() const
{
    return m_valueAdapter != nullptr ? m_valueAdapter.get() : ControlElement::getValueAdapter();
}

bool ReactiveControl::isToggled() const
{
    if (!isToggleable())
        return false;
    // Without a mouse state handler the toggle state is the parent control's, and false when there
    // is no parent. With one, any index other than 0 counts as on, so 2 is as much on as 1.
    if (getMouseStateHandler() == nullptr)
        return getParentControl() != nullptr && getParentControl()->isToggled();
    auto* adapter = getValueAdapter();
    return adapter != nullptr && adapter->getIndex() != 0;
}

void ReactiveControl::valueAdapterChanged (ValueAdapter&, const StateUpdateContext&)
{
    repaint();
    updateControlState();
}

void ControlLayout::setPartBounds (const ElementId& id, const juce::Rectangle<int>& bounds)
{
    // An unknown id, or a layout not yet tied to a control, is silently ignored, so a layout may
    // place optional parts without testing for them.
    if (auto* part = m_control != nullptr ? m_control->findElement (id) : nullptr)
        part->setBounds (bounds);
}

std::optional<juce::Rectangle<int>> ControlLayout::getPartBounds (const ElementId& id) const
{
    if (auto* part = m_control != nullptr ? m_control->findElement (id) : nullptr)
        return part->getBounds();
    return std::nullopt;
}

// An empty result can mean a missing part or a part without a default size; getPartPreferredSizeOr
// gives its fallback in both cases.
std::optional<juce::Point<int>> ControlLayout::getPartPreferredSize (const ElementId& id) const
{
    if (auto* part = m_control != nullptr ? m_control->findElement (id) : nullptr)
        return part->getDefaultSize();
    return std::nullopt;
}

juce::Point<int> ControlLayout::getPartPreferredSizeOr (const ElementId& id,
                                                        const juce::Point<int>& fallback) const
{
    return getPartPreferredSize (id).value_or (fallback);
}

juce::Rectangle<int> ControlLayout::getControlBounds() const
{
    return m_control != nullptr ? m_control->getLocalBounds() : juce::Rectangle<int>();
}

CompositeControl::CompositeControl (const UicCarrier* carrier, std::unique_ptr<ValueAdapter> adapter,
                                    std::unique_ptr<ControlLayout> layout)
    : ReactiveControl (carrier, std::move (adapter)), m_layout (std::move (layout))
{
    m_named.max_load_factor (1.0f);
    // The layout finds the parts through this pointer; until it is set, its queries come back
    // empty.
    if (m_layout != nullptr)
        m_layout->setControl (this);
}

CompositeControl::~CompositeControl()
{
    // The parts are children and go with the component base; the lists must not be walked meanwhile.
    m_parts.clear();
    m_positional.clear();
    m_named.clear();
    deleteChildrenLastFirst (*this);
}

void CompositeControl::addPart (const ElementId& id, std::unique_ptr<ControlElement> owned)
{
    jassert (owned != nullptr);
    auto* part = owned.release(); // a child from here on, deleted with this control
    if (id.index >= 0)
    {
        m_positional.resize (static_cast<std::size_t> (id.index) + 1, nullptr);
        m_positional[static_cast<std::size_t> (id.index)] = part;
    }
    else
    {
        // Adding a second part under the same name redirects the lookup to the new one; the
        // earlier part remains a child and stays in m_parts.
        m_named.insert_or_assign (id.name, part);
    }
    m_parts.push_back (part);
    // Does not make the part visible, unlike addAndMakeVisible; -1 places it in front of the
    // existing children.
    addChildComponent (part, -1);
    part->setParentControl (this);
    // Comes last, so that an override can already look the part up by its id and finds it attached
    // as a child.
    childElementAdded (part);
}

ControlElement* CompositeControl::findElement (const ElementId& id) const
{
    if (id.index >= 0)
        return static_cast<std::size_t> (id.index) < m_positional.size()
                   ? m_positional[static_cast<std::size_t> (id.index)]
                   : nullptr;
    auto found = m_named.find (id.name);
    return found == m_named.end() ? nullptr : found->second;
}

void CompositeControl::runFullLayout()
{
    // Lets a layout tell a full pass from a partial one: the state and value handlers call
    // layoutChildren directly and do not set the flag.
    m_fullLayout = true;
    layoutChildren();
    m_fullLayout = false;
}

void CompositeControl::resized()
{
    runFullLayout();
}

void CompositeControl::relayout()
{
    runFullLayout();
}

void CompositeControl::addTo (juce::Component& parent, const Placement& placement)
{
    const auto sizeBefore = getBounds().withZeroOrigin();
    if (auto size = getDefaultSize())
        setBounds (getX(), getY(), size->x, size->y);
    QvComponent::addTo (parent, placement);
    // A component gets resized() only when its size changes. A control that is already 80 by 20
    // and is placed at 80 by 20 would therefore never lay out its parts without this call. Origins
    // are zeroed so that a mere move does not count as a change.
    if (getBounds().withZeroOrigin() == sizeBefore)
        runFullLayout();
}

void CompositeControl::fillWithChildren()
{
    for (auto* part : m_parts)
        if (part->getParentComponent() == this)
            part->setBounds (getLocalBounds());
}

void CompositeControl::layoutChildren()
{
    if (m_layout != nullptr)
        m_layout->layout();
    else
        fillWithChildren();
}

std::optional<juce::Point<int>> CompositeControl::getLargestChildSize() const
{
    std::optional<juce::Point<int>> largest;
    for (auto* part : m_parts)
        if (part->getParentComponent() == this)
            if (auto size = part->getDefaultSize())
            {
                // Width and height grow independently: parts of 40 by 10 and 20 by 30 give 40 by
                // 30, a size neither part has. The result stays empty if no part reports a size.
                const auto current = largest.value_or (juce::Point<int>());
                largest = juce::Point<int> (std::max (current.x, size->x), std::max (current.y, size->y));
            }
    return largest;
}

std::optional<juce::Point<int>> CompositeControl::getDefaultSize() const
{
    return m_layout != nullptr ? m_layout->getPreferredSize() : getLargestChildSize();
}

void CompositeControl::stateIndexChanged()
{
    juce::Component::SafePointer<CompositeControl> self (this);
    ControlElement::stateIndexChanged();
    // Goes by index and rereads the size each round, since a part's handler may add parts; `self`
    // is tested first because m_parts is gone once the control is deleted.
    for (std::size_t i = 0; self != nullptr && i < m_parts.size(); ++i)
        m_parts[i]->stateIndexChanged();
    if (self != nullptr && m_relayoutOnStateChange)
        layoutChildren();
}

void CompositeControl::valueAdapterChanged (ValueAdapter& adapter, const StateUpdateContext& context)
{
    juce::Component::SafePointer<CompositeControl> self (this);
    for (std::size_t i = 0; self != nullptr && i < m_parts.size(); ++i)
        m_parts[i]->valueAdapterChanged (adapter, context);
    if (self == nullptr)
        return;
    // Controls placed as plain children that work on this control's adapter (a row of set options sharing
    // it) show its value too: each must leave its on state when another one takes it.
    std::vector<juce::Component::SafePointer<ControlElement>> followers;
    // Collected before any is notified, because a handler may add or remove children during the
    // walk. Parts are left out since the loop above has already told them.
    for (auto* child : getChildren())
        if (auto* control = dynamic_cast<ControlElement*> (child);
            control != nullptr && control->getParentControl() == this &&
            std::find (m_parts.begin(), m_parts.end(), control) == m_parts.end())
            followers.emplace_back (control);
    for (auto& follower : followers)
        if (self != nullptr && follower != nullptr)
            follower->valueAdapterChanged (adapter, context);
    if (self == nullptr)
        return;
    // The control's own repaint and state update follow those of its parts and followers, and a
    // relayout comes after all of them, so it measures parts that have already taken the new
    // value.
    ReactiveControl::valueAdapterChanged (adapter, context);
    if (self != nullptr && m_relayoutOnValueChange)
        layoutChildren();
}

void CompositeControl::propagateStyleIndex()
{
    juce::Component::SafePointer<CompositeControl> self (this);
    for (std::size_t i = 0; self != nullptr && i < m_parts.size(); ++i)
    {
        auto* part = m_parts[i];
        const int count = static_cast<int> (part->getAttributeLists().size());
        // The kind wraps around the number of attribute lists the part has: kind 3 becomes 1 on a
        // part with two lists and stays 3 on a part with four. Parts already at the resulting kind
        // are skipped and get no styleChanged.
        const int kind = getKindIndex() % count;
        if (kind != part->getKindIndex())
            part->setKindIndex (kind); // runs the part's kind hook; the style hook follows
        else
            continue;
        part->styleChanged();
    }
}
} // namespace wr
