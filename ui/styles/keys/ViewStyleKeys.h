/*
 * Declares the style keys of the wave, module, band-split and display views as static objects,
 * grouped by owner, and gives a few of them fallback values. Each holder passes itself to
 * StyleKeyOwner, whose getStyleClassId() stands for the holder's styleClassName, and each key
 * takes that id, its own text and a flag. The keys are inline static, so source files that include
 * the header share one object per key instead of registering copies. They are built during static
 * initialisation; what runs later is the fallback functions of WaveGridKeys and WarpelTagsKeys,
 * which a caller uses when it has no styled value.
 */
#pragma once

#include "ui/toolkit/style/StyleKeyOwner.h"
#include "ui/toolkit/views/VectorScopeViewKeys.h"

namespace wr
{
/* The style keys of the product's views: wave editor, grid and labels, module panels and line, tags,
   band-split editor and the displays. Each holder registers its owner's keys under the owner's style class
   name once; the view classes take their keys from here, so that the style sheet can name the keys before the
   views exist. */

struct WaveControlKeys : StyleKeyOwner<WaveControlKeys>
{
    // The name is a constexpr literal, so it is in place before any key's constructor runs during
    // static initialisation. A name that was itself built at run time, such as a string object,
    // would make the keys depend on initialisation order.
    static constexpr const char* styleClassName = "WaveControl";

    // A key is told apart by its owner as well as its text: this WAVE and the WAVE of
    // WaveCurveKeys are two keys, and styling one leaves the other alone. Within this holder each
    // text occurs once.
    inline static const ColourKey WAVE{getStyleClassId(), "WAVE", false};
    inline static const ColourKey PEN_PATH{getStyleClassId(), "PEN_PATH", false};
    inline static const ColourKey PEN_BACKGROUND{getStyleClassId(), "PEN_BACKGROUND", false};
    inline static const ColourKey PEN_BACKGROUND_LINE{getStyleClassId(), "PEN_BACKGROUND_LINE", false};
    inline static const ColourKey CROSSHAIRS{getStyleClassId(), "CROSSHAIRS", false};
    inline static const ColourKey CURVE_HANDLE_SELECTION{getStyleClassId(), "CURVE_HANDLE_SELECTION", false};
    // The four selection keys cover two independent conditions, clicked and bypassed, with one key
    // for each combination. CLICKED comes before BYPASS in the text, so code or a style sheet that
    // builds the name must keep that order.
    inline static const ColourKey CURVE_HANDLE_SELECTION_BYPASS{getStyleClassId(),
                                                                "CURVE_HANDLE_SELECTION_BYPASS", false};
    inline static const ColourKey CURVE_HANDLE_SELECTION_CLICKED{getStyleClassId(),
                                                                 "CURVE_HANDLE_SELECTION_CLICKED", false};
    inline static const ColourKey CURVE_HANDLE_SELECTION_CLICKED_BYPASS{
        getStyleClassId(), "CURVE_HANDLE_SELECTION_CLICKED_BYPASS", false};
    // Each numbered point has its own colour key, but there is one CONTOUR key without a number,
    // so this holder offers no way to style the contour per point.
    inline static const ColourKey CURVE_HANDLE_POINT_1{getStyleClassId(), "CURVE_HANDLE_POINT_1", false};
    inline static const ColourKey CURVE_HANDLE_POINT_2{getStyleClassId(), "CURVE_HANDLE_POINT_2", false};
    inline static const ColourKey CURVE_HANDLE_POINT_3{getStyleClassId(), "CURVE_HANDLE_POINT_3", false};
    inline static const ColourKey CURVE_HANDLE_POINT_CONTOUR{getStyleClassId(), "CURVE_HANDLE_POINT_CONTOUR",
                                                             false};
};

// WAVE, WAVE_NO_PHASE, WAVE_NO_PHASE_STRECHED and WAVE_IN_BORDER each have a partner ending in
// _BYPASSED. WAVE_RUNNING_LIGHT_PEAK has none, so a view cannot assume that every key here has a
// bypassed form.
struct WaveCurveKeys : StyleKeyOwner<WaveCurveKeys>
{
    static constexpr const char* styleClassName = "WaveCurve";

