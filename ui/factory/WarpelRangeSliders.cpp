/*
 * Builds sliders made of several parts: one that picks from a row of values, two that set a low
 * and a high bound, and the envelope sliders, one of them with level meters. Parts are added under
 * ids such as "SLOT" or "HANDLE", and a layout looks those ids up to place them, so an id must be
 * spelled alike in both. Values flow through adapters around the given states. A factory method
 * keeps a raw pointer while it adds parts and styles, then hands the owning pointer to a parent;
 * createLargeEnvSlider returns it to the caller instead.
 */
#include "ui/factory/FactoryParts.h"
#include "ui/factory/WarpelControlLayouts.h"

#include "plugin/registry/ValueFormatters.h"
#include "texts/Texts.h"
#include "ui/toolkit/controls/RangeSliderControl.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/RangeSliderElements.h"
#include "ui/toolkit/elements/SvgElement.h"

namespace wr
{
using namespace factoryparts;

namespace
{
    /** The values slider: hovering lights the selector under the mouse, a click (not a drag, not the
        host-parameter gesture) selects the value whose selector holds the mouse. */
    class ValuesSlider : public MoveControl
    {
    public:
        using MoveControl::MoveControl;

        // The base class handles the move first, then the selectors are lit again for the new
        // pointer position.
        void mouseMove (const juce::MouseEvent& e) override
        {
            MoveControl::mouseMove (e);
            updateHover (e.getPosition());
        }

        // A click is handled on release, because only then is it known that the mouse was not
        // dragged in between.
        void mouseUp (const juce::MouseEvent& e) override
        {
            // The base class's mouseUp may run code that deletes this slider. The safe pointer
            // then turns null, and the method must leave before it touches any member.
            juce::Component::SafePointer<ValuesSlider> self (this);
            MoveControl::mouseUp (e);
            // The null test has to stay first: it short-circuits the others, so nothing more is
            // asked of a slider that is gone.
            if (self == nullptr || e.mouseWasDraggedSinceMouseDown() || isParameterGesture (e.mods))
                return;
            // The event may come from a child component, with its position in that child's
            // coordinates. It is converted to the slider's own coordinates, in which the selector
            // bounds are compared.
            const auto at = getLocalPoint (e.eventComponent, e.getPosition());
            const auto& selectors = getPositionalParts();
            for (size_t i = 0; i < selectors.size(); ++i)
                if (selectors[i] != nullptr && selectors[i]->getBounds().contains (at))
                {
                    // A selector's place in the list is the value's index, so a click in the third
                    // selector (i = 2) sets index 2. The loop then stops: where bounds overlap,
                    // the first match wins and the value is set once.
                    getValueAdapter()->setIndex (static_cast<int> (i));
                    break;
                }
        }

        // The state can change without a mouse move, so the pointer position is queried here
        // instead of being taken from an event. Without this the selectors would keep the states
        // worked out for the previous slider state.
        void stateIndexChanged() override
        {
            MoveControl::stateIndexChanged();
            updateHover (getMouseXYRelative());
        }

