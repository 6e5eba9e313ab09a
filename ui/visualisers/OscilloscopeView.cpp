/*
 * Turns the minimum/maximum columns written on the audio side into filled paths. tick() runs on
 * the timer and on style changes; it hashes what a paint would read and repaints only when the
 * digest differs from the last one. paint() then picks one picture per active layer: paintLevels()
 * reads the trace directly, while the waveform views copy it with takeSnapshot() and draw the copy
 * with paintChannel(). The snapshot buffers and m_path are shared by the layers, so a layer has to
 * be copied and drawn before the next one is touched.
 */
#include "ui/visualisers/OscilloscopeView.h"

#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/core/SparseImageCache.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/visualisers/DisplayValues.h"

namespace wr
{
namespace
{
    using ViewKeys = OscilloscopeViewKeys;
    using LayerKeys = OscilloscopeLayerKeys;
    using DisplayValues::finiteOrZero;
    using DisplayValues::keepNear;

    // The clamp keeps column indices inside the arrays and the modulo operations below from
    // dividing by zero, whatever resolution is set.
    int resolutionOf (const OscilloscopeLayerData& data) noexcept
    {
        return std::clamp (data.getResolution(), 1, OscilloscopeLayerData::capacity);
    }

    // While this holds the columns are not drawn: paintLevels() leaves the layer out and
    // paintChannel() shows at most a line at m_fillValue. The acquire load keeps the column reads
    // that follow from moving ahead of it.
    bool isRefilling (const OscilloscopeLayerData& data) noexcept
    {
        return data.m_resetPending.load (std::memory_order_acquire) != 0;
    }