    inline static const ColourKey WAVE{getStyleClassId(), "WAVE", false};
    inline static const ColourKey WAVE_BYPASSED{getStyleClassId(), "WAVE_BYPASSED", false};
    inline static const ColourKey WAVE_NO_PHASE{getStyleClassId(), "WAVE_NO_PHASE", false};
    inline static const ColourKey WAVE_NO_PHASE_BYPASSED{getStyleClassId(), "WAVE_NO_PHASE_BYPASSED", false};
    // The flag changes at this point: the four keys above pass false, and the five from here to
    // the end pass true. The text is spelled exactly like the identifier, and a style sheet has to
    // use the same spelling to reach the key.
    inline static const ColourKey WAVE_NO_PHASE_STRECHED{getStyleClassId(), "WAVE_NO_PHASE_STRECHED", true};
    inline static const ColourKey WAVE_NO_PHASE_STRECHED_BYPASSED{getStyleClassId(),
                                                                  "WAVE_NO_PHASE_STRECHED_BYPASSED", true};
    inline static const ColourKey WAVE_RUNNING_LIGHT_PEAK{getStyleClassId(), "WAVE_RUNNING_LIGHT_PEAK", true};
    inline static const ColourKey WAVE_IN_BORDER{getStyleClassId(), "WAVE_IN_BORDER", true};
    inline static const ColourKey WAVE_IN_BORDER_BYPASSED{getStyleClassId(), "WAVE_IN_BORDER_BYPASSED", true};
};

struct WaveSelectionKeys : StyleKeyOwner<WaveSelectionKeys>
{
    static constexpr const char* styleClassName = "WaveSelection";

    inline static const ColourKey OUTLINE{getStyleClassId(), "OUTLINE", false};
    inline static const ColourKey FILL{getStyleClassId(), "FILL", false};
    inline static const ColourKey HANDLE_FILL{getStyleClassId(), "HANDLE_FILL", false};
    inline static const ColourKey HANDLE_OUTLINE{getStyleClassId(), "HANDLE_OUTLINE", false};
    // The two handle sizes are separate whole-number keys. A style that raises HANDLE_SIZE from 6
    // to 9 has to raise HANDLE_HOVER_SIZE too if the handle is still to grow under the mouse.
    inline static const IntKey HANDLE_SIZE{getStyleClassId(), "HANDLE_SIZE", true};
    inline static const IntKey HANDLE_HOVER_SIZE{getStyleClassId(), "HANDLE_HOVER_SIZE", true};
    inline static const IntKey PADDING{getStyleClassId(), "PADDING", true};
};

struct WavePhaseSliderKeys : StyleKeyOwner<WavePhaseSliderKeys>
{
    static constexpr const char* styleClassName = "WavePhaseSlider";

    inline static const ColourKey MARKER{getStyleClassId(), "MARKER", false};
    // MARKER and MARKER_BACK pass false, while their over and down variants pass true. A further
    // variant of either colour should follow the same split.
    inline static const ColourKey MARKER_OVER{getStyleClassId(), "MARKER_OVER", true};
    inline static const ColourKey MARKER_DOWN{getStyleClassId(), "MARKER_DOWN", true};
    inline static const IntKey MARKER_Y_INDENT{getStyleClassId(), "MARKER_Y_INDENT", true};
    inline static const ColourKey MARKER_BACK{getStyleClassId(), "MARKER_BACK", false};
    inline static const ColourKey MARKER_BACK_OVER{getStyleClassId(), "MARKER_BACK_OVER", true};
    inline static const ColourKey MARKER_BACK_DOWN{getStyleClassId(), "MARKER_BACK_DOWN", true};
    inline static const CornersKey MARKER_BACK_CORNERS{getStyleClassId(), "MARKER_BACK_CORNERS", true};
    inline static const ColourKey OVERLAY{getStyleClassId(), "OVERLAY", false};
    inline static const BordersKey BORDERS{getStyleClassId(), "BORDERS", true};
};

struct ZeroBreakpointMarkerLineKeys : StyleKeyOwner<ZeroBreakpointMarkerLineKeys>
{
    static constexpr const char* styleClassName = "ZeroBreakpointMarkerLine";

