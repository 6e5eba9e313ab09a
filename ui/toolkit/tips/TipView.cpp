/*
 * Shows tip texts on a single line and scrolls those too wide for it. An event only stores a
 * pending text; a task registered with the user queue later calls run(), which hands the text to
 * the text part and lays the parts out. The layout either places a fitting text at rest or builds
 * a cycle of timed segments, which the timer callback plays by turning clock time into offsets
 * that apply() gives to the parts. Each layout of an overflowing text starts its cycle anew.
 */
#include "ui/toolkit/tips/TipView.h"

#include "runtime/events/EventDispatcher.h"
#include "state/context/BaseContext.h"
#include "ui/toolkit/controls/ControlStyleKeys.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/elements/TextElement.h"

#include <algorithm>

namespace wr
{
namespace
{
    const juce::Identifier backElement ("BACK_ELEMENT");
    const juce::Identifier textElement ("TEXT_ELEMENT");
    const juce::Identifier leftGradientElement ("LEFT_GRADIENT_ELEMENT");
    const juce::Identifier rightGradientElement ("RIGHT_GRADIENT_ELEMENT");

    /** Shows the tip view's pending text after every drain of the user queue. */
    class DrainHook : public TaskQueue::Task
    {
    public:
        explicit DrainHook (TipView& view) : m_view (view) {}
        void run() override { m_view.run(); }

    private:
        TipView& m_view;
    };

