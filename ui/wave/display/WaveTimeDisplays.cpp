/*
 * Paints a hatched time-scale line and a strip that shows the audio trace with a play pointer over
 * it. The background depends only on its scale and size. The strip works by polling: each timer
 * tick digests what a paint would show, and a repaint is requested only on a change. Painting then
 * goes from box and ruler to trace to pointer, which is drawn directly at low rates or through two
 * persistent images at high ones. Digest and paint share the same column walk and pointer check,
 * so something new in the picture has to enter both.
 */
#include "ui/wave/display/WaveTimeDisplays.h"

#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/core/SparseImageCache.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wr
{
namespace
{
    /** Below this rate the pointer is drawn as it is; above it leaves a trail. */
    constexpr float trailRate = 20.0f;
    /** The highest rate of the LFO (0.02 Hz × 2^18), where the trail is longest. */
    constexpr float topRate = 5242.88f;
    // Distance between hatch ends along an edge, in pixels; as the lines run at 45 degrees, they
    // lie about 11.3 pixels apart.
    constexpr float hatchStep = 16.0f;

    // Folds a missing source, a NaN and an infinity into one empty result, so callers test a
    // single condition. The load is relaxed: it gives a whole value but no ordering with the other
    // sources.
    std::optional<float> load (const std::atomic<float>* source)
    {
        if (source == nullptr)
            return std::nullopt;
        const float value = source->load (std::memory_order_relaxed);
        return std::isfinite (value) ? std::optional<float> (value) : std::nullopt;
    }

    // Maps x into 0 up to but not including 1: 1.25 gives 0.25 and -0.25 gives 0.75. For a tiny
    // negative x the subtraction rounds to exactly 1, which is turned into 0 to keep the range
    // half open.
    float wrapped (float x)
    {
        const float f = x - std::floor (x);
        return f < 1.0f ? f : 0.0f;
    }
} // namespace

WaveTimeBackground::WaveTimeBackground (const UicCarrier* carrier, const StyleWrapper& style)
    : ConfigurableElement (carrier)
{
    setInterceptsMouseClicks (false, false);
    SparseImageCache::attachTo (*this);
    if (auto* ui = getUiContext())
        ui->getWaveEditorComponents().add (this);
    setStyle (style);
}

void WaveTimeBackground::setTimeScale (float scale)
{
    if (scale == m_timeScale)
        return;
    m_timeScale = scale;
    repaint();
}

std::optional<juce::Point<float>> WaveTimeBackground::lineEnd (float scale, float width, float height)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative scales,
    // including the initial -1.
    if (!(scale > 0.0f) || !std::isfinite (scale))
        return std::nullopt;
    // Below 1 the line leaves through the right edge, otherwise through the bottom. On 200 x 100,
    // a scale of 0.5 ends at (200, 50) and a scale of 2 at (100, 100).
    return scale < 1.0f ? juce::Point<float> (width, scale * height)
                        : juce::Point<float> (width / scale, height);
}

void WaveTimeBackground::paint (juce::Graphics& g)
{
    using K = WaveTimeBackgroundKeys;
    const float w = (float)getWidth(), h = (float)getHeight();
    const auto end = lineEnd (m_timeScale, w, h);
    if (!end)
        return;

    juce::Path area;
    area.startNewSubPath (0.0f, 0.0f);
    area.lineTo (*end);
    // A line that ends on the right edge needs the bottom-right corner as an extra vertex; without
    // it the closing side would cut that corner off the hatched area.
    if (m_timeScale < 1.0f)
        area.lineTo (w, h);
    area.lineTo (0.0f, h);
    area.closeSubPath();

    {
        // The clip to the area must end with this block, or it would also cut away the upper half
        // of the line's thickness drawn afterwards.
        juce::Graphics::ScopedSaveState state (g);
        g.setColour (getAttribute (K::PATTERN, {}));
        g.reduceClipRegion (area);
        // One end walks along the top and down the right edge, the other down the left and along the bottom.
        float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
        // On 40 x 20 the first line joins (16, 0) to (0, 16) and the third (48, 0) to (16, 32).
        // The ends may overshoot the edges by part of a step, which keeps the angle constant; the
        // clip region trims the excess.
        while (c < h || a < w)
        {
            if (a >= w)
                c += hatchStep;
            const float next = a < w ? a + hatchStep : a;
            if (d < h)
                d += hatchStep;
            else if (b < w)
                b += hatchStep;
            g.drawLine (next, c, b, d, 4.0f);
            a = next;
        }
    }
    g.setColour (getAttribute (K::LINE, {}));
    g.drawLine (0.0f, 0.0f, end->x, end->y, 1.5f);
}

