#pragma once

#include "ui/factory/ControlLook.h"
#include "ui/toolkit/core/UicCarrier.h"
#include "ui/toolkit/elements/GradientElement.h"
#include "ui/toolkit/elements/MeterElement.h"
#include "ui/toolkit/layout/ControlLayouts.h"
#include "ui/toolkit/style/Attributes.h"
#include "ui/toolkit/style/Configurable.h"

#include <memory>
#include <vector>

namespace wr
{
class BinaryObject;
class Box;
class CompositeControl;
class FlipControl;
class GestureFloatState;
class LimitedIntState;
class MoveControl;
class RangeSliderControl;
class SelectControl;
class SetControl;
class ValueAdapter;
class VectorScopeGrid;
class VectorScopeView;
class AtomicPeakValue;
class Placement;
class StateModel;
class SvgBox;
struct SectionBandId;

/** Builds the standard controls of the module panels for one module and band: every control is a composite
    control whose parts are styled elements registered under fixed names ("BACK", "SLOT", "BAR", "VALUE",
    "CAPTION", "HANDLE", ...), placed by a layout function and styled from the style sheet with the factory's
    module and band. A control's `ControlLook` gives its corners, its size and whether it takes the module's
    colours.

    Cheap and owning nothing: the controls it builds belong to the component they are added to. Module id 14
    stands for no module (with band 3; band 1 for parts of the wave buttons). Message thread only. */
class WarpelControlFactory : public UicCarrier
{
public:
    /** The module without a module of its own: its styles take fixed colours. */
    static constexpr int noModule = 14;

    /** `parent` owns what the factory adds to it (a component that deletes its children). */
    WarpelControlFactory (const UicCarrier& carrier, int warpelId, int band, juce::Component& parent,
                          bool menuStepButtons);
    ~WarpelControlFactory() override;

    /** Sets one attribute in every kind of the element's style, as a one-entry list merged over each. */
    template <AttributeType N>
    static void setOnEveryKind (Configurable& element, const TypedAttributeId<N>& key,
                                AttributeValueType<N> value)
    {
        const auto current = element.getKindIndex();
        for (int kind = 0; element.setKindIndex (kind); ++kind)
            element.setAttribute (key, value);
        element.setKindIndex (current);
    }

    /** Which way a slider's value runs: up (vertical) or to the right. */
    enum class SliderAxis
    {
        vertical,
        horizontal
    };

    /** A value's text for a slider (the normalised value in, the shown text out). */
    using Formatter = std::function<juce::String (float)>;

    /** How a control of module `warpelId` shows the value of `node` in the user document: the reading the
        module's description names for it, which a load's report gives for the value too; else `own`, the
        panel's reading of a value whose reading follows other settings. */
    static Formatter readingOf (const UicCarrier& carrier, int warpelId, const StateModel& node,
                                Formatter own = {});

    int getWarpelId() const noexcept { return m_warpelId; }
    int getBand() const noexcept { return m_band; }
    juce::Component& getParent() const noexcept { return m_parent; }
    bool hasMenuStepButtons() const noexcept { return m_menuStepButtons; }

    //==============================================================================
    // Sliders, each added to the parent at `bounds` (the master slider fills the given parent), bound to
    // `state` through an adapter with the formatter, dragged in either direction, with its parameter dot and
    // tip.

    /** "BACK", "SLOT", "BAR", "VALUE", "CAPTION", "HANDLE" over the vertical slider layout. */
    MoveControl* createVerticalSlider (juce::Rectangle<int> bounds, const ControlLook& look,
                                       GestureFloatState& state, bool bipolar, Formatter formatter,
                                       const juce::String& caption, const juce::String& tip) const;
    /** The same parts over the one-sided horizontal layout. */
    MoveControl* createHorizontalSlider (juce::Rectangle<int> bounds, const ControlLook& look,
                                         GestureFloatState& state, bool bipolar, Formatter formatter,
                                         const juce::String& caption, const juce::String& tip) const;
    /** A horizontal slider with a gradient instead of a bar: the left caption over the left formatter's text
       on the left, the right caption over the right formatter's text on the right. */
    MoveControl* addHorizontalGradientSlider (juce::Rectangle<int> bounds, const ControlLook& look,
                                              GestureFloatState& state, Formatter leftFormatter,
                                              const juce::String& leftCaption, Formatter rightFormatter,
                                              const juce::String& rightCaption,
                                              const juce::String& tip) const;
    /** The audio trigger's vertical threshold slider: parts as the vertical slider's over the trigger slider
        layout, a bar with a 1-pixel handle mark and the trigger's handle picture. */
    MoveControl* addVerticalTriggerSlider (juce::Rectangle<int> bounds, const Corners& corners,
                                           GestureFloatState& state, Formatter formatter,
                                           const juce::String& caption, const juce::String& tip) const;
    /** An icon with the value beside it and a thin level bar at the right edge; no handle (vertical drags).
     */
    MoveControl* addIconSlider (juce::Rectangle<int> bounds, const Corners& corners, GestureFloatState& state,
                                const BinaryObject& icon, Formatter formatter, const juce::String& tip) const;
    /** The editor's main slider, filling `parent`. */
    MoveControl* addMasterSlider (juce::Component& parent, GestureFloatState& state, bool bipolar,
                                  Formatter formatter, const juce::String& caption, const juce::String& tip,
                                  bool active) const;
    /** Merges the master slider's part styles (again when what governs `active` changes). */
    void styleMasterSlider (CompositeControl& control, bool active) const;