    inline static const ColourKey MARKER{getStyleClassId(), "MARKER", false};
    // The hovered line has two colours, one for the marker and one for its outline, while the line
    // at rest has only MARKER. There is no resting outline key to read.
    inline static const ColourKey HOVERED_MARKER{getStyleClassId(), "HOVERED_MARKER", false};
    inline static const ColourKey HOVERED_OUTLINE{getStyleClassId(), "HOVERED_OUTLINE", false};
};

struct WaveGridKeys : StyleKeyOwner<WaveGridKeys>
{
    static constexpr const char* styleClassName = "WaveGrid";

    // All five keys of the grid pass true, and each has a fallback function below. A line kind
    // added here needs a fallback as well, or the grid has nothing to draw with when its list
    // lacks the entry.
    inline static const ColourKey NARROW{getStyleClassId(), "NARROW", true};
    inline static const ColourKey MEDIUM{getStyleClassId(), "MEDIUM", true};
    inline static const ColourKey WIDE{getStyleClassId(), "WIDE", true};
    inline static const ColourKey NOTE_LINES{getStyleClassId(), "NOTE_LINES", true};
    inline static const ColourKey CENTER{getStyleClassId(), "CENTER", true};

    // What the grid draws where its list holds no entry: faint white lines and no centre line.
    static juce::Colour fallbackWhite() { return juce::Colour (0xffffffffu); }
    // The cast picks the withAlpha overload that takes 0 to 255. The other overload takes a float
    // from 0 to 1, and a bare int would convert to both equally well and not compile. An alpha of
    // 8 out of 255 is about 3 percent opacity.
    static juce::Colour narrowFallback() { return fallbackWhite().withAlpha ((juce::uint8)8); }
    // The alphas climb from narrow through medium to wide, 8, 13 and 20, or about 3, 5 and 8
    // percent. Keep that order when tuning them, since the difference in strength is all that
    // separates the three kinds: the base colour is the same white.
    static juce::Colour mediumFallback() { return fallbackWhite().withAlpha ((juce::uint8)13); }
    // The same alphas stand in UiColours as gridNarrow, gridMedium, gridWide and gridNoteLines, so
    // a change to one set has to be repeated in the other for both to agree. These functions build
    // the colour on each call and so do not depend on another constant being initialised first.
    static juce::Colour wideFallback() { return fallbackWhite().withAlpha ((juce::uint8)20); }
    // At 43 out of 255, about 17 percent, note lines are more than twice as strong as the wide
    // lines, yet still mostly transparent.
    static juce::Colour noteLinesFallback() { return fallbackWhite().withAlpha ((juce::uint8)43); }
    // With an alpha of 0, drawing in this colour changes no pixel, so a caller can draw the centre
    // line as usual and needs no special case for a missing entry.
    static juce::Colour centerFallback() { return juce::Colour (0x00000000u); }
};

struct WaveXLabelsKeys : StyleKeyOwner<WaveXLabelsKeys>
{
    static constexpr const char* styleClassName = "WaveXLabels";

    inline static const ColourKey TEXT{getStyleClassId(), "TEXT", false};
    inline static const FontKey FONT{getStyleClassId(), "FONT", false};
    // The horizontal labels have an indent at each end and no justification key, whereas
    // WaveYLabelsKeys has a justification and a top indent only. Code shared by both label views
    // cannot take the same set of keys for granted.
    inline static const IntKey LEFT_INDENT{getStyleClassId(), "LEFT_INDENT", true};
    inline static const IntKey RIGHT_INDENT{getStyleClassId(), "RIGHT_INDENT", true};
    inline static const BordersKey BORDERS{getStyleClassId(), "BORDERS", true};
};

struct WaveYLabelsKeys : StyleKeyOwner<WaveYLabelsKeys>
{
    static constexpr const char* styleClassName = "WaveYLabels";