    enum SegmentKind
    {
        // Counts from 1 in playing order: layout() loops from the first kind to the last and reads
        // durations[kind - 1].
        restAtStart = 1,
        fadeLeftIn,
        holdBeforeScroll,
        scroll,
        fadeRightOut,
        restAtEnd
    };
} // namespace

TipViewLayout::TipViewLayout (Clock clock) : m_clock (std::move (clock))
{
    startTimer (m_millisecondsPerPixel);
}

TipViewLayout::~TipViewLayout()
{
    stopTimer();
}

juce::int64 TipViewLayout::now() const
{
    return m_clock ? m_clock() : juce::Time::currentTimeMillis();
}

void TipViewLayout::layout()
{
    if (m_owner == nullptr)
        return;

    const auto& attributes = m_owner->getAttributes();
    m_blendWidth = attributes.get (TipViewKeys::BLEND_WIDTH, m_blendWidth);
    // The speed divides pixel counts and is the timer's period: below 1 ms per pixel it would divide by zero
    // and spin a 0 ms timer.
    const auto rate =
        std::max (1, attributes.get (TipViewKeys::MILLISECONDS_PER_PIXEL, m_millisecondsPerPixel));
    // Starting a timer resets its countdown, so it is left alone while the rate is unchanged;
    // otherwise frequent layouts would keep putting off the next tick.
    if (rate != m_millisecondsPerPixel)
    {
        m_millisecondsPerPixel = rate;
        startTimer (m_millisecondsPerPixel);
    }

    // Emptied before the size is asked for, so that without a text size the timer finds no
    // segments and moves nothing.
    m_segments.clear();
    const auto size = getPartPreferredSize (textElement);
    if (!size.has_value())
        return;

    const auto justification =
        attributes.get (TipViewKeys::JUSTIFICATION, juce::Justification (0)).getFlags();
    const auto viewWidth = m_owner->getWidth();
    const auto viewHeight = m_owner->getHeight();
    const auto w = size->x, h = size->y;
    int y = 0;
    if ((justification & juce::Justification::verticallyCentred) != 0)
        y = (viewHeight - h) / 2;
    else if ((justification & juce::Justification::bottom) != 0)
        y = viewHeight - h;

    if (viewWidth >= w)
    {
        int x = 0;
        if ((justification & juce::Justification::horizontallyCentred) != 0)
            x = (viewWidth - w) / 2;
        else if ((justification & juce::Justification::right) != 0)
            x = viewWidth - w;
        m_textBounds = {x, y, w, h};
        m_offsets = {};
        apply();
        m_cyclePosition = -1;
        return;
    }

    // Horizontal justification does not apply to a wide text, which starts at its left edge. A 240
    // pixel text in a 200 pixel view overflows by 40.
    m_textBounds = {0, y, w, h};
    m_overflow = w - viewWidth;
    m_cyclePosition = 0;
    m_offsets = {0, 0, m_blendWidth};
    apply();

    const auto delay = attributes.get (TipViewKeys::SCROLL_DELAY, defaultScrollDelay);
    const auto fade = m_millisecondsPerPixel * m_blendWidth;
    const int durations[] = {delay, fade, fade, m_millisecondsPerPixel * m_overflow, fade, delay};
    int start = 0;
    for (int kind = restAtStart; kind <= restAtEnd; ++kind)
    {
        // A negative duration gives an empty segment instead of moving the next start back. With
        // the default values and an overflow of 40 the phases last 1500, 255, 255, 680, 255 and
        // 1500 ms, a cycle of 4445 ms.
        const auto end = start + std::max (0, durations[kind - 1]);
        m_segments.push_back ({start, end, kind});
        start = end;
    }
    m_cycleLength = start;
    m_segmentIndex = 0;
    m_lastTick = now();
}

TipViewLayout::Offsets TipViewLayout::evaluate (const Segment& segment, int t) const noexcept
{
    const auto b = m_blendWidth, m = m_millisecondsPerPixel;
    // Moving phases take their first step at once and arrive within their last step. For a blend
    // width of 15 at 17 ms per pixel, fadeLeftIn goes from 1 at t = 0 to 15 at t = 254; a scroll
    // over 40 pixels goes from -1 to -40 at t = 679.
    switch (segment.kind)
    {
    case restAtStart:
        return {0, 0, b};
    case fadeLeftIn:
        return {0, t / m + 1, b};
    case holdBeforeScroll:
        return {0, b, b};
    case scroll:
        return {-(t / m) - 1, b, b};
    case fadeRightOut:
        return {-m_overflow, b, b - t / m};
    default:
        return {-m_overflow, b, 0};
    }
}

void TipViewLayout::timerCallback()
{
    // A cycle of length 0 (all phases styled away) does not animate.
    if (m_owner == nullptr || m_cyclePosition < 0 || m_cycleLength <= 0 || m_segments.empty())
        return;
    const auto time = now();
    if (time == m_lastTick)
        return;

    // Elapsed time moves the position, not the number of ticks, so a late tick skips pixels rather
    // than slowing the text. The remainder wraps it: 100 ms after position 4400 in a cycle of 4445
    // it is 55.
    m_cyclePosition = static_cast<int> ((time - m_lastTick + m_cyclePosition) % m_cycleLength);
    m_lastTick = time;

    // The position lies in some segment: the segments cover 0 to the cycle's length without a gap.
    auto index = m_segmentIndex;
    for (std::size_t steps = 0; steps < m_segments.size(); ++steps)
    {
        const auto& segment = m_segments[index];
        // An empty segment never matches, as its start equals its end. The search begins at the
        // segment found last and wraps round to the first.
        if (segment.start <= m_cyclePosition && m_cyclePosition < segment.end)
            break;
        index = (index + 1) % m_segments.size();
    }
    m_segmentIndex = index;

    const auto& segment = m_segments[index];
    const auto offsets = evaluate (segment, m_cyclePosition - segment.start);
    if (offsets == m_offsets)
        return;
    m_offsets = offsets;
    m_textBounds.setX (offsets.textX);
    apply();
}

void TipViewLayout::apply()
{
    const auto width = std::max (m_blendWidth, 0);
    setPartBounds (backElement, m_textBounds);
    setPartBounds (textElement, m_textBounds);
    // The left gradient ends at leftEdge and the right one begins rightInset before the view's
    // right edge: an offset of 0 puts a gradient just outside the view, the full blend width puts
    // it wholly inside.
    setPartBounds (leftGradientElement,
                   {m_offsets.leftEdge - m_blendWidth, m_textBounds.getY(), width, m_textBounds.getHeight()});
    setPartBounds (rightGradientElement, {m_owner->getWidth() - m_offsets.rightInset, m_textBounds.getY(),
                                          width, m_textBounds.getHeight()});
}

TipView::TipView (const UicCarrier* carrier, const StyleWrapper& style, TipViewLayout::Clock clock)
    : CompositeControl (carrier, nullptr, std::make_unique<TipViewLayout> (std::move (clock))),
      EventResponder (getBaseContext() != nullptr ? getBaseContext()->getEventDispatcher() : nullptr)
{
    // The owner comes first, as layout() does nothing without one.
    getTipLayout().setOwner (this);
    setInterceptsMouseClicks (false, false);
    if (m_dispatcher != nullptr)
        m_dispatcher->addResponder (this, tipActionId);
    if (auto* queue = getUiContext() != nullptr ? getUiContext()->getData().getUserQueue() : nullptr)
        m_drainHook = &queue->addPostRunTask (std::make_unique<DrainHook> (*this));
    setStyle (style);
}

TipView::~TipView()
{
    // The hook holds a reference to this view, so the queue must drop it before the view goes. It
    // exists only if context and queue did at construction, and both have to outlive the view.
    if (m_drainHook != nullptr)
        getUiContext()->getData().getUserQueue()->removePostRunTask (*m_drainHook);
    getTipLayout().setOwner (nullptr);
}

StyleClass& TipView::getStyleClassId()
{
    return TipViewKeys::getStyleClassId();
}

const StyleClass& TipView::getStyleClass() const
{
    return mergedStyleClass<TipView> (Configurable::getStyleClassId());
}

void TipView::handleEvent (const Event& event)
{
    // A later event overwrites an earlier one: leaving one control and entering another between
    // two drains shows just the second text, without a blank in between.
    m_pendingText = event.getStringValue();
    ++m_pendingUpdates;
}

void TipView::run()
{
    if (m_pendingUpdates <= 0)
        return;
    m_pendingUpdates = 0;
    // Posting the same text again leaves a running scroll undisturbed.
    if (m_pendingText == m_shownText)
        return;

    m_shownText = m_pendingText;
    // Only the displayed copy loses its line breaks; m_shownText stays as posted, so the
    // comparison above still matches.
    const auto display = m_shownText.replaceCharacter ('\n', ' ').replaceCharacter ('\r', ' ');

    auto* text = dynamic_cast<TextElement*> (findElement (textElement));
    if (text == nullptr)
        return;
    text->setText (display);
    setVisible (display.isNotEmpty());
    // Comes after setText(), since the layout measures the new text.
    layoutChildren();
}

void TipView::repaintElement()
{
    CompositeControl::repaintElement();
    layoutChildren();
}
} // namespace wr