const StyleClass& WaveTimeBackground::getStyleClass() const
{
    return mergedStyleClass<WaveTimeBackgroundKeys> (Configurable::getStyleClassId());
}

WaveTimeOffset::WaveTimeOffset (const UicCarrier* carrier, Sources sources, const StyleWrapper& style)
    : ConfigurableElement (carrier), TimerSlave (carrier), m_sources (sources),
      m_tipClient (std::make_unique<TipClient> (getUiContext(), *this))
{
    addMouseListener (m_tipClient.get(), true);
    SparseImageCache::attachTo (*this);
    if (auto* ui = getUiContext())
        ui->getWaveEditorComponents().add (this);
    setStyle (style);
}

WaveTimeOffset::~WaveTimeOffset()
{
    // The component keeps only a plain pointer to its mouse listener, so the tip client is taken
    // off while it still exists.
    removeMouseListener (m_tipClient.get());
    m_trailGraphics.reset(); // before the image it draws into
}

void WaveTimeOffset::setTimeScale (float scale)
{
    if (scale == m_timeScale)
        return;
    m_timeScale = scale;
    repaint();
}

void WaveTimeOffset::setTrace (std::unique_ptr<WaveOffsetTrace> trace)
{
    m_trace = std::move (trace);
    repaint();
}

juce::Rectangle<int> WaveTimeOffset::getDisplayArea() const noexcept
{
    // Leaves 5 pixels on the left, 6 on the right and 3 above and below: 200 x 30 gives 189 x 24
    // at (5, 3). The size stops at 0 for a tiny strip, so users of the area test for empty and not
    // for negative.
    return {5, 3, getWidth() > 10 ? getWidth() - 11 : 0, getHeight() > 6 ? getHeight() - 6 : 0};
}

void WaveTimeOffset::timerCallback()
{
    // Under the editor's OpenGL context any repaint renders a frame: a strip whose picture holds asks for
    // none.
    if (pictureDigest().changedFrom (m_shownDigest))
        repaint();
}

// The sources are read one by one, so the values may come from slightly different moments. A
// missing hidden flag counts as hidden. Only the position is clamped; rate and speed pass through
// as they are.
std::optional<WaveTimeOffset::Pointer> WaveTimeOffset::shownPointer() const
{
    const bool playing =
        m_sources.hostPlaying != nullptr && m_sources.hostPlaying->load (std::memory_order_relaxed);
    const auto hidden = load (m_sources.pointerHidden);
    const auto position = load (m_sources.playPosition);
    const auto rate = load (m_sources.playRate);
    const auto speed = load (m_sources.speedFactor);
    if (!playing || !hidden || *hidden != 0.0f || !position || !rate || !speed)
        return std::nullopt;
    return Pointer{std::clamp (*position, 0.0f, 1.0f), *rate, *speed};
}

DisplayDigest WaveTimeOffset::pictureDigest() const
{
    DisplayDigest digest;
    const auto area = getDisplayArea();
    digest.add (getWidth()).add (getHeight()).add (m_timeScale);
    forEachTraceColumn (area, [&digest] (int x, float top, float height)
                        { digest.add (x).add (top).add (height); });
    // The flag goes in ahead of the values, so a shown and a hidden pointer feed different
    // sequences to the digest.
    if (const auto pointer = shownPointer())
        digest.add (true).add (pointer->position).add (pointer->rate).add (pointer->speed);
    else
        digest.add (false);
    return digest;
}