    private:
        // Works out a state for each selector from the slider's mouse state, the pointer position
        // in slider coordinates and the selector's own toggle. Null entries in the list are
        // skipped.
        void updateHover (juce::Point<int> at)
        {
            const int mouse = getMouseState();
            for (auto* selector : getPositionalParts())
            {
                if (selector == nullptr)
                    continue;
                // Mouse state 2 goes to the whole row, while mouse state 1 goes just to the
                // selector under the pointer. With mouse state 1 and the pointer over the second
                // of three selectors, the values are 0, 1, 0.
                const int own = mouse == 2 ? 2 : (mouse == 1 && selector->getBounds().contains (at) ? 1 : 0);
                // The ON offset is added on top, so a toggled selector keeps its toggled look
                // while it also shows the mouse state.
                const int state = own + (selector->isToggled() ? static_cast<int> (ControlState::ON) : 0);
                selector->setStateIndex (state, selector->getStateIndex());
            }
        }
    };
} // namespace

// Expects one text per value of the state. Selectors are created per text, whereas snap points and
// selector styles run over the adapter's count, so the two numbers have to agree.
MoveControl* WarpelControlFactory::addHorizontalValuesSlider (juce::Rectangle<int> bounds,
                                                              const ControlLook& look, LimitedIntState& state,
                                                              const juce::StringArray& texts,
                                                              const juce::String& caption,
                                                              const juce::String& tip) const
{
    const auto& corners = look.corners;
    const bool compact = look.compact, active = look.active;
    auto sliderOwned =
        std::make_unique<ValuesSlider> (this, std::make_unique<ValueAdapter> (state, ValueAdapter::IntText()),
                                        WarpelControlLayouts::createHorizontalValuesSliderLayout());
    // The raw pointer stays valid after sliderOwned is moved away at the end; it is also what the
    // caller gets, without ownership.
    auto* slider = sliderOwned.get();
    const int count = slider->getValueAdapter()->getCount();
    addBackPart (*slider, corners, compact);
    addBackgroundPart (*slider);
    addValuePart (*slider, false);
    addLabelPart (*slider, caption, false);
    addHandlePart (*slider, SliderAxis::horizontal, compact, false);
    for (int i = 0; i < texts.size(); ++i)
    {
        // The selector has no adapter of its own, as the value belongs to the slider. It is added
        // under the integer id i, by which styleValuesSlider finds it again.
        auto selectorOwned = std::make_unique<SetControl> (
            this, nullptr, WarpelControlLayouts::createValuesSliderSelectorLayout(), i);
        auto* selector = selectorOwned.get();
        selector->addElement ("VALUE",
                              std::make_unique<LabelElement> (this, LabelText (texts[i]), StyleWrapper()));
        selector->addElement ("HANDLE", std::make_unique<SvgElement> (
                                            this, handlePicture ("icon_ball_7px.1a.svg"), StyleWrapper()));
        // Neither the selector nor its children take clicks, so these reach the slider, whose
        // mouseUp decides which selector was meant.
        selector->setInterceptsMouseClicks (false, false);
        slider->addElement (i, std::move (selectorOwned));
    }

    juce::Array<float> snaps;
    // The snap points divide 0 to 1 evenly, with both ends included: five values give 0, 0.25,
    // 0.5, 0.75 and 1. With a count of one or zero a single 0 is added, which also avoids a
    // division by zero.
    for (int i = 0; i < juce::jmax (count, 1); ++i)
        snaps.add (count > 1 ? static_cast<float> (i) / static_cast<float> (count - 1) : 0.0f);
    slider->setWheelEnabled (true);
    slider->setSnapMode (true);
    slider->setSnapValues (snaps);

    slider->setDragDirection (MouseMovable::automatic);
    slider->setTip (tip);
    addParameterDot (slider, nullptr, TopLeft (2, 2));
    // Must come after the selector loop, because the styles are put on selectors looked up by id.
    styleValuesSlider (*slider, compact, active);
    addOwned (m_parent, std::move (sliderOwned), Bounds (bounds));
    return slider;
}

// Styles the common slider parts first, then the label and mark inside each selector. The module
// and band come from this factory, not from the control.
void WarpelControlFactory::styleValuesSlider (CompositeControl& control, bool compact, bool active) const
{
    applySliderStyles (control, compact, active);
    const auto module = static_cast<WarpelId> (m_warpelId);
    const auto band = static_cast<Defs::Band> (m_band);
    // Without an adapter the count is 0, so the common styles are still applied and the selector
    // loop does nothing.
    const int count = control.getValueAdapter() != nullptr ? control.getValueAdapter()->getCount() : 0;
    // An id with no element, or with one that is not a composite control, fails the cast and is
    // passed over.
    for (int i = 0; i < count; ++i)
        if (auto* selector = dynamic_cast<CompositeControl*> (control.findElement (i)))
        {
            replaceIn (*selector, "VALUE",
                       StyleWrapper (&ProductStyles::valuesSliderLabelStyle, std::make_tuple (active)));
            replaceIn (
                *selector, "HANDLE",
                StyleWrapper (&ProductStyles::valuesSliderMarkStyle, std::make_tuple (module, band, active)));
        }
}

namespace
{
    using Part = RangeSliderControl::MouseReactivePart;

    // Goes from a handle part's layout to the range slider that contains the part. Gives null when
    // the layout has no control yet or the parent is of another type, so callers must check.
    RangeSliderControl* rangeOf (const LambdaControlLayout& layout)
    {
        auto* part = layout.getControl();
        return part != nullptr ? dynamic_cast<RangeSliderControl*> (part->getParentControl()) : nullptr;
    }

