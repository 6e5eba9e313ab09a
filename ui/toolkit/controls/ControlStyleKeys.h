/*
 * Defines style keys as static constants grouped in one holder struct per control, with no
 * behaviour of their own. Each key is built from the class id that its holder inherits from
 * `StyleKeyOwner`, a name string and a flag, and its type states the kind of value it stands for.
 * Since the members are `inline static`, every source file that includes them shares one object
 * per key, so a key's address is the same throughout a binary.
 */
#pragma once

#include "ui/toolkit/style/StyleKeyOwner.h"

namespace wr
{
/* The style keys of the toolkit's controls that are built later: range slider, text editor, menu icons, tip
   view and progress bar. Each holder registers its owner's keys under the owner's style class name; the owner
   takes its keys from here, so that the style sheet can name them first. */

struct RangeSliderControlKeys : StyleKeyOwner<RangeSliderControlKeys>
{
    // Each holder passes itself to `StyleKeyOwner` as the template argument, which gives it a base
    // class of its own. Two holders can therefore use the same key name without sharing a class
    // id.
    static constexpr const char* styleClassName = "RangeSliderControl";

    // The string repeats the member's name, but the compiler does not check that they agree.
    // Renaming one leaves the other unchanged, and style lookups that go by name depend on the
    // string.
    inline static const FloatKey MINIMUM_DISTANCE{getStyleClassId(), "MINIMUM_DISTANCE", false};
    inline static const IntKey MINIMUM_MIDDLE_SIZE{getStyleClassId(), "MINIMUM_MIDDLE_SIZE", false};
    inline static const BordersKey BORDERS{getStyleClassId(), "BORDERS", false};
    // Sizes here are integer keys while the minimum distance is a float key; changing a key's type
    // changes the value type for whoever reads it.
    inline static const IntKey HANDLE_SIZE{getStyleClassId(), "HANDLE_SIZE", false};
    inline static const IntKey HANDLE_INDENT{getStyleClassId(), "HANDLE_INDENT", true};
};

struct EditorControlKeys : StyleKeyOwner<EditorControlKeys>
{
    static constexpr const char* styleClassName = "EditorControl";

    inline static const FontKey FONT{getStyleClassId(), "FONT", false};
    inline static const ColourKey TEXT{getStyleClassId(), "TEXT", false};
    inline static const ColourKey CARET{getStyleClassId(), "CARET", false};
    inline static const ColourKey SELECTED_TEXT{getStyleClassId(), "SELECTED_TEXT", true};
    inline static const ColourKey SELECTED_TEXT_BACK{getStyleClassId(), "SELECTED_TEXT_BACK", true};
    inline static const BoolKey SELECT_ALL_WHEN_FOCUSED{getStyleClassId(), "SELECT_ALL_WHEN_FOCUSED", true};
    inline static const BoolKey CARET_VISIBLE{getStyleClassId(), "CARET_VISIBLE", true};
    inline static const JustificationKey JUSTIFICATION{getStyleClassId(), "JUSTIFICATION", true};
    // `BORDERS` also exists in the slider and menu holders. These are three separate keys with
    // different class ids, and their flags differ too: false for the slider, true for the other
    // two.
    inline static const BordersKey BORDERS{getStyleClassId(), "BORDERS", true};
    inline static const BoolKey STAY_FOCUSED{getStyleClassId(), "STAY_FOCUSED", true};
};

struct MenuBuilderKeys : StyleKeyOwner<MenuBuilderKeys>
{
    static constexpr const char* styleClassName = "MenuBuilder";

    // Three icon states, each with a ticked twin, make six separate keys. They do not follow the
    // seven-entry `ControlState` order, so they cannot be used as a `StateKeys` array as they
    // stand.
    inline static const SvgColoursKey ICON_NORMAL{getStyleClassId(), "ICON_NORMAL", true};
    inline static const SvgColoursKey ICON_HOVER{getStyleClassId(), "ICON_HOVER", true};
    inline static const SvgColoursKey ICON_TICKED{getStyleClassId(), "ICON_TICKED", true};
    inline static const SvgColoursKey ICON_HOVER_TICKED{getStyleClassId(), "ICON_HOVER_TICKED", true};
    inline static const SvgColoursKey ICON_INACTIVE{getStyleClassId(), "ICON_INACTIVE", true};
    inline static const SvgColoursKey ICON_INACTIVE_TICKED{getStyleClassId(), "ICON_INACTIVE_TICKED", true};
    inline static const JustificationKey JUSTIFICATION{getStyleClassId(), "JUSTIFICATION", true};
    inline static const BoolKey USE_FULL_AREA{getStyleClassId(), "USE_FULL_AREA", true};
    inline static const BoolKey REPLACES_TICK{getStyleClassId(), "REPLACES_TICK", true};
    inline static const BordersKey BORDERS{getStyleClassId(), "BORDERS", true};
};

struct TipViewKeys : StyleKeyOwner<TipViewKeys>
{
    static constexpr const char* styleClassName = "TipView";

    inline static const JustificationKey JUSTIFICATION{getStyleClassId(), "JUSTIFICATION", true};
    // An integer key, like the two after it, so it is meant for whole numbers.
    inline static const IntKey MILLISECONDS_PER_PIXEL{getStyleClassId(), "MILLISECONDS_PER_PIXEL", true};
    inline static const IntKey SCROLL_DELAY{getStyleClassId(), "SCROLL_DELAY", true};
    inline static const IntKey BLEND_WIDTH{getStyleClassId(), "BLEND_WIDTH", true};
};

struct ProgressBarKeys : StyleKeyOwner<ProgressBarKeys>
{
    static constexpr const char* styleClassName = "ProgressBar";

    inline static const ColourKey COLOUR{getStyleClassId(), "COLOUR", false};
};
} // namespace wr
