/*
 * The picture has a slow part and a live part. Changes of response, style or size only set a dirty
 * flag, and the next paint rebuilds the outline, the envelope and its paths from it. The overlay
 * is built anew in each paint from the layer's ring of levels, weighted by the stored envelope, so
 * it needs an envelope and a ring that both match the inner width. The tick digests the same
 * inputs and asks for a repaint when they differ from the last ones.
 */
#include "ui/visualisers/ImpulseResponseView.h"

#include "dsp/convolution/SegmentedImpulseResponse.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/visualisers/DisplayValues.h"

#include <cmath>

namespace wr
{
namespace
{
    using DisplayValues::finiteOrZero;

    float signedRoot (float v) noexcept
    {
        return std::copysign (std::sqrt (std::abs (v)), v);
    }
} // namespace

ImpulseResponseView::ImpulseResponseView (const UicCarrier* carrier,
                                          TransferState<SegmentedImpulseResponseStereo>& impulseResponse,
                                          OscilloscopeLayerData& layer, AtomicPeakValue& peak,
                                          const StyleWrapper& style)
    : ConfigurableElement (carrier), TimerSlave (carrier), m_impulseResponse (impulseResponse),
      m_layer (layer), m_peak (peak)
{
    setInterceptsMouseClicks (false, false);
    setStyle (style);
    // The callback ignores the value it is handed and only marks the view; rebuild() reads the
    // response current at paint time, so several changes between two paints cost one rebuild.
    m_listeners.emplace_back (
        m_impulseResponse.addValueListener (true,
                                            [this] (std::shared_ptr<SegmentedImpulseResponseStereo>)
                                            {
                                                m_dirty = true;
                                                repaint();
                                            }));
}

ImpulseResponseView::~ImpulseResponseView()
{
    // The callbacks capture this, so their listeners are destroyed, last one first, before any
    // other member goes.
    while (!m_listeners.empty())
        m_listeners.pop_back();
}

const StyleClass& ImpulseResponseView::getStyleClass() const
{
    return mergedStyleClass<ImpulseResponseViewKeys> (Configurable::getStyleClassId());
}

std::vector<ImpulseResponseView::Column>
ImpulseResponseView::computeEnvelope (const juce::AudioBuffer<float>& samples, int length, float gain,
                                      int columns)
{
    std::vector<Column> envelope (static_cast<std::size_t> (std::max (columns, 0)));
    const int channels = samples.getNumChannels();
    length = std::clamp (length, 0, samples.getNumSamples());
    if (channels == 0 || columns <= 0)
        return envelope;
    const float* c0 = samples.getReadPointer (0);
    const float* c1 = samples.getReadPointer (channels > 1 ? 1 : 0);
    // Rounding up makes the columns cover the whole length but can leave some unused at the end:
    // 1000 samples over 300 columns give 4 per column, so 250 are filled and 50 stay at 0. A
    // response shorter than the columns gets one sample each.
    const int perColumn = std::max (1, static_cast<int> (std::ceil (static_cast<double> (length) / columns)));
    const float g = finiteOrZero (gain);
    int t = 0;
    for (auto& column : envelope)
    {
        if (t >= length)
            break;
        float lo = 100000.0f, hi = -100000.0f;
        for (int read = 0; read < perColumn && t < length; ++read, ++t)
        {
            const float a = finiteOrZero (c0[t]), b = finiteOrZero (c1[t]);
            lo = std::min ({lo, a, b});
            hi = std::max ({hi, a, b});
        }
        // The maximum is kept from falling below the minimum, which a negative gain would
        // otherwise cause.
        column = {lo * g, std::max (hi * g, lo * g)};
    }
    return envelope;
}

void ImpulseResponseView::rebuild()
{
    using K = ImpulseResponseViewKeys;
    const auto w = static_cast<float> (getWidth()), h = static_cast<float> (getHeight());
    const auto corners = getAttribute (K::CORNERS, Corners{});
    const float radius = corners.radiusFor (w, h);
    m_outline.clear();
    m_outline.addRoundedRectangle (0.0f, 0.0f, w, h, radius, radius, corners.topLeft, corners.topRight,
                                   corners.bottomLeft, corners.bottomRight);
    const auto borders = getAttribute (K::BORDERS, juce::BorderSize<float>());
    // Halves round to the even neighbour in the default rounding mode: 2.5 becomes 2 and 3.5
    // becomes 4.
    const auto even = [] (float v) { return static_cast<int> (std::nearbyint (v)); };
    m_innerBounds = {even (borders.getLeft()), even (borders.getTop()), even (w - borders.getLeftAndRight()),
                     even (h - borders.getTopAndBottom())};
    const int x0 = m_innerBounds.getX(), iw = m_innerBounds.getWidth(), ih = m_innerBounds.getHeight();
    // The layer must collect as many columns as the view draws; paintOverlay() skips the overlay
    // as long as the two numbers differ.
    if (iw > 0)
        m_layer.setResolution (iw);
    if (iw > 0)
    {
        m_envelopePath.clear();
        m_outsidePath.clear();
        const auto ir = m_impulseResponse.m_value;
        if (ir == nullptr)
        {
            // An empty envelope no longer matches the inner width, which also keeps paintOverlay()
            // from drawing.
            m_envelope.clear();
        }
        else
        {
            m_envelope = computeEnvelope (ir->samples, ir->length, ir->gain, iw);
            // The root widens quiet parts. With a view 100 high and an inner height of 80, a value
            // of 0.25 lies at 50 - 0.5 * 40 = 30 and -0.25 at 70.
            const auto yOf = [&] (float v)
            { return h / 2.0f - signedRoot (v) * static_cast<float> (ih) / 2.0f; };
            // The outline runs along the minima to the right and back along the maxima. The
            // envelope has exactly iw entries here, so the first one exists.
            m_envelopePath.startNewSubPath (static_cast<float> (x0), yOf (m_envelope[0].minimum));
            for (int i = 1; i < iw; ++i)
                m_envelopePath.lineTo (static_cast<float> (x0 + i),
                                       yOf (m_envelope[static_cast<std::size_t> (i)].minimum));
            for (int i = iw - 1; i >= 0; --i)
                m_envelopePath.lineTo (static_cast<float> (x0 + i),
                                       yOf (m_envelope[static_cast<std::size_t> (i)].maximum));
            m_envelopePath.closeSubPath();
            // With the even-odd rule the envelope, lying inside the rectangle, is covered twice
            // and drops out, which leaves the area around it as a clip for the clipped colour.
            m_outsidePath.setUsingNonZeroWinding (false);
            m_outsidePath.addRectangle (0.0f, 0.0f, w, h);
            m_outsidePath.addPath (m_envelopePath);
        }
    }
    m_dirty = false;
}

void ImpulseResponseView::timerCallback()
{
    using K = ImpulseResponseViewKeys;
    DisplayDigest digest;
    // The dirty flag is part of the digest, so a change of style or response counts even when the
    // size and the colours stay the same.
    digest.add (m_dirty).add (getWidth()).add (getHeight());
    for (const auto* key : {&K::BACKGROUND, &K::IR, &K::OSCILLOSCOPE, &K::OSCILLOSCOPE_CLIPPED})
        digest.add (getAttribute (*key, juce::Colour()));
    digest.add (m_layer.m_resetPending.load (std::memory_order_acquire) != 0).add (m_layer.getResolution());
    // The live trace as the overlay reads it: from the write position on, over the inner width.
    const int n = std::clamp (m_innerBounds.getWidth(), 1, OscilloscopeLayerData::capacity);
    // The second remainder brings a negative position into range: with n = 4, -1 becomes 3.
    // Reading from the write position on makes the digest follow the order in which the trace is
    // drawn.
    const int start = ((m_layer.m_writePosition.load (std::memory_order_acquire) % n) + n) % n;
    for (int j = 0; j < n; ++j)
    {
        const auto k = static_cast<std::size_t> ((start + j) % n);
        digest.add (m_layer.m_first[k].low()).add (m_layer.m_first[k].high());
        digest.add (m_layer.m_second[k].low()).add (m_layer.m_second[k].high());
    }
    digest.add (m_peak.peek());
    if (digest.changedFrom (m_shownDigest))
        repaint();
}

void ImpulseResponseView::paint (juce::Graphics& g)
{
    using K = ImpulseResponseViewKeys;
    // The rebuild has to come first, since the outline, the inner bounds and the envelope path
    // used below are its results.
    if (m_dirty)
        rebuild();
    g.setColour (getAttribute (K::BACKGROUND, juce::Colour()));
    g.fillPath (m_outline);
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (m_innerBounds);
    g.setColour (getAttribute (K::IR, juce::Colour()));
    g.fillPath (m_envelopePath);
    paintOverlay (g);
}

void ImpulseResponseView::paintOverlay (juce::Graphics& g)
{
    using K = ImpulseResponseViewKeys;
    const int n = m_innerBounds.getWidth();
    // Every index below relies on these checks: the envelope and the ring must both hold n
    // columns, and n must fit the ring's capacity. After a resize the overlay can therefore be
    // absent until the layer has caught up.
    if (m_layer.m_resetPending.load (std::memory_order_acquire) != 0 || n < 1 ||
        static_cast<int> (m_envelope.size()) != n || m_layer.getResolution() != n ||
        n > OscilloscopeLayerData::capacity)
        return;
    const auto h = static_cast<float> (getHeight());
    const float half = static_cast<float> (m_innerBounds.getHeight()) / 2.0f;
    const int x0 = m_innerBounds.getX();
    const int start = ((m_layer.m_writePosition.load (std::memory_order_acquire) % n) + n) % n;
    // Here j counts from the oldest column, at the write position, to the newest, just before it.
    // With n = 4 and a position of 6, start is 2 and j = 3 reads slot 1.
    const auto live = [&] (int j)
    {
        const auto k = static_cast<std::size_t> ((start + j) % n);
        const float lo =
            std::min (finiteOrZero (m_layer.m_first[k].low()), finiteOrZero (m_layer.m_second[k].low()));
        const float hi = std::max (
            {finiteOrZero (m_layer.m_first[k].high()), finiteOrZero (m_layer.m_second[k].high()), lo});
        return Column{lo, hi};
    };
    // The larger side of the envelope counts, on the same root scale as its path: a column of
    // -0.25 ... 0.16 weighs 0.5, so a level of 1 reaches as far from the middle as the envelope's
    // larger side.
    const auto weight = [&] (int i)
    {
        const auto& e = m_envelope[static_cast<std::size_t> (i)];
        return std::sqrt (std::max (std::abs (e.minimum), std::abs (e.maximum)));
    };
    const auto yOf = [&] (float v) { return DisplayValues::keepNear (h / 2.0f - v * half, h); };
    m_overlayPath.clear();
    m_overlayPath.startNewSubPath (static_cast<float> (x0), yOf (weight (0) * live (n - 1).maximum));
    // The level index runs against the column index, which puts the newest level at the left edge.
    for (int i = 1; i < n; ++i)
        m_overlayPath.lineTo (static_cast<float> (x0 + i), yOf (weight (i) * live (n - 1 - i).maximum));
    for (int i = n - 1; i >= 0; --i)
        m_overlayPath.lineTo (static_cast<float> (x0 + i), yOf (weight (i) * live (n - 1 - i).minimum));
    m_overlayPath.closeSubPath();

    float peak = 0.0f;
    m_peak.read (peak);
    // A wild peak would throw the overlay far off the view: four times its height is already all clipped.
    const float v = std::min (std::sqrt (std::max (0.0f, finiteOrZero (peak))), 4.0f);
    // This scales y by v around the middle and leaves x alone. A peak of 0.25 gives v = 0.5, and
    // in a view 100 high a point at 30 moves to 0.5 * 30 + 25 = 40, half as far from the middle.
    const auto transform = juce::AffineTransform (1.0f, 0.0f, 0.0f, 0.0f, v, (1.0f - v) * h / 2.0f);
    {
        // The inner scope drops the envelope clip before the outside clip is set. Clips only ever
        // shrink, so with both in force nothing of the part outside the envelope would be left to
        // draw.
        juce::Graphics::ScopedSaveState inside (g);
        g.reduceClipRegion (m_envelopePath);
        g.setColour (getAttribute (K::OSCILLOSCOPE, juce::Colour()));
        g.fillPath (m_overlayPath, transform);
    }
    juce::Graphics::ScopedSaveState outside (g);
    g.reduceClipRegion (m_outsidePath);
    g.setColour (getAttribute (K::OSCILLOSCOPE_CLIPPED, juce::Colour()));
    g.fillPath (m_overlayPath, transform);
}
} // namespace wr