    //==============================================================================
    // Value and envelope-follower sliders.

    /** A horizontal slider over `state` that snaps to its values and shows one selector (text and ball) per
        value, which a click selects; `texts` holds one text per value. */
    MoveControl* addHorizontalValuesSlider (juce::Rectangle<int> bounds, const ControlLook& look,
                                            LimitedIntState& state, const juce::StringArray& texts,
                                            const juce::String& caption, const juce::String& tip) const;
    /** Restyles a values slider's parts and selectors. */
    void styleValuesSlider (CompositeControl& control, bool compact, bool active) const;
    /** A two-handle slider over a low and a high bound, each with its value text and optional caption. */
    RangeSliderControl* addHorizontalBandSlider (juce::Rectangle<int> bounds, const ControlLook& look,
                                                 const juce::String& caption, GestureFloatState& low,
                                                 Formatter lowFormatter, const juce::String& lowCaption,
                                                 GestureFloatState& high, Formatter highFormatter,
                                                 const juce::String& highCaption,
                                                 const juce::String& tip) const;
    /** The envelope follower's filter band along the bottom of `parent`: the low handle on `second`, the high
       on `first`; frequencies read "Off" at the ends with `offAtEnds`; handles only `withHandles`. */
    RangeSliderControl* addEnvBandSlider (juce::Component& parent, GestureFloatState& first,
                                          GestureFloatState& second, bool offAtEnds, bool withHandles) const;
    /** The envelope follower's small level slider, filling `parent`; no handle (vertical drags). */
    MoveControl* addEnvSlider (juce::Component& parent, GestureFloatState& state, bool bipolar,
                               Formatter formatter, const juce::String& caption, const juce::String& tip,
                               bool active) const;
    /** The envelope follower's large slider with one level meter (or two, with `right`) read only through
        the peak values, and a centre line with `withCenter`. Takes `adapter`; not attached. */
    std::unique_ptr<MoveControl> createLargeEnvSlider (const juce::String& caption,
                                                       std::unique_ptr<ValueAdapter> adapter,
                                                       MeterElement::Geometry geometry, AtomicPeakValue& left,
                                                       AtomicPeakValue* right, const StyleWrapper& leftStyle,
                                                       const StyleWrapper& rightStyle, bool withCenter,
                                                       bool active) const;

    //==============================================================================
    // Menus, options and set buttons.

    /** A value menu over `state`: caption, value text and, when the factory has them, the two step buttons
        ("LEFT" previous, "RIGHT" next). The panel gives it its items (`SelectControl::setMenu`). */
    SelectControl* addMenu (juce::Rectangle<int> bounds, const ControlLook& look, LimitedIntState& state,
                            const juce::String& caption, const juce::String& tip) const;
    /** A step button of a menu: steps its menu's value down (`previous`) or up without wrapping, disabled
       where no step is possible, never toggled-looking. Not attached. */
    std::unique_ptr<FlipControl> createMenuStepButton (bool previous, bool compact) const;
    /** Restyles a menu's value, caption and step arrows and sets the look-and-feel its popup is drawn with.
     */
    void setMenuStyle (CompositeControl& control, bool active) const;
    /** An on/off option with a text over a two-valued state: each click toggles. */
    FlipControl* addBoolOption (juce::Rectangle<int> bounds, const ControlLook& look, LimitedIntState& state,
                                bool largeFont, const juce::String& text, const juce::String& tip) const;
    /** Restyles an option's text (when the option's relevance changes). */
    void styleOptionLabel (CompositeControl& control, bool active) const;
    /** An on/off option with a caption and a picture per state (the power icon when none is given; the off
        picture for on when only that is given). */
    FlipControl* addIconBoolOption (juce::Rectangle<int> bounds, const ControlLook& look,
                                    const BinaryObject* offPicture, const BinaryObject* onPicture,
                                    LimitedIntState& state, const juce::String& caption,
                                    const juce::String& tip) const;
    /** Restyles an icon option's caption and picture. */
    void styleIconBoolOption (CompositeControl& control, bool twoPictures, bool active) const;
    /** A captioned row of set buttons over `state` on a page of the envelope follower's strip: one button
        per text (its value from `values`, else its position), spread so that the row starts 1 pixel in from
        the page's left and ends 1 pixel in from its right. */
    void addEnvOptionRow (juce::Component& page, LimitedIntState& state, const juce::String& tip,
                          const juce::String& caption, const juce::StringArray& texts,
                          const std::vector<int>& values, bool active) const;
    /** A small on/off toggle showing `icon` in every state; each click steps `adapter`, which it takes.
        Not attached: the caller places it. */
    std::unique_ptr<FlipControl> createIconToggle (std::unique_ptr<ValueAdapter> adapter,
                                                   const juce::String& iconFile,
                                                   const juce::String& tip) const;
    /** A text button that sets `adapter` (which it takes) to `index`, added to `parent` at `placement`. */
    SetControl* addTextSetButton (juce::Component& parent, const Placement& placement,
                                  std::unique_ptr<ValueAdapter> adapter, int index, const juce::String& text,
                                  const juce::String& tip, bool active) const;
    /** The "auto" toggle of a follower slider over `state`, in the slider's top-right corner. */
    FlipControl* addAutoToggle (CompositeControl& slider, LimitedIntState& state, const juce::String& tip,
                                bool active) const;
    /** A button that sets `adapter` to `index` and looks on while it holds it, added to `parent`. */
    SetControl* addSetOption (juce::Component& parent, const Placement& placement, ValueAdapter* adapter,
                              int index, const juce::String& text, const juce::String& tip,
                              bool active) const;

