#pragma once

#include "runtime/events/EventDispatcher.h"
#include "runtime/tasks/TaskQueue.h"
#include "ui/toolkit/controls/CompositeControl.h"
#include "ui/toolkit/core/Observed.h"

#include <functional>
#include <vector>

namespace wr
{
class TipView;

/** Places the tip view's parts and, for a text wider than the line, runs the scroll cycle: rest, fade the
    left edge in, scroll one pixel per "MILLISECONDS_PER_PIXEL", fade the right edge out, rest, start again.
    Its timer runs for its whole life; it moves the parts only when an offset changes. */
class TipViewLayout : public ControlLayout, private juce::Timer
{
public:
    /** Wall-clock milliseconds; replaceable so that the cycle can be stepped without waiting. */
    using Clock = std::function<juce::int64()>;

    explicit TipViewLayout (Clock clock = {});
    ~TipViewLayout() override;

    std::optional<juce::Point<int>> getPreferredSize() const override { return std::nullopt; }

    /** Places the text (centred, right or left when it fits) and restarts the cycle when it does not. */
    void layout() override;

    /** Advances the scroll cycle to the clock's time. */
    void timerCallback() override;

    void setOwner (TipView* owner) noexcept { m_owner = owner; }

    /** The cycle's length in milliseconds and its position (-1 while nothing scrolls). */
    int getCycleLength() const noexcept { return m_cycleLength; }
    int getCyclePosition() const noexcept { return m_cyclePosition; }
    int getMillisecondsPerPixel() const noexcept { return m_millisecondsPerPixel; }

    static constexpr int defaultBlendWidth = 15;
    static constexpr int defaultMillisecondsPerPixel = 17;
    static constexpr int defaultScrollDelay = 1500;

private:
    struct Offsets
    {
        int textX = 0, leftEdge = 0, rightInset = 0;
        bool operator== (const Offsets& other) const noexcept
        {
            return textX == other.textX && leftEdge == other.leftEdge && rightInset == other.rightInset;
        }
    };

    /** One phase of the cycle, covering start <= t < end; its kind chooses the position function. */
    struct Segment
    {
        int start, end, kind;
    };

    Offsets evaluate (const Segment& segment, int t) const noexcept;
    void apply();
    juce::int64 now() const;

    Clock m_clock;
    Observed<TipView> m_owner = nullptr;
    int m_blendWidth = defaultBlendWidth;
    int m_millisecondsPerPixel = defaultMillisecondsPerPixel;
    int m_overflow = 0;
    std::vector<Segment> m_segments;
    juce::Rectangle<int> m_textBounds;
    Offsets m_offsets;
    juce::int64 m_lastTick = 0;
    int m_cyclePosition = -1;
    int m_cycleLength = 0;
    std::size_t m_segmentIndex = 0;
};

/** The editor's tip line: shows the last tip text posted (as string events of the tip action) since the user
    queue's previous drain, once per drain, and scrolls it when it is wider than the line. Its owner adds the
    parts "BACK_ELEMENT", "TEXT_ELEMENT", "LEFT_GRADIENT_ELEMENT" and "RIGHT_GRADIENT_ELEMENT". */
class TipView : public CompositeControl, public EventResponder
{
public:
    TipView (const UicCarrier* carrier, const StyleWrapper& style, TipViewLayout::Clock clock = {});
    ~TipView() override;

    static StyleClass& getStyleClassId();
    const StyleClass& getStyleClass() const override;

    /** Takes a tip event's text as the pending text; nothing is drawn here. */
    void handleEvent (const Event& event) override;

    /** After every drain of the user queue: shows the pending text if one arrived and it differs. */
    void run();

    /** Every repaint request lays the parts out again. */
    void repaintElement() override;

    const juce::String& getShownText() const noexcept { return m_shownText; }
    TipViewLayout& getTipLayout() const noexcept { return static_cast<TipViewLayout&> (*getLayout()); }

private:
    juce::String m_pendingText;
    int m_pendingUpdates = 0;
    juce::String m_shownText;
    Observed<TaskQueue::Task> m_drainHook = nullptr; // owned by the user queue while registered
};
} // namespace wr
