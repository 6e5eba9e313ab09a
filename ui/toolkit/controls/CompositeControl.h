#pragma once

#include "ui/toolkit/controls/ControlElement.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/tips/ControlTips.h"

#include <memory>
#include <optional>
#include <vector>

namespace wr
{
/** A control that reacts to the mouse itself and owns its value binding. */
class ReactiveControl : public ControlElement, public TipClientHolder
{
public:
    /** Takes `adapter` (may be null) and listens to it. */
    ReactiveControl (const UicCarrier* carrier, std::unique_ptr<ValueAdapter> adapter);
    ~ReactiveControl() override;

    static StyleClass& getStyleClassId();
    const StyleClass& getStyleClass() const override;

    // Outline colours the style sheet writes for every reactive control; hover fill some controls paint
    // first.
    inline static const ColourKey OUTLINE{getStyleClassId(), "OUTLINE", false};
    inline static const ColourKey OUTLINE_OVER{getStyleClassId(), "OUTLINE_OVER", false};
    inline static const ColourKey OUTLINE_DOWN{getStyleClassId(), "OUTLINE_DOWN", false};
    inline static const ColourKey FILL_OVER{getStyleClassId(), "FILL_OVER", false};

    bool hitTest (int x, int y) override;
    ValueAdapter* getValueAdapter() const override;
    bool isToggled() const override;
    void valueAdapterChanged (ValueAdapter& adapter, const StateUpdateContext& context) override;

    /** The shape clicks must hit (an empty shape accepts the whole component). */
    void setHitShape (std::shared_ptr<const juce::Path> shape) { m_hitShape = std::move (shape); }

    /** Sets the text the control shows in the tip line while the mouse is over it (creating its tip client on
        first use, also for an empty text). */
    virtual void setTip (const juce::String& text);
    TipClient* getTipClient() const override { return m_tipClient.get(); }

private:
    std::unique_ptr<ValueAdapter> m_valueAdapter;
    std::shared_ptr<const juce::Path> m_hitShape;
    std::unique_ptr<TipClient> m_tipClient;
};

/** Names a part of a composite control: an index of 0 or more for a positional part, else the name. */
struct ElementId
{
    ElementId (int index) : index (index) {}
    ElementId (const juce::Identifier& name) : index (-1), name (name) {}
    ElementId (const char* name) : index (-1), name (name) {}

    int index;
    juce::Identifier name;
};

class CompositeControl;

/** Positions the parts of a composite control and gives its preferred size. Owned by its control. */
class ControlLayout
{
public:
    virtual ~ControlLayout() = default;

    virtual std::optional<juce::Point<int>> getPreferredSize() const = 0;
    virtual void setPartBounds (const ElementId& id, const juce::Rectangle<int>& bounds);
    virtual std::optional<juce::Rectangle<int>> getPartBounds (const ElementId& id) const;
    virtual std::optional<juce::Point<int>> getPartPreferredSize (const ElementId& id) const;
    virtual juce::Point<int> getPartPreferredSizeOr (const ElementId& id,
                                                     const juce::Point<int>& fallback) const;
    virtual juce::Rectangle<int> getControlBounds() const;
    virtual void layout() = 0;

    void setControl (CompositeControl* control) noexcept { m_control = control; }
    CompositeControl* getControl() const noexcept { return m_control; }

private:
    Observed<CompositeControl> m_control = nullptr;
};

/** A control made of parts laid out by its layout. Parts are its children and deleted with it. */
class CompositeControl : public ReactiveControl
{
public:
    CompositeControl (const UicCarrier* carrier, std::unique_ptr<ValueAdapter> adapter,
                      std::unique_ptr<ControlLayout> layout);
    ~CompositeControl() override;

    /** Takes the part, stores it under its index or name, adds it as a child (deleted with this control) and
        makes this control its parent. Returns the part. */
    template <class T> T& addElement (const ElementId& id, std::unique_ptr<T> part)
    {
        auto& added = *part;
        addPart (id, std::unique_ptr<ControlElement> (std::move (part)));
        return added;
    }
    ControlElement* findElement (const ElementId& id) const;

    const std::vector<ControlElement*>& getPositionalParts() const noexcept { return m_positional; }
    const std::vector<ControlElement*>& getParts() const noexcept { return m_parts; }
    ControlLayout* getLayout() const noexcept { return m_layout.get(); }

    bool isFullLayout() const noexcept { return m_fullLayout; }
    void setRelayoutOnValueChange (bool relayout) noexcept { m_relayoutOnValueChange = relayout; }
    void setRelayoutOnStateChange (bool relayout) noexcept { m_relayoutOnStateChange = relayout; }

    void kindIndexChanged() override { propagateStyleIndex(); }
    virtual void propagateStyleIndex();
    virtual void layoutChildren();
    virtual void relayout();
    virtual void childElementAdded (ControlElement* part) {}

    void resized() override;
    std::optional<juce::Point<int>> getDefaultSize() const override;
    void stateIndexChanged() override;
    void valueAdapterChanged (ValueAdapter& adapter, const StateUpdateContext& context) override;

    /** The element-wise largest preferred size of the parts that are direct children, or none. */
    std::optional<juce::Point<int>> getLargestChildSize() const;

    /** Gives every part that is a direct child the whole control. */
    void fillWithChildren();

protected:
    void addTo (juce::Component& parent, const Placement& placement) override;

private:
    void addPart (const ElementId& id, std::unique_ptr<ControlElement> part);
    void runFullLayout();

    std::unique_ptr<ControlLayout> m_layout;
    std::unordered_map<juce::Identifier, Observed<ControlElement>, IdentifierHash> m_named;
    std::vector<Observed<ControlElement>> m_positional;
    std::vector<Observed<ControlElement>> m_parts;
    bool m_relayoutOnValueChange = false;
    bool m_relayoutOnStateChange = false;
    bool m_fullLayout = false;
};
} // namespace wr
