#pragma once

#include "ui/wave/WaveControlGesture.h"

namespace wr
{
/** Dragging the hovered point: the whole interaction is one undo step. The point stops on a neighbour's x
    and jumps over it when dragged `jumpDistance` pixels past it; it snaps to the grid when Shift differs
    from the snapping setting. */
class WaveControlGestureDragPointBase : public WaveControlGesture
{
public:
    explicit WaveControlGestureDragPointBase (const WaveControlGestureContext& context);
    ~WaveControlGestureDragPointBase() override;

    bool movesPoint() const override { return true; }
    bool showsCrosshairs() const override { return true; }
    void mouseDrag (const juce::MouseEvent& e) override;

protected:
    /** Puts the pointer back on the point and shows the cursor again. */
    void release (bool onPoint);

    juce::Point<int> m_grabOffset;
    int m_skipDrags = 0;
};

/** A press on the curve: inserts a soft point there (hard with Control) and drags it. */
class WaveControlGestureDragNewPoint final : public WaveControlGestureDragPointBase
{
public:
    WaveControlGestureDragNewPoint (const WaveControlGestureContext& context, const juce::MouseEvent& e);
    void mouseUp (const juce::MouseEvent& e) override;
};

/** A press on a point: drags it; a short click without moving asks for a type change (soft and medium
    become hard, hard soft; medium with any modifier key). */
class WaveControlGestureDragExistingPoint final : public WaveControlGestureDragPointBase
{
public:
    WaveControlGestureDragExistingPoint (const WaveControlGestureContext& context, const juce::MouseEvent& e);
    void mouseUp (const juce::MouseEvent& e) override;
};
} // namespace wr