    inline static const ColourKey TEXT{getStyleClassId(), "TEXT", false};
    inline static const FontKey FONT{getStyleClassId(), "FONT", false};
    // The justification passes false like the text colour and the font, while the indent and the
    // borders below pass true.
    inline static const JustificationKey JUSTIFICATION{getStyleClassId(), "JUSTIFICATION", false};
    inline static const IntKey TOP_INDENT{getStyleClassId(), "TOP_INDENT", true};
    inline static const BordersKey BORDERS{getStyleClassId(), "BORDERS", true};
};

struct WaveTimeOffsetKeys : StyleKeyOwner<WaveTimeOffsetKeys>
{
    static constexpr const char* styleClassName = "WaveTimeOffset";

    inline static const ColourKey BACKGROUND{getStyleClassId(), "BACKGROUND", false};
    inline static const ColourKey OSCILLOSCOPE{getStyleClassId(), "OSCILLOSCOPE", false};
    inline static const ColourKey GRID{getStyleClassId(), "GRID", false};
    inline static const ColourKey CURRENT_POSITION{getStyleClassId(), "CURRENT_POSITION", false};
    inline static const ColourKey POINTER{getStyleClassId(), "POINTER", false};
    // This is a key apart from POINTER, so the past-end case can be styled without changing the
    // ordinary pointer. A view has to choose between the two itself.
    inline static const ColourKey POINTER_PAST_END{getStyleClassId(), "POINTER_PAST_END", false};
};

struct WaveTimeBackgroundKeys : StyleKeyOwner<WaveTimeBackgroundKeys>
{
    static constexpr const char* styleClassName = "WaveTimeBackground";

    inline static const ColourKey LINE{getStyleClassId(), "LINE", false};
    inline static const ColourKey PATTERN{getStyleClassId(), "PATTERN", false};
};

struct WarpelUiKeys : StyleKeyOwner<WarpelUiKeys>
{
    static constexpr const char* styleClassName = "WarpelUi";

    // The text BYPASS_OVERLAY also occurs in WarpelLineKeys, WarpelScreenKeys and
    // AudioTriggerPanelKeys. Those are four separate keys, so a common look needs the same colour
    // set under all four style classes.
    inline static const ColourKey BYPASS_OVERLAY{getStyleClassId(), "BYPASS_OVERLAY", false};
    inline static const ColourKey INACTIVE_OVERLAY{getStyleClassId(), "INACTIVE_OVERLAY", false};
};

// The holder derives from StyleKeyOwner and not from WarpelUiKeys, so it does not inherit the
// overlay keys. They have to be named through WarpelUiKeys, and only the hint is found here.
// ReverbWarpelUiKeys is built the same way.
struct NoiseWarpelUiKeys : StyleKeyOwner<NoiseWarpelUiKeys>
{
    static constexpr const char* styleClassName = "NoiseWarpelUi";

    inline static const ColourKey MISSING_NOISE_HINT{getStyleClassId(), "MISSING_NOISE_HINT", false};
};

struct ReverbWarpelUiKeys : StyleKeyOwner<ReverbWarpelUiKeys>
{
    static constexpr const char* styleClassName = "ReverbWarpelUi";

    inline static const ColourKey MISSING_REVERB_HINT{getStyleClassId(), "MISSING_REVERB_HINT", false};
};

struct WarpelLineKeys : StyleKeyOwner<WarpelLineKeys>
{
    static constexpr const char* styleClassName = "WarpelLine";

    inline static const ColourKey BYPASS_OVERLAY{getStyleClassId(), "BYPASS_OVERLAY", false};
};

struct WarpelButtonKeys : StyleKeyOwner<WarpelButtonKeys>
{
    static constexpr const char* styleClassName = "WarpelButton";

