/*
 * Holds the expected style schema as plain data: a table of class rows, each with its own list of
 * key rows, reached through one accessor. Nothing here registers a key or builds a style class; a
 * reader walks the rows and either compares them with live records or builds fresh records from
 * them. Names are bare, so a reader forms the full identifier from class name, "#" and key name,
 * for example "Box#BACK". A row lists only the keys its class declares itself; inherited keys come
 * from following the parent name from row to row until "Base", which has no row.
 */
#pragma once

// The style classes of the program with their keys in registration order: name, parent of the merged
// record ("" for classes with an own record only), and per key its name, kind and optional flag.

#include "ui/toolkit/style/Attributes.h"

#include <initializer_list>
#include <vector>

namespace wr::test
{
// One expected key, filled by position as name, kind and optional flag. The same name may carry
// another kind or flag in another class, so a key means something only together with its class:
// NORMAL is a Colour in BarElement, a Float in SelectableWarpelTags and SvgColours in SvgElement,
// while JUSTIFICATION is optional in TextElement but not in WaveYLabels. The rows below rely on
// the order of these fields, so a new field belongs at the end, where it does not shift the values
// already written.
struct CatalogueKey
{
    // The part of the identifier after the "#", without the class prefix. It must match the
    // registered key letter for letter, since the lookup uses the joined text: BACK_ON_DRAG in
    // WarpelButton is found only as "WarpelButton#BACK_ON_DRAG". Renaming a key here therefore has
    // to go with the same change where the key is registered. In the table the pointer refers to a
    // string literal, which lives as long as the program, so copying a row copies just the pointer
    // and leaves nothing to free.
    const char* name;
    AttributeType type;
    bool optional;
};

// One style class with the keys it declares itself. Because inherited keys are left out, the
// length of the list equals the size of the class's own record and not of its merged one:
// ReverbWarpelUi lists 1 key, while its merged record has 5, made of 1 of its own, 2 of WarpelUi
// and 2 of Box. A key name that also occurs in a parent would be a further key and no override,
// because its identifier starts with the child's name.
struct CatalogueClass
{
    // The name given to the StyleClass, which is also the prefix of its key identifiers. It need
    // not equal the C++ type that holds the keys: the row "Layer" is matched with the record of
    // OscilloscopeLayerKeys. Names must be unique, as a search by name stops at the first row that
    // fits and a second one would not be compared. This field and parent have the same type, so
    // the compiler accepts them swapped. A parent that is to be merged has to name another row or
    // "Base", since it is looked up by that text.
    const char* name;
    const char* parent;
    std::vector<CatalogueKey> keys;
};

// Gives read-only access to the one table of the test program. The function is inline, so the
// source files that include this header share the same static object. The table is built when the
// first caller arrives, which makes it usable even from the initialiser of another static. As the
// vector is const and lives until the program ends, callers may keep references to rows and
// pointers to names. Row order matters little: a parent may stand after its child, because merging
// looks parents up by name when they are needed.
inline const std::vector<CatalogueClass>& styleCatalogue()
{
    using T = AttributeType;
    // A change here has to be carried through to the totals and the registration map of the
    // catalogue test. A new class with two Colour keys, for example, turns 60 classes into 61, 349
    // keys into 351 and the Colour count from 235 into 237, and it needs a map entry for its
    // record. Rarer kinds can be counted by hand: SvgColours occurs 6 times in MenuBuilder, once
    // in SvgBox and 7 times in SvgElement, which makes 14. Those tests find keys by identifier, so
    // they do not notice a changed key order within a row.
    static const std::vector<CatalogueClass> catalogue{
        { "Box", "Base", { { "BACK", T::Colour, true }, { "CORNERS", T::Corners, true } } },
        { "AudioTriggerPanel", "Box", { { "BYPASS_OVERLAY", T::Colour, false } } },
        { "WarpelUi", "Box", { { "BYPASS_OVERLAY", T::Colour, false }, { "INACTIVE_OVERLAY", T::Colour, false } } },
        { "NoiseWarpelUi", "WarpelUi", { { "MISSING_NOISE_HINT", T::Colour, false } } },
        { "ReverbWarpelUi", "WarpelUi", { { "MISSING_REVERB_HINT", T::Colour, false } } },
        { "WarpelLine", "Box", { { "BYPASS_OVERLAY", T::Colour, false } } },
        { "PresetSearchControl", "Box", { { "FRAME", T::Colour, true }, { "FRAME_THICKNESS", T::Float, true } } },
        { "TraceView", "Base", { { "PATH", T::Colour, false }, { "DYNAMICS_MODE", T::Bool, true } } },
        { "TraceViewWithThreshold", "TraceView", { { "THRESHOLD", T::Colour, false } } },
        { "AudioTriggerFloatingGraph", "Base", { { "THRESHOLD", T::Colour, false }, { "PULSE", T::Colour, false }, { "BELOW_TRIGGER", T::Colour, false }, { "ABOVE_TRIGGER", T::Colour, false }, { "TRIGGER_MARK", T::Colour, false } } },
        { "AudioTriggerSnapshotGraph", "Base", { { "THRESHOLD", T::Colour, false }, { "PULSE", T::Colour, false }, { "BELOW_TRIGGER", T::Colour, false }, { "ABOVE_TRIGGER", T::Colour, false }, { "TRIGGER_MARK", T::Colour, false }, { "FLASH_FRAME", T::Colour, false } } },
        { "BackgroundElement", "Base", { { "NORMAL", T::Colour, true }, { "OVER", T::Colour, true }, { "DOWN", T::Colour, true }, { "ON", T::Colour, true }, { "ON_OVER", T::Colour, true }, { "ON_DOWN", T::Colour, true }, { "DISABLED", T::Colour, true }, { "CORNERS", T::Corners, true } } },
        { "BandsplitBand", "Base", { { "FONT", T::Font, false }, { "TEXT", T::Colour, false }, { "TEXT_ACTIVE", T::Colour, false }, { "HOVER", T::Colour, false }, { "UNDERLINE", T::Colour, false }, { "UNDERLINE_ACTIVE", T::Colour, false }, { "INDENT", T::Int, false } } },
        { "BandsplitSlope", "Base", { { "SLOPE", T::Colour, false } } },
        { "BarElement", "Base", { { "NORMAL", T::Colour, false }, { "OVER", T::Colour, true }, { "DOWN", T::Colour, true }, { "ON", T::Colour, true }, { "ON_OVER", T::Colour, true }, { "ON_DOWN", T::Colour, true }, { "DISABLED", T::Colour, true }, { "BORDERS", T::Borders, true }, { "IN_BORDERS", T::Borders, true }, { "IN_ADD_BORDERS", T::Borders, true }, { "CORNERS", T::Corners, true }, { "ADAPT_CORNERS", T::Bool, true }, { "RELATIVE_AREA", T::Bool, true }, { "HANDLE_WIDTH", T::Int, true }, { "HANDLE_HEIGHT", T::Int, true } } },
        { "DriveTransferCurveDisplay", "Base", { { "BACK", T::Colour, false }, { "AXIS", T::Colour, false }, { "CURVE_BACKGROUND", T::Colour, false }, { "CURVE_CURRENT_LEVEL", T::Colour, false } } },
        { "EditorControl", "Base", { { "FONT", T::Font, false }, { "TEXT", T::Colour, false }, { "CARET", T::Colour, false }, { "SELECTED_TEXT", T::Colour, true }, { "SELECTED_TEXT_BACK", T::Colour, true }, { "SELECT_ALL_WHEN_FOCUSED", T::Bool, true }, { "CARET_VISIBLE", T::Bool, true }, { "JUSTIFICATION", T::Justification, true }, { "BORDERS", T::Borders, true }, { "STAY_FOCUSED", T::Bool, true } } },
        { "FilterTransferFunctionDisplay", "Base", { { "BACK", T::Colour, false }, { "AREA", T::Colour, false }, { "OUTLINE", T::Colour, false } } },
        { "FlatRingElement", "", { { "BACK", T::Colour, false }, { "BACK_OVER", T::Colour, false } } },
        { "FrameElement", "Base", { { "NORMAL", T::Colour, true }, { "OVER", T::Colour, true }, { "DOWN", T::Colour, true }, { "ON", T::Colour, true }, { "ON_OVER", T::Colour, true }, { "ON_DOWN", T::Colour, true }, { "DISABLED", T::Colour, true }, { "CORNERS", T::Corners, true }, { "THICKNESS", T::Float, true } } },
        { "GradientElement", "Base", { { "A", T::Colour, false }, { "A_OVER", T::Colour, true }, { "A_DOWN", T::Colour, true }, { "A_ON", T::Colour, true }, { "A_ON_OVER", T::Colour, true }, { "A_ON_DOWN", T::Colour, true }, { "A_DISABLED", T::Colour, true }, { "B", T::Colour, false }, { "B_OVER", T::Colour, true }, { "B_DOWN", T::Colour, true }, { "B_ON", T::Colour, true }, { "B_ON_OVER", T::Colour, true }, { "B_ON_DOWN", T::Colour, true }, { "B_DISABLED", T::Colour, true }, { "BORDERS", T::Borders, true }, { "CORNERS", T::Corners, true } } },
        { "ImpulseResponseView", "Base", { { "BACKGROUND", T::Colour, false }, { "IR", T::Colour, false }, { "OSCILLOSCOPE", T::Colour, false }, { "OSCILLOSCOPE_CLIPPED", T::Colour, false }, { "BORDERS", T::Borders, false }, { "CORNERS", T::Corners, false } } },
        { "LabelElement", "Base", { { "FONT", T::Font, false }, { "NORMAL", T::Colour, false }, { "OVER", T::Colour, true }, { "DOWN", T::Colour, true }, { "ON", T::Colour, true }, { "ON_OVER", T::Colour, true }, { "ON_DOWN", T::Colour, true }, { "DISABLED", T::Colour, true }, { "JUSTIFICATION", T::Justification, true }, { "BORDERS", T::Borders, true } } },
        { "Layer", "Base", { { "COLOUR", T::Colour, false }, { "FROZEN_COLOUR", T::Colour, true }, { "CLIPPING_COLOUR", T::Colour, true }, { "DRAW_LINE_WHEN_CLEAR", T::Bool, true }, { "DRAW_CLIPPING", T::Bool, true } } },
        { "MenuBuilder", "Base", { { "ICON_NORMAL", T::SvgColours, true }, { "ICON_HOVER", T::SvgColours, true }, { "ICON_TICKED", T::SvgColours, true }, { "ICON_HOVER_TICKED", T::SvgColours, true }, { "ICON_INACTIVE", T::SvgColours, true }, { "ICON_INACTIVE_TICKED", T::SvgColours, true }, { "JUSTIFICATION", T::Justification, true }, { "USE_FULL_AREA", T::Bool, true }, { "REPLACES_TICK", T::Bool, true }, { "BORDERS", T::Borders, true } } },
        { "MeterElement", "Base", { { "NORMAL", T::Colour, false }, { "OVER", T::Colour, true }, { "DOWN", T::Colour, true }, { "ON", T::Colour, true }, { "ON_OVER", T::Colour, true }, { "ON_DOWN", T::Colour, true }, { "DISABLED", T::Colour, true }, { "ABOVE", T::Colour, true }, { "ABOVE_OVER", T::Colour, true }, { "ABOVE_DOWN", T::Colour, true }, { "ABOVE_ON", T::Colour, true }, { "ABOVE_ON_OVER", T::Colour, true }, { "ABOVE_ON_DOWN", T::Colour, true }, { "ABOVE_DISABLED", T::Colour, true }, { "BORDERS", T::Borders, true }, { "CORNERS", T::Corners, true } } },
        { "NotificationDisplay", "Base", { { "JUSTIFICATION", T::Justification, true } } },
        { "OscilloscopeView", "Base", { { "VIEW_MODE", T::Int, true }, { "DYNAMICS_MODE", T::Bool, true }, { "DRAW_LEFTCHANNEL", T::Bool, true }, { "DRAW_RIGHTCHANNEL", T::Bool, true }, { "LOOPED", T::Bool, true } } },
        { "PngBackgroundElement", "Base", { { "OPACITY", T::Float, true }, { "CORNERS", T::Corners, true } } },
        { "PresetTableView", "Base", { { "THUMB", T::Colour, true } } },
        { "ProgressBar", "Base", { { "COLOUR", T::Colour, false } } },
        { "RangeSliderBackElement", "Base", { { "NORMAL", T::Colour, false }, { "OVER", T::Colour, true }, { "DOWN", T::Colour, true }, { "ON", T::Colour, true }, { "ON_OVER", T::Colour, true }, { "ON_DOWN", T::Colour, true }, { "DISABLED", T::Colour, true }, { "CORNERS", T::Corners, true }, { "BORDERS", T::Borders, true }, { "LOW_OFFSET", T::Int, true }, { "HIGH_OFFSET", T::Int, true } } },
        { "RangeSliderControl", "Base", { { "MINIMUM_DISTANCE", T::Float, false }, { "MINIMUM_MIDDLE_SIZE", T::Int, false }, { "BORDERS", T::Borders, false }, { "HANDLE_SIZE", T::Int, false }, { "HANDLE_INDENT", T::Int, true } } },
        { "RangeSliderElement", "Base", { { "COLOUR", T::Colour, false }, { "COLOUR_OVER", T::Colour, true }, { "COLOUR_DOWN", T::Colour, true }, { "COLOUR_ON", T::Colour, true }, { "COLOUR_ON_OVER", T::Colour, true }, { "COLOUR_ON_DOWN", T::Colour, true }, { "COLOUR_DISABLED", T::Colour, true }, { "HANDLE", T::Colour, false }, { "HANDLE_OVER", T::Colour, true }, { "HANDLE_DOWN", T::Colour, true }, { "HANDLE_ON", T::Colour, true }, { "HANDLE_ON_OVER", T::Colour, true }, { "HANDLE_ON_DOWN", T::Colour, true }, { "HANDLE_DISABLED", T::Colour, true }, { "HANDLE_CORNERS", T::Corners, true }, { "CENTER_DOWN_IMPLIES_HANDLE_DOWN", T::Bool, true }, { "CENTER_OVER_IMPLIES_HANDLE_OVER", T::Bool, true } } },
        { "ReactiveControl", "Base", { { "OUTLINE", T::Colour, false }, { "OUTLINE_OVER", T::Colour, false }, { "OUTLINE_DOWN", T::Colour, false }, { "FILL_OVER", T::Colour, false } } },
        { "RingElement", "", { { "WIDTH", T::Float, false }, { "NORMAL", T::Colour, false }, { "OVER", T::Colour, true }, { "DOWN", T::Colour, true }, { "ON", T::Colour, true }, { "ON_OVER", T::Colour, true }, { "ON_DOWN", T::Colour, true }, { "DISABLED", T::Colour, true }, { "BORDERS", T::Borders, true } } },
        { "SelectableWarpelTags", "Base", { { "NORMAL", T::Float, false }, { "OVER", T::Float, false }, { "DOWN", T::Float, false }, { "ON", T::Float, false }, { "ON_OVER", T::Float, false }, { "ON_DOWN", T::Float, false }, { "DENIED_BACK", T::Colour, false }, { "DENIED_ON", T::Colour, false }, { "DENIED_ON_OVER", T::Colour, false }, { "DENIED_ON_DOWN", T::Colour, false }, { "RING_OVER", T::Colour, false }, { "RING_ON", T::Colour, false } } },
        { "SliderElement", "", { { "COLOUR", T::Colour, false }, { "COLOUR_OVER", T::Colour, true }, { "COLOUR_DOWN", T::Colour, true }, { "COLOUR_DISABLED", T::Colour, true } } },
        { "SmoothingCurveElement", "Base", { { "THICKNESS", T::Float, false }, { "HANDLE_RADIUS", T::Float, false }, { "NORMAL", T::Colour, false }, { "OVER", T::Colour, true }, { "DOWN", T::Colour, true }, { "ON", T::Colour, true }, { "ON_OVER", T::Colour, true }, { "ON_DOWN", T::Colour, true }, { "DISABLED", T::Colour, true }, { "HANDLE_NORMAL", T::Colour, false }, { "HANDLE_OVER", T::Colour, true }, { "HANDLE_DOWN", T::Colour, true }, { "HANDLE_ON", T::Colour, true }, { "HANDLE_ON_OVER", T::Colour, true }, { "HANDLE_ON_DOWN", T::Colour, true }, { "HANDLE_DISABLED", T::Colour, true } } },
        { "SpectrumView", "Base", { { "COLOUR", T::Colour, false }, { "STROKE", T::Colour, false } } },
        { "SvgBox", "Base", { { "PALETTE", T::SvgColours, false }, { "JUSTIFICATION", T::Justification, true }, { "BORDERS", T::Borders, true } } },
        { "SvgElement", "Base", { { "NORMAL", T::SvgColours, true }, { "OVER", T::SvgColours, true }, { "DOWN", T::SvgColours, true }, { "ON", T::SvgColours, true }, { "ON_OVER", T::SvgColours, true }, { "ON_DOWN", T::SvgColours, true }, { "DISABLED", T::SvgColours, true }, { "JUSTIFICATION", T::Justification, true }, { "BORDERS", T::Borders, true } } },
        { "TextElement", "Base", { { "FONT", T::Font, false }, { "COLOUR", T::Colour, false }, { "BORDERS", T::Borders, false }, { "JUSTIFICATION", T::Justification, true }, { "LINE_SPACING", T::Float, true }, { "MAX_TEXT_WIDTH", T::Int, true } } },
        { "TextElementKind", "", { { "KIND_COLOUR", T::Colour, false }, { "KIND_FONT", T::Font, false } } },
        { "TipView", "Base", { { "JUSTIFICATION", T::Justification, true }, { "MILLISECONDS_PER_PIXEL", T::Int, true }, { "SCROLL_DELAY", T::Int, true }, { "BLEND_WIDTH", T::Int, true } } },
        { "VectorScopeView", "Base", { { "BACKGROUND", T::Colour, false }, { "TRACE_INITIAL", T::Colour, false }, { "TRACE_FADED", T::Colour, false }, { "GRID", T::Colour, false } } },
        { "WarpelButton", "Base", { { "BACK", T::Colour, false }, { "BACK_OVER", T::Colour, false }, { "BACK_DRAG", T::Colour, false }, { "BACK_ON", T::Colour, false }, { "BACK_ON_OVER", T::Colour, false }, { "BACK_ON_DRAG", T::Colour, false } } },
        { "WarpelScreen", "Base", { { "BYPASS_OVERLAY", T::Colour, false } } },
        { "WarpelTags", "Base", { { "INACTIVE", T::Colour, false }, { "ACTIVE_ALPHA", T::Float, false } } },
        { "WaveControl", "Base", { { "WAVE", T::Colour, false }, { "PEN_PATH", T::Colour, false }, { "PEN_BACKGROUND", T::Colour, false }, { "PEN_BACKGROUND_LINE", T::Colour, false }, { "CROSSHAIRS", T::Colour, false }, { "CURVE_HANDLE_SELECTION", T::Colour, false }, { "CURVE_HANDLE_SELECTION_BYPASS", T::Colour, false }, { "CURVE_HANDLE_SELECTION_CLICKED", T::Colour, false }, { "CURVE_HANDLE_SELECTION_CLICKED_BYPASS", T::Colour, false }, { "CURVE_HANDLE_POINT_1", T::Colour, false }, { "CURVE_HANDLE_POINT_2", T::Colour, false }, { "CURVE_HANDLE_POINT_3", T::Colour, false }, { "CURVE_HANDLE_POINT_CONTOUR", T::Colour, false } } },
        { "WaveCurve", "Base", { { "WAVE", T::Colour, false }, { "WAVE_BYPASSED", T::Colour, false }, { "WAVE_NO_PHASE", T::Colour, false }, { "WAVE_NO_PHASE_BYPASSED", T::Colour, false }, { "WAVE_NO_PHASE_STRECHED", T::Colour, true }, { "WAVE_NO_PHASE_STRECHED_BYPASSED", T::Colour, true }, { "WAVE_RUNNING_LIGHT_PEAK", T::Colour, true }, { "WAVE_IN_BORDER", T::Colour, true }, { "WAVE_IN_BORDER_BYPASSED", T::Colour, true } } },
        { "WaveElement", "Base", { { "THICKNESS", T::Float, false }, { "THICKNESS_ON", T::Float, true }, { "NORMAL", T::Colour, false }, { "OVER", T::Colour, true }, { "DOWN", T::Colour, true }, { "ON", T::Colour, true }, { "ON_OVER", T::Colour, true }, { "ON_DOWN", T::Colour, true }, { "DISABLED", T::Colour, true }, { "BORDERS", T::Borders, true }, { "BASE_BORDER", T::Float, true } } },
        { "WaveGrid", "Base", { { "NARROW", T::Colour, true }, { "MEDIUM", T::Colour, true }, { "WIDE", T::Colour, true }, { "NOTE_LINES", T::Colour, true }, { "CENTER", T::Colour, true } } },
        { "WavePhaseSlider", "Base", { { "MARKER", T::Colour, false }, { "MARKER_OVER", T::Colour, true }, { "MARKER_DOWN", T::Colour, true }, { "MARKER_Y_INDENT", T::Int, true }, { "MARKER_BACK", T::Colour, false }, { "MARKER_BACK_OVER", T::Colour, true }, { "MARKER_BACK_DOWN", T::Colour, true }, { "MARKER_BACK_CORNERS", T::Corners, true }, { "OVERLAY", T::Colour, false }, { "BORDERS", T::Borders, true } } },
        { "WaveSelection", "Base", { { "OUTLINE", T::Colour, false }, { "FILL", T::Colour, false }, { "HANDLE_FILL", T::Colour, false }, { "HANDLE_OUTLINE", T::Colour, false }, { "HANDLE_SIZE", T::Int, true }, { "HANDLE_HOVER_SIZE", T::Int, true }, { "PADDING", T::Int, true } } },
        { "WaveTimeBackground", "Base", { { "LINE", T::Colour, false }, { "PATTERN", T::Colour, false } } },
        { "WaveTimeOffset", "Base", { { "BACKGROUND", T::Colour, false }, { "OSCILLOSCOPE", T::Colour, false }, { "GRID", T::Colour, false }, { "CURRENT_POSITION", T::Colour, false }, { "POINTER", T::Colour, false }, { "POINTER_PAST_END", T::Colour, false } } },
        { "WaveXLabels", "Base", { { "TEXT", T::Colour, false }, { "FONT", T::Font, false }, { "LEFT_INDENT", T::Int, true }, { "RIGHT_INDENT", T::Int, true }, { "BORDERS", T::Borders, true } } },
        { "WaveYLabels", "Base", { { "TEXT", T::Colour, false }, { "FONT", T::Font, false }, { "JUSTIFICATION", T::Justification, false }, { "TOP_INDENT", T::Int, true }, { "BORDERS", T::Borders, true } } },
        { "ZeroBreakpointMarkerLine", "Base", { { "MARKER", T::Colour, false }, { "HOVERED_MARKER", T::Colour, false }, { "HOVERED_OUTLINE", T::Colour, false } } },
    };
    // Hands out the stored table and not a copy. Callers depend on this when they pass on a
    // reference to a single row: a row taken from a temporary copy would dangle once the full
    // expression had ended. It also spares each call a copy of all 60 key lists. Later calls skip
    // the initialisation and yield the same address, so rows reached through separate calls can be
    // compared by address. The reference is const, so a test that needs an altered row has to copy
    // that row first.
    return catalogue;
}
} // namespace wr::test
