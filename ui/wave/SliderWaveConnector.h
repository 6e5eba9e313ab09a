#pragma once

#include "state/model/SimpleStateModel.h"
#include "state/model/StateModel.h"
#include "state/plugin/wave/WaveStateModel.h"
#include "ui/toolkit/controls/MouseMovable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

namespace wr
{
class MoveControl;
class WaveUndoableEdit;

/** Ties a section's main slider to the section's wave: the slider shows the mean height of the wave's points
    (mean y * 0.5 + 0.5), and dragging it, a wheel step or the double-click reset shifts every point up or
    down, each held within -1..1. Shifts are applied to a base copy of the wave taken before the series of
    shifts began, so that points pressed against a limit regain their shape when moved back. A whole drag is
    one undo step. The slider's value text and its "FRONT3" picture switch between a flat look (all points at
    one height) and a shaped look.

    The slider's drag engine holds it, so it goes with the slider; a drag still running then is closed, so
    that the wave's log does not stay paused. Message thread only. */
class SliderWaveConnector final : public MouseMovable::Listener, public StateModel::ListenerBase
{
public:
    using Formatter = std::function<juce::String (float)>;

    /** Attaches a connector, held by `slider`, for `wave`; `other` (may be null) decides the look of a flat
        wave; `shaped` is the value text of a shaped wave (`flat`'s when empty). */
    static SliderWaveConnector& attach (WaveStateModel& wave, MoveControl& slider,
                                        SimpleStateModel<bool>* other, Formatter flat, Formatter shaped);

    /** A connector that its maker keeps no longer than the slider lives (`attach` hands it to the slider). */
    SliderWaveConnector (WaveStateModel& wave, MoveControl& slider, SimpleStateModel<bool>* other,
                         Formatter flat, Formatter shaped);
    ~SliderWaveConnector() override;

    void dragStarted() override;
    void valueChanged (float newValue) override;
    void dragEnded() override;
    void stateChanged (const StateUpdateContext& context, StateModel& node) override;

    /** Whether the slider shows the shaped look. */
    bool isShapedLook() const noexcept { return m_look; }
    float getMeanY() const noexcept { return m_meanY; }

private:
    void refresh();
    /** Points of the base copy shifted by `m_total`, each within -1..1, into the work copy. */
    void shiftBase();
    void takeBaseCopy();
    /** Tells the wave's listeners that the connector is about to edit it (sub-kind "connected edit"). */
    void announceEdit();
    void assignWork();

    WaveStateModel& m_wave;
    MoveControl& m_slider;
    Observed<SimpleStateModel<bool>> m_other;
    WaveStateModel m_base;
    WaveStateModel m_work;
    std::unique_ptr<WaveUndoableEdit> m_drag;
    bool m_look = false;
    bool m_hasLook = false;
    int m_pointCount = 0;
    float m_meanY = 0.0f;
    bool m_applying = false;
    float m_total = 0.0f;
    Formatter m_flatFormatter;
    Formatter m_shapedFormatter;
};
} // namespace wr
