/*
 * Implements two click controls that write an index to a value adapter: one steps it, the other
 * sets a fixed index. A click changes only the adapter; the toggle look and the arrow's enablement
 * are derived from the adapter's index. `applyEnableRule` therefore runs again after each event
 * that can alter its inputs: construction, a new limit, a new parent or a changed value.
 */
#include "ui/toolkit/controls/FlipControl.h"

namespace wr
{
FlipControl::FlipControl (const UicCarrier* carrier, std::unique_ptr<ValueAdapter> adapter,
                          std::unique_ptr<ControlLayout> layout, int direction, bool cyclic)
    : ClickControl (carrier, std::move (adapter), std::move (layout)), m_direction (direction),
      m_cyclic (cyclic)
{
    setToggleable (true);
    applyEnableRule();
}

FlipControl::~FlipControl() = default;

void FlipControl::setLimit (std::optional<juce::Range<int>> limit)
{
    m_limit = limit;
    applyEnableRule();
}

void FlipControl::setParentControl (ControlElement* parent)
{
    ClickControl::setParentControl (parent);
    applyEnableRule();
}

void FlipControl::valueAdapterChanged (ValueAdapter& adapter, const StateUpdateContext& context)
{
    // The base call can run state callbacks that delete this control, so the rule is applied only
    // if it still exists.
    juce::Component::SafePointer<FlipControl> self (this);
    ClickControl::valueAdapterChanged (adapter, context);
    if (self != nullptr)
        applyEnableRule();
}

// Cyclic controls and those without an adapter keep their enablement. With four values and no
// limit, the up arrow is enabled for indices 0 to 2. With limit [1, 3), down needs an index above
// 1 and up an index below 2, because the end is exclusive.
void FlipControl::applyEnableRule()
{
    auto* adapter = getValueAdapter();
    if (m_cyclic || adapter == nullptr)
        return;
    const int index = adapter->getIndex();
    if (stepsDown())
        setEnabled (index > (m_limit ? m_limit->getStart() : 0));
    else
        setEnabled (index < (m_limit ? m_limit->getEnd() : adapter->getCount()) - 1);
}

void FlipControl::clicked (juce::ModifierKeys)
{
    auto* adapter = getValueAdapter();
    if (adapter == nullptr)
        return;
    const int count = adapter->getCount();
    // An empty range has no index to step to, and the modulo below would divide by zero.
    if (count <= 0)
        return;
    const int next = adapter->getIndex() + (stepsDown() ? -1 : 1);
    // Wraps both ways: one step down from 0 is the last index, one step up from the last is 0.
    adapter->setIndex (((next % count) + count) % count);
}

SetControl::SetControl (const UicCarrier* carrier, std::unique_ptr<ValueAdapter> adapter,
                        std::unique_ptr<ControlLayout> layout, int index)
    : ClickControl (carrier, std::move (adapter), std::move (layout)), m_index (index)
{
    setToggleable (true);
}

SetControl::~SetControl() = default;

// Compares with the fixed index instead of testing for non-zero, so a control for index 0 can show
// as on too.
bool SetControl::isToggled() const
{
    auto* adapter = getValueAdapter();
    return adapter != nullptr && adapter->getIndex() == m_index;
}

void SetControl::clicked (juce::ModifierKeys)
{
    if (auto* adapter = getValueAdapter())
        adapter->setIndex (m_index);
}
} // namespace wr