    // The six colours are the off and on states, each at rest, under the mouse and dragged. The
    // third state is called DRAG here, where SelectableWarpelTagsKeys has DOWN, and there is no
    // key for a disabled button.
    inline static const ColourKey BACK{getStyleClassId(), "BACK", false};
    inline static const ColourKey BACK_OVER{getStyleClassId(), "BACK_OVER", false};
    inline static const ColourKey BACK_DRAG{getStyleClassId(), "BACK_DRAG", false};
    inline static const ColourKey BACK_ON{getStyleClassId(), "BACK_ON", false};
    inline static const ColourKey BACK_ON_OVER{getStyleClassId(), "BACK_ON_OVER", false};
    inline static const ColourKey BACK_ON_DRAG{getStyleClassId(), "BACK_ON_DRAG", false};
};

struct WarpelScreenKeys : StyleKeyOwner<WarpelScreenKeys>
{
    static constexpr const char* styleClassName = "WarpelScreen";

    inline static const ColourKey BYPASS_OVERLAY{getStyleClassId(), "BYPASS_OVERLAY", false};
};

struct WarpelTagsKeys : StyleKeyOwner<WarpelTagsKeys>
{
    static constexpr const char* styleClassName = "WarpelTags";

    inline static const ColourKey INACTIVE{getStyleClassId(), "INACTIVE", false};
    // The two states are styled by different kinds of value: an inactive tag by a whole colour, an
    // active one by an alpha alone. The active tag's colour therefore has to come from somewhere
    // other than this holder.
    inline static const FloatKey ACTIVE_ALPHA{getStyleClassId(), "ACTIVE_ALPHA", false};

    // Opaque mid grey: 0x80 is 128 out of 255 in red, green and blue. A fallback does not go with
    // one value of the flag, since the keys here pass false and those of WaveGridKeys pass true.
    static juce::Colour inactiveFallback() { return juce::Colour (0xff808080u); }
    static constexpr float activeAlphaFallback = 1.0f;
};

struct SelectableWarpelTagsKeys : StyleKeyOwner<SelectableWarpelTagsKeys>
{
    static constexpr const char* styleClassName = "SelectableWarpelTags";

    // The six interaction states are floats here, not colours as in WarpelButtonKeys. A colour
    // entry in a style sheet would not suit these keys even though the state names look alike.
    inline static const FloatKey NORMAL{getStyleClassId(), "NORMAL", false};
    inline static const FloatKey OVER{getStyleClassId(), "OVER", false};
    inline static const FloatKey DOWN{getStyleClassId(), "DOWN", false};
    inline static const FloatKey ON{getStyleClassId(), "ON", false};
    inline static const FloatKey ON_OVER{getStyleClassId(), "ON_OVER", false};
    inline static const FloatKey ON_DOWN{getStyleClassId(), "ON_DOWN", false};
    // The denied colours have over and down variants for the on state only. When a denied tag is
    // off, DENIED_BACK is the single key available, whatever the mouse does.
    inline static const ColourKey DENIED_BACK{getStyleClassId(), "DENIED_BACK", false};
    inline static const ColourKey DENIED_ON{getStyleClassId(), "DENIED_ON", false};
    inline static const ColourKey DENIED_ON_OVER{getStyleClassId(), "DENIED_ON_OVER", false};
    inline static const ColourKey DENIED_ON_DOWN{getStyleClassId(), "DENIED_ON_DOWN", false};
    inline static const ColourKey RING_OVER{getStyleClassId(), "RING_OVER", false};
    inline static const ColourKey RING_ON{getStyleClassId(), "RING_ON", false};
};

struct BandsplitBandKeys : StyleKeyOwner<BandsplitBandKeys>
{
    static constexpr const char* styleClassName = "BandsplitBand";

    inline static const FontKey FONT{getStyleClassId(), "FONT", false};
    inline static const ColourKey TEXT{getStyleClassId(), "TEXT", false};
    inline static const ColourKey TEXT_ACTIVE{getStyleClassId(), "TEXT_ACTIVE", false};
    inline static const ColourKey HOVER{getStyleClassId(), "HOVER", false};
    inline static const ColourKey UNDERLINE{getStyleClassId(), "UNDERLINE", false};
    inline static const ColourKey UNDERLINE_ACTIVE{getStyleClassId(), "UNDERLINE_ACTIVE", false};
    // This indent passes false, unlike the indent keys of the wave labels and the phase slider,
    // which pass true.
    inline static const IntKey INDENT{getStyleClassId(), "INDENT", false};
};

struct BandsplitSlopeKeys : StyleKeyOwner<BandsplitSlopeKeys>
{
    static constexpr const char* styleClassName = "BandsplitSlope";