    // Gives the position of one bound's handle along the slider, or 0 when no range slider is
    // found. The layouts below subtract 7 from it to get the handle's left edge.
    int handleCentre (const LambdaControlLayout& layout, Part part)
    {
        auto* range = rangeOf (layout);
        return range == nullptr
                   ? 0
                   : (part == Part::Low ? range->getLowHandlePosition() : range->getHighHandlePosition());
    }

    /** A handle part of the band slider: caption and value in the part's bounds, the handle on its bound. */
    std::unique_ptr<LambdaControlLayout> bandPartLayout (Part part)
    {
        // The part is captured by value because the lambda lives on in the returned layout after
        // this function has ended.
        return std::make_unique<LambdaControlLayout> (
            [part] (LambdaControlLayout& layout)
            {
                const auto b = layout.getControlBounds();
                const int x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();
                // Caption and value depend only on the bounds, so they are placed just on a full
                // pass. The handle depends on the value as well and is placed on every pass.
                if (isFullPass (layout))
                {
                    // The value is 16 high where there is room and shrinks in low controls: a
                    // height of 40 gives 16, a height of 20 gives 11. Its lower edge stays 4 above
                    // the bottom in both cases.
                    const int vh = juce::jmin (16, h - 9);
                    layout.setPartBounds ("CAPTION", {x + 7, y + 5, w - 14, 13});
                    layout.setPartBounds ("VALUE", {x + 7, y + h - 4 - vh, w - 14, vh});
                }
                // Centres a 14 by 14 handle on the bound: a centre of 50 gives a left edge of 43
                // and a right edge of 57. The position comes from the range slider and is used
                // without an offset, which fits parts that cover the slider's whole bounds.
                layout.setPartBounds ("HANDLE", {handleCentre (layout, part) - 7, y + h / 2 - 7, 14, 14});
            });
    }

