#pragma once

#include "ui/toolkit/core/UicCarrier.h"
#include "ui/toolkit/layout/ControlLayouts.h"
#include "ui/toolkit/style/Attributes.h"

#include <memory>

namespace wr
{
class Box;
class CompositeControl;
struct SectionBandId;

/** Builds the standard controls of the module panels for one module and band: every control is a composite
    control whose parts are styled elements registered under fixed names ("BACK", "SLOT", "BAR", "VALUE",
    "CAPTION", "HANDLE", ...), placed by a layout function and styled from the style sheet with the factory's
    module and band. `compact` selects the smaller variant of a control, `active` the module-coloured one.

    Cheap and owning nothing: the controls it builds belong to the component they are added to. Module id 14
    stands for no module (with band 3; band 1 for parts of the wave buttons). Message thread only. */
class WarpelControlFactory : public UicCarrier
{
public:
    /** The module without a module of its own: its styles take fixed colours. */
    static constexpr int noModule = 14;

    WarpelControlFactory (const UicCarrier& carrier, int warpelId, int band, juce::Component* parent,
                          bool menuStepButtons);
    ~WarpelControlFactory() override;

    int getWarpelId() const noexcept { return m_warpelId; }
    int getBand() const noexcept { return m_band; }
    juce::Component* getParent() const noexcept { return m_parent; }
    bool hasMenuStepButtons() const noexcept { return m_menuStepButtons; }

    //==============================================================================
    // Layouts: the parts in the control's local bounds. A full pass (size change or explicit re-layout) places
    // every part; a value change places only the handle. Divisions by 2 truncate toward zero.

    /** The vertical slider: a slot of width 5 (4 compact) from y 20 to 22 above the bottom (none when the
        control is 42 or less high), the caption on top, the value at the bottom, the handle on the slot. */
    static std::unique_ptr<LambdaControlLayout> createVerticalSliderLayout (bool compact);
    /** The horizontal slider, one-sided (caption over value) or two-sided (two captions and values). */
    static std::unique_ptr<LambdaControlLayout> createHorizontalSliderLayout (bool twoSided);
    /** The audio-trigger panel's vertical slider. */
    static std::unique_ptr<LambdaControlLayout> createVerticalTriggerSliderLayout();
    /** The icon slider: the icon on the left, the value beside it, a thin level bar at the right edge. */
    static std::unique_ptr<LambdaControlLayout> createIconSliderLayout();
    /** The master slider: caption and value on the left, a thin bar at the right edge. */
    static std::unique_ptr<LambdaControlLayout> createMasterSliderLayout();
    /** The menu: caption on top, value at the bottom, the step buttons (when wanted) in the top-right corner. */
    static std::unique_ptr<LambdaControlLayout> createMenuLayout (bool stepButtons);
    /** The icon option: the caption on top, the picture below it. */
    static std::unique_ptr<LambdaControlLayout> createIconOptionLayout();

    //==============================================================================
    // Part builders: each creates its element on this factory's carrier and registers it in the control under
    // its name (which also stacks it over the parts added before).

    /** "BACK": the slider background for `compact`, with the given corners. */
    void addBackPart (CompositeControl& control, const Corners& corners, bool compact) const;
    /** "SLOT": a background the style pass styles. */
    void addBackgroundPart (CompositeControl& control) const;
    /** "BAR": the value bar, from the bottom (vertical) or the left, or from the middle when bipolar. */
    void addBarPart (CompositeControl& control, bool bipolar, bool compact, bool vertical) const;
    /** "VALUE": the adapter's text, centred at the bottom (vertical) or bottom right. */
    void addValuePart (CompositeControl& control, bool vertical) const;
    /** "CAPTION": a fixed text, centred at the top (vertical) or top left. */
    void addLabelPart (CompositeControl& control, const juce::String& caption, bool vertical) const;
    /** "HANDLE": the larger handle picture when `large` or for a full-size vertical slider, else the smaller;
        the control then re-lays out on value changes (so the handle follows the value), not on state changes. */
    void addHandlePart (CompositeControl& control, bool compact, bool vertical, bool large) const;

    /** Merges the slider part styles into the parts that exist ("SLOT", "BAR", "VALUE", "VALUE1", "CAPTION",
        "CAPTION1", "HANDLE"). */
    void applySliderStyles (CompositeControl& control, bool compact, bool active) const;

    /** A plain group box drawn behind a group of controls, added to the parent at `bounds`. */
    Box* addPanelBox (juce::Rectangle<int> bounds, const Corners& corners, bool flag) const;

    /** The module's name, the section's name when the module has more than one section, and the band
        (" (low band)", " (mid band)", " (high band)"). */
    static juce::String getSectionBandDisplayName (const SectionBandId& section);

private:
    int m_warpelId;
    int m_band;
    juce::Component* m_parent;
    bool m_menuStepButtons;
};
} // namespace wr
