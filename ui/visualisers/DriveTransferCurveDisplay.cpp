/*
 * Draws a drive stage's transfer curve and the part of it that the input currently reaches. Each
 * timer tick peeks at the peak records, hashes everything paint would draw from and asks for a
 * repaint only when the hash changes. Paint then takes the records through readPeaks, draws, and
 * shrinks the held input extremes by one step. That shrinking alters the next tick's hash, so
 * frames keep coming until the extremes rest at 0.
 */
#include "ui/visualisers/DriveTransferCurveDisplay.h"

#include "state/context/FollowerMeters.h"
#include "state/schema/modules/DriveWarpelState.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/visualisers/DriveTransferCurves.h"

#include <algorithm>
#include <cmath>

namespace wr
{
namespace
{
    using Keys = DriveTransferCurveDisplayKeys;

    /** A published value, 0 for none or for one that is not finite. */
    float take (AtomicPeakValue* peak) noexcept
    {
        if (peak == nullptr)
            return 0.0f;
        float value = 0.0f;
        // Reading takes the record, so only the paint path does it; the timer peeks instead.
        peak->read (value);
        return std::isfinite (value) ? value : 0.0f;
    }

    /** One step of the held input's shrinking toward 0. */
    float release (float held) noexcept
    {
        // Values within one step of 0 snap to it, so the hold ends exactly at 0 and cannot swing
        // past: 0.12 goes to 0.07, 0.02 and then 0.
        constexpr float step = 0.05f;
        if (held > step)
            return held - step;
        if (held < -step)
            return held + step;
        return 0.0f;
    }

    /** A fill colour: the alpha times 0.4, rounded. */
    juce::Colour fillColour (juce::Colour colour) noexcept
    {
        const int alpha = std::min (255, juce::roundToInt (colour.getAlpha() * 0.4f));
        return colour.withAlpha (static_cast<juce::uint8> (alpha));
    }
} // namespace

DriveTransferCurveDisplay::DriveTransferCurveDisplay (const UicCarrier* carrier,
                                                      const DriveWarpelBandState& band, const Peaks& peaks)
    : ConfigurableElement (carrier), TimerSlave (carrier), Control (*carrier), m_band (band), m_peaks (peaks)
{
}

DriveTransferCurveDisplay::~DriveTransferCurveDisplay() = default;

const StyleClass& DriveTransferCurveDisplay::getStyleClass() const
{
    return mergedStyleClass<Keys> (Configurable::getStyleClassId());
}

float DriveTransferCurveDisplay::inputGainFactor (float inputGain) noexcept
{
    const float t = 2.0f * inputGain - 1.0f;
    // At most one of the two terms is non-zero. The factor doubles every 6 dB: 0.75 gives t = 0.5,
    // so 18 dB and a factor of 8, while 0 gives 0.25 and 1 gives 64.
    const float decibels = 36.0f * std::max (t, 0.0f) + 12.0f * std::min (t, 0.0f);
    return std::exp2 (decibels / 6.0f);
}

// The low records hold negated minima, hence the minus signs. The held extremes start at 0 and
// only widen here, so the low one is never above 0 and the high one never below it.
void DriveTransferCurveDisplay::readPeaks()
{
    m_driveLow = std::clamp (-take (m_peaks[0]), 0.0f, 1.0f);
    m_driveHigh = std::clamp (take (m_peaks[1]), 0.0f, 1.0f);
    m_heldLow = std::min (m_heldLow, -take (m_peaks[2]));
    m_heldHigh = std::max (m_heldHigh, take (m_peaks[3]));
}

void DriveTransferCurveDisplay::timerCallback()
{
    // What the next paint takes, looked at without taking it.
    const auto look = [] (AtomicPeakValue* peak)
    {
        const float value = peak != nullptr ? peak->peek() : 0.0f;
        return std::isfinite (value) ? value : 0.0f;
    };
    // Whatever paint comes to depend on has to be added to this digest as well, or a change in it
    // alone will not cause a repaint. The peaks go in clamped and merged with the held extremes
    // just as readPeaks will do it.
    DisplayDigest digest;
    digest.add (std::clamp (-look (m_peaks[0]), 0.0f, 1.0f)).add (std::clamp (look (m_peaks[1]), 0.0f, 1.0f));
    digest.add (std::min (m_heldLow, -look (m_peaks[2]))).add (std::max (m_heldHigh, look (m_peaks[3])));
    digest.add (m_active).add (getWidth()).add (getHeight());
    digest.add (static_cast<int> (m_band.style.m_value)).add (m_band.grip.m_value).add (m_band.push.m_value);
    digest.add (m_band.accent.m_value).add (m_band.inputGain.m_value);
    for (const auto* key : {&Keys::BACK, &Keys::AXIS, &Keys::CURVE_BACKGROUND, &Keys::CURVE_CURRENT_LEVEL})
        digest.add (getAttribute (*key, juce::Colour()));
    // The new digest is stored along with the comparison, so one change asks for one repaint.
    if (digest.changedFrom (m_shownDigest))
        repaint();
}

void DriveTransferCurveDisplay::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const auto bounds = getLocalBounds();
    g.fillAll (getAttribute (Keys::BACK, juce::Colour()));

