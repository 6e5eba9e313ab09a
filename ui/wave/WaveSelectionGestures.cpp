/*
 * Turns presses, drags and releases on the wave control into work on the selection overlay. A
 * press beside a shown selection clears it and remembers the log step that did so. A rubber band
 * given that step passes it to the overlay on release. Between drag and release the band's area
 * lives only in the overlay's bounds. Dragging an existing selection just opens an undoable edit
 * in the constructor and closes it in the destructor.
 */
#include "ui/wave/WaveSelectionGestures.h"

#include "state/plugin/wave/WaveStateModel.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/wave/WaveControl.h"
#include "ui/wave/WaveSelection.h"

namespace wr
{
WaveControlGestureCreateSelection::WaveControlGestureCreateSelection (
    const WaveControlGestureContext& context, std::weak_ptr<StateModelModification> replaced)
    : WaveControlGesture (context), m_replaced (std::move (replaced))
{
}

WaveControlGestureCreateSelection::~WaveControlGestureCreateSelection() = default;

void WaveControlGestureCreateSelection::mouseDrag (const juce::MouseEvent& e)
{
    auto* overlay = m_context.selection->getOverlay();
    if (overlay == nullptr)
        return;
    const auto& control = *m_context.control;
    const auto& insets = m_context.geometry->getMouseInsets();
    const int left = insets.getLeft(), top = insets.getTop();
    const int right = control.getWidth() - insets.getRight(),
              bottom = control.getHeight() - insets.getBottom();
    // The std::max calls keep each range valid when the control is smaller than its insets; every
    // point then falls on the left or top inset.
    auto limit = [&] (juce::Point<int> p)
    {
        return juce::Point<int> (juce::jlimit (left, std::max (left, right), p.x),
                                 juce::jlimit (top, std::max (top, bottom), p.y));
    };
    const auto from = limit (e.getMouseDownPosition());
    const auto to = limit (e.getPosition());
    // Half the padding, rounded down, goes on each side: with 3, p is 1, and a drag from x 40 back
    // to 25 gives x 24 and width 17.
    const int p = m_context.selection->getConfig().styleAttributes.get (WaveSelectionKeys::PADDING, 3) / 2;
    overlay->setBounds (std::min (from.x, to.x) - p, std::min (from.y, to.y) - p,
                        std::abs (to.x - from.x) + 2 * p, std::abs (to.y - from.y) + 2 * p);
}

void WaveControlGestureCreateSelection::mouseUp (const juce::MouseEvent&)
{
    m_context.control->showCursor();
    // The overlay may delete itself in this call, so the pointer must not be used afterwards.
    if (auto* overlay = m_context.selection->getOverlay())
        overlay->activateForModel (m_context.selection->getHasSelection(), true, true, m_replaced);
}

//==============================================================================
WaveControlGestureSelectionCancelled::WaveControlGestureSelectionCancelled (
    const WaveControlGestureContext& context)
    : WaveControlGesture (context)
{
    // When nothing was cleared, `m_closing` stays empty and a later rubber band replaces no step.
    if (!m_context.selection->clearSelection())
        return;
    if (auto* log = StateModelModificationLogCarrier::findLog (*m_context.wave))
        m_closing = log->getCurrentModification();
}

WaveControlGestureSelectionCancelled::~WaveControlGestureSelectionCancelled() = default;

std::weak_ptr<StateModelModification>
WaveControlGestureSelectionCancelled::replacedModification (const juce::MouseEvent&) const
{
    const auto closing = m_closing.lock();
    auto* log = StateModelModificationLogCarrier::findLog (*m_context.wave);
    if (closing == nullptr || log == nullptr || log->getCurrentModification() != closing)
        return {};
    return closing;
}

//==============================================================================
WaveControlGestureDragSelection::WaveControlGestureDragSelection (const WaveControlGestureContext& context)
    : WaveControlGesture (context)
{
    beginUndoableEdit();
}

WaveControlGestureDragSelection::~WaveControlGestureDragSelection()
{
    endUndoableEdit();
}
} // namespace wr
