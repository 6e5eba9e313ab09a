/*
 * Keeps a ring of trace entries fed from a command stream and paints them as strokes that fade
 * with age. Both the timer and paint call drain(), which writes segments into the entries at full
 * alpha and derives the fade step; paintRuns() then strokes stretches of one generation and lowers
 * their alphas for the next paint. The fading flag that paintRuns() leaves behind tells the timer
 * whether another repaint is due. The threshold variant draws a line over the finished trace, at a
 * level it recomputes when its value or style changes.
 */
#include "ui/visualisers/TraceView.h"

#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/visualisers/DisplayValues.h"

#include <cmath>

namespace wr
{
namespace
{
    using DisplayValues::finiteOrZero;
    using DisplayValues::keepNear;

    /** The entry of a phase: phases outside 0 ... 1 (and those that are not finite) land on an end. */
    int entryOf (float phase) noexcept
    {
        // The product is capped because phase 1 would land one past the end: with 1018 entries,
        // 0.5 gives 509, while 1.0 gives 1018 and is brought back to 1017.
        const float clamped = std::clamp (finiteOrZero (phase), 0.0f, 1.0f);
        return std::min (static_cast<int> (clamped * static_cast<float> (TraceView::numEntries)),
                         TraceView::numEntries - 1);
    }
} // namespace

//==============================================================================
TraceView::TraceView (const UicCarrier* carrier, DataSource<TraceViewCommand>* input,
                      const StyleWrapper& style)
    : ConfigurableElement (carrier), TimerSlave (carrier), m_input (input),
      m_commands (static_cast<std::size_t> (TraceViewProcessor::numSlots - 1))
{
    // Mouse events pass through to whatever lies behind the trace.
    setInterceptsMouseClicks (false, false);
    // While this constructor runs, a virtual call cannot reach a subclass override.
    // TraceViewWithThreshold therefore passes an empty style here and sets the real one in its own
    // constructor, once its members exist.
    TraceView::styleChanged();
    setStyle (style);
}

TraceView::~TraceView() = default;

const StyleClass& TraceView::getStyleClass() const
{
    return mergedStyleClass<TraceViewKeys> (Configurable::getStyleClassId());
}

void TraceView::styleChanged()
{
    m_dynamicsMode = getAttribute (TraceViewKeys::DYNAMICS_MODE, false);
    m_pathColour = getAttribute (TraceViewKeys::PATH, juce::Colours::white);
    repaint();
}

void TraceView::timerCallback()
{
    // What the stream brought, or a trace still fading, changes the picture; a trace at rest (nothing sent,
    // every entry faded out or none fading) draws what it drew.
    if (isShowing() && (drain() > 0 || m_fading))
        repaint();
}

void TraceView::flush()
{
    // One ring's worth at most: that is all that can have waited; a writer that keeps up with the reader
    // would otherwise hold the message thread here for as long as it writes.
    if (m_input != nullptr)
        m_input->read (m_commands.data(), static_cast<int> (m_commands.size()));
    m_entries.fill ({});
    m_fading = true; // the cleared picture is yet to be drawn
}

int TraceView::drain()
{
    if (m_input == nullptr)
        return 0;
    // One ring's worth at most: what arrives meanwhile waits for the next paint.
    const int count = m_input->read (m_commands.data(), static_cast<int> (m_commands.size()));
    for (int c = 0; c < count; ++c)
    {
        const auto& command = m_commands[static_cast<std::size_t> (c)];
        switch (command.type)
        {
        case TraceViewCommand::segment:
        {
            // Both ends are included, so a segment whose phases fall into one entry still writes
            // that entry. A segment whose end lies before its start writes nothing.
            const int first = entryOf (command.start), last = entryOf (command.end);
            const Entry entry{finiteOrZero (command.minimum), finiteOrZero (command.maximum), 1.0f,
                              m_generation};
            for (int k = first; k <= last; ++k)
                m_entries[static_cast<std::size_t> (k)] = entry;
            break;
        }
        case TraceViewCommand::nextCycle:
            // Entries keep the number they were written with. Raising the counter is enough to
            // part the new cycle from the old one, because paintRuns() ends a run where the number
            // changes.
            ++m_generation;
            break;
        case TraceViewCommand::clear:
            m_entries.fill ({});
            m_generation = 0;
            break;
        default:
            break;
        }
        // The last command of a batch decides the increment, and it is kept across drains that
        // bring nothing, so an idle stream goes on fading at the same pace.
        m_lastIncrement = finiteOrZero (command.increment);
    }
    // The fade follows the speed of the sweep: an increment of 0.0001 gives a step of 0.17, so a
    // solid entry is gone after six paints. From 1/1700 upwards the step is 1 and one paint is
    // enough; a negative increment stops the fading.
    m_fadeStep = std::clamp (m_lastIncrement * 1700.0f, 0.0f, 1.0f);
    return count;
}

float TraceView::levelOf (const Entry& entry) const noexcept
{
    // The trace runs midway between the extremes: 0.2 and 0.6 give 0.4, which dynamics mode then
    // maps to its own scale.
    const float m = (entry.minimum + entry.maximum) / 2.0f;
    return m_dynamicsMode ? DisplayValues::dynamicsLevel (m) : m;
}

void TraceView::paint (juce::Graphics& g)
{
    drain();
    paintRuns (g);
}

// Cuts the entries into runs, strokes each with one horizontal gradient from its first alpha to
// its last, and ages it straight after. Painting thus changes the entries, and each extra paint
// fades the trace further. The flag is cleared first and raised again by an alpha that really
// changes.
void TraceView::paintRuns (juce::Graphics& g)
{
    m_fading = false;
    const auto h = static_cast<float> (getHeight());
    const float step = static_cast<float> (getWidth()) / static_cast<float> (numEntries);
    const auto xOf = [step] (int k) { return static_cast<float> (k) * step; };
    const auto pointOf = [&] (int k)
    {
        // Level 0 lies on the bottom edge and 1 on the top: in a view 100 high, 0.25 gives y 75.
        return juce::Point<float> (xOf (k),
                                   keepNear (h - levelOf (m_entries[static_cast<std::size_t> (k)]) * h, h));
    };
    const auto alphaOf = [this] (int k) { return m_entries[static_cast<std::size_t> (k)].alpha; };

    auto previous = pointOf (0);
    int i = 0;
    while (i < numEntries)
    {
        if (i == numEntries - 1)
            break; // the last entry alone is no run
        const auto generation = m_entries[static_cast<std::size_t> (i)].generation;
        const float startAlpha = alphaOf (i);
        float alpha = startAlpha;
        int runStart = i;
        bool begun = false, stroked = false;
        juce::Path path;
        int j = i + 1;
        for (; j < numEntries; ++j)
        {
            if (m_entries[static_cast<std::size_t> (j)].generation != generation)
                break;
            // Faded entries add nothing to the path; the start moves along with them so that the
            // gradient and the ageing begin at the last transparent entry before the visible part.
            if (startAlpha == 0.0f && alphaOf (j) == 0.0f)
            {
                runStart = j;
                continue;
            }
            const auto point = pointOf (j);
            if (!begun)
            {
                begun = true;
                // Starting from the last point drawn closes the gap between neighbouring runs, but
                // only when it is under 2 pixels across and 4 pixels up or down. A larger jump
                // stays open instead of being bridged by a steep line.
                const bool joins = point.x - previous.x < 2.0f && std::abs (point.y - previous.y) < 4.0f;
                path.startNewSubPath (joins ? previous : point);
            }
            // A drop in alpha marks the passage from fresh trace to older trace, as just ahead of
            // the write position. Entry j then opens the next run with its own gradient.
            if (alpha > alphaOf (j))
                break;
            path.lineTo (point);
            stroked = true;
            alpha = alphaOf (j);
            previous = point;
        }
        if (stroked)
        {
            g.setGradientFill (juce::ColourGradient (m_pathColour.withAlpha (startAlpha), xOf (runStart),
                                                     0.0f, m_pathColour.withAlpha (alpha), previous.x, 0.0f,
                                                     false));
            g.strokePath (path, juce::PathStrokeType (1.5f));
        }
        // The run ages: its alphas fall by one step, spread linearly from its start to its end.
        const int n = j - runStart;
        // With alphas from 0.4 to 1.0, a step of 0.1 and four entries, a is 0.3 and b is 0.9, and
        // the entries become 0.3, 0.45, 0.6 and 0.75. The divisor n is at least 1, since j is
        // always past the run's start.
        const float a = std::max (0.0f, startAlpha - m_fadeStep), b = std::max (0.0f, alpha - m_fadeStep);
        for (int k = 0; k < n; ++k)
        {
            auto& alphaOfEntry = m_entries[static_cast<std::size_t> (runStart + k)].alpha;
            const float aged = a + static_cast<float> (k) / static_cast<float> (n) * (b - a);
            m_fading = m_fading || aged != alphaOfEntry;
            alphaOfEntry = aged;
        }
        i = j;
    }
}

//==============================================================================
TraceViewWithThreshold::TraceViewWithThreshold (const UicCarrier* carrier,
                                                DataSource<TraceViewCommand>* input, bool thresholdInDb,
                                                StateValue<float>* threshold, const StyleWrapper& style)
    : TraceView (carrier, input, {}), m_threshold (threshold), m_thresholdInDb (thresholdInDb)
{
    if (m_threshold != nullptr)
        m_listeners.emplace_back (m_threshold->addValueListener (true,
                                                                 [this] (float)
                                                                 {
                                                                     updateLevel();
                                                                     repaint();
                                                                 }));
    setStyle (style);
}

TraceViewWithThreshold::~TraceViewWithThreshold()
{
    // The callbacks capture this object, so they are released here, newest first, while its
    // members still exist.
    while (!m_listeners.empty())
        m_listeners.pop_back();
}

const StyleClass& TraceViewWithThreshold::getStyleClass() const
{
    return mergedStyleClass<TraceViewWithThresholdKeys> (TraceView::getStyleClass());
}

void TraceViewWithThreshold::setThresholdColour (juce::Colour colour)
{
    if (colour == m_thresholdColour)
        return;
    m_thresholdColour = colour;
    repaint();
}

void TraceViewWithThreshold::styleChanged()
{
    // The base goes first because updateLevel() reads the dynamics mode it sets. A colour given
    // through setThresholdColour() lasts only until the next style change, which replaces it.
    TraceView::styleChanged();
    m_thresholdColour = getAttribute (TraceViewWithThresholdKeys::THRESHOLD, juce::Colours::white);
    if (m_threshold != nullptr)
        updateLevel();
    repaint();
}

// Needs a threshold value to be present. In dB mode 0 ... 1 spans -60 ... 0 dB and every 6 dB
// halves the level: 0.9 is -6 dB and gives about 0.5. In dynamics mode the value is used as it
// stands, with a small floor.
void TraceViewWithThreshold::updateLevel()
{
    const float a = finiteOrZero (m_threshold->m_value);
    m_thresholdLevel = m_thresholdInDb && !isDynamicsMode()
                           ? std::exp2 ((a * 60.0f - 60.0f) * 0.1666666716337204f)
                           : std::max (a, 0.0001f);
}

void TraceViewWithThreshold::paint (juce::Graphics& g)
{
    TraceView::paint (g);
    if (m_threshold == nullptr || getWidth() <= 0)
        return;
    const auto h = static_cast<float> (getHeight());
    g.setColour (m_thresholdColour);
    g.fillRect (0, static_cast<int> (keepNear (h * (1.0f - m_thresholdLevel), h)), getWidth(), 1);
}
} // namespace wr
