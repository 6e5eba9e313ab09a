#pragma once

#include "ui/toolkit/style/StyleClass.h"

namespace wr
{
/* The style keys of the product's views: wave editor, grid and labels, module panels and line, tags, band-split
   editor and the displays. Each holder registers its owner's keys under the owner's style class name once; the
   view classes take their keys from here, so that the style sheet can name the keys before the views exist. */

struct WaveControlKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("WaveControl");
        return record;
    }

    inline static const ColourKey WAVE{ getStyleClassId(), "WAVE", false };
    inline static const ColourKey PEN_PATH{ getStyleClassId(), "PEN_PATH", false };
    inline static const ColourKey PEN_BACKGROUND{ getStyleClassId(), "PEN_BACKGROUND", false };
    inline static const ColourKey PEN_BACKGROUND_LINE{ getStyleClassId(), "PEN_BACKGROUND_LINE", false };
    inline static const ColourKey CROSSHAIRS{ getStyleClassId(), "CROSSHAIRS", false };
    inline static const ColourKey CURVE_HANDLE_SELECTION{ getStyleClassId(), "CURVE_HANDLE_SELECTION", false };
    inline static const ColourKey CURVE_HANDLE_SELECTION_BYPASS{ getStyleClassId(), "CURVE_HANDLE_SELECTION_BYPASS", false };
    inline static const ColourKey CURVE_HANDLE_SELECTION_CLICKED{ getStyleClassId(), "CURVE_HANDLE_SELECTION_CLICKED", false };
    inline static const ColourKey CURVE_HANDLE_SELECTION_CLICKED_BYPASS{ getStyleClassId(), "CURVE_HANDLE_SELECTION_CLICKED_BYPASS", false };
    inline static const ColourKey CURVE_HANDLE_POINT_1{ getStyleClassId(), "CURVE_HANDLE_POINT_1", false };
    inline static const ColourKey CURVE_HANDLE_POINT_2{ getStyleClassId(), "CURVE_HANDLE_POINT_2", false };
    inline static const ColourKey CURVE_HANDLE_POINT_3{ getStyleClassId(), "CURVE_HANDLE_POINT_3", false };
    inline static const ColourKey CURVE_HANDLE_POINT_CONTOUR{ getStyleClassId(), "CURVE_HANDLE_POINT_CONTOUR", false };
};

struct WaveCurveKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("WaveCurve");
        return record;
    }

    inline static const ColourKey WAVE{ getStyleClassId(), "WAVE", false };
    inline static const ColourKey WAVE_BYPASSED{ getStyleClassId(), "WAVE_BYPASSED", false };
    inline static const ColourKey WAVE_NO_PHASE{ getStyleClassId(), "WAVE_NO_PHASE", false };
    inline static const ColourKey WAVE_NO_PHASE_BYPASSED{ getStyleClassId(), "WAVE_NO_PHASE_BYPASSED", false };
    inline static const ColourKey WAVE_NO_PHASE_STRECHED{ getStyleClassId(), "WAVE_NO_PHASE_STRECHED", true };
    inline static const ColourKey WAVE_NO_PHASE_STRECHED_BYPASSED{ getStyleClassId(), "WAVE_NO_PHASE_STRECHED_BYPASSED", true };
    inline static const ColourKey WAVE_RUNNING_LIGHT_PEAK{ getStyleClassId(), "WAVE_RUNNING_LIGHT_PEAK", true };
    inline static const ColourKey WAVE_IN_BORDER{ getStyleClassId(), "WAVE_IN_BORDER", true };
    inline static const ColourKey WAVE_IN_BORDER_BYPASSED{ getStyleClassId(), "WAVE_IN_BORDER_BYPASSED", true };
};

