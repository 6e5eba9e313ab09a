#include "ui/wave/display/WaveCurve.h"

#include "ui/toolkit/core/RegionImageCache.h"

#include "state/plugin/wave/WaveStateModel.h"
#include "ui/styles/keys/ViewStyleKeys.h"

#include <cmath>

namespace wr
{
namespace
{
    constexpr int periodLength = 8192;
    constexpr float strokeWidth = 2.5f;
    /** At this rate and above the light no longer follows the position: a fixed band. */
    constexpr float fixedBandRate = 2.8f;

    /** The table's values at increasing positions, as `WaveBreakpointTable::valueAt` gives them one by one,
        but walking the segments once and solving each position from the one before: a path rebuild samples
        one position per pixel column, and a search and closed-form solve per column would cost it most of
        its time. */
    class SegmentWalk
    {
    public:
        explicit SegmentWalk (const WaveBreakpointTable& table) : m_table (table) {}

        /** The value at `x`; `x` may not be smaller than in the call before. */
        float at (int x)
        {
            const int count = m_table.getCount();
            while (m_index < count && !covers (m_index, x))
            {
                ++m_index;
            }
            if (m_index >= count)
                return 0.0f;
            const int i = m_index;
            const double a = m_table.getX (i - 3), b = m_table.getX (i - 2), c = m_table.getX (i - 1),
                         e = m_table.getX (i);
            // 6 x(t) - 6 x = L t^3 + A t^2 + B t + w0, rising in t.
            const double L = -a + 3.0 * b - 3.0 * c + e, A = 3.0 * a - 6.0 * b + 3.0 * c,
                         B = 3.0 * c - 3.0 * a;
            const double w0 = a + 4.0 * b + c - 6.0 * (double)x;
            // Start where the chord between the segment's ends reaches x.
            const double span = L + A + B;
            double lo = 0.0, hi = 1.0, t = span > 0.0 ? std::clamp (-w0 / span, 0.0, 1.0) : 0.5;
            for (int step = 0; step < 60; ++step)
            {
                const double f = ((L * t + A) * t + B) * t + w0;
                if (f == 0.0)
                    break;
                (f < 0.0 ? lo : hi) = t;
                const double slope = (3.0 * L * t + 2.0 * A) * t + B;
                double next = 0.5 * (lo + hi); // where Newton's step fails, halve the bracket
                if (slope > 0.0)
                {
                    const double delta = f / slope;
                    if (std::abs (delta) < 1e-10)
                        break;
                    if (t - delta > lo && t - delta < hi)
                        next = t - delta;
                }
                t = next;
            }
            const double u = 1.0 - t, t2 = t * t, t3 = t2 * t;
            const double y0 = m_table.getY (i - 3), y1 = m_table.getY (i - 2), y2 = m_table.getY (i - 1),
                         y3 = m_table.getY (i);
            return (float)((u * u * u * y0 + (3.0 * t3 - 6.0 * t2 + 4.0) * y1 +
                            (-3.0 * t3 + 3.0 * t2 + 3.0 * t + 1.0) * y2 + t3 * y3) /
                           6.0);
        }

    private:
        /** Whether segment `i` (entries i - 3 .. i) is the one `valueAt` takes for `x`: not empty, and its
           last sample not before `x`. */
        bool covers (int i, int x) const
        {
            const std::int64_t a = m_table.getX (i - 3), b = m_table.getX (i - 2), c = m_table.getX (i - 1),
                               e = m_table.getX (i);
            return a != e && (b + 4 * c + e + 5999) / 6 - 1000 >= x;
        }

        const WaveBreakpointTable& m_table;
        int m_index = 3;
    };

