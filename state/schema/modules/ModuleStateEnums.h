#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include "state/schema/StoredEnumeration.h"

// The enumerations stored in the band states of the modules, and each module's section numbering.
// Every enumeration is persisted as its integer; the counts are the number of values its node reports
// and the range that document reading clamps to.

namespace wr
{
namespace Defs
{
    // Range of the Time module's time offset: as LFO length, 1/2/4/8 bars, 2.5/10/20 ms.
    enum class TimeMaxOffset : int32_t
    {
        AsLfoLength = 0,
        Bar1,
        Bars2,
        Bars4,
        Bars8,
        Ms2_5,
        Ms10,
        Ms20
    };

    constexpr int kNumTimeMaxOffsets = 8;

    enum class TimeStepMode : int32_t
    {
        Smooth = 0,
        Instant
    };

    constexpr int kNumTimeStepModes = 2;

    // Tempo division of the Reverb pre-delay; None lets the pre-delay follow "delayTime".
    enum class ReverbDelaySync : int32_t
    {
        None = 0,
        Sixteenth,
        Eighth,
        DottedEighth,
        Quarter
    };

    constexpr int kNumReverbDelaySyncs = 5;

    // Note length at the centre of the Delay module's time sweep.
    enum class DelayTimeCenter : int32_t
    {
        D1_128 = 0,
        D1_64,
        D1_32,
        D1_16T,
        D1_16,
        D1_8T,
        D1_8,
        D1_8D,
        D1_4T,
        D1_4,
        D5_16,
        D1_4D,
        D1_2T,
        D1_2,
        D4_4T,
        D4_4,
        D6_4,
        D8_4T,
        D8_4,
        D16_4
    };

    constexpr int kNumDelayTimeCenters = 20;

    // The twelve shaping curves of the Drive module.
    enum class DriveStyle : int32_t
    {
        SoftClip = 0,
        SmoothClip,
        HardClip,
        SoftSquare,
        HardSquare,
        SoftRectify,
        HardRectify,
        SkewFold,
        SineFold,
        TriangleFold,
        SawFold,
        ExtremeFold
    };

    constexpr int kNumDriveStyles = 12;

    // Range of the Shift module's shift amount.
    enum class FrequencyShifterShiftRange : int32_t
    {
        Hz1 = 0,
        Hz10,
        Hz100,
        Hz1000,
        Hz18000,
        Bar1,
        Quarter,
        Sixteenth
    };