    void copyChannel (const std::array<OscilloscopeLayerData::Entry, OscilloscopeLayerData::capacity>& from,
                      int count, std::vector<OscilloscopeView::Column>& to)
    {
        // The count must not exceed the capacity, which resolutionOf() ensures. The vector ends up
        // with exactly this size, and paintChannel() takes its last column from it.
        to.resize (static_cast<std::size_t> (count));
        for (int k = 0; k < count; ++k)
        {
            const auto& entry = from[static_cast<std::size_t> (k)];
            to[static_cast<std::size_t> (k)] = {finiteOrZero (entry.low()), finiteOrZero (entry.high())};
        }
    }
} // namespace

//==============================================================================
OscilloscopeView::Layer::Layer (const UicCarrier* carrier, OscilloscopeLayerData& data,
                                const StyleWrapper& style)
    : m_data (data)
{
    auto* context = carrier != nullptr ? carrier->getUiContext() : nullptr;
    // Without a UI context or with an empty style the constructor assigns no lists.
    if (context != nullptr && !style.isEmpty())
        assignLists (style (context->getStylesCache()));
}

const StyleClass& OscilloscopeView::Layer::getStyleClass() const
{
    return mergedStyleClass<LayerKeys> (Configurable::getStyleClassId());
}

//==============================================================================
OscilloscopeView::OscilloscopeView (const UicCarrier* carrier, const StyleWrapper& style)
    : ConfigurableElement (carrier), TimerSlave (carrier)
{
    // Taken by themselves these values give the picture in two halves: mode 0 with both channels
    // drawn.
    setAttribute (ViewKeys::VIEW_MODE, 0);
    setAttribute (ViewKeys::DRAW_LEFTCHANNEL, true);
    setAttribute (ViewKeys::DRAW_RIGHTCHANNEL, true);
    setAttribute (ViewKeys::LOOPED, true);
    setInterceptsMouseClicks (false, false);
    // Kept as a picture that is mostly clear (a resting trace is a line or two): copied only where it draws.
    SparseImageCache::attachTo (*this);
    addStyle (style);
}

OscilloscopeView::~OscilloscopeView()
{
    while (!m_layers.empty())
        m_layers.pop_back();
}

OscilloscopeView::Layer& OscilloscopeView::addLayer (OscilloscopeLayerData& data, const StyleWrapper& style)
{
    // Layers are held by pointer, so the returned reference stays valid when a later layer makes
    // the vector grow. The layer keeps a reference to the data, which must outlive it.
    m_layers.push_back (std::make_unique<Layer> (this, data, style));
    // One column per pixel and one for the right edge: a width of 300 asks for 301 columns, drawn
    // at x = 0 to 300. Before the first layout the width is 0 and resized() makes the request
    // later.
    if (m_enabled && getWidth() > 0)
        data.setResolution (getWidth() + 1);
    return *m_layers.back();
}

const StyleClass& OscilloscopeView::getStyleClass() const
{
    return mergedStyleClass<ViewKeys> (Configurable::getStyleClassId());
}

void OscilloscopeView::setLayerColour (int layer, juce::Colour colour)
{
    setLayerAttribute (layer, LayerKeys::COLOUR, colour);
}

void OscilloscopeView::setLayerAttribute (int layer, const ColourKey& key, juce::Colour colour)
{
    // An index out of range is ignored here, whereas getLayer() would throw from at().
    if (layer >= 0 && layer < getNumLayers())
        getLayer (layer).setAttribute (key, colour);
}

void OscilloscopeView::tick()
{
    const bool active =
        std::any_of (m_layers.begin(), m_layers.end(), [] (auto& l) { return l->isActive(); });
    // m_layersActive still holds the previous state, so the tick on which the last active layer
    // goes off gets through as well. It is updated before the digest is taken because the digest
    // includes it; the paint that follows returns early and leaves the view empty.
    if (active || m_layersActive)
    {
        m_layersActive = active;
        // A trace that holds what it held (silence, a stopped source) draws what it drew.
        if (pictureDigest().changedFrom (m_shownDigest))
            repaint();
    }
}

// Has to cover each value the paint functions read. Something drawn but not added here would
// change without a repaint until another value changed too.
DisplayDigest OscilloscopeView::pictureDigest() const
{
    DisplayDigest digest;
    const int mode = getAttribute (ViewKeys::VIEW_MODE, 0);
    const bool logarithmic = getAttribute (ViewKeys::DYNAMICS_MODE, false);
    const bool looped = getAttribute (ViewKeys::LOOPED, false);
    digest.add (m_enabled)
        .add (m_layersActive)
        .add (m_gain)
        .add (m_frozen)
        .add (getWidth())
        .add (getHeight());
    digest.add (mode).add (logarithmic).add (looped);
    digest.add (static_cast<bool> (getAttribute (ViewKeys::DRAW_LEFTCHANNEL, false)));
    digest.add (static_cast<bool> (getAttribute (ViewKeys::DRAW_RIGHTCHANNEL, false)));
    for (const auto& each : m_layers)
    {
        const auto& layer = *each;
        digest.add (layer.isActive());
        // paint() skips such a layer, so changes in its trace must not cause repaints.
        if (!layer.isActive())
            continue;
        const auto& data = layer.getData();
        digest.add (layerColour (layer));
        digest.add (static_cast<bool> (layer.getAttribute (LayerKeys::DRAW_CLIPPING, false)));
        digest.add (layer.getAttribute (LayerKeys::CLIPPING_COLOUR, juce::Colour()));
        digest.add (static_cast<bool> (layer.getAttribute (LayerKeys::DRAW_LINE_WHEN_CLEAR, false)));
        digest.add (isRefilling (data)).add (data.m_fillValue).add (data.m_hasSecond);
        const int resolution = resolutionOf (data);
        digest.add (resolution);
        // The level graph of a trace that is not looped starts at the write position: its columns in the
        // order they are drawn.
        const int start =
            (logarithmic || mode == 2) && !looped
                ? ((data.m_writePosition.load (std::memory_order_acquire) % resolution) + resolution) %
                      resolution
                : 0;
        // With a flat trace, a write position moving from 3 to 4 adds the same sequence of values,
        // so the digest stays equal although the position moved.
        for (int x = 0; x < resolution; ++x)
        {
            const auto e = static_cast<std::size_t> ((start + x) % resolution);
            digest.add (data.m_first[e].low()).add (data.m_first[e].high());
            if (data.m_hasSecond)
                digest.add (data.m_second[e].low()).add (data.m_second[e].high());
        }
    }
    return digest;
}

void OscilloscopeView::fillParent()
{
    // Set before the call, since parentSizeChanged() does nothing without it. The call fits the
    // view at once if it already has a parent.
    m_fillsParent = true;
    parentSizeChanged();
}

void OscilloscopeView::parentSizeChanged()
{
    if (auto* parent = getParentComponent(); parent != nullptr && m_fillsParent)
        setBounds (parent->getLocalBounds());
}

void OscilloscopeView::resized()
{
    if (!m_enabled)
        return;
    for (auto& layer : m_layers)
        layer->getData().setResolution (getWidth() + 1);
    // At a height of 100 the centres are 25 and 75 and the half height is 21, so the halves span 4
    // to 46 and 54 to 96. At a height of 16 or less the half height is not above 0 and
    // paintChannel() fills nothing.
    const auto h = static_cast<float> (getHeight());
    m_splitCentreLeft = h * 0.25f;
    m_splitCentreRight = h * 3.0f * 0.25f;
    m_splitHalfHeight = h * 0.25f - 4.0f;
}

juce::Colour OscilloscopeView::layerColour (const Layer& layer) const
{
    const auto colour = layer.getAttribute (LayerKeys::COLOUR, juce::Colour());
    // A layer without a frozen colour keeps its plain colour while frozen.
    return m_frozen ? layer.getAttribute (LayerKeys::FROZEN_COLOUR, colour) : colour;
}

void OscilloscopeView::paint (juce::Graphics& g)
{
    if (!m_enabled || !m_layersActive)
        return;
    const int mode = getAttribute (ViewKeys::VIEW_MODE, 0);
    const bool logarithmic = getAttribute (ViewKeys::DYNAMICS_MODE, false);
    const bool left = getAttribute (ViewKeys::DRAW_LEFTCHANNEL, false);
    const bool right = getAttribute (ViewKeys::DRAW_RIGHTCHANNEL, false);
    const auto h = static_cast<float> (getHeight());

    for (auto& each : m_layers)
    {
        const auto& layer = *each;
        if (!layer.isActive())
            continue;
        const auto& data = layer.getData();
        const auto colour = layerColour (layer);
        // The order of these tests decides the picture. Dynamics mode wins over any view mode,
        // mode 1 overlays the channels without asking for the channel flags, and mode 0 with a
        // single channel falls through to the full-height cases.
        if (logarithmic || mode == 2)
        {
            paintLevels (g, layer, logarithmic);
        }
        else if (left && right && mode == 0)
        {
            takeSnapshot (data, true, true);
            paintChannel (g, layer, colour, m_leftSnapshot, m_splitCentreLeft, m_splitHalfHeight);
            if (data.m_hasSecond)
                paintChannel (g, layer, colour, m_rightSnapshot, m_splitCentreRight, m_splitHalfHeight);
        }
        else if (mode == 1)
        {
            takeSnapshot (data, true, true);
            // An opaque 255 becomes 159, so the left channel shows through the right one laid over
            // it.
            const auto alpha = juce::jmin (255, juce::roundToInt (colour.getAlpha() * 0.625f));
            const auto overlay = colour.withAlpha (static_cast<juce::uint8> (alpha));
            paintChannel (g, layer, overlay, m_leftSnapshot, h * 0.5f, h * 0.5f - 1.0f);
            if (data.m_hasSecond)
                paintChannel (g, layer, overlay, m_rightSnapshot, h * 0.5f, h * 0.5f - 1.0f);
        }
        else if (left)
        {
            takeSnapshot (data, true, false);
            paintChannel (g, layer, colour, m_leftSnapshot, h * 0.5f, h * 0.5f - 1.0f);
        }
        else if (right && data.m_hasSecond)
        {
            takeSnapshot (data, false, true);
            paintChannel (g, layer, colour, m_rightSnapshot, h * 0.5f, h * 0.5f - 1.0f);
        }
    }
}

bool OscilloscopeView::takeSnapshot (const OscilloscopeLayerData& data, bool left, bool right)
{
    // The callers in paint() need not test the result, because paintChannel() checks for a refill
    // itself and then does not use the copies.
    if (isRefilling (data))
        return false;
    const int count = resolutionOf (data);
    if (left)
        copyChannel (data.m_first, count, m_leftSnapshot);
    if (right && data.m_hasSecond)
        copyChannel (data.m_second, count, m_rightSnapshot);
    return true;
}

void OscilloscopeView::paintLevels (juce::Graphics& g, const Layer& layer, bool logarithmic)
{
    const auto& data = layer.getData();
    const bool leftFlag = getAttribute (ViewKeys::DRAW_LEFTCHANNEL, false);
    const bool rightFlag = getAttribute (ViewKeys::DRAW_RIGHTCHANNEL, false) && data.m_hasSecond;
    // Past this point at least one channel is read, so extremesAt() never returns its starting
    // values.
    if ((!leftFlag && !rightFlag) || isRefilling (data))
        return;

    const bool useLeft = leftFlag, useRight = rightFlag;
    const int resolution = resolutionOf (data);
    // A looped trace is drawn in array order, the others from the write position on. The double
    // modulo also brings a negative position into range: -3 with 100 columns gives -3, then 97.
    const int start =
        getAttribute (ViewKeys::LOOPED, false)
            ? 0
            : ((data.m_writePosition.load (std::memory_order_acquire) % resolution) + resolution) %
                  resolution;
    // A width of 100 with 101 columns draws x = 0 to 100. A trace with fewer columns ends the
    // graph early.
    const int last = juce::jmin (getWidth(), resolution - 1);
    const auto h = static_cast<float> (getHeight());

    struct Extremes
    {
        float lo, hi;
        bool clipped;
    };
    const auto extremesAt = [&] (int x)
    {
        const auto e = static_cast<std::size_t> ((start + x) % resolution);
        Extremes result{std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), false};
        const auto take = [&result] (const OscilloscopeLayerData::Entry& entry)
        {
            const float lo = finiteOrZero (entry.low()), hi = finiteOrZero (entry.high());
            result.lo = std::min (result.lo, lo);
            result.hi = std::max (result.hi, hi);
            // Tested on the values before the gain, so a mark shows clipping of the trace itself
            // and not of the enlarged picture.
            result.clipped = result.clipped || hi > 1.0f || lo < -1.0f;
        };
        if (useLeft)
            take (data.m_first[e]);
        if (useRight)
            take (data.m_second[e]);
        return result;
    };
    const auto yAt = [&] (int x)
    {
        const auto e = extremesAt (x);
        // The larger distance from zero counts: -0.5 and 0.25 at gain 1 give 0.5, which lies at y
        // = 50 in a view 99 high when not logarithmic. Peaks above 1 stop at the top edge.
        float peak = finiteOrZero (std::max (std::abs (std::max (e.hi, e.lo)), std::abs (e.lo)) * m_gain);
        if (logarithmic)
            peak = DisplayValues::dynamicsLevel (peak);
        return keepNear ((1.0f - std::min (1.0f, peak)) * (h + 1.0f), h + 1.0f);
    };