    inline static const ColourKey SLOPE{getStyleClassId(), "SLOPE", false};
};

struct AudioTriggerPanelKeys : StyleKeyOwner<AudioTriggerPanelKeys>
{
    static constexpr const char* styleClassName = "AudioTriggerPanel";

    inline static const ColourKey BYPASS_OVERLAY{getStyleClassId(), "BYPASS_OVERLAY", false};
};

struct OscilloscopeViewKeys : StyleKeyOwner<OscilloscopeViewKeys>
{
    static constexpr const char* styleClassName = "OscilloscopeView";

    // The mode is a plain int, so the number in a style has to match the numbering the view uses.
    // Nothing at this level checks its range.
    inline static const IntKey VIEW_MODE{getStyleClassId(), "VIEW_MODE", true};
    inline static const BoolKey DYNAMICS_MODE{getStyleClassId(), "DYNAMICS_MODE", true};
    // The channels are switched by two independent flags, so left, right, both or neither can be
    // chosen. This holder has no colours; those are in OscilloscopeLayerKeys.
    inline static const BoolKey DRAW_LEFTCHANNEL{getStyleClassId(), "DRAW_LEFTCHANNEL", true};
    inline static const BoolKey DRAW_RIGHTCHANNEL{getStyleClassId(), "DRAW_RIGHTCHANNEL", true};
    inline static const BoolKey LOOPED{getStyleClassId(), "LOOPED", true};
};

struct OscilloscopeLayerKeys : StyleKeyOwner<OscilloscopeLayerKeys>
{
    // The style class is named Layer, not OscilloscopeLayer. Every other holder in this header
    // uses its own name without the ending Keys, so a style sheet entry derived from that pattern
    // would miss this one.
    static constexpr const char* styleClassName = "Layer";

    inline static const ColourKey COLOUR{getStyleClassId(), "COLOUR", false};
    inline static const ColourKey FROZEN_COLOUR{getStyleClassId(), "FROZEN_COLOUR", true};
    inline static const ColourKey CLIPPING_COLOUR{getStyleClassId(), "CLIPPING_COLOUR", true};
    inline static const BoolKey DRAW_LINE_WHEN_CLEAR{getStyleClassId(), "DRAW_LINE_WHEN_CLEAR", true};
    inline static const BoolKey DRAW_CLIPPING{getStyleClassId(), "DRAW_CLIPPING", true};
};

struct TraceViewKeys : StyleKeyOwner<TraceViewKeys>
{
    static constexpr const char* styleClassName = "TraceView";

    inline static const ColourKey PATH{getStyleClassId(), "PATH", false};
    // OscilloscopeViewKeys has a key with the same text. The two belong to different owners, so
    // switching the mode for one view does not switch it for the other.
    inline static const BoolKey DYNAMICS_MODE{getStyleClassId(), "DYNAMICS_MODE", true};
};

struct TraceViewWithThresholdKeys : StyleKeyOwner<TraceViewWithThresholdKeys>
{
    static constexpr const char* styleClassName = "TraceViewWithThreshold";

    // Only the threshold colour is declared here. The trace colour is TraceViewKeys::PATH, which
    // this holder does not inherit.
    inline static const ColourKey THRESHOLD{getStyleClassId(), "THRESHOLD", false};
};

struct AudioTriggerFloatingGraphKeys : StyleKeyOwner<AudioTriggerFloatingGraphKeys>
{
    static constexpr const char* styleClassName = "AudioTriggerFloatingGraph";