struct WaveSelectionKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("WaveSelection");
        return record;
    }

    inline static const ColourKey OUTLINE{ getStyleClassId(), "OUTLINE", false };
    inline static const ColourKey FILL{ getStyleClassId(), "FILL", false };
    inline static const ColourKey HANDLE_FILL{ getStyleClassId(), "HANDLE_FILL", false };
    inline static const ColourKey HANDLE_OUTLINE{ getStyleClassId(), "HANDLE_OUTLINE", false };
    inline static const IntKey HANDLE_SIZE{ getStyleClassId(), "HANDLE_SIZE", true };
    inline static const IntKey HANDLE_HOVER_SIZE{ getStyleClassId(), "HANDLE_HOVER_SIZE", true };
    inline static const IntKey PADDING{ getStyleClassId(), "PADDING", true };
};

struct WavePhaseSliderKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("WavePhaseSlider");
        return record;
    }

    inline static const ColourKey MARKER{ getStyleClassId(), "MARKER", false };
    inline static const ColourKey MARKER_OVER{ getStyleClassId(), "MARKER_OVER", true };
    inline static const ColourKey MARKER_DOWN{ getStyleClassId(), "MARKER_DOWN", true };
    inline static const IntKey MARKER_Y_INDENT{ getStyleClassId(), "MARKER_Y_INDENT", true };
    inline static const ColourKey MARKER_BACK{ getStyleClassId(), "MARKER_BACK", false };
    inline static const ColourKey MARKER_BACK_OVER{ getStyleClassId(), "MARKER_BACK_OVER", true };
    inline static const ColourKey MARKER_BACK_DOWN{ getStyleClassId(), "MARKER_BACK_DOWN", true };
    inline static const CornersKey MARKER_BACK_CORNERS{ getStyleClassId(), "MARKER_BACK_CORNERS", true };
    inline static const ColourKey OVERLAY{ getStyleClassId(), "OVERLAY", false };
    inline static const BordersKey BORDERS{ getStyleClassId(), "BORDERS", true };
};

struct ZeroBreakpointMarkerLineKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("ZeroBreakpointMarkerLine");
        return record;
    }

    inline static const ColourKey MARKER{ getStyleClassId(), "MARKER", false };
    inline static const ColourKey HOVERED_MARKER{ getStyleClassId(), "HOVERED_MARKER", false };
    inline static const ColourKey HOVERED_OUTLINE{ getStyleClassId(), "HOVERED_OUTLINE", false };
};

struct WaveGridKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("WaveGrid");
        return record;
    }

    inline static const ColourKey NARROW{ getStyleClassId(), "NARROW", true };
    inline static const ColourKey MEDIUM{ getStyleClassId(), "MEDIUM", true };
    inline static const ColourKey WIDE{ getStyleClassId(), "WIDE", true };
    inline static const ColourKey NOTE_LINES{ getStyleClassId(), "NOTE_LINES", true };
    inline static const ColourKey CENTER{ getStyleClassId(), "CENTER", true };

    // What the grid draws where its list holds no entry: faint white lines and no centre line.
    static juce::Colour fallbackWhite() { return juce::Colour (0xffffffffu); }
    static juce::Colour narrowFallback() { return fallbackWhite().withAlpha ((juce::uint8) 8); }
    static juce::Colour mediumFallback() { return fallbackWhite().withAlpha ((juce::uint8) 13); }
    static juce::Colour wideFallback() { return fallbackWhite().withAlpha ((juce::uint8) 20); }
    static juce::Colour noteLinesFallback() { return fallbackWhite().withAlpha ((juce::uint8) 43); }
    static juce::Colour centerFallback() { return juce::Colour (0x00000000u); }
};

struct WaveXLabelsKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("WaveXLabels");
        return record;
    }

    inline static const ColourKey TEXT{ getStyleClassId(), "TEXT", false };
    inline static const FontKey FONT{ getStyleClassId(), "FONT", false };
    inline static const IntKey LEFT_INDENT{ getStyleClassId(), "LEFT_INDENT", true };
    inline static const IntKey RIGHT_INDENT{ getStyleClassId(), "RIGHT_INDENT", true };
    inline static const BordersKey BORDERS{ getStyleClassId(), "BORDERS", true };
};

