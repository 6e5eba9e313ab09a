#pragma once

#include "ui/toolkit/controls/ClickControl.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/elements/TextElement.h"

#include <functional>
#include <memory>
#include <optional>

namespace wr
{
/** Decides which parts (regions) of a control's text are clickable, which cursor the control shows over them
   and what a click on one does. */
class RegionClickHandler
{
public:
    virtual ~RegionClickHandler() = default;

    /** The component whose cursor the handler sets (and in whose coordinates points arrive). */
    virtual void setComponent (juce::Component* component) = 0;
    /** The clickable region at `point` (coordinates of the component), or none. */
    virtual std::optional<int> getRegionAt (const juce::Point<int>& point) const = 0;
    virtual void regionClicked (int index, juce::ModifierKeys modifiers) = 0;
    virtual void updateCursor (std::optional<int> region, int state) = 0;
};

/** Makes every "link" segment of a text element clickable: a click hands the segment's first argument (the
   link target) to `onLink`; the pointing hand shows over links. */
class LinkRegionClickHandler : public RegionClickHandler
{
public:
    using LinkFunction = std::function<void (const juce::String&)>;

    /** `text` is not owned; it lives inside the handler's component. */
    LinkRegionClickHandler (TextElement* text, LinkFunction onLink);
    ~LinkRegionClickHandler() override;

    void setComponent (juce::Component* component) override { m_component = component; }
    std::optional<int> getRegionAt (const juce::Point<int>& point) const override;
    void regionClicked (int index, juce::ModifierKeys modifiers) override;
    void updateCursor (std::optional<int> region, int state) override;

private:
    Observed<TextElement> m_text = nullptr;
    Observed<juce::Component> m_component = nullptr;
    LinkFunction m_onLink;
};

/** A click control around a text with clickable regions (links): the region under the mouse lights up and a
    click on it goes to the region handler before the control's own click function. */
class RegionClickControl : public ClickControl, public TextElement::RegionSource
{
public:
    RegionClickControl (const UicCarrier* carrier, std::unique_ptr<ValueAdapter> adapter,
                        std::unique_ptr<ControlLayout> layout);
    ~RegionClickControl() override;

    /** Takes the handler (an earlier one is deleted), gives it this control and sets the cursor. */
    void setRegionHandler (std::unique_ptr<RegionClickHandler> handler);
    RegionClickHandler* getRegionHandler() const noexcept { return m_regionHandler.get(); }

    /** The region the control treats as hovered or pressed. */
    virtual std::optional<int> getActiveRegion() const { return m_activeRegion; }
    std::optional<int> getRegionUnderMouse() const override { return getActiveRegion(); }

    void mouseMove (const juce::MouseEvent& e) override;
    void setStateIndex (int newState, int current) override;
    void clicked (juce::ModifierKeys mods) override;

private:
    std::optional<int> m_hoverRegion;
    std::optional<int> m_activeRegion;
    std::unique_ptr<RegionClickHandler> m_regionHandler;
};
} // namespace wr
