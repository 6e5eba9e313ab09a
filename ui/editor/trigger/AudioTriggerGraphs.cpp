/*
 * Draws the audio trigger's feed as 1-pixel columns, in a scrolling history and in a close-up
 * around the last trigger. The feed is drained inside paint: the timer tick asks for a repaint,
 * paint calls readFeed, and each cleaned element goes into a ring from which the columns are then
 * drawn. Scroll offset, capture and flash therefore advance with paints, not with the audio
 * itself.
 */
#include "ui/editor/trigger/AudioTriggerGraphs.h"

#include "ui/styles/keys/ViewStyleKeys.h"

#include <cmath>

namespace wr
{
AudioTriggerGraphRing::AudioTriggerGraphRing (bool newestFirst)
    : m_slots (std::make_unique<std::array<Element, capacity>>()), m_newestFirst (newestFirst)
{
}

void AudioTriggerGraphRing::push (const Element& element) noexcept
{
    if (m_count == capacity)
    {
        // Drops the oldest element by moving the start on. The mask replaces a modulo, which works
        // because the capacity is a power of two. With a full ring and m_oldest at 1023, the start
        // becomes 0, the count 1023, and the new element lands in slot 1023, the one just freed.
        m_oldest = (m_oldest + 1) & (capacity - 1);
        --m_count;
    }
    (*m_slots)[static_cast<size_t> ((m_oldest + m_count) & (capacity - 1))] = element;
    ++m_count;
}

void AudioTriggerGraphRing::clear() noexcept
{
    m_slots->fill ({});
    m_count = 0;
    m_oldest = 0;
}

const AudioTriggerGraphRing::Element& AudioTriggerGraphRing::at (int position) const noexcept
{
    // With three elements and newest first, position 0 gives 2, the last one pushed. The position
    // is not checked: beyond the size it reads a slot outside the current contents.
    const int fromOldest = m_newestFirst ? m_count - 1 - position : position;
    return (*m_slots)[static_cast<size_t> ((m_oldest + fromOldest) & (capacity - 1))];
}

//==============================================================================
AudioTriggerGraph::AudioTriggerGraph (const UicCarrier& carrier, const AudioTriggerGraphData& data)
    : ConfigurableElement (&carrier), TimerSlave (&carrier), m_data (data)
{
}

AudioTriggerGraph::~AudioTriggerGraph() = default;

void AudioTriggerGraph::setThreshold (float threshold)
{
    // Clamping would not catch NaN, so values that are not finite are replaced by 0 first.
    m_threshold = std::isfinite (threshold) ? juce::jlimit (0.0f, 1.0f, threshold) : 0.0f;
    repaint();
}

float AudioTriggerGraph::thresholdLineY (float threshold, float height) noexcept
{
    // Centring on half a pixel makes the 1-pixel line fill one row exactly. At height 86,
    // threshold 0.5 gives 42.5 and threshold 0 gives 85.5, the bottom row; threshold 1 would give
    // -0.5 and is held at 0.5, the top row.
    return std::max (0.5f, std::round (height - height * threshold) - 0.5f);
}

void AudioTriggerGraph::timerCallback()
{
    // The paint reads the feed: keep painting while the graph can be seen.
    if (isShowing())
        repaint();
}

// Reads in chunks of up to 64, so a full ring's worth takes 16 reads. A read that returns less
// than was wanted means the feed is drained and ends the loop. The returned total tells the
// floating graph how many columns were added.
template <class F> int AudioTriggerGraph::readFeed (F take)
{
    if (m_data.stream == nullptr)
        return 0;
    int total = 0;
    while (total < AudioTriggerGraphRing::capacity)
    {
        const int wanted =
            std::min (static_cast<int> (m_chunk.size()), AudioTriggerGraphRing::capacity - total);
        const int got = m_data.stream->read (m_chunk.data(), wanted);
        for (int i = 0; i < got; ++i)
        {
            auto e = m_chunk[static_cast<size_t> (i)];
            e.level = std::isfinite (e.level) ? e.level : 0.0f;
            e.trigger = std::isfinite (e.trigger) ? e.trigger : 0.0f;
            take (e);
        }
        total += got;
        if (got < wanted)
            break;
    }
    return total;
}

float AudioTriggerGraph::heightOf (float value, float height) noexcept
{
    // The sign of a detection selects its colour, not its direction: at height 86, both -0.5 and
    // 0.5 give 43 pixels.
    return std::min (std::abs (value) * height, height);
}

void AudioTriggerGraph::bar (juce::Graphics& g, float x, float top, float bottom, juce::Colour colour)
{
    if (top >= bottom)
        return;
    g.setColour (colour);
    g.fillRect (juce::Rectangle<float> (x, top, 1.0f, bottom - top));
}

void AudioTriggerGraph::addMark (juce::Path& marks, float cx, float y)
{
    // y grows downwards, so the diamond's lowest tip rests on (cx, y) and the shape reaches 6
    // pixels above it and 3 to either side.
    marks.startNewSubPath (cx, y);
    marks.lineTo (cx - 3.0f, y - 3.0f);
    marks.lineTo (cx, y - 6.0f);
    marks.lineTo (cx + 3.0f, y - 3.0f);
    marks.closeSubPath();
}

//==============================================================================
AudioTriggerFloatingGraph::AudioTriggerFloatingGraph (const UicCarrier& carrier,
                                                      const AudioTriggerGraphData& data,
                                                      std::function<double()> sampleRate)
    : AudioTriggerGraph (carrier, data), m_sampleRate (std::move (sampleRate))
{
}

AudioTriggerFloatingGraph::~AudioTriggerFloatingGraph() = default;

const StyleClass& AudioTriggerFloatingGraph::getStyleClass() const
{
    return mergedStyleClass<AudioTriggerFloatingGraphKeys> (Configurable::getStyleClassId());
}

void AudioTriggerFloatingGraph::paint (juce::Graphics& g)
{
    using K = AudioTriggerFloatingGraphKeys;
    const int n = readFeed ([this] (const Element& e) { m_history.push (e); });

    // Between ticks the picture scrolls on by the time that passed, within a few pixels of the newest column.
    const auto now = juce::Time::getMillisecondCounter();
    // A stored time of 0 stands for "not painted yet" and gives no scroll. The unsigned difference
    // stays right when the millisecond counter wraps.
    const float dt = m_lastPaint != 0 ? static_cast<float> (now - m_lastPaint) : 0.0f;
    const double rate = m_sampleRate ? m_sampleRate() : 0.0;
    const float perMs = std::isfinite (rate) ? static_cast<float> (rate * -0.007 / 1000.0) : 0.0f;
    // Pushing n elements moves every older one n columns to the left; adding n to the offset
    // cancels that jump, and the negative time term then does the scrolling. At 48000 Hz it is
    // -0.336 pixels per millisecond, so 10 ms with 3 new elements changes the offset by -0.36. The
    // limit keeps a long pause or a large backlog from pushing the picture away.
    m_offset = juce::jlimit (-4.0f, 4.0f, static_cast<float> (n) + perMs * dt + m_offset);
    m_lastPaint = now;

    const auto pulse = getAttribute (K::PULSE, juce::Colour());
    const auto below = getAttribute (K::BELOW_TRIGGER, juce::Colour());
    const auto above = getAttribute (K::ABOVE_TRIGGER, juce::Colour());
    const auto h = static_cast<float> (getHeight());
    const auto w = static_cast<float> (getWidth());
    juce::Path marks;
    // The 8 extra columns fill the left edge when the offset has shifted the picture right by up
    // to 4 pixels.
    for (int i = 0; i < m_history.size() && static_cast<float> (i) < w + 8.0f; ++i)
    {
        const float x = std::round (w - static_cast<float> (i) + m_offset);
        const auto& e = m_history.at (i);
        bar (g, x, h - heightOf (e.level, h), h, pulse);
        const float yD = h - heightOf (e.trigger, h);
        if (e.trigger > 0.0f)
        {
            bar (g, x, std::round (yD), h, above);
            addMark (marks, x + 0.5f, yD);
        }
        else if (e.trigger < 0.0f)
            bar (g, x, std::round (yD), h, below);
    }
    if (!marks.isEmpty() && !g.getClipBounds().isEmpty())
    {
        g.setColour (getAttribute (K::TRIGGER_MARK, juce::Colour()));
        g.fillPath (marks);
    }
    g.setColour (getAttribute (K::THRESHOLD, juce::Colour()));
    const float y = thresholdLineY (getThreshold(), h);
    g.drawLine (0.0f, y, w, y, 1.0f);
}

//==============================================================================
AudioTriggerSnapshotGraph::AudioTriggerSnapshotGraph (const UicCarrier& carrier,
                                                      const AudioTriggerGraphData& data)
    : AudioTriggerGraph (carrier, data)
{
}

AudioTriggerSnapshotGraph::~AudioTriggerSnapshotGraph() = default;

const StyleClass& AudioTriggerSnapshotGraph::getStyleClass() const
{
    return mergedStyleClass<AudioTriggerSnapshotGraphKeys> (Configurable::getStyleClassId());
}

void AudioTriggerSnapshotGraph::resized()
{
    m_frame.clear();
    m_frame.addRoundedRectangle (getLocalBounds().toFloat(), 3.0f);
}

void AudioTriggerSnapshotGraph::take (const Element& element)
{
    if (element.trigger > 0.0f)
    {
        // A new close-up: the 50 elements before the one that came just before the trigger's.
        m_snapshot.clear();
        // The range always yields 50 elements, with blanks where history is short, so the trigger
        // lands in column 50. With 200 in the history p runs from 149 to 198; with 10 it runs from
        // -41 to 8, giving 41 blanks and 9 real elements.
        const int c = m_history.size();
        for (int p = c - preRoll - 1; p <= c - 2; ++p)
            m_snapshot.push (p >= 0 ? m_history.at (p) : Element{});
        m_capturing = true;
        m_flash = 1.0f;
    }
    // Pushed after the pre-roll was copied, so the count above does not include the trigger
    // itself.
    m_history.push (element);
    // The width ends the capture: at 216 pixels the close-up holds 50 elements, the trigger and
    // 165 that follow.
    if (m_capturing && static_cast<float> (m_snapshot.size()) < m_area.getWidth())
        m_snapshot.push (element);
}

void AudioTriggerSnapshotGraph::paint (juce::Graphics& g)
{
    using K = AudioTriggerSnapshotGraphKeys;
    readFeed ([this] (const Element& e) { take (e); });

    const auto pulse = getAttribute (K::PULSE, juce::Colour());
    const auto below = getAttribute (K::BELOW_TRIGGER, juce::Colour());
    const auto above = getAttribute (K::ABOVE_TRIGGER, juce::Colour());
    const float h = m_area.getHeight();
    const float bottom = m_area.getY() + h;
    juce::Path marks;
    for (int i = 0; i < m_snapshot.size(); ++i)
    {
        const float x = std::floor (m_area.getX() + static_cast<float> (i));
        const auto& e = m_snapshot.at (i);
        bar (g, x, std::round (h - heightOf (e.level, h)) + m_area.getY(), bottom, pulse);
        const float yD = std::round (h - heightOf (e.trigger, h)) + m_area.getY();
        if (e.trigger > 0.0f)
        {
            bar (g, x, yD, bottom, above);
            addMark (marks, x + 0.5f, yD);
        }
        else if (e.trigger < 0.0f)
            bar (g, x, yD, bottom, below);
    }
    if (!marks.isEmpty() && !g.getClipBounds().isEmpty())
    {
        g.setColour (getAttribute (K::TRIGGER_MARK, juce::Colour()));
        g.fillPath (marks);
    }
    g.setColour (getAttribute (K::THRESHOLD, juce::Colour()));
    const float y = thresholdLineY (getThreshold(), h) + m_area.getY();
    g.drawLine (m_area.getX(), y, m_area.getRight(), y, 1.0f);

    // The frame flash: only the inner pixel of a 2-pixel stroke lies inside the frame.
    const auto flashColour = getAttribute (K::FLASH_FRAME, juce::Colour());
    // Starting from an opaque colour, the halving below gives alpha 255, 128, 64 and so on down to
    // 1, then rounds to 0, so a flash shows for nine paints unless a new trigger restarts it.
    const auto alpha = std::min (255, juce::roundToInt (flashColour.getAlpha() * m_flash));
    if (alpha > 0 && !m_frame.isEmpty())
    {
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (m_frame);
        g.setColour (flashColour.withAlpha (static_cast<juce::uint8> (alpha)));
        g.strokePath (m_frame,
                      juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
    m_flash *= 0.5f;
}
} // namespace wr