    /** A handle part of the envelope band: its value at a fixed place, the handle on its bound. */
    std::unique_ptr<LambdaControlLayout> envBandPartLayout (Part part)
    {
        return std::make_unique<LambdaControlLayout> (
            [part] (LambdaControlLayout& layout)
            {
                // The value areas start at 9 and 42 and are both 50 wide, so they overlap between
                // 42 and 59. They stay put while the handles move.
                if (isFullPass (layout))
                    layout.setPartBounds ("VALUE", {part == Part::Low ? 9 : 42, 12, 50, 12});
                // The handle is 13 wide but still starts 7 before the centre, so a centre of 50
                // covers 43 to 56.
                layout.setPartBounds ("HANDLE", {handleCentre (layout, part) - 7, 0, 13, 13});
            });
    }
} // namespace

// The low state goes into the slider's first adapter and the high state into its second, each with
// its own formatter. The main caption and the two part captions are optional.
RangeSliderControl* WarpelControlFactory::addHorizontalBandSlider (
    juce::Rectangle<int> bounds, const ControlLook& look, const juce::String& caption, GestureFloatState& low,
    Formatter lowFormatter, const juce::String& lowCaption, GestureFloatState& high, Formatter highFormatter,
    const juce::String& highCaption, const juce::String& tip) const
{
    const auto& corners = look.corners;
    const bool compact = look.compact, active = look.active;
    const auto module = static_cast<WarpelId> (m_warpelId);
    const auto band = static_cast<Defs::Band> (m_band);
    const StyleWrapper captionStyle (&ProductStyles::sliderCaptionStyle,
                                     std::make_tuple (module, band, active));
    auto layout = std::make_unique<LambdaControlLayout> (
        [] (LambdaControlLayout& l)
        {
            const auto b = l.getControlBounds();
            // The slot is inset by 7 on both sides: a control 100 wide and 40 high gets a slot 86
            // wide, 18 from the top. At a width of 14 or less the slot width becomes 0 instead of
            // negative.
            const Rect slot{b.getX() + 7, (b.getHeight() - 4) / 2, b.getWidth() > 14 ? b.getWidth() - 14 : 0,
                            4};
            l.setPartBounds ("BACK", b);
            l.setPartBounds ("BACK1", b);
            l.setPartBounds ("SLOT", slot);
            // Takes its top and height from the slot so that both stay on one line, but spans the
            // full width rather than the inset one.
            l.setPartBounds ("FRONT", {0, slot.getY(), juce::jmax (b.getWidth(), 0), slot.getHeight()});
            l.setPartBounds ("CAPTION", {b.getX() + 7, b.getY() + 5, b.getWidth() - 14, 13});
            // Both handle parts cover the whole control and so lie over each other; what sets them
            // apart is the place of the captions, values and handles inside them.
            l.setPartBounds ("LEFT", b);
            l.setPartBounds ("RIGHT", b);
        });
    auto sliderOwned = std::make_unique<RangeSliderControl> (
        this, floatAdapter (*this, low, std::move (lowFormatter)),
        floatAdapter (*this, high, std::move (highFormatter)), std::move (layout));
    auto* slider = sliderOwned.get();
    slider->setStyle (StyleWrapper (&ProductStyles::bandSliderControlStyle));

    auto* back = &slider->addElement (
        "BACK", std::make_unique<BackgroundElement> (
                    this, StyleWrapper (&ProductStyles::bandSliderBackStyle, std::make_tuple (compact))));
    // The plain back and the range back share the same bounds, so both need the same corners for
    // their outlines to match.
    setOnEveryKind (*back, BackgroundElement::CORNERS, corners);
    auto* rangeBack = &slider->addElement (
        "BACK1",
        std::make_unique<RangeSliderBackElement> (
            this, StyleWrapper (&ProductStyles::bandSliderRangeBackStyle, std::make_tuple (compact))));
    setOnEveryKind (*rangeBack, RangeSliderBackElement::CORNERS, corners);
    addBackgroundPart (*slider);
    // An empty caption adds no label, although the layout still names bounds for "CAPTION". The
    // style is merged inside the branch because it needs the label to exist.
    if (caption.isNotEmpty())
    {
        addLabelPart (*slider, caption, false);
        mergeInto (*slider, "CAPTION", captionStyle);
    }
    // No slot is added in this method itself, so this has to follow addBackgroundPart.
    mergeInto (*slider, "SLOT",
               StyleWrapper (&ProductStyles::sliderSlotStyle, std::make_tuple (compact, active)));
    slider->addElement ("FRONT", std::make_unique<RangeSliderElement> (
                                     this, StyleWrapper (&ProductStyles::bandSliderRangeStyle,
                                                         std::make_tuple (module, band))));

    // Both bounds are built by the same steps and differ in id, part, caption and side. The ids
    // must match those the layout above places.
    for (auto [id, part, partCaption, left] : {std::tuple{"LEFT", Part::Low, lowCaption, true},
                                               std::tuple{"RIGHT", Part::High, highCaption, false}})
    {
        auto* control = slider->createPartControl (id, part, false, true, bandPartLayout (part));
        if (partCaption.isNotEmpty())
        {
            auto* label = &control->addElement (
                "CAPTION", std::make_unique<LabelElement> (this, LabelText (partCaption), captionStyle));
            setOnEveryKind (*label, LabelElement::JUSTIFICATION, juce::Justification (left ? 9 : 10));
        }
        // The handle's place is read from the range slider during layout, so a value change has to
        // trigger a new layout for the handle to follow.
        control->setRelayoutOnValueChange (true);
        control->addElement (
            "VALUE", std::make_unique<LabelElement> (this, LabelText(),
                                                     StyleWrapper (&ProductStyles::bandSliderValueStyle,
                                                                   std::make_tuple (left, module, band))));
        control->addElement (
            "HANDLE", std::make_unique<SvgElement> (this, handlePicture ("slider_handle_8.8a.svg"),
                                                    StyleWrapper (&ProductStyles::bandSliderHandleStyle)));
    }
    slider->setTip (tip);
    addOwned (m_parent, std::move (sliderOwned), Bounds (bounds));
    return slider;
}

// Places a band slider along the bottom of the parent. Note the order of the states: the first one
// is the high bound and the second one the low bound.
RangeSliderControl* WarpelControlFactory::addEnvBandSlider (juce::Component& parent, GestureFloatState& first,
                                                            GestureFloatState& second, bool offAtEnds,
                                                            bool withHandles) const
{
    const auto module = static_cast<WarpelId> (m_warpelId);
    const auto band = static_cast<Defs::Band> (m_band);
    // With offAtEnds the low bound uses the text that reads as off at the bottom and the high
    // bound the one that does so at the top. Otherwise both share one formatter.
    Formatter lowText =
        offAtEnds ? ValueFormatters::formatFrequencyOffAtBottom : ValueFormatters::formatNormalisedFrequency;
    Formatter highText =
        offAtEnds ? ValueFormatters::formatFrequencyOffAtTop : ValueFormatters::formatNormalisedFrequency;
    auto layout = std::make_unique<LambdaControlLayout> (
        [] (LambdaControlLayout& l)
        {
            const auto b = l.getControlBounds();
            // For a control 200 wide the slot runs from 10 to 190, while the front part below runs
            // from 0 to 200 at the same height.
            l.setPartBounds ("SLOT", {10, 5, b.getWidth() - 20, 3});
            l.setPartBounds ("BACK", b);
            l.setPartBounds ("FRONT", {0, 5, b.getWidth(), 3});
            l.setPartBounds ("LEFT", b);
            l.setPartBounds ("RIGHT", b);
        });
    // The adapters are passed low first, hence second before first. Swapping them would also pair
    // the states with the wrong formatters.
    auto sliderOwned = std::make_unique<RangeSliderControl> (
        this, floatAdapter (*this, second, std::move (lowText)),
        floatAdapter (*this, first, std::move (highText)), std::move (layout));
    auto* slider = sliderOwned.get();
    slider->setStyle (StyleWrapper (&ProductStyles::envBandSliderControlStyle));
    slider->addElement ("BACK", std::make_unique<RangeSliderBackElement> (
                                    this, StyleWrapper (&ProductStyles::envBandSliderRangeBackStyle)));
    slider->addElement ("SLOT", std::make_unique<BackgroundElement> (
                                    this, StyleWrapper (&ProductStyles::envBandSliderSlotStyle)));
    slider->addElement ("FRONT", std::make_unique<RangeSliderElement> (
                                     this, StyleWrapper (&ProductStyles::envBandSliderRangeStyle,
                                                         std::make_tuple (module, band))));
    for (auto [id, part, left] :
         {std::tuple{"LEFT", Part::Low, true}, std::tuple{"RIGHT", Part::High, false}})
    {
        auto* control = slider->createPartControl (id, part, false, true, envBandPartLayout (part));
        control->setRelayoutOnValueChange (true);
        control->addElement (
            "VALUE", std::make_unique<LabelElement> (this, LabelText(),
                                                     StyleWrapper (&ProductStyles::envBandSliderValueStyle,
                                                                   std::make_tuple (left, module, band))));
        // Without handles the values are still shown, and the part's layout simply names bounds
        // for a part that was not added.
        if (withHandles)
            control->addElement ("HANDLE", std::make_unique<SvgElement> (
                                               this, handlePicture ("slider_handle_7.8a.svg"),
                                               StyleWrapper (&ProductStyles::envBandSliderHandleStyle)));
    }
    slider->setTip (Texts::get().envelopeFollowerBandSlider.text);
    // A parent 100 high puts the 24 high slider at 75, which leaves one pixel below it; a parent
    // lower than 25 puts it at 0. The size is read here once, so the parent needs its final size
    // before the call.
    addOwned (parent, std::move (sliderOwned),
              Bounds (0, juce::jmax (parent.getHeight() - 25, 0), parent.getWidth(), 24));
    return slider;
}

// Fills the whole parent, whose size is read when the slider is added, so the parent must be sized
// beforehand.
MoveControl* WarpelControlFactory::addEnvSlider (juce::Component& parent, GestureFloatState& state,
                                                 bool bipolar, Formatter formatter,
                                                 const juce::String& caption, const juce::String& tip,
                                                 bool active) const
{
    const auto module = static_cast<WarpelId> (m_warpelId);
    const auto band = static_cast<Defs::Band> (m_band);
    auto sliderOwned =
        std::make_unique<MoveControl> (this, floatAdapter (*this, state, std::move (formatter)),
                                       WarpelControlLayouts::createEnvSliderLayout());
    auto* slider = sliderOwned.get();
    slider->addElement ("BACK", std::make_unique<BackgroundElement> (
                                    this, StyleWrapper (&ProductStyles::envControlBackStyle)));
    addBackgroundPart (*slider);
    // The slot, like the caption further down, is restyled by id after the helper calls, because
    // the part must be there to be found.
    replaceIn (*slider, "SLOT", StyleWrapper (&ProductStyles::envSliderSlotStyle, std::make_tuple (active)));
    addLevelBar (*this, *slider, bipolar,
                 StyleWrapper (&ProductStyles::envSliderBarStyle, std::make_tuple (module, band, active)));
    slider->addElement (
        "VALUE", std::make_unique<LabelElement> (this, LabelText(),
                                                 StyleWrapper (&ProductStyles::envSliderValueStyle,
                                                               std::make_tuple (module, band, active))));
    addLabelPart (*slider, caption, false);
    addParameterDot (slider, nullptr, TopLeft (2, 2));
    mergeInto (*slider, "CAPTION",
               StyleWrapper (&ProductStyles::sliderCaptionStyle, std::make_tuple (module, band, active)));
    slider->setTip (tip);
    addOwned (parent, std::move (sliderOwned), Bounds (0, 0, parent.getWidth(), parent.getHeight()));
    return slider;
}

// Builds the slider without adding it to a parent or giving it a tip; both are left to the caller,
// who owns the result. The right peak value may be null, which gives a slider with a single meter.
std::unique_ptr<MoveControl> WarpelControlFactory::createLargeEnvSlider (
    const juce::String& caption, std::unique_ptr<ValueAdapter> adapter, MeterElement::Geometry geometry,
    AtomicPeakValue& left, AtomicPeakValue* right, const StyleWrapper& leftStyle,
    const StyleWrapper& rightStyle, bool withCenter, bool active) const
{
    const auto module = static_cast<WarpelId> (m_warpelId);
    const auto band = static_cast<Defs::Band> (m_band);
    // The layout is told about the second meter by the same test that later decides whether
    // "RIGHT" is added. The two must stay in step.
    auto slider = std::make_unique<MoveControl> (
        this, std::move (adapter), WarpelControlLayouts::createLargeEnvSliderLayout (right != nullptr));
    slider->addElement ("BACK", std::make_unique<BackgroundElement> (
                                    this, StyleWrapper (&ProductStyles::envLargeSliderBackStyle)));
    slider->addElement ("SLOT", std::make_unique<BackgroundElement> (
                                    this, StyleWrapper (&ProductStyles::envLargeSliderSlotStyle)));
    // The meters read the follower's levels only through the peak values' reading side.
    slider->addElement (
        "LEFT", std::make_unique<MeterElement> (this, MeterElement::atomicPeak (left), geometry, leftStyle));
    if (right != nullptr)
        slider->addElement ("RIGHT", std::make_unique<MeterElement> (this, MeterElement::atomicPeak (*right),
                                                                     geometry, rightStyle));
    if (withCenter)
        slider->addElement ("CENTER", std::make_unique<BackgroundElement> (
                                          this, StyleWrapper (&ProductStyles::envLargeSliderCenterStyle)));
    auto* label = &slider->addElement (
        "CAPTION", std::make_unique<LabelElement> (this, LabelText (caption),
                                                   StyleWrapper (&ProductStyles::sliderCaptionStyle,
                                                                 std::make_tuple (module, band, active))));
    setOnEveryKind (*label, LabelElement::JUSTIFICATION, juce::Justification (12));
    slider->addElement ("HANDLE",
                        std::make_unique<SvgElement> (this, handlePicture ("icon_slider_handle.1a.svg"),
                                                      StyleWrapper (&ProductStyles::envLargeSliderHandleStyle,
                                                                    std::make_tuple (active))));
    slider->addElement (
        "VALUE", std::make_unique<LabelElement> (this, LabelText(),
                                                 StyleWrapper (&ProductStyles::envLargeSliderValueStyle,
                                                               std::make_tuple (module, band, active))));
    addParameterDot (slider.get(), nullptr, TopLeft (2, 2));
    // Pairs with the handle below: its place depends on the value, so each value change needs a
    // new layout.
    slider->setRelayoutOnValueChange (true);
    // The handle is named by its id, so a renamed "HANDLE" part must be renamed here and in the
    // layout too.
    MousePositioning::viaHandle (slider.get(), "HANDLE", juce::BorderSize<int> (0), {});
    return slider;
}
} // namespace wr