    m_path.clear();
    m_path.preallocateSpace (3 * (last + 6));
    const float first = yAt (0);
    m_path.startNewSubPath (-1.0f, first);
    m_path.lineTo (0.0f, first);
    for (int x = 1; x <= last; ++x)
        m_path.lineTo (static_cast<float> (x), yAt (x));
    // The base lies one pixel below the view, where yAt() puts a peak of 0, so the closing edge
    // stays out of sight.
    m_path.lineTo (static_cast<float> (last), h + 1.0f);
    m_path.lineTo (0.0f, h + 1.0f);
    m_path.closeSubPath();
    g.setColour (layerColour (layer));
    g.fillPath (m_path);

    if (layer.getAttribute (LayerKeys::DRAW_CLIPPING, false))
    {
        g.setColour (layer.getAttribute (LayerKeys::CLIPPING_COLOUR, juce::Colour()));
        for (int x = 0; x <= last; ++x)
            if (extremesAt (x).clipped)
                g.fillRect (juce::Rectangle<float> (static_cast<float> (x) - 0.5f, 0.0f, 2.0f, 1.5f));
    }
}

void OscilloscopeView::paintChannel (juce::Graphics& g, const Layer& layer, juce::Colour colour,
                                     const std::vector<Column>& snapshot, float centre, float halfHeight)
{
    const auto& data = layer.getData();
    const bool lineWhenClear = layer.getAttribute (LayerKeys::DRAW_LINE_WHEN_CLEAR, false);
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    g.setColour (colour);
    if (isRefilling (data))
    {
        if (lineWhenClear)
        {
            // The gain is not applied to the fill value. The extra 0.5 puts the one pixel line on
            // the middle of a pixel row: a fill of 0 around centre 50 draws at 50.5.
            const float y =
                keepNear (centre - std::min (1.0f, finiteOrZero (data.m_fillValue)) * halfHeight + 0.5f, h);
            g.drawLine (0.0f, y, w, y, 1.0f);
        }
        return;
    }
    // Only the columns the copy holds: a view wider than the traces' capacity leaves the rest empty.
    const int last = juce::jmin (getWidth(), static_cast<int> (snapshot.size()) - 1);
    if (last < 0 || halfHeight <= 0.0f)
        return;

    // Half a pixel on both sides keeps a thin envelope at least one pixel thick. A column within
    // 1e-5 of zero gets none unless the layer wants a line when clear, so silence encloses no
    // area.
    const auto pad = [lineWhenClear] (const Column& c)
    { return !lineWhenClear && c.minimum >= -1e-5f && c.maximum <= 1e-5f ? 0.0f : 0.5f; };
    const auto top = [&] (int k)
    {
        const auto& c = snapshot[static_cast<std::size_t> (k)];
        return keepNear (centre - m_gain * c.maximum * halfHeight - pad (c), h);
    };
    const auto bottom = [&] (int k)
    {
        const auto& c = snapshot[static_cast<std::size_t> (k)];
        return keepNear (centre - m_gain * c.minimum * halfHeight + pad (c), h);
    };

    {
        // Loud columns are cut off at the channel's own band, so one half cannot run into the
        // other. The scope ends before the clipping marks, which partly lie outside that band.
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (0, static_cast<int> (centre - halfHeight), getWidth(),
                            static_cast<int> (2.0f * halfHeight) + 1);
        m_path.clear();
        m_path.preallocateSpace (3 * (2 * last + 6));
        float previous = top (0);
        m_path.startNewSubPath (0.0f, previous);
        // Each point takes the higher edge of its column and the one before, which joins
        // neighbours that do not overlap: tops at 10 and then 30 put the point at x = 1 at 10.
        for (int x = 1; x <= last; ++x)
        {
            const float t = top (x);
            m_path.lineTo (static_cast<float> (x), std::min (t, previous));
            previous = t;
        }
        // The way back does the same with the lower edges, starting from the column before the
        // last. Bottoms of 20, 40 and 30 give 40 at x = 2, 40 at x = 1 and 20 at x = 0.
        float previousBottom = bottom (juce::jmax (0, last - 1));
        for (int x = last; x >= 0; --x)
        {
            const float b = bottom (juce::jmax (0, x - 1));
            m_path.lineTo (static_cast<float> (x), std::max (b, previousBottom));
            previousBottom = b;
        }
        m_path.closeSubPath();
        g.fillPath (m_path);
    }

    // The marks use the copied values before the gain, and each side is tested separately, so one
    // column can be marked both above and below.
    if (layer.getAttribute (LayerKeys::DRAW_CLIPPING, false))
    {
        g.setColour (layer.getAttribute (LayerKeys::CLIPPING_COLOUR, juce::Colour()));
        for (int x = 0; x <= last; ++x)
        {
            const auto& c = snapshot[static_cast<std::size_t> (x)];
            const auto left = static_cast<float> (x) - 0.5f;
            if (c.maximum > 1.0f)
                g.fillRect (
                    juce::Rectangle<float> (left, std::floor (centre - halfHeight) - 0.5f, 2.0f, 1.5f));
            if (c.minimum < -1.0f)
                g.fillRect (juce::Rectangle<float> (left, std::ceil (centre + halfHeight), 2.0f, 1.5f));
        }
    }
}
} // namespace wr