    inline static const ColourKey THRESHOLD{getStyleClassId(), "THRESHOLD", false};
    inline static const ColourKey PULSE{getStyleClassId(), "PULSE", false};
    inline static const ColourKey BELOW_TRIGGER{getStyleClassId(), "BELOW_TRIGGER", false};
    inline static const ColourKey ABOVE_TRIGGER{getStyleClassId(), "ABOVE_TRIGGER", false};
    inline static const ColourKey TRIGGER_MARK{getStyleClassId(), "TRIGGER_MARK", false};
};

struct AudioTriggerSnapshotGraphKeys : StyleKeyOwner<AudioTriggerSnapshotGraphKeys>
{
    static constexpr const char* styleClassName = "AudioTriggerSnapshotGraph";

    // The first five texts repeat those of AudioTriggerFloatingGraphKeys under another owner,
    // which lets the two graphs be styled differently. A trigger colour meant for both has to be
    // set twice; FLASH_FRAME exists only here.
    inline static const ColourKey THRESHOLD{getStyleClassId(), "THRESHOLD", false};
    inline static const ColourKey PULSE{getStyleClassId(), "PULSE", false};
    inline static const ColourKey BELOW_TRIGGER{getStyleClassId(), "BELOW_TRIGGER", false};
    inline static const ColourKey ABOVE_TRIGGER{getStyleClassId(), "ABOVE_TRIGGER", false};
    inline static const ColourKey TRIGGER_MARK{getStyleClassId(), "TRIGGER_MARK", false};
    inline static const ColourKey FLASH_FRAME{getStyleClassId(), "FLASH_FRAME", false};
};

struct SpectrumViewKeys : StyleKeyOwner<SpectrumViewKeys>
{
    static constexpr const char* styleClassName = "SpectrumView";

    inline static const ColourKey COLOUR{getStyleClassId(), "COLOUR", false};
    inline static const ColourKey STROKE{getStyleClassId(), "STROKE", false};
};

struct ImpulseResponseViewKeys : StyleKeyOwner<ImpulseResponseViewKeys>
{
    static constexpr const char* styleClassName = "ImpulseResponseView";

    inline static const ColourKey BACKGROUND{getStyleClassId(), "BACKGROUND", false};
    inline static const ColourKey IR{getStyleClassId(), "IR", false};
    inline static const ColourKey OSCILLOSCOPE{getStyleClassId(), "OSCILLOSCOPE", false};
    inline static const ColourKey OSCILLOSCOPE_CLIPPED{getStyleClassId(), "OSCILLOSCOPE_CLIPPED", false};
    // Borders and corners pass false here, whereas the BORDERS and MARKER_BACK_CORNERS keys of the
    // wave views pass true. Copying a line from one of those holders would bring the other flag
    // along.
    inline static const BordersKey BORDERS{getStyleClassId(), "BORDERS", false};
    inline static const CornersKey CORNERS{getStyleClassId(), "CORNERS", false};
};

struct DriveTransferCurveDisplayKeys : StyleKeyOwner<DriveTransferCurveDisplayKeys>
{
    static constexpr const char* styleClassName = "DriveTransferCurveDisplay";

    inline static const ColourKey BACK{getStyleClassId(), "BACK", false};
    inline static const ColourKey AXIS{getStyleClassId(), "AXIS", false};
    inline static const ColourKey CURVE_BACKGROUND{getStyleClassId(), "CURVE_BACKGROUND", false};
    inline static const ColourKey CURVE_CURRENT_LEVEL{getStyleClassId(), "CURVE_CURRENT_LEVEL", false};
};

struct FilterTransferFunctionDisplayKeys : StyleKeyOwner<FilterTransferFunctionDisplayKeys>
{
    static constexpr const char* styleClassName = "FilterTransferFunctionDisplay";

    // BACK is also a key of DriveTransferCurveDisplayKeys and WarpelButtonKeys; the class id keeps
    // the three apart.
    inline static const ColourKey BACK{getStyleClassId(), "BACK", false};
    inline static const ColourKey AREA{getStyleClassId(), "AREA", false};
    inline static const ColourKey OUTLINE{getStyleClassId(), "OUTLINE", false};
};

} // namespace wr
