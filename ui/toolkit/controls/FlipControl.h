#pragma once

#include "ui/toolkit/controls/ClickControl.h"

#include <optional>

namespace wr
{
/** Steps its value's index by one per click. Cyclic, it wraps and stays enabled (an on/off toggle over two
    values); otherwise it is an arrow that disables itself when no further step in its direction is possible
    within the index range and the optional limit. Shows the ON states while the index is not 0. */
class FlipControl : public ClickControl
{
public:
    /** `direction` 0 steps up, any other value steps down. */
    FlipControl (const UicCarrier* carrier, std::unique_ptr<ValueAdapter> adapter,
                 std::unique_ptr<ControlLayout> layout, int direction, bool cyclic);
    ~FlipControl() override;

    /** Limits the reachable indices to [start, end) (none: the adapter's whole range). */
    void setLimit (std::optional<juce::Range<int>> limit);
    const std::optional<juce::Range<int>>& getLimit() const noexcept { return m_limit; }

    int getDirection() const noexcept { return m_direction; }
    bool isCyclic() const noexcept { return m_cyclic; }

    void setParentControl (ControlElement* parent) override;
    void valueAdapterChanged (ValueAdapter& adapter, const StateUpdateContext& context) override;
    void clicked (juce::ModifierKeys mods) override;

private:
    bool stepsDown() const noexcept { return m_direction != 0; }
    void applyEnableRule();

    std::optional<juce::Range<int>> m_limit;
    int m_direction = 0;
    bool m_cyclic = false;
};

/** Selects one fixed index of its value and shows the ON states while the value holds it: a row of them over
    one adapter is a group of radio buttons. */
class SetControl : public ClickControl
{
public:
    SetControl (const UicCarrier* carrier, std::unique_ptr<ValueAdapter> adapter,
                std::unique_ptr<ControlLayout> layout, int index);
    ~SetControl() override;

    int getIndex() const noexcept { return m_index; }

    bool isToggled() const override;
    void clicked (juce::ModifierKeys mods) override;

private:
    int m_index = 0;
};
} // namespace wr
