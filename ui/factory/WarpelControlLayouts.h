#pragma once

#include "ui/toolkit/elements/GradientElement.h"
#include "ui/toolkit/layout/ControlLayouts.h"

#include <memory>

namespace wr
{
/** Where the parts of the module panels' controls go (`WarpelControlFactory` names the parts), in the
    control's local bounds. A full pass (size change or explicit re-layout) places every part; a value change
    places only the handle. Divisions by 2 truncate toward zero. */
class WarpelControlLayouts
{
public:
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
    /** The menu: caption on top, value at the bottom, the step buttons (when wanted) in the top-right corner.
     */
    static std::unique_ptr<LambdaControlLayout> createMenuLayout (bool stepButtons);
    /** The icon option: the caption on top, the picture below it. */
    static std::unique_ptr<LambdaControlLayout> createIconOptionLayout();
    /** The values slider: a slot between the centres of the first and last value selector (its positional
        parts), the selectors spread evenly along it (full passes only). */
    static std::unique_ptr<LambdaControlLayout> createHorizontalValuesSliderLayout();
    /** A value selector of the values slider: its text at the bottom, its ball on the slider's slot; its
        preferred size is its text's. */
    static std::unique_ptr<LambdaControlLayout> createValuesSliderSelectorLayout();
    /** The envelope follower's small slider: caption and value on the left, a thin bar at the right edge. */
    static std::unique_ptr<LambdaControlLayout> createEnvSliderLayout();
    /** The envelope follower's large slider: a 14-pixel slot with one meter, or two meters of 7 and 6 pixels
        one pixel apart, an optional centre line, caption and value below, the handle right of the slot. */
    static std::unique_ptr<LambdaControlLayout> createLargeEnvSliderLayout (bool twoMeters);

    /** The gradient slider's fill: from the handle toward the far end it fades from the first colour to the
        second, fully at the ends of the travel and not at all in the middle. */
    static GradientElement::GradientFunction createSliderGradient();
};
} // namespace wr