    constexpr int kNumFrequencyShifterShiftRanges = 8;
} // namespace Defs

// Pan law or stereo mode of a Pan band: "3dB", "4.5dB", "6dB", "0dB", "Combined".
enum class PanWarpelModulationMode : int32_t
{
    Law3dB = 0,
    Law4_5dB,
    Law6dB,
    Law0dB,
    Combined
};

constexpr int kNumPanModulationModes = 5;

// Clipping curve of the Korg filter model: 0 the soft curve, 1 the hard one.
enum class KorgClippingCurve : int32_t
{
    Soft = 0,
    Hard
};

constexpr int kNumKorgClippingCurves = 2;

// The twenty filter types the Filter panel offers; the filter engine's type is this value plus 1.
enum class FilterWrapperTypeWithoutByPass : int32_t
{
    CleanLp6 = 0,
    CleanLp12,
    WarmLp12,
    CleanLp24,
    WarmLp24,
    CleanHp6,
    CleanHp12,
    WarmHp12,
    CleanHp24,
    WarmHp24,
    CleanBp12,
    WarmBp12,
    CleanBp24,
    WarmBp24,
    CleanNotch12,
    WarmNotch12,
    CleanNotch24,
    WarmNotch24,
    CleanPeak12,
    CleanPeak24
};

constexpr int kNumFilterTypesWithoutBypass = 20;

// Shifter size of a Shift band: 4 * 2^value stages.
enum class ShiftWarpelNumStages : int32_t
{
    Stages4 = 0,
    Stages8,
    Stages16,
    Stages32,
    Stages64,
    Stages128,
    Stages256
};

constexpr int kNumShiftStageCounts = 7;

enum class LiquidWarpelTypeWithByPass : int32_t
{
    Off = 0,
    Flanger,
    Phaser
};

constexpr int kNumLiquidTypes = 3;

enum class LiquidWarpelMode : int32_t
{
    Plus = 0,
    Minus
};

constexpr int kNumLiquidModes = 2;

enum class LiquidWarpelPhaserStages : int32_t
{
    Stages4 = 0,
    Stages8,
    Stages12,
    Stages16
};

constexpr int kNumLiquidPhaserStages = 4;

// Which channels the oscilloscope draws: "Left", "Both", "Split", "Right".
enum class OscilloscopeWarpelViewMode : int32_t
{
    Left = 0,
    Both,
    Split,
    Right
};

constexpr int kNumOscilloscopeViewModes = 4;

// Section numbering of each module's bands (also the index of its "linkLfosInSections" flags).
enum class TimeWarpelSectionIndex : int32_t
{
    Time = 0
};
enum class CrushWarpelSectionIndex : int32_t
{
    Bits = 0,
    Decimate
};
enum class FilterWarpelSectionIndex : int32_t
{
    Cutoff = 0,
    Resonance
};
enum class PanWarpelSectionIndex : int32_t
{
    Pan = 0
};
enum class ReverbWarpelSectionIndex : int32_t
{
    Send = 0,
    Volume
};
enum class VolumeWarpelSectionIndex : int32_t
{
    Volume = 0
};
enum class DelayWarpelSectionIndex : int32_t
{
    Send = 0,
    Volume,
    Time
};
enum class WidthWarpelSectionIndex : int32_t
{
    Width = 0
};
enum class NoiseWarpelSectionIndex : int32_t
{
    Volume = 0,
    Pitch
};
enum class DriveWarpelSectionIndex : int32_t
{
    Drive = 0
};
enum class DynamicsWarpelSectionIndex : int32_t
{
    Dynamics = 0
};
enum class LiquidWarpelSectionIndex : int32_t
{
    Center = 0,
    Feedback
};
enum class OscilloscopeWarpelSectionIndex : int32_t
{
    Oscilloscope = 0
};
enum class ShiftWarpelSectionIndex : int32_t
{
    Shift = 0,
    Feedback
};

WR_STORED_ENUMERATION (Defs::TimeMaxOffset, Defs::kNumTimeMaxOffsets)
WR_STORED_ENUMERATION (Defs::TimeStepMode, Defs::kNumTimeStepModes)
WR_STORED_ENUMERATION (Defs::ReverbDelaySync, Defs::kNumReverbDelaySyncs)
WR_STORED_ENUMERATION (Defs::DelayTimeCenter, Defs::kNumDelayTimeCenters)
WR_STORED_ENUMERATION (Defs::DriveStyle, Defs::kNumDriveStyles)
WR_STORED_ENUMERATION (Defs::FrequencyShifterShiftRange, Defs::kNumFrequencyShifterShiftRanges)
WR_STORED_ENUMERATION (PanWarpelModulationMode, kNumPanModulationModes)
WR_STORED_ENUMERATION (KorgClippingCurve, kNumKorgClippingCurves)
WR_STORED_ENUMERATION (FilterWrapperTypeWithoutByPass, kNumFilterTypesWithoutBypass)
WR_STORED_ENUMERATION (ShiftWarpelNumStages, kNumShiftStageCounts)
WR_STORED_ENUMERATION (LiquidWarpelTypeWithByPass, kNumLiquidTypes)
WR_STORED_ENUMERATION (LiquidWarpelMode, kNumLiquidModes)
WR_STORED_ENUMERATION (LiquidWarpelPhaserStages, kNumLiquidPhaserStages)
WR_STORED_ENUMERATION (OscilloscopeWarpelViewMode, kNumOscilloscopeViewModes)

// The texts and values that stand for the stored numbers. Every look-up takes the stored integer and
// answers an empty text (or the neutral value named) for a number outside the enumeration.
namespace ModuleStateTexts
{
    // "As LFO Length", "1 Bar", "2 Bars", "4 Bars", "8 Bars", "2.5ms", "10ms", "20ms".
    juce::String timeMaxOffset (int value);

    // "Smooth", "Instant".
    juce::String timeStepMode (int value);

    // "1/128" ... "16/4", in index order.
    juce::String delayTimeCenter (int value);

    // The note length of a delay centre in whole notes; one whole note outside 0 .. 19.
    double delayTimeCenterWholeNotes (int value);

    // The pre-delay note length of a delay sync in whole notes; 0 for None and outside 1 .. 4.
    double reverbDelaySyncWholeNotes (int value);

    // "3dB", "4.5dB", "6dB", "0dB", "Combined".
    juce::String panModulationMode (int value);

    // "Clean LP 6dB" ... "Clean Peak 24dB" and their menu sections ("LOW-PASS" ... "PEAK").
    juce::String filterType (int value);
    juce::String filterTypeSection (int value);

    // "Soft Clip" ... "Extreme Fold" and their menu groups ("CLIP", "SQUARE", "RECTIFY", "WAVEFOLDING").
    juce::String driveStyle (int value);
    juce::String driveStyleGroup (int value);

    // "4" ... "256", and the number of shifter stages, 4 * 2^value (0 outside 0 .. 6).
    juce::String shiftNumStages (int value);
    int shiftStageCount (int value);

    // "1 Hz", "10 Hz", "100 Hz", "1000 Hz", "18000 Hz", "1 Bar", "1/4", "1/16".
    juce::String shiftRange (int value);

    // "Off", "Flanger", "Phaser".
    juce::String liquidType (int value);

    // "4", "8", "12", "16".
    juce::String liquidPhaserStages (int value);

    // "Left", "Both", "Split", "Right".
    juce::String oscilloscopeViewMode (int value);
} // namespace ModuleStateTexts
} // namespace wr
