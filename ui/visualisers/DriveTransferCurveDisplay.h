#pragma once

#include "ui/toolkit/editor/TimerSlave.h"
#include "ui/toolkit/elements/ConfigurableElement.h"
#include "ui/visualisers/DisplayDigest.h"
#include "ui/toolkit/tips/ControlTips.h"

#include <array>

namespace wr
{
class AtomicPeakValue;
class DriveWarpelBandState;

/** The Drive panel's small graph of what the drive stage does to one sample: the transfer curve of the
    band's style (input across, output upwards) shaped by grip, push and accent. Where the drive amount moved
    by more than 0.1 since the previous frame it fills between the curves at the lowest and the highest
    amount; the part of the curve the band's input reached (held, shrinking by 0.05 a frame) is drawn again in
    the band's colour. While inactive (the panel's call: the stage changes nothing) it draws the grip-shaped
    straight line instead.

    Reads the band's user-side settings and the band's four peak records of the Drive processor (drive low and
    high, input low and high, minima negated); without records (a panel built without a processor) the drive
    range is 0 and the input interval stays empty. Changes no state. Repainted by the editor's tick. Message
    thread only. */
class DriveTransferCurveDisplay : public ConfigurableElement, public TimerSlave, public Control
{
public:
    /** The peak records in the order driveLow, driveHigh, inputLow, inputHigh; each may be null. */
    using Peaks = std::array<AtomicPeakValue*, 4>;

    DriveTransferCurveDisplay (const UicCarrier* carrier, const DriveWarpelBandState& band,
                               const Peaks& peaks);
    ~DriveTransferCurveDisplay() override;

    /** False draws the neutral line; the caller repaints. */
    void setActive (bool active) noexcept { m_active = active; }
    bool isActive() const noexcept { return m_active; }

    /** The drive range of the last frame (0 ... 1) and the held input extremes (before the input gain). */
    float getDriveLow() const noexcept { return m_driveLow; }
    float getDriveHigh() const noexcept { return m_driveHigh; }
    float getHeldInputLow() const noexcept { return m_heldLow; }
    float getHeldInputHigh() const noexcept { return m_heldHigh; }

    /** The input gain's linear factor for a normalised input gain: -12 dB at 0, 1 at 0.5, +36 dB at 1. */
    static float inputGainFactor (float inputGain) noexcept;

    void paint (juce::Graphics& g) override;
    const StyleClass& getStyleClass() const override;
    /** Repaints when what it draws has changed: the published peaks, the held input still falling, the
        band's settings. */
    void timerCallback() override;

private:
    /** Takes what the audio side published since the last frame. */
    void readPeaks();

    const DriveWarpelBandState& m_band;
    Peaks m_peaks;
    bool m_active = true;
    float m_driveLow = 0.0f, m_driveHigh = 0.0f;
    float m_heldLow = 0.0f, m_heldHigh = 0.0f;
    /** The digest of the picture the last tick's repaint asked for. */
    std::uint64_t m_shownDigest = 0;
};
} // namespace wr