struct WaveYLabelsKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("WaveYLabels");
        return record;
    }

    inline static const ColourKey TEXT{ getStyleClassId(), "TEXT", false };
    inline static const FontKey FONT{ getStyleClassId(), "FONT", false };
    inline static const JustificationKey JUSTIFICATION{ getStyleClassId(), "JUSTIFICATION", false };
    inline static const IntKey TOP_INDENT{ getStyleClassId(), "TOP_INDENT", true };
    inline static const BordersKey BORDERS{ getStyleClassId(), "BORDERS", true };
};

struct WaveTimeOffsetKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("WaveTimeOffset");
        return record;
    }

    inline static const ColourKey BACKGROUND{ getStyleClassId(), "BACKGROUND", false };
    inline static const ColourKey OSCILLOSCOPE{ getStyleClassId(), "OSCILLOSCOPE", false };
    inline static const ColourKey GRID{ getStyleClassId(), "GRID", false };
    inline static const ColourKey CURRENT_POSITION{ getStyleClassId(), "CURRENT_POSITION", false };
    inline static const ColourKey POINTER{ getStyleClassId(), "POINTER", false };
    inline static const ColourKey POINTER_PAST_END{ getStyleClassId(), "POINTER_PAST_END", false };
};

struct WaveTimeBackgroundKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("WaveTimeBackground");
        return record;
    }

    inline static const ColourKey LINE{ getStyleClassId(), "LINE", false };
    inline static const ColourKey PATTERN{ getStyleClassId(), "PATTERN", false };
};

struct WarpelUiKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("WarpelUi");
        return record;
    }

    inline static const ColourKey BYPASS_OVERLAY{ getStyleClassId(), "BYPASS_OVERLAY", false };
    inline static const ColourKey INACTIVE_OVERLAY{ getStyleClassId(), "INACTIVE_OVERLAY", false };
};

struct NoiseWarpelUiKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("NoiseWarpelUi");
        return record;
    }

    inline static const ColourKey MISSING_NOISE_HINT{ getStyleClassId(), "MISSING_NOISE_HINT", false };
};

struct ReverbWarpelUiKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("ReverbWarpelUi");
        return record;
    }

    inline static const ColourKey MISSING_REVERB_HINT{ getStyleClassId(), "MISSING_REVERB_HINT", false };
};

struct WarpelLineKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("WarpelLine");
        return record;
    }

    inline static const ColourKey BYPASS_OVERLAY{ getStyleClassId(), "BYPASS_OVERLAY", false };
};

struct WarpelButtonKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("WarpelButton");
        return record;
    }

    inline static const ColourKey BACK{ getStyleClassId(), "BACK", false };
    inline static const ColourKey BACK_OVER{ getStyleClassId(), "BACK_OVER", false };
    inline static const ColourKey BACK_DRAG{ getStyleClassId(), "BACK_DRAG", false };
    inline static const ColourKey BACK_ON{ getStyleClassId(), "BACK_ON", false };
    inline static const ColourKey BACK_ON_OVER{ getStyleClassId(), "BACK_ON_OVER", false };
    inline static const ColourKey BACK_ON_DRAG{ getStyleClassId(), "BACK_ON_DRAG", false };
};

struct WarpelScreenKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("WarpelScreen");
        return record;
    }

    inline static const ColourKey BYPASS_OVERLAY{ getStyleClassId(), "BYPASS_OVERLAY", false };
};

struct WarpelTagsKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("WarpelTags");
        return record;
    }

    inline static const ColourKey INACTIVE{ getStyleClassId(), "INACTIVE", false };
    inline static const FloatKey ACTIVE_ALPHA{ getStyleClassId(), "ACTIVE_ALPHA", false };

    static juce::Colour inactiveFallback() { return juce::Colour (0xff808080u); }
    static constexpr float activeAlphaFallback = 1.0f;
};