    g.setColour (getAttribute (Keys::AXIS, juce::Colour()));
    if (w - 10 > 0)
        g.fillRect (5.0f, static_cast<float> (h / 2), static_cast<float> (w - 10), 1.0f);
    if (h - 10 > 0)
        g.fillRect (static_cast<float> (w / 2), 5.0f, 1.0f, static_cast<float> (h - 10));

    // A damaged document's style draws no curve; its peaks stay for the next frame.
    const int style = static_cast<int> (m_band.style.m_value);
    if (style < 0 || style >= DriveTransferCurves::numStyles)
        return;

    // Push shapes only the rectify and fold styles.
    const DriveTransferCurves::Settings settings{m_band.grip.m_value, style >= 5 ? m_band.push.m_value : 0.0f,
                                                 m_band.accent.m_value};
    const float gain = inputGainFactor (m_band.inputGain.m_value);
    readPeaks();
    // The extremes are held before the input gain, so a gain change moves the highlighted part at
    // once, even without new input.
    const float lo = m_heldLow * gain;
    const float hi = std::max (m_heldHigh * gain, lo);

    const auto background = getAttribute (Keys::CURVE_BACKGROUND, juce::Colour());
    const auto current = getAttribute (Keys::CURVE_CURRENT_LEVEL, juce::Colour());
    if (!m_active)
    {
        DriveTransferCurves::strokeNeutral (g, bounds, background, -1.0f, 1.0f, 1.5f, settings.grip);
        DriveTransferCurves::strokeNeutral (g, bounds, current, lo, hi, 2.0f, settings.grip);
    }
    else if (std::abs (m_driveHigh - m_driveLow) <= 0.1f)
    {
        const float middle = (m_driveLow + m_driveHigh) * 0.5f;
        DriveTransferCurves::stroke (g, style, bounds, background, -1.0f, 1.0f, 1.5f, middle, settings);
        DriveTransferCurves::stroke (g, style, bounds, current, lo, hi, 2.0f, middle, settings);
    }
    else
    {
        DriveTransferCurves::fill (g, style, bounds, fillColour (background), -1.0f, 1.0f, m_driveLow,
                                   m_driveHigh, settings);
        for (float drive : {m_driveLow, m_driveHigh})
            DriveTransferCurves::stroke (g, style, bounds, background, -1.0f, 1.0f, 1.5f, drive, settings);
        DriveTransferCurves::fill (g, style, bounds, fillColour (current), lo, hi, m_driveLow, m_driveHigh,
                                   settings);
        for (float drive : {m_driveLow, m_driveHigh})
            DriveTransferCurves::stroke (g, style, bounds, current, lo, hi, 2.0f, drive, settings);
    }

    // The release happens per paint, not per tick, so a repaint for another reason also takes a
    // step. It follows the drawing so that a fresh peak shows at full size for one frame.
    m_heldLow = release (m_heldLow);
    m_heldHigh = release (m_heldHigh);
}
} // namespace wr
