#include "ui/panels/factory/WarpelControlFactory.h"

#include "plugin/registry/WarpelRegistry.h"
#include "state/plugin/SectionBandId.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/CompositeControl.h"
#include "ui/toolkit/controls/ValueAdapter.h"
#include "ui/toolkit/core/Placement.h"
#include "ui/toolkit/elements/BarElement.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"

#include <cmath>

namespace wr
{
namespace
{
    using Rect = juce::Rectangle<int>;

    /** Sets one attribute in every kind of the element's style, as a one-entry list merged over each. */
    template <AttributeType N> void setOnEveryKind (Configurable& element, const TypedAttributeId<N>& key,
                                                    AttributeValueType<N> value)
    {
        const auto current = element.getKindIndex();
        const auto kinds = static_cast<int> (element.getAttributeLists().size());
        for (int kind = 0; kind < juce::jmax (kinds, 1); ++kind)
            if (element.setKindIndex (kind) || kind == current)
                element.setAttribute (key, value);
        element.setKindIndex (current);
    }

    float normalisedValueOf (const CompositeControl* control)
    {
        auto* adapter = control != nullptr ? control->getValueAdapter() : nullptr;
        return adapter != nullptr ? juce::jlimit (0.0f, 1.0f, adapter->getNormalisedValue()) : 0.0f;
    }

    bool isFullPass (const LambdaControlLayout& layout)
    {
        return layout.getControl() != nullptr && layout.getControl()->isFullLayout();
    }

    /** The handle picture: none embedded yet, so the part keeps the colour space its file name chooses and
        shows no picture until the resource exists. */
    SvgStates handlePicture (const char* fileName)
    {
        SvgStates states;
        for (auto& state : states)
            state.colourSpace = Svg::IndexedColourSpace::fromFileName (fileName);
        return states;
    }