    /** How strongly the light shows on a line of this colour: its perceived brightness. */
    float perceivedBrightness (juce::Colour c)
    {
        const float r = c.getFloatRed(), g = c.getFloatGreen(), b = c.getFloatBlue();
        return std::sqrt (0.241f * r * r + 0.691f * g * g + 0.068f * b * b);
    }
} // namespace

WaveCurve::WaveCurve (const UicCarrier* carrier, int waveId, WaveStateModel& wave,
                      NextWaveYProvider* nextWaveYProvider)
    : ConfigurableElement (carrier), TimerSlave (carrier), m_waveId (waveId), m_wave (wave),
      m_nextWaveYProvider (nextWaveYProvider)
{
    setInterceptsMouseClicks (false, false);
    // Kept as an image for the small repaints around it: a drag step's crosshairs and markers repaint rows
    // across the whole line, which a copy serves for a fraction of filling the stroked line again.
    RegionImageCache::attachTo (*this);
    m_wave.addListener (this);
}

WaveCurve::~WaveCurve() = default; // the listener base leaves the wave

void WaveCurve::setMargins (juce::BorderSize<int> margins)
{
    m_margins = margins;
    updatePath();
}

void WaveCurve::setDrawMarginParts (bool draw)
{
    m_drawMarginParts = draw;
    repaint();
}

void WaveCurve::setBypassed (bool bypassed)
{
    m_bypassed = bypassed;
    repaint();
}

void WaveCurve::setPeriodWidth (float periodWidth)
{
    m_periodWidth = periodWidth;
    updatePath();
}

void WaveCurve::setPlaySource (const std::atomic<float>* position, const std::atomic<float>* rate)
{
    m_playPosition = position;
    m_playRate = rate;
    if (position == nullptr || rate == nullptr)
        m_playPosition = m_playRate = nullptr;
    timerCallback();
}

void WaveCurve::updatePath()
{
    m_pathDirty = false;
    const int left = m_margins.getLeft(), right = m_margins.getRight(), top = m_margins.getTop();
    const int width = getWidth() - left - right;
    const int height = getHeight() - top - m_margins.getBottom();
    if (width < 1 || height < 1)
    {
        m_curvePath.clear();
        m_rightMarginPath.clear();
        m_leftMarginPath.clear();
        m_sampledLayout.reset();
        if (m_onPathChanged)
            m_onPathChanged();
        return;
    }

    const float half = (float)(height / 2);
    const float centre = (float)height * 0.5f + (float)top;
    auto y = [half, centre] (float v) { return centre - v * half; };

    m_breakpoints.build (m_wave.getPoints(), 1, m_nextWaveYProvider);

    const bool extend = m_periodWidth == 1.0f && left + right > 0;
    const float step = (float)periodLength / (float)width;

    sampleColumns (m_breakpoints, width, m_nextColumns);
    // The lines into the margins: the start of the period continues to the right, its end to the left.
    m_nextMarginValues.clear();
    if (extend)
    {
        m_nextMarginValues.push_back (sample (0));
        for (int j = 1; j < right; ++j)
            m_nextMarginValues.push_back (sample (std::min (periodLength - 1, (int)((float)(j - 1) * step))));
        for (int k = 1; k <= left; ++k)
            m_nextMarginValues.push_back (
                sample (std::clamp ((int)((float)periodLength - (float)k * step), 0, periodLength - 1)));
    }

    const Layout layout{left, right, top, m_margins.getBottom(), getWidth(), getHeight(), m_periodWidth};
    const auto changed = changedArea (layout, y);
    std::swap (m_columns, m_nextColumns);
    std::swap (m_marginValues, m_nextMarginValues);
    m_sampledLayout = layout;

    juce::Path line;
    line.preallocateSpace (3 * (width + 2));
    line.startNewSubPath (0.0f, y (m_columns[0]));
    for (int i = 1; i < width; ++i)
        line.lineTo ((float)i, y (m_columns[(size_t)i]));
    line.lineTo ((float)width, y (extend ? m_columns[0] : sample (periodLength - 1)));

    m_curvePath.clear();
    juce::PathStrokeType (strokeWidth, juce::PathStrokeType::beveled, juce::PathStrokeType::butt)
        .createStrokedPath (
            m_curvePath, line,
            juce::AffineTransform::scale (m_periodWidth, 1.0f).translated ((float)left, 0.0f));

    if (extend)
    {
        const juce::PathStrokeType margin (strokeWidth, juce::PathStrokeType::mitered,
                                           juce::PathStrokeType::butt);
        const float x0 = (float)(width + left);
        size_t next = 0;
        const float start = m_marginValues[next++];
        juce::Path rightPart;
        rightPart.startNewSubPath (x0, y (start));
        for (int j = 1; j < right; ++j)
            rightPart.lineTo (x0 + (float)(j - 1), y (m_marginValues[next++]));
        m_rightMarginPath.clear();
        margin.createStrokedPath (m_rightMarginPath, rightPart);

        juce::Path leftPart;
        leftPart.startNewSubPath ((float)left, y (start));
        for (int k = 1; k <= left; ++k)
            leftPart.lineTo ((float)(left - k), y (m_marginValues[next++]));
        m_leftMarginPath.clear();
        margin.createStrokedPath (m_leftMarginPath, leftPart);
    }

    if (!changed.isEmpty())
        repaint (changed);
    if (m_onPathChanged)
        m_onPathChanged();
}

template <typename ToY> juce::Rectangle<int> WaveCurve::changedArea (const Layout& layout, ToY y) const
{
    // Anything but a change of the line's values inside one period drawn once repaints everything.
    if (!m_sampledLayout || !(*m_sampledLayout == layout) || layout.periodWidth != 1.0f ||
        m_columns.size() != m_nextColumns.size() || m_marginValues != m_nextMarginValues)
        return getLocalBounds();
    const int count = (int)m_columns.size();
    int first = 0;
    while (first < count && m_columns[(size_t)first] == m_nextColumns[(size_t)first])
        ++first;
    if (first == count)
        return {};
    int last = count - 1;
    while (m_columns[(size_t)last] == m_nextColumns[(size_t)last])
        --last;
    // The first column also closes the line at the period's end; the last ones lead into the closing point.
    if (first <= 1 || last >= count - 2)
        return getLocalBounds();
    // The strip from the column before the change to the one after it, between the old and the new line
    // at their highest and lowest, widened by the stroke's reach.
    float lowest = y (m_columns[(size_t)(first - 1)]), highest = lowest;
    for (int i = first - 1; i <= last + 1; ++i)
        for (const float value : {m_columns[(size_t)i], m_nextColumns[(size_t)i]})
        {
            lowest = std::min (lowest, y (value));
            highest = std::max (highest, y (value));
        }
    constexpr int reach = 3;
    return juce::Rectangle<int>::leftTopRightBottom (
        layout.left + first - 1 - reach, (int)std::floor (lowest) - reach, layout.left + last + 2 + reach,
        (int)std::ceil (highest) + reach + 1);
}

void WaveCurve::sampleColumns (const WaveBreakpointTable& table, int width, std::vector<float>& values)
{
    values.resize ((size_t)std::max (0, width));
    const float step = (float)periodLength / (float)width;
    SegmentWalk walk (table);
    for (int i = 0; i < width; ++i)
        values[(size_t)i] = walk.at (std::min (periodLength - 1, (int)((float)i * step)));
}

std::optional<std::pair<float, float>> WaveCurve::placeLight (float position, float rate) noexcept
{
    if (!std::isfinite (position) || !std::isfinite (rate))
        return std::nullopt;
    if (rate >= fixedBandRate)
        return std::make_pair (0.2f, 0.999f);
    const float head = std::clamp (position, 0.0f, 1.0f);
    // The tail covers the last 1/2.9 s of play, wrapped into the period.
    float start = std::fmod (head - rate / 2.9f, 1.0f);
    if (start < 0.0f)
        start += 1.0f;
    return std::make_pair (start, head);
}

std::vector<float> WaveCurve::periodCopyOffsets (float periodWidth, int left, int innerWidth)
{
    std::vector<float> offsets;
    const float period = periodWidth * (float)innerWidth;
    // A period of no width (or none at all) would never reach the end.
    if (!(period > 0.0f) || !std::isfinite (period))
        return offsets;
    for (int k = 1; (float)k * period <= (float)(left + innerWidth); ++k)
        offsets.push_back ((float)k * period);
    return offsets;
}

void WaveCurve::timerCallback()
{
    if (m_pathDirty)
    {
        m_pathDirty = false;
        updatePath();
    }
    std::optional<std::pair<float, float>> light;
    if (m_playPosition != nullptr)
        light = placeLight (m_playPosition->load (std::memory_order_relaxed),
                            m_playRate->load (std::memory_order_relaxed));
    if (!light)
    {
        if (m_lightShown)
        {
            m_lightShown = false;
            repaint();
        }
        return;
    }
    if (m_lightShown && light->first == m_lightStart && light->second == m_lightEnd)
        return;
    const bool wasShown = m_lightShown;
    const float oldStart = m_lightStart, oldEnd = m_lightEnd;
    m_lightShown = true;
    m_lightStart = light->first;
    m_lightEnd = light->second;
    // Outside its band a light that does not wrap leaves the line in its base colour: a light moving along
    // changes only the columns of its old and its new band.
    if (!wasShown || oldStart > oldEnd || m_lightStart > m_lightEnd)
    {
        repaint();
        return;
    }
    const int left = m_margins.getLeft();
    const auto width = static_cast<float> (getWidth() - left - m_margins.getRight());
    constexpr float headGap = 0.005f; // where the ramp after the head returns to the base colour
    constexpr int slack = 2;          // columns the gradient's table may round a stop into
    const auto xOf = [&] (float fraction) { return static_cast<float> (left) + fraction * width; };
    const int from = static_cast<int> (std::floor (xOf (std::min (oldStart, m_lightStart)))) - slack;
    const int to =
        static_cast<int> (std::ceil (xOf (std::min (std::max (oldEnd, m_lightEnd) + headGap, 1.0f)))) + slack;
    repaint (from, 0, to - from, getHeight());
}

void WaveCurve::stateChanged (const StateUpdateContext&, StateModel&)
{
    m_pathDirty = true;
}

void WaveCurve::fillLine (juce::Graphics& g)
{
    using K = WaveCurveKeys;
    const int left = m_margins.getLeft();
    const int width = getWidth() - left - m_margins.getRight();
    if (m_lightShown)
    {
        const auto base = getAttribute (m_bypassed ? K::WAVE_BYPASSED : K::WAVE, {});
        const auto peak = getAttribute (K::WAVE_RUNNING_LIGHT_PEAK, {});
        const float strength = perceivedBrightness (getAttribute (K::WAVE, {}));
        auto ends = base;
        if (m_lightStart > m_lightEnd) // the tail wraps: the ramp runs on across the period's ends
            ends = base.interpolatedWith (peak, strength * (1.0f - m_lightStart) /
                                                    (m_lightEnd + 1.0f - m_lightStart));
        juce::ColourGradient gradient (ends, (float)left, 0.0f, ends, (float)(left + width), 0.0f, false);
        gradient.addColour (m_lightStart, base);
        gradient.addColour (m_lightEnd, base.interpolatedWith (peak, strength));
        gradient.addColour (std::min (m_lightEnd + 0.005f, 1.0f), base);
        g.setGradientFill (gradient);
    }
    else
    {
        const bool stretched = m_periodWidth != 1.0f;
        const auto& key = stretched
                              ? (m_bypassed ? K::WAVE_NO_PHASE_STRECHED_BYPASSED : K::WAVE_NO_PHASE_STRECHED)
                              : (m_bypassed ? K::WAVE_NO_PHASE_BYPASSED : K::WAVE_NO_PHASE);
        g.setColour (getAttribute (key, {}));
    }
}

void WaveCurve::paint (juce::Graphics& g)
{
    using K = WaveCurveKeys;
    fillLine (g);
    if (!fillLineAround (g, g.getClipBounds()))
        g.fillPath (m_curvePath);

    const int left = m_margins.getLeft(), right = m_margins.getRight();
    const int width = getWidth() - left - right;
    if (m_periodWidth < 1.0f)
    {
        for (const float offset : periodCopyOffsets (m_periodWidth, left, width))
            g.fillPath (m_curvePath, juce::AffineTransform::translation (offset, 0.0f));
    }
    else if (left + right > 0 && m_drawMarginParts)
    {
        g.setColour (getAttribute (m_bypassed ? K::WAVE_IN_BORDER_BYPASSED : K::WAVE_IN_BORDER, {}));
        g.fillPath (m_rightMarginPath);
        g.fillPath (m_leftMarginPath);
    }
}

bool WaveCurve::fillLineAround (juce::Graphics& g, juce::Rectangle<int> clip)
{
    // Filling the whole stroked line walks all its thousands of edges, even for the few columns a point drag
    // repaints. Around a narrow clip the line's stroke is the stroke of its columns there: beyond a few
    // columns on each side no edge of it reaches into the clip.
    constexpr int around = 8;
    if (!m_sampledLayout || m_periodWidth != 1.0f)
        return false;
    const auto& layout = *m_sampledLayout;
    const int width = layout.width - layout.left - layout.right;
    const int height = layout.height - layout.top - layout.bottom;
    const int first = clip.getX() - layout.left - around;
    const int last = clip.getRight() - layout.left + around;
    // The period's first and last columns also hold the line's closing points.
    if (first < 1 || last > width - 2 || (last - first) * 4 > width || (size_t)width != m_columns.size())
        return false;

    const float half = (float)(height / 2);
    const float centre = (float)height * 0.5f + (float)layout.top;
    auto y = [this, half, centre] (int i) { return centre - m_columns[(size_t)i] * half; };
    m_stripLine.clear();
    m_stripLine.startNewSubPath ((float)first, y (first));
    for (int i = first + 1; i <= last; ++i)
        m_stripLine.lineTo ((float)i, y (i));
    m_stripPath.clear();
    juce::PathStrokeType (strokeWidth, juce::PathStrokeType::beveled, juce::PathStrokeType::butt)
        .createStrokedPath (
            m_stripPath, m_stripLine,
            juce::AffineTransform::scale (m_periodWidth, 1.0f).translated ((float)layout.left, 0.0f));
    g.fillPath (m_stripPath);
    return true;
}

const StyleClass& WaveCurve::getStyleClass() const
{
    return mergedStyleClass<WaveCurveKeys> (Configurable::getStyleClassId());
}
} // namespace wr