struct SelectableWarpelTagsKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("SelectableWarpelTags");
        return record;
    }

    inline static const FloatKey NORMAL{ getStyleClassId(), "NORMAL", false };
    inline static const FloatKey OVER{ getStyleClassId(), "OVER", false };
    inline static const FloatKey DOWN{ getStyleClassId(), "DOWN", false };
    inline static const FloatKey ON{ getStyleClassId(), "ON", false };
    inline static const FloatKey ON_OVER{ getStyleClassId(), "ON_OVER", false };
    inline static const FloatKey ON_DOWN{ getStyleClassId(), "ON_DOWN", false };
    inline static const ColourKey DENIED_BACK{ getStyleClassId(), "DENIED_BACK", false };
    inline static const ColourKey DENIED_ON{ getStyleClassId(), "DENIED_ON", false };
    inline static const ColourKey DENIED_ON_OVER{ getStyleClassId(), "DENIED_ON_OVER", false };
    inline static const ColourKey DENIED_ON_DOWN{ getStyleClassId(), "DENIED_ON_DOWN", false };
    inline static const ColourKey RING_OVER{ getStyleClassId(), "RING_OVER", false };
    inline static const ColourKey RING_ON{ getStyleClassId(), "RING_ON", false };
};

struct BandsplitBandKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("BandsplitBand");
        return record;
    }

    inline static const FontKey FONT{ getStyleClassId(), "FONT", false };
    inline static const ColourKey TEXT{ getStyleClassId(), "TEXT", false };
    inline static const ColourKey TEXT_ACTIVE{ getStyleClassId(), "TEXT_ACTIVE", false };
    inline static const ColourKey HOVER{ getStyleClassId(), "HOVER", false };
    inline static const ColourKey UNDERLINE{ getStyleClassId(), "UNDERLINE", false };
    inline static const ColourKey UNDERLINE_ACTIVE{ getStyleClassId(), "UNDERLINE_ACTIVE", false };
    inline static const IntKey INDENT{ getStyleClassId(), "INDENT", false };
};

struct BandsplitSlopeKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("BandsplitSlope");
        return record;
    }

    inline static const ColourKey SLOPE{ getStyleClassId(), "SLOPE", false };
};

struct AudioTriggerPanelKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("AudioTriggerPanel");
        return record;
    }

    inline static const ColourKey BYPASS_OVERLAY{ getStyleClassId(), "BYPASS_OVERLAY", false };
};

struct OscilloscopeViewKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("OscilloscopeView");
        return record;
    }

    inline static const IntKey VIEW_MODE{ getStyleClassId(), "VIEW_MODE", true };
    inline static const BoolKey DYNAMICS_MODE{ getStyleClassId(), "DYNAMICS_MODE", true };
    inline static const BoolKey DRAW_LEFTCHANNEL{ getStyleClassId(), "DRAW_LEFTCHANNEL", true };
    inline static const BoolKey DRAW_RIGHTCHANNEL{ getStyleClassId(), "DRAW_RIGHTCHANNEL", true };
    inline static const BoolKey LOOPED{ getStyleClassId(), "LOOPED", true };
};

struct OscilloscopeLayerKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("Layer");
        return record;
    }

    inline static const ColourKey COLOUR{ getStyleClassId(), "COLOUR", false };
    inline static const ColourKey FROZEN_COLOUR{ getStyleClassId(), "FROZEN_COLOUR", true };
    inline static const ColourKey CLIPPING_COLOUR{ getStyleClassId(), "CLIPPING_COLOUR", true };
    inline static const BoolKey DRAW_LINE_WHEN_CLEAR{ getStyleClassId(), "DRAW_LINE_WHEN_CLEAR", true };
    inline static const BoolKey DRAW_CLIPPING{ getStyleClassId(), "DRAW_CLIPPING", true };
};

struct TraceViewKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("TraceView");
        return record;
    }

    inline static const ColourKey PATH{ getStyleClassId(), "PATH", false };
    inline static const BoolKey DYNAMICS_MODE{ getStyleClassId(), "DYNAMICS_MODE", true };
};