// Spreads the ring's entries over the columns and merges both sequences into one low and high per
// column. The digest and the trace painting both go through here, which keeps them in agreement.
template <class F> void WaveTimeOffset::forEachTraceColumn (juce::Rectangle<int> area, F column) const
{
    if (m_trace == nullptr || !m_trace->isActive() || m_trace->isUnusable())
        return;
    const int n = m_trace->size();
    if (n <= 0) // an empty ring has nothing to index
        return;
    const int aw = area.getWidth();
    const float half = (float)area.getHeight() * 0.5f;
    const float centre = (float)(area.getHeight() / 2 + area.getY());
    auto wrap = [n] (int i) { return ((i % n) + n) % n; };
    int start = 0; // each column begins where the one before ended
    for (int x = 0; x < aw; ++x)
    {
        // With 8 entries over 4 columns, column 1 ends at entry 2 and column 2 at entry 4, so
        // column 2 covers entries 2 and 3. With fewer entries than columns, end can equal start,
        // and neighbouring columns then repeat an entry.
        const int end = (int)((float)x / (float)aw * (float)n);
        float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
        int index = start;
        do // at least the first entry
        {
            for (int sequence = 0; sequence < 2; ++sequence)
            {
                const auto [minimum, maximum] = m_trace->peak (sequence, wrap (index));
                lo = std::min (lo, minimum);
                hi = std::max (hi, maximum);
            }
            ++index;
        } while (index < end);
        start = end;
        // A peak of 1 reaches half the area's height from the centre. In an area 24 high at y = 3
        // the centre is 15, so a column from -0.25 to 0.5 starts at y = 9 and is 9 high. Equal low
        // and high give no height and are skipped.
        const float height = (hi - lo) * half;
        if (height > 0.0f)
            column (x + area.getX(), centre - hi * half, height);
    }
}

void WaveTimeOffset::paintTrace (juce::Graphics& g, juce::Rectangle<int> area) const
{
    g.setColour (getAttribute (WaveTimeOffsetKeys::OSCILLOSCOPE, {}));
    forEachTraceColumn (area, [&g] (int x, float top, float height)
                        { g.fillRect (juce::Rectangle<float> ((float)x, top, 1.0f, height)); });
}

// Draws in the coordinates of the given area, which is the strip's own area for a direct paint and
// one starting at (0, 0) for the trail image. It sets no clip itself and relies on the target to
// cut off what sticks out.
void WaveTimeOffset::paintPointer (juce::Graphics& g, juce::Rectangle<float> area, float position,
                                   float speed) const
{
    using K = WaveTimeOffsetKeys;
    const float ax = area.getX(), ay = area.getY(), aw = area.getWidth(), ah = area.getHeight();
    const float xc = ax + position * aw;
    // One pixel wide from the line's x on, so that a whole-pixel position stays sharp.
    auto line = [&g, ay, ah] (float x) { g.fillRect (juce::Rectangle<float> (x, ay, 1.0f, ah)); };
    g.setColour (getAttribute (K::CURRENT_POSITION, {}));
    line (xc);

    const float scale = m_timeScale;
    if (!(scale > 0.0f))
        return;
    // At speed 0.5 and scale 1 the offset is -0.5: position 0.75 puts the pointer at 0.25 of the
    // width, while position 0.25 wraps it round to 0.75.
    const float m = (speed - 1.0f) / scale; // the pointer's offset in periods; behind when negative
    if (!std::isfinite (m))
        return;
    const float xp = ax + wrapped (position + m) * aw;
    auto band = [&g, ay, ah] (juce::Colour colour, float from, float to, float gradientFrom, float gradientTo)
    {
        if (to <= from)
            return;
        g.setGradientFill (juce::ColourGradient (colour.withAlpha ((juce::uint8)0x4c), gradientFrom, 0.0f,
                                                 colour.withAlpha ((juce::uint8)0), gradientTo, 0.0f, false));
        g.fillRect (juce::Rectangle<float> (from, ay, to - from, ah));
    };

    if (m < -1.0f)
    {
        // The lag exceeds a whole period, so no band can join the two lines. A fixed 40-pixel band
        // follows the pointer instead, and its copy one width to the left shows the part that runs
        // over the right edge.
        const auto colour = getAttribute (K::POINTER_PAST_END, {});
        band (colour, xp, xp + 40.0f, xp, xp + 40.0f);
        band (colour, xp - aw, xp - aw + 40.0f, xp - aw, xp - aw + 40.0f);
        g.setColour (colour);
        line (xp);
        return;
    }
    const auto colour = getAttribute (K::POINTER, {});
    g.setColour (colour);
    line (xp);
    if (xc >= xp + 0.5f)
        band (colour, xp, xc, xp, xc);
    else if (m < -0.0001f) // the band wraps past the end of the period
    {
        // The two pieces share one gradient of length d. The second starts it at xc - d, left of
        // the area, so the fade continues at the left edge from the strength it had at the right
        // edge.
        const float d = -m * aw;
        band (colour, xp, ax + aw, xp, xp + d);
        band (colour, ax, xc, xc - d, xc);
    }
}