    juce::BorderSize<float> borders (float top, float left, float bottom, float right)
    {
        return juce::BorderSize<float> (top, left, bottom, right);
    }
} // namespace

WarpelControlFactory::WarpelControlFactory (const UicCarrier& carrier, int warpelId, int band, juce::Component* parent,
                                            bool menuStepButtons)
    : UicCarrier (carrier), m_warpelId (warpelId), m_band (band), m_parent (parent), m_menuStepButtons (menuStepButtons)
{
}

WarpelControlFactory::~WarpelControlFactory() = default;

//==============================================================================
std::unique_ptr<LambdaControlLayout> WarpelControlFactory::createVerticalSliderLayout (bool compact)
{
    const int c = compact ? 1 : 0;
    return std::make_unique<LambdaControlLayout> (
        [c, slot = Rect()] (LambdaControlLayout& layout) mutable
        {
            const auto bounds = layout.getControlBounds();
            const int w = bounds.getWidth(), h = bounds.getHeight();
            const int handle = 9 - c, slotWidth = 5 - c;
            if (isFullPass (layout))
            {
                slot = { (w - slotWidth) / 2, bounds.getY() + 20, slotWidth, h > 42 ? h - 42 : 0 };
                layout.setPartBounds ("BACK", bounds);
                layout.setPartBounds ("SLOT", slot);
                layout.setPartBounds ("BAR", slot);
                layout.setPartBounds ("CAPTION", { 0, 5, w, 13 });
                layout.setPartBounds ("VALUE", { 0, h - 20, w, 16 });
                if (auto front = layout.getPartPreferredSize ("FRONT3"))
                    layout.setPartBounds ("FRONT3", { 10, (h - front->y) / 2, front->x, front->y });
            }
            const float v = normalisedValueOf (layout.getControl());
            const auto travel = static_cast<int> (static_cast<float> (slot.getHeight() - handle) * (1.0f - v));
            layout.setPartBounds ("HANDLE", { slot.getX() - 5, slot.getY() + travel - 3, handle + 6, handle + 6 });
        });
}

std::unique_ptr<LambdaControlLayout> WarpelControlFactory::createHorizontalSliderLayout (bool twoSided)
{
    return std::make_unique<LambdaControlLayout> (
        [twoSided, slot = Rect()] (LambdaControlLayout& layout) mutable
        {
            const auto b = layout.getControlBounds();
            const int x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();
            if (isFullPass (layout))
            {
                slot = { x + 7, (h - 4) / 2, w > 14 ? w - 14 : 0, 4 };
                layout.setPartBounds ("BACK", b);
                for (auto* name : { "SLOT", "FRONT", "BAR" })
                    layout.setPartBounds (name, slot);
                const int vh = juce::jmin (16, h - 9);
                if (! twoSided)
                {
                    layout.setPartBounds ("CAPTION", { x + 7, y + 5, w - 14, 13 });
                    layout.setPartBounds ("VALUE", { x + 7, y + h - 4 - vh, w - 14, vh });
                }
                else
                {
                    const int half = (w - 14) / 2;
                    layout.setPartBounds ("CAPTION", { x + 7, y + 5, half, 13 });
                    layout.setPartBounds ("CAPTION1", { x + 7 + half, y + 5, w - 14 - half, 13 });
                    layout.setPartBounds ("VALUE1", { x + 7, y + h - 4 - vh, half, vh });
                    layout.setPartBounds ("VALUE", { x + 7 + half, y + h - 4 - vh, w - 14 - half, vh });
                }
            }
            const float v = normalisedValueOf (layout.getControl());
            const auto offset = static_cast<int> (std::ceil (static_cast<float> (slot.getWidth() - 8) * v));
            layout.setPartBounds ("HANDLE", { slot.getX() + offset - 3, slot.getY() - 5, 14, 14 });
        });
}

std::unique_ptr<LambdaControlLayout> WarpelControlFactory::createVerticalTriggerSliderLayout()
{
    return std::make_unique<LambdaControlLayout> (
        [slot = Rect()] (LambdaControlLayout& layout) mutable
        {
            const auto b = layout.getControlBounds();
            const int w = b.getWidth(), h = b.getHeight();
            if (isFullPass (layout))
            {
                slot = { (w - 5) / 2, b.getY() + 40, 5, h - 40 > 5 ? h - 45 : 0 };
                layout.setPartBounds ("BACK", b);
                layout.setPartBounds ("SLOT", slot);
                layout.setPartBounds ("BAR", slot);
                layout.setPartBounds ("CAPTION", { 0, 5, w, 13 });
                layout.setPartBounds ("VALUE", { 0, 17, w, 16 });
            }
            const float v = normalisedValueOf (layout.getControl());
            const auto travel = static_cast<int> (static_cast<float> (slot.getHeight() - 1) * (1.0f - v));
            layout.setPartBounds ("HANDLE", { slot.getX() - 4, slot.getY() + travel - 6, 37, 13 });
        });
}

std::unique_ptr<LambdaControlLayout> WarpelControlFactory::createIconSliderLayout()
{
    return std::make_unique<LambdaControlLayout> (
        [] (LambdaControlLayout& layout)
        {
            const auto b = layout.getControlBounds();
            const int w = b.getWidth(), h = b.getHeight();
            const auto icon = layout.getPartPreferredSizeOr ("FRONT", {});
            layout.setPartBounds ("BACK", b);
            layout.setPartBounds ("SLOT", { w - 6, 3, 3, h - 6 });
            layout.setPartBounds ("BAR", { w - 6, 3, 3, h - 6 });
            layout.setPartBounds ("FRONT", { 0, 0, icon.x, icon.y });
            layout.setPartBounds ("VALUE", { icon.x + 3, b.getY(), juce::jmax (0, b.getX() + w - icon.x - 15), h });
        });
}

std::unique_ptr<LambdaControlLayout> WarpelControlFactory::createMasterSliderLayout()
{
    return std::make_unique<LambdaControlLayout> (
        [] (LambdaControlLayout& layout)
        {
            const auto b = layout.getControlBounds();
            const int w = b.getWidth(), h = b.getHeight();
            layout.setPartBounds ("BACK", b);
            layout.setPartBounds ("SLOT", { w - 7, 3, 3, h - 6 });
            layout.setPartBounds ("BAR", { w - 7, 3, 3, h - 6 });
            layout.setPartBounds ("CAPTION", { 5, 3, w - 15, 11 });
            layout.setPartBounds ("VALUE", { 5, 15, 54, 12 });
        });
}

std::unique_ptr<LambdaControlLayout> WarpelControlFactory::createMenuLayout (bool stepButtons)
{
    return std::make_unique<LambdaControlLayout> (
        [stepButtons] (LambdaControlLayout& layout)
        {
            const auto b = layout.getControlBounds();
            const int x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();
            layout.setPartBounds ("BACK", b);
            layout.setPartBounds ("CAPTION", { x + 7, y + 5, w - 14, 13 });
            const int g = juce::jmax (h - 12, 0), vh = juce::jmin (16, g);
            layout.setPartBounds ("VALUE", { x + 7, y + 5 + g - vh, w - 14, vh });
            if (! stepButtons)
                return;
            const auto right = layout.getPartPreferredSizeOr ("RIGHT", {});
            const auto left = layout.getPartPreferredSizeOr ("LEFT", {});
            const int r = juce::jmax (w, 3) - 3;
            const int rightWidth = juce::jmin (r, right.x);
            layout.setPartBounds ("RIGHT", { x + r - rightWidth, y + 3, rightWidth, juce::jmax (right.y, 0) });
            const int rest = r - rightWidth;
            const int leftWidth = juce::jmin (rest, left.x);
            layout.setPartBounds ("LEFT", { x + rest - leftWidth, y + 3, leftWidth, juce::jmax (left.y, 0) });
        });
}

std::unique_ptr<LambdaControlLayout> WarpelControlFactory::createIconOptionLayout()
{
    return std::make_unique<LambdaControlLayout> (
        [] (LambdaControlLayout& layout)
        {
            const auto b = layout.getControlBounds();
            layout.setPartBounds ("BACK", b);
            layout.setPartBounds ("CAPTION", { b.getX(), 5, b.getWidth(), 16 });
            layout.setPartBounds ("FRONT", { b.getX(), b.getY() + 18, b.getWidth(), juce::jmax (b.getHeight() - 18, 0) });
        });
}

//==============================================================================
void WarpelControlFactory::addBackPart (CompositeControl& control, const Corners& corners, bool compact) const
{
    auto* back = new BackgroundElement (this, StyleWrapper (&ProductStyles::controlBackStyle, std::make_tuple (compact)));
    control.addElement ("BACK", back);
    setOnEveryKind (*back, BackgroundElement::CORNERS, corners);
}

void WarpelControlFactory::addBackgroundPart (CompositeControl& control) const
{
    control.addElement ("SLOT", new BackgroundElement (this, StyleWrapper()));
}

void WarpelControlFactory::addBarPart (CompositeControl& control, bool bipolar, bool compact, bool vertical) const
{
    auto* bar = new BarElement (this, vertical ? BarElement::vertical (bipolar) : BarElement::horizontal (bipolar),
                                StyleWrapper());
    control.addElement ("BAR", bar);
    const float inset = vertical && ! compact ? 4.5f : 4.0f;
    setOnEveryKind (*bar, BarElement::IN_BORDERS, vertical ? borders (inset, 0, inset, 0) : borders (0, inset, 0, inset));
    setOnEveryKind (*bar, BarElement::IN_ADD_BORDERS,
                    bipolar ? borders (0, 0, 0, 0) : (vertical ? borders (0, 0, inset, 0) : borders (0, inset, 0, 0)));
    setOnEveryKind (*bar, BarElement::CORNERS, Corners{ vertical && ! compact ? 2.5f : 2.0f, true, true, true, true });
}

void WarpelControlFactory::addValuePart (CompositeControl& control, bool vertical) const
{
    auto* value = new LabelElement (this, LabelText(), StyleWrapper());
    control.addElement ("VALUE", value);
    setOnEveryKind (*value, LabelElement::JUSTIFICATION, juce::Justification (vertical ? 20 : 18));
}

void WarpelControlFactory::addLabelPart (CompositeControl& control, const juce::String& caption, bool vertical) const
{
    auto* label = new LabelElement (this, LabelText (caption), StyleWrapper());
    control.addElement ("CAPTION", label);
    setOnEveryKind (*label, LabelElement::JUSTIFICATION, juce::Justification (vertical ? 12 : 9));
}

void WarpelControlFactory::addHandlePart (CompositeControl& control, bool compact, bool vertical, bool large) const
{
    const bool larger = large || (vertical && ! compact);
    control.addElement ("HANDLE", new SvgElement (this, handlePicture (larger ? "slider_handle_9.8a.svg" : "slider_handle_8.8a.svg"),
                                                  StyleWrapper()));
    control.setRelayoutOnValueChange (true);
    control.setRelayoutOnStateChange (false);
}

void WarpelControlFactory::applySliderStyles (CompositeControl& control, bool compact, bool active) const
{
    const auto module = static_cast<WarpelId> (m_warpelId);
    const auto band = static_cast<Defs::Band> (m_band);
    auto merge = [&control] (const char* name, const StyleWrapper& style)
    {
        if (auto* part = control.findElement (name))
            part->addStyle (style);
    };
    merge ("SLOT", StyleWrapper (&ProductStyles::sliderSlotStyle, std::make_tuple (compact, active)));
    merge ("BAR", StyleWrapper (&ProductStyles::sliderBarStyle, std::make_tuple (module, band, active)));
    for (auto* name : { "VALUE", "VALUE1" })
        merge (name, StyleWrapper (&ProductStyles::sliderValueStyle, std::make_tuple (module, band, active)));
    for (auto* name : { "CAPTION", "CAPTION1" })
        merge (name, StyleWrapper (&ProductStyles::sliderCaptionStyle, std::make_tuple (module, band, active)));
    merge ("HANDLE", StyleWrapper (&ProductStyles::sliderHandleStyle, std::make_tuple (active)));
}

Box* WarpelControlFactory::addPanelBox (juce::Rectangle<int> bounds, const Corners& corners, bool flag) const
{
    auto* box = new Box (*this, StyleWrapper (&ProductStyles::panelBoxStyle, std::make_tuple (flag)));
    setOnEveryKind (*box, Box::CORNERS, corners);
    box->addTo (m_parent, Bounds (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight()));
    return box;
}

juce::String WarpelControlFactory::getSectionBandDisplayName (const SectionBandId& section)
{
    const auto& config = getWarpelConfig (section.warpelId);
    auto name = config.listName;
    if (config.sections.size() > 1)
        name << " " << getSectionConfig (SectionId{ section.warpelId, section.localSectionIndex }).name;
    return name + SectionBandId::getBandSuffix (section.band);
}
} // namespace wr
