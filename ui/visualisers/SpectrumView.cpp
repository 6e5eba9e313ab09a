#include "ui/visualisers/SpectrumView.h"

#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/visualisers/DisplayValues.h"

namespace wr
{
namespace
{
    using DisplayValues::approxLog2;
    using DisplayValues::approxPow2;

    /** The rate the analyser runs at until the host prepares it. */
    constexpr float defaultRate = 44100.0f;
} // namespace

SpectrumView::SpectrumView (const UicCarrier* carrier, const SpectrumArray* spectrum,
                            const StyleWrapper& style)
    : ConfigurableElement (carrier), TimerSlave (carrier), m_spectrum (spectrum)
{
    setInterceptsMouseClicks (false, false);
    setStyle (style);
    rebuildBinGroups();
}

SpectrumView::~SpectrumView() = default;

const StyleClass& SpectrumView::getStyleClass() const
{
    return mergedStyleClass<SpectrumViewKeys> (Configurable::getStyleClassId());
}

float SpectrumView::yOf (float level, float height) noexcept
{
    return height - ((level + shownRange) / shownRange) * height;
}

float SpectrumView::currentRate() const noexcept
{
    // A rate no host runs at (or none yet) maps the bins as the analyser's default rate does.
    const float rate = m_spectrum != nullptr ? m_spectrum->getSampleRate() : 0.0f;
    return rate >= 1000.0f && rate <= 1.0e6f ? rate : defaultRate;
}

void SpectrumView::timerCallback()
{
    if (currentRate() != m_mappedRate)
        rebuildBinGroups();
    // A spectrum that holds its levels (silence) draws what it drew.
    updateLevels();
    DisplayDigest digest;
    digest.add (getWidth()).add (getHeight()).add (m_mappedRate);
    digest.add (getAttribute (SpectrumViewKeys::COLOUR, juce::Colour()));
    digest.add (getAttribute (SpectrumViewKeys::STROKE, juce::Colour()));
    for (const auto& group : m_binGroups)
        digest.add (group.level);
    if (digest.changedFrom (m_shownDigest))
        repaint();
}

void SpectrumView::resized()
{
    rebuildBinGroups();
}

void SpectrumView::rebuildBinGroups()
{
    const int width = getWidth();
    const float rate = currentRate();
    const float binWidth = rate / static_cast<float> (SpectrumArray::size);
    m_binsPerHz = static_cast<float> (SpectrumArray::size / 2 - 1) / (rate * 0.5f - binWidth);
    m_mappedRate = rate;
    m_binGroups.clear();
    int end = static_cast<int> (lowestFrequency * m_binsPerHz);
    int last = 0;
    for (int i = 0; i < width; ++i)
    {
        const float octaves = static_cast<float> (i) / static_cast<float> (width) * 10.0f;
        const int bin = static_cast<int> (approxPow2 (octaves) * lowestFrequency * m_binsPerHz);
        if (end < bin)
        {
            m_binGroups.push_back ({std::max (end, 0), std::max (bin, 0), i - last, 0.0f});
            last = i;
            end = bin;
        }
    }

    // The columns of a group drawn over several columns run between the levels of the groups around it.
    m_taps.clear();
    const auto w = static_cast<float> (width);
    int x = 0;
    for (int m = 0; m < static_cast<int> (m_binGroups.size()); ++m)
    {
        const int pixels = m_binGroups[static_cast<std::size_t> (m)].pixels;
        if (pixels < 2)
        {
            m_taps.push_back ({m, -1.0f});
            ++x;
            continue;
        }
        for (int column = x; column < x + pixels; ++column)
        {
            const float octaves = static_cast<float> (column) / w * 10.0f;
            const float pos = approxPow2 (octaves) * lowestFrequency * m_binsPerHz - 0.5f;
            const float t = pos - std::trunc (pos);
            m_taps.push_back ({t > 0.5f ? m - 1 : m, t});
        }
        x += pixels;
    }
    m_columnLevels.reserve (m_taps.size());
    m_columnYs.reserve (m_taps.size());
}

void SpectrumView::updateLevels()
{
    for (auto& group : m_binGroups)
    {
        float largest = 0.0f;
        if (m_spectrum != nullptr)
            for (int b = group.firstBin; b < std::min (group.endBin, SpectrumArray::size); ++b)
                largest = std::max (largest, DisplayValues::finiteOrZero (m_spectrum->get (b)));
        group.level = 6.0f * approxLog2 (std::max (2.0f * largest, 1e-12f));
    }
}

void SpectrumView::buildOutline (float height)
{
    const int n = static_cast<int> (m_binGroups.size());
    const auto levelAt = [this, n] (int index)
    { return m_binGroups[static_cast<std::size_t> (std::clamp (index, 0, n - 1))].level; };

    m_columnLevels.clear();
    m_columnYs.clear();
    for (const auto& tap : m_taps)
    {
        float level = levelAt (tap.group);
        if (tap.t >= 0.0f)
        {
            const float t = tap.t;
            const int k = tap.group;
            const float p0 = levelAt (k - 1), p1 = levelAt (k), p2 = levelAt (k + 1), p3 = levelAt (k + 2);
            const float v = p1 + 0.5f * t * (p2 - p0) + t * t * (p0 - 2.5f * p1 + 2.0f * p2 - 0.5f * p3) +
                            t * t * t * (1.5f * (p1 - p2) + 0.5f * (p3 - p0));
            // The curve between two levels stays between them: beside a silent group (-239 dB) the cubic
            // would swing far above the loud one.
            level = std::clamp (v, std::min (p1, p2), std::max (p1, p2));
        }
        m_columnLevels.push_back (level);
        m_columnYs.push_back (DisplayValues::keepNear (yOf (level, height), height));
    }

    // The line runs in from 2 px left of the view and out 2 px right of it; the area under it is closed 2 px
    // below the view, where its stroke would not show. Where neighbouring columns lie at one height (silence
    // below the view, a level above it) only the ends of the run are points: a horizontal edge adds nothing
    // to what is filled or stroked.
    m_line.clear();
    m_area.clear();
    const int columns = static_cast<int> (m_columnYs.size());
    if (columns == 0)
        return;
    const auto w = static_cast<float> (getWidth());
    const auto xAt = [columns, w] (int i) {
        return i == 0 ? -2.0f : i == columns + 1 ? w + 2.0f : static_cast<float> (i - 1);
    };
    const auto yAt = [this, columns] (int i)
    { return m_columnYs[static_cast<std::size_t> (std::clamp (i - 1, 0, columns - 1))]; };
    m_line.preallocateSpace (3 * (columns + 2));
    m_area.preallocateSpace (3 * (columns + 5));
    m_line.startNewSubPath (xAt (0), yAt (0));
    m_area.startNewSubPath (xAt (0), yAt (0));
    for (int i = 1; i <= columns + 1; ++i)
    {
        const float y = yAt (i);
        if (i <= columns && y == yAt (i - 1) && y == yAt (i + 1))
            continue;
        m_line.lineTo (xAt (i), y);
        m_area.lineTo (xAt (i), y);
    }
    m_area.lineTo (w + 2.0f, height + 2.0f);
    m_area.lineTo (-2.0f, height + 2.0f);
    m_area.closeSubPath();
}

void SpectrumView::paint (juce::Graphics& g)
{
    if (currentRate() != m_mappedRate)
        rebuildBinGroups();
    updateLevels();
    buildOutline (static_cast<float> (getHeight()));
    if (g.getClipBounds().isEmpty() || getWidth() <= 0 || getHeight() <= 0)
        return;
    g.setColour (getAttribute (SpectrumViewKeys::COLOUR, juce::Colour()));
    g.fillPath (m_area);
    g.setColour (getAttribute (SpectrumViewKeys::STROKE, juce::Colour()));
    g.strokePath (m_line,
                  juce::PathStrokeType (1.0f, juce::PathStrokeType::beveled, juce::PathStrokeType::butt));
}
} // namespace wr