    //==============================================================================
    // Part builders: each creates its element on this factory's carrier and registers it in the control under
    // its name (which also stacks it over the parts added before).

    /** "BACK": the slider background for `compact`, with the given corners. */
    void addBackPart (CompositeControl& control, const Corners& corners, bool compact) const;
    /** "SLOT": a background the style pass styles. */
    void addBackgroundPart (CompositeControl& control) const;
    /** "BAR": the value bar, from the bottom (vertical) or the left, or from the middle when bipolar. */
    void addBarPart (CompositeControl& control, SliderAxis axis, bool bipolar, bool compact) const;
    /** "VALUE": the adapter's text, centred at the bottom (vertical) or bottom right. */
    void addValuePart (CompositeControl& control, bool vertical) const;
    /** "CAPTION": a fixed text, centred at the top (vertical) or top left. */
    void addLabelPart (CompositeControl& control, const juce::String& caption, bool vertical) const;
    /** "HANDLE": the larger handle picture when `large` or for a full-size vertical slider, else the smaller;
        the control then re-lays out on value changes (so the handle follows the value), not on state changes.
     */
    void addHandlePart (CompositeControl& control, SliderAxis axis, bool compact, bool large) const;

    /** Merges the slider part styles into the parts that exist ("SLOT", "BAR", "VALUE", "VALUE1", "CAPTION",
        "CAPTION1", "HANDLE"). */
    void applySliderStyles (CompositeControl& control, bool compact, bool active) const;

    /** Puts a hidden host-parameter dot on `control` at `placement` when the control is bound to a host
        parameter, or `state` (may be null) is; the UI context shows the dots while control, option and
       command are held. Returns the dot, or null when nothing is bound. */
    SvgBox* addParameterDot (juce::Component* control, const StateModel* state,
                             const Placement& placement) const;

    /** A plain group box drawn behind a group of controls, added to the parent at `bounds`. */
    Box* addPanelBox (juce::Rectangle<int> bounds, const Corners& corners, bool onDisplayBack) const;

    /** The module's name, the section's name when the module has more than one section, and the band
        (" (low band)", " (mid band)", " (high band)"). */
    static juce::String getSectionBandDisplayName (const SectionBandId& section);

    //==============================================================================
    // Displays.

    /** The vector scope of the Pan and Width panels over `grid`, a gap right of the layout's anchor at the
        layout's top, as high as the row and twice that less the scope's margins wide (the layout's default
        width for rows too low for that). Styled in the module's band colour. */
    VectorScopeView* addVectorScope (AttachLayout& layout, VectorScopeGrid& grid) const;

private:
    /** A text button over `adapter` (taken; none works on the parent's) with the given looks, added to
     * `parent`. */
    SetControl* addSetButton (juce::Component& parent, const Placement& placement,
                              std::unique_ptr<ValueAdapter> adapter, int index, const juce::String& text,
                              const juce::String& tip, const StyleWrapper& backStyle,
                              const StyleWrapper& textStyle) const;

    /** The vertical or the one-sided horizontal slider. */
    MoveControl* createStandardSlider (SliderAxis axis, juce::Rectangle<int> bounds, const ControlLook& look,
                                       GestureFloatState& state, bool bipolar, Formatter formatter,
                                       const juce::String& caption, const juce::String& tip) const;

    int m_warpelId;
    int m_band;
    juce::Component& m_parent;
    bool m_menuStepButtons;
};
} // namespace wr
