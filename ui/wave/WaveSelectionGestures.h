#pragma once

#include "ui/wave/WaveControlGesture.h"

namespace wr
{
/** The rubber band: sizes a new selection overlay while the mouse moves and makes it the selection on release
    (taking back, first, the change it replaces, so that both end as one step). */
class WaveControlGestureCreateSelection final : public WaveControlGesture
{
public:
    WaveControlGestureCreateSelection (const WaveControlGestureContext& context,
                                       std::weak_ptr<StateModelModification> replaced);
    ~WaveControlGestureCreateSelection() override;

    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    std::weak_ptr<StateModelModification> m_replaced;
};

/** A press beside the shown selection: it closes the selection (one recorded change) and may still become a
    rubber band, which then replaces that change. */
class WaveControlGestureSelectionCancelled final : public WaveControlGesture
{
public:
    explicit WaveControlGestureSelectionCancelled (const WaveControlGestureContext& context);
    ~WaveControlGestureSelectionCancelled() override;

    bool allowsNewSelection() const override { return true; }
    /** The change that closed the selection while it is still the log's latest step; none after any other. */
    std::weak_ptr<StateModelModification> replacedModification (const juce::MouseEvent& e) const override;

private:
    /** Held weakly: once the log has let the step go, nothing can take its place under the same address. */
    std::weak_ptr<StateModelModification> m_closing;
};

/** A drag of the selection's body or a handle: the whole drag is one undo step (none when nothing moved). */
class WaveControlGestureDragSelection final : public WaveControlGesture
{
public:
    explicit WaveControlGestureDragSelection (const WaveControlGestureContext& context);
    ~WaveControlGestureDragSelection() override;
};
} // namespace wr