struct TraceViewWithThresholdKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("TraceViewWithThreshold");
        return record;
    }

    inline static const ColourKey THRESHOLD{ getStyleClassId(), "THRESHOLD", false };
};

struct AudioTriggerFloatingGraphKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("AudioTriggerFloatingGraph");
        return record;
    }

    inline static const ColourKey THRESHOLD{ getStyleClassId(), "THRESHOLD", false };
    inline static const ColourKey PULSE{ getStyleClassId(), "PULSE", false };
    inline static const ColourKey BELOW_TRIGGER{ getStyleClassId(), "BELOW_TRIGGER", false };
    inline static const ColourKey ABOVE_TRIGGER{ getStyleClassId(), "ABOVE_TRIGGER", false };
    inline static const ColourKey TRIGGER_MARK{ getStyleClassId(), "TRIGGER_MARK", false };
};

struct AudioTriggerSnapshotGraphKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("AudioTriggerSnapshotGraph");
        return record;
    }

    inline static const ColourKey THRESHOLD{ getStyleClassId(), "THRESHOLD", false };
    inline static const ColourKey PULSE{ getStyleClassId(), "PULSE", false };
    inline static const ColourKey BELOW_TRIGGER{ getStyleClassId(), "BELOW_TRIGGER", false };
    inline static const ColourKey ABOVE_TRIGGER{ getStyleClassId(), "ABOVE_TRIGGER", false };
    inline static const ColourKey TRIGGER_MARK{ getStyleClassId(), "TRIGGER_MARK", false };
    inline static const ColourKey FLASH_FRAME{ getStyleClassId(), "FLASH_FRAME", false };
};

struct SpectrumViewKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("SpectrumView");
        return record;
    }

    inline static const ColourKey COLOUR{ getStyleClassId(), "COLOUR", false };
    inline static const ColourKey STROKE{ getStyleClassId(), "STROKE", false };
};

struct VectorScopeViewKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("VectorScopeView");
        return record;
    }

    inline static const ColourKey BACKGROUND{ getStyleClassId(), "BACKGROUND", false };
    inline static const ColourKey TRACE_INITIAL{ getStyleClassId(), "TRACE_INITIAL", false };
    inline static const ColourKey TRACE_FADED{ getStyleClassId(), "TRACE_FADED", false };
    inline static const ColourKey GRID{ getStyleClassId(), "GRID", false };
};

struct ImpulseResponseViewKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("ImpulseResponseView");
        return record;
    }

    inline static const ColourKey BACKGROUND{ getStyleClassId(), "BACKGROUND", false };
    inline static const ColourKey IR{ getStyleClassId(), "IR", false };
    inline static const ColourKey OSCILLOSCOPE{ getStyleClassId(), "OSCILLOSCOPE", false };
    inline static const ColourKey OSCILLOSCOPE_CLIPPED{ getStyleClassId(), "OSCILLOSCOPE_CLIPPED", false };
    inline static const BordersKey BORDERS{ getStyleClassId(), "BORDERS", false };
    inline static const CornersKey CORNERS{ getStyleClassId(), "CORNERS", false };
};

struct DriveTransferCurveDisplayKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("DriveTransferCurveDisplay");
        return record;
    }

    inline static const ColourKey BACK{ getStyleClassId(), "BACK", false };
    inline static const ColourKey AXIS{ getStyleClassId(), "AXIS", false };
    inline static const ColourKey CURVE_BACKGROUND{ getStyleClassId(), "CURVE_BACKGROUND", false };
    inline static const ColourKey CURVE_CURRENT_LEVEL{ getStyleClassId(), "CURVE_CURRENT_LEVEL", false };
};

struct FilterTransferFunctionDisplayKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("FilterTransferFunctionDisplay");
        return record;
    }

    inline static const ColourKey BACK{ getStyleClassId(), "BACK", false };
    inline static const ColourKey AREA{ getStyleClassId(), "AREA", false };
    inline static const ColourKey OUTLINE{ getStyleClassId(), "OUTLINE", false };
};

} // namespace wr