// Reads neighbours from the input while writing, so the two images must be distinct. Pixels are
// handled as four bytes, which both images must have. The cost grows with width, height and radius
// together.
void WaveTimeOffset::blurRows (const juce::Image& in, juce::Image& out, int radius)
{
    const int w = in.getWidth(), h = in.getHeight();
    const juce::Image::BitmapData src (in, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData dst (out, juce::Image::BitmapData::writeOnly);
    const float norm = 1.0f / (float)(radius + 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            int sums[4] = {0, 0, 0, 0};
            for (int dx = std::max (-radius, -x); dx < radius && x + dx < w; ++dx)
            {
                // The weight falls linearly from the centre: with radius 3 it is 0.25 at dx = 0
                // and 0.1875 one pixel away. Neighbours beyond the image are left out, not
                // replaced, so the result dims towards the left and right edges.
                const float weight = std::max (0.0f, 1.0f - (float)std::abs (dx) * norm) * norm;
                const auto* p = src.getPixelPointer (x + dx, y);
                for (int channel = 0; channel < 4; ++channel)
                    sums[channel] += (int)((float)p[channel] * weight);
            }
            auto* q = dst.getPixelPointer (x, y);
            for (int channel = 0; channel < 4; ++channel)
                q[channel] = (juce::uint8) (sums[channel] & 0xff);
        }
}

// Keeps the unblurred trail from paint to paint. Each call fades it, adds the pointer at its
// present place and blurs a copy for display, so how fast the trail decays depends on how often
// the strip is painted.
void WaveTimeOffset::paintTrail (juce::Graphics& g, juce::Rectangle<int> area, float position, float rate,
                                 float speed)
{
    const float s = g.getInternalContext().getPhysicalPixelScaleFactor();
    const int imageWidth = (int)((float)area.getWidth() * s),
              imageHeight = (int)((float)area.getHeight() * s);
    if (imageWidth <= 0 || imageHeight <= 0) // no room for a trail
        return;
    if (s != m_trailScale || !m_trailImage.isValid() || m_trailImage.getWidth() != imageWidth ||
        m_trailImage.getHeight() != imageHeight)
    {
        // The graphics context draws into the old image and has to go before that image is
        // replaced. Both new images start out transparent, so a change of size or pixel density
        // restarts the trail.
        m_trailGraphics.reset();
        m_trailImage = juce::Image (juce::Image::ARGB, imageWidth, imageHeight, true);
        m_blurImage = juce::Image (juce::Image::ARGB, imageWidth, imageHeight, true);
        m_trailGraphics = std::make_unique<juce::Graphics> (m_trailImage);
        // Lets the pointer be drawn in the strip's logical units while the image holds physical
        // pixels.
        m_trailGraphics->addTransform (juce::AffineTransform::scale (s));
        m_trailScale = s;
    }

    // Grows with the square root of the rate above 20 and reaches 1 from a rate of about 1326. A
    // rate of 72.2288 gives k = 0.2, hence a fade of about 0.447 and, at scale 1, a blur radius of
    // 20.
    const float k =
        std::min (1.0f, std::sqrt (4.0f * std::max (0.0f, rate - trailRate) / (topRate - trailRate)));
    const float fade = std::min (0.925f, std::sqrt (k));
    {
        // The pixel access is confined to this block, so it is released before the pointer is
        // drawn into the same image.
        juce::Image::BitmapData pixels (m_trailImage, juce::Image::BitmapData::readWrite);
        for (int y = 0; y < imageHeight; ++y)
            for (int x = 0; x < imageWidth; ++x)
            {
                auto* p = pixels.getPixelPointer (x, y);
                // The image holds premultiplied colour, so scaling all four channels alike fades
                // it without shifting the hue. Truncation lowers each non-zero value by at least 1
                // per paint, so old traces do reach zero.
                for (int channel = 0; channel < 4; ++channel)
                    p[channel] = (juce::uint8) ((float)p[channel] * fade);
            }
    }
    paintPointer (*m_trailGraphics, {0.0f, 0.0f, (float)area.getWidth(), (float)area.getHeight()}, position,
                  speed);

    // The radius is in physical pixels, hence the factor s, which keeps the blur equally wide on
    // displays of different density.
    const int radius = juce::roundToInt (100.0f * k * s);
    if (radius <= 0)
        m_blurImage.clear (m_blurImage.getBounds());
    else
        blurRows (m_trailImage, m_blurImage, radius);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    // Image drawing is subject to the context's current opacity, which an earlier colour may have
    // lowered.
    g.setOpacity (1.0f);
    // Undoes the pixel scale and moves the image to the area's corner, so one image pixel lands on
    // one physical pixel.
    g.drawImageTransformed (m_blurImage, juce::AffineTransform (1.0f / s, 0.0f, (float)area.getX(), 0.0f,
                                                                1.0f / s, (float)area.getY()));
}

void WaveTimeOffset::paint (juce::Graphics& g)
{
    using K = WaveTimeOffsetKeys;
    const auto area = getDisplayArea();
    g.setColour (getAttribute (K::BACKGROUND, {}));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 2.5f);

    const float aw = (float)area.getWidth(), ah = (float)area.getHeight();
    juce::Path ruler;
    ruler.startNewSubPath (5.0f, ah * 0.5f + 3.0f);
    ruler.lineTo (aw + 5.0f, ah * 0.5f + 3.0f);
    for (int tick = 0; tick <= 4; ++tick)
    {
        // For an area 200 wide the ticks stand at 5.5, 55.5, 105.5, 155.5 and 205.5; the half
        // pixel makes a stroke of width 1 fill one whole column.
        const float x = (float)(int)aw * (float)tick * 0.25f + 5.5f;
        ruler.startNewSubPath (x, 3.0f);
        ruler.lineTo (x, ah + 3.0f);
    }
    g.setColour (getAttribute (K::GRID, {}));
    g.strokePath (ruler,
                  juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    if (area.isEmpty())
        return;
    // Set only after the ruler is stroked, since its last tick lies just outside the area. From
    // here on, the clip holds back the pointer bands that reach past the edges.
    g.reduceClipRegion (area);
    paintTrace (g, area);

    const auto pointer = shownPointer();
    if (!pointer)
        return;
    if (pointer->rate <= trailRate)
        paintPointer (g, area.toFloat(), pointer->position, pointer->speed);
    else
        paintTrail (g, area, pointer->position, pointer->rate, pointer->speed);
}

const StyleClass& WaveTimeOffset::getStyleClass() const
{
    return mergedStyleClass<WaveTimeOffsetKeys> (Configurable::getStyleClassId());
}
} // namespace wr
