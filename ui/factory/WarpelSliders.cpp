/*
 * Builds sliders that edit one float state each, in upright, level, gradient, icon and master
 * forms. The state is wrapped in an adapter with a formatter, the parts are added under ids that
 * the chosen layout places, and the slider is handed to its parent. Styling comes last and finds
 * the parts by id, so a part must be added before its style is set. The raw pointer taken before
 * the hand-over is used for that styling and returned without ownership.
 */
#include "ui/factory/FactoryParts.h"
#include "ui/factory/WarpelControlLayouts.h"

#include "ui/toolkit/elements/GradientElement.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"

namespace wr
{
using namespace factoryparts;

// Common body of the vertical and horizontal sliders. The axis selects the layout and is passed on
// to the parts, while bounds, look and texts are treated alike.
MoveControl* WarpelControlFactory::createStandardSlider (SliderAxis axis, juce::Rectangle<int> bounds,
                                                         const ControlLook& look, GestureFloatState& state,
                                                         bool bipolar, Formatter formatter,
                                                         const juce::String& caption,
                                                         const juce::String& tip) const
{
    const auto& corners = look.corners;
    const bool compact = look.compact, active = look.active;
    const bool vertical = axis == SliderAxis::vertical;
    // The compact flag reaches the layout only for the vertical axis. The horizontal layout gets
    // false here and true in addHorizontalGradientSlider, which needs places for a second value
    // and caption.
    auto layout = vertical ? WarpelControlLayouts::createVerticalSliderLayout (compact)
                           : WarpelControlLayouts::createHorizontalSliderLayout (false);
    auto sliderOwned = std::make_unique<MoveControl> (
        this, floatAdapter (*this, state, std::move (formatter)), std::move (layout));
    auto* slider = sliderOwned.get();
    addBackPart (*slider, corners, compact);
    addBackgroundPart (*slider);
    addBarPart (*slider, axis, bipolar, compact);
    addValuePart (*slider, vertical);
    addLabelPart (*slider, caption, vertical);
    addHandlePart (*slider, axis, compact, false);
    // This empties sliderOwned, so from here on the slider may be reached only through the raw
    // pointer.
    finishSlider (*this, std::move (sliderOwned), tip, m_parent, bounds);
    applySliderStyles (*slider, compact, active);
    return slider;
}

// Takes corners instead of a full look: the parts are built as not compact and the styles applied
// as active, whatever state the other controls are in.
MoveControl* WarpelControlFactory::addVerticalTriggerSlider (juce::Rectangle<int> bounds,
                                                             const Corners& corners, GestureFloatState& state,
                                                             Formatter formatter, const juce::String& caption,
                                                             const juce::String& tip) const
{
    auto sliderOwned =
        std::make_unique<MoveControl> (this, floatAdapter (*this, state, std::move (formatter)),
                                       WarpelControlLayouts::createVerticalTriggerSliderLayout());
    auto* slider = sliderOwned.get();
    addBackPart (*slider, corners, false);
    addBackgroundPart (*slider);
    addBarPart (*slider, SliderAxis::vertical, false, false);
    // Changes the bar's handle size for this slider alone, after addBarPart has created the bar.
    // The lookup may give null, in which case the sizes are left as they are.
    if (auto* bar = slider->findElement ("BAR"))
    {
        setOnEveryKind (*bar, BarElement::HANDLE_HEIGHT, 1);
        setOnEveryKind (*bar, BarElement::HANDLE_WIDTH, 0);
    }
    addValuePart (*slider, true);
    addLabelPart (*slider, caption, true);
    // Adds its own picture under the usual "HANDLE" id instead of calling addHandlePart, so the
    // relayout settings are made by hand below.
    slider->addElement ("HANDLE",
                        std::make_unique<SvgElement> (this, handlePicture ("slider_handle_7_trigger.8a.svg"),
                                                      StyleWrapper()));
    // The handle has to move with the value, so a value change lays the parts out again. A mere
    // state change is kept from doing so.
    slider->setRelayoutOnValueChange (true);
    slider->setRelayoutOnStateChange (false);
    finishSlider (*this, std::move (sliderOwned), tip, m_parent, bounds);
    applySliderStyles (*slider, false, true);
    return slider;
}

// Only fixes the axis. Despite its name the slider already belongs to m_parent on return, so the
// caller must not delete it.
MoveControl* WarpelControlFactory::createVerticalSlider (juce::Rectangle<int> bounds, const ControlLook& look,
                                                         GestureFloatState& state, bool bipolar,
                                                         Formatter formatter, const juce::String& caption,
                                                         const juce::String& tip) const
{
    return createStandardSlider (SliderAxis::vertical, bounds, look, state, bipolar, std::move (formatter),
                                 caption, tip);
}

// The level counterpart, with the same ownership. Here look.compact affects the parts and styles
// but not the layout.
MoveControl* WarpelControlFactory::createHorizontalSlider (juce::Rectangle<int> bounds,
                                                           const ControlLook& look, GestureFloatState& state,
                                                           bool bipolar, Formatter formatter,
                                                           const juce::String& caption,
                                                           const juce::String& tip) const
{
    return createStandardSlider (SliderAxis::horizontal, bounds, look, state, bipolar, std::move (formatter),
                                 caption, tip);
}

// Shows one state as two texts, one per side. The ids are split across the sides: "CAPTION" and
// "VALUE1" hold the left texts, "CAPTION1" and "VALUE" the right ones.
MoveControl* WarpelControlFactory::addHorizontalGradientSlider (
    juce::Rectangle<int> bounds, const ControlLook& look, GestureFloatState& state, Formatter leftFormatter,
    const juce::String& leftCaption, Formatter rightFormatter, const juce::String& rightCaption,
    const juce::String& tip) const
{
    const auto& corners = look.corners;
    const bool compact = look.compact, active = look.active;
    const auto module = static_cast<WarpelId> (m_warpelId);
    const auto band = static_cast<Defs::Band> (m_band);
    // The adapter takes one formatter, and it is given the right one, so the slider's ordinary
    // value text is the right-hand text.
    auto sliderOwned =
        std::make_unique<MoveControl> (this, floatAdapter (*this, state, std::move (rightFormatter)),
                                       WarpelControlLayouts::createHorizontalSliderLayout (true));
    auto* slider = sliderOwned.get();
    addBackPart (*slider, corners, compact);
    addBackgroundPart (*slider);
    // The gradient takes the place of the bar that the standard slider has, so addBarPart is not
    // called here.
    auto* gradient = &slider->addElement (
        "FRONT", std::make_unique<GradientElement> (
                     this, WarpelControlLayouts::createSliderGradient(),
                     StyleWrapper (&ProductStyles::gradientSliderStyle, std::make_tuple (module, band))));
    // These corners are fixed and do not follow look.corners, which shape the back part only.
    setOnEveryKind (*gradient, GradientElement::CORNERS, Corners{1.5f, true, true, true, true});
    addValuePart (*slider, false);
    addLabelPart (*slider, leftCaption, false);
    addHandlePart (*slider, SliderAxis::horizontal, compact, false);

    // The left text needs a formatter of its own inside the label, because the adapter already
    // holds the right one. Both read the same value and so change together.
    auto* leftValue = &slider->addElement (
        "VALUE1", std::make_unique<LabelElement> (this, LabelText::fromFloat (std::move (leftFormatter)),
                                                  StyleWrapper()));
    setOnEveryKind (*leftValue, LabelElement::JUSTIFICATION, juce::Justification (17));
    auto* rightCaptionLabel = &slider->addElement (
        "CAPTION1", std::make_unique<LabelElement> (this, LabelText (rightCaption), StyleWrapper()));
    setOnEveryKind (*rightCaptionLabel, LabelElement::JUSTIFICATION, juce::Justification (10));

    finishSlider (*this, std::move (sliderOwned), tip, m_parent, bounds);
    // Runs after the second value and caption are in place, as those were created with empty
    // styles.
    applySliderStyles (*slider, compact, active);
    return slider;
}

// Has an icon in place of a caption. It takes no look, so it is built as not compact and styled as
// active.
MoveControl* WarpelControlFactory::addIconSlider (juce::Rectangle<int> bounds, const Corners& corners,
                                                  GestureFloatState& state, const BinaryObject& icon,
                                                  Formatter formatter, const juce::String& tip) const
{
    const auto module = static_cast<WarpelId> (m_warpelId);
    const auto band = static_cast<Defs::Band> (m_band);
    auto sliderOwned =
        std::make_unique<MoveControl> (this, floatAdapter (*this, state, std::move (formatter)),
                                       WarpelControlLayouts::createIconSliderLayout());
    auto* slider = sliderOwned.get();
    addBackPart (*slider, corners, false);
    addBackgroundPart (*slider);
    // The bar is not bipolar, and its style is left empty until the merges at the end.
    addLevelBar (*this, *slider, false, StyleWrapper());
    slider->addElement ("VALUE", std::make_unique<LabelElement> (this, LabelText(), StyleWrapper()));
    slider->addElement ("FRONT", std::make_unique<SvgElement> (this, uniformStates (icon), StyleWrapper()));

    addParameterDot (slider, nullptr, TopLeft (2, 2));
    slider->setTip (tip);
    addOwned (m_parent, std::move (sliderOwned), Bounds (bounds));

    // The parts were added with empty styles or by helpers, and get their looks here by id. The
    // two values in the slot's tuple are compact and active, in that order.
    mergeInto (*slider, "SLOT",
               StyleWrapper (&ProductStyles::sliderSlotStyle, std::make_tuple (false, true)));
    mergeInto (*slider, "BAR",
               StyleWrapper (&ProductStyles::sliderBarStyle, std::make_tuple (module, band, true)));
    mergeInto (*slider, "VALUE",
               StyleWrapper (&ProductStyles::sliderValueStyle, std::make_tuple (module, band, true)));
    mergeInto (*slider, "FRONT",
               StyleWrapper (&ProductStyles::iconSliderFrontStyle, std::make_tuple (module, band, true)));
    return slider;
}

// Fills the parent, which must have its size before the call because width and height are read
// once. The styling is left to styleMasterSlider.
MoveControl* WarpelControlFactory::addMasterSlider (juce::Component& parent, GestureFloatState& state,
                                                    bool bipolar, Formatter formatter,
                                                    const juce::String& caption, const juce::String& tip,
                                                    bool active) const
{
    auto sliderOwned =
        std::make_unique<MoveControl> (this, floatAdapter (*this, state, std::move (formatter)),
                                       WarpelControlLayouts::createMasterSliderLayout());
    auto* slider = sliderOwned.get();
    // Back, bar and value start with empty styles, which keeps the looks of this slider together
    // in styleMasterSlider.
    slider->addElement ("BACK", std::make_unique<BackgroundElement> (this, StyleWrapper()));
    addBackgroundPart (*slider);
    addLevelBar (*this, *slider, bipolar, StyleWrapper());
    slider->addElement ("VALUE", std::make_unique<LabelElement> (this, LabelText(), StyleWrapper()));
    addLabelPart (*slider, caption, false);

    addParameterDot (slider, nullptr, TopLeft (2, 2));
    slider->setTip (tip);
    addOwned (parent, std::move (sliderOwned), Bounds (0, 0, parent.getWidth(), parent.getHeight()));
    // Needs the parts added above, so it comes last; the raw pointer is still good after the
    // slider has moved to the parent.
    styleMasterSlider (*slider, active);
    return slider;
}

// Works purely by part id on a finished control. Module and band are read from this factory, so
// the control should be styled by a factory set to the same pair.
void WarpelControlFactory::styleMasterSlider (CompositeControl& control, bool active) const
{
    const auto module = static_cast<WarpelId> (m_warpelId);
    const auto band = static_cast<Defs::Band> (m_band);
    // The back takes no active flag and looks the same in both states, unlike the parts below.
    mergeInto (control, "BACK", StyleWrapper (&ProductStyles::masterSliderBackStyle));
    mergeInto (control, "SLOT",
               StyleWrapper (&ProductStyles::masterSliderSlotStyle, std::make_tuple (active)));
    // Shares its style function with the bar in addEnvSlider, so a change to that style shows in
    // both sliders.
    mergeInto (control, "BAR",
               StyleWrapper (&ProductStyles::envSliderBarStyle, std::make_tuple (module, band, active)));
    mergeInto (
        control, "CAPTION",
        StyleWrapper (&ProductStyles::masterSliderCaptionStyle, std::make_tuple (module, band, active)));
    mergeInto (control, "VALUE",
               StyleWrapper (&ProductStyles::masterSliderValueStyle, std::make_tuple (module, band, active)));
}
} // namespace wr
