/*
 * Feeds an LFO's timing mode and length into the grid's util, and builds the texts that pair a
 * grid position with its time. One listener sits on five state nodes and calls `update`, which
 * refreshes the util before it runs the callback, so the callback reads the new divisions. The
 * formatter captures length and divisions by value; after a change of either, a new one has to be
 * made.
 */
#include "ui/wave/display/WaveGridTiming.h"

#include "plugin/registry/ValueFormatters.h"
#include "state/document/WaveSettingsState.h"
#include "state/schema/lfo/WarpelLfoState.h"
#include "ui/wave/GridPositionLabel.h"
#include "ui/wave/display/WaveGridUtil.h"

#include <cmath>

namespace wr
{
juce::String formatTempoPositionTip (LfoLengthFraction length, int divisions, double tempo, double x)
{
    auto text = formatGridPositionLabel (length, divisions, 2, x);
    if (!(tempo > 0.0) || !std::isfinite (tempo) || length.denominator == 0)
        return text;
    // A bar counts as four beats: a length of 1/2 is 2 beats, so at 120 beats per minute x = 0.5
    // gives 0.5 * 2 * 60 / 120 = 0.5 seconds.
    const double beats = 4.0 * (double)length.numerator / (double)length.denominator;
    const double seconds = x * beats * 60.0 / tempo;
    return text + " ^[" + ValueFormatters::formatSeconds ((float)seconds) + "^]";
}

std::function<juce::String (float)> makeTempoPositionFormatter (LfoLengthFraction length, int divisions,
                                                                const std::atomic<float>* tempo)
{
    return [length, divisions, tempo] (float x)
    {
        const double bpm = tempo != nullptr ? (double)tempo->load (std::memory_order_relaxed) : 0.0;
        return formatTempoPositionTip (length, divisions, bpm, (double)x);
    };
}

WaveGridTiming::WaveGridTiming (WarpelLfoState& lfo, WaveSettingsState& settings, WaveGridUtil& util,
                                std::function<void()> changed)
    : m_lfo (lfo), m_util (util), m_changed (std::move (changed))
{
    // `update` does not read the speed or the pitch offset; listening to them makes the callback
    // run when they change.
    auto function = [this] (StateUpdateContext) { update(); };
    auto listener = std::make_unique<StateModel::FunctionListener<decltype (function)>> (function);
    for (StateModel* node :
         {static_cast<StateModel*> (&lfo.timingMode), static_cast<StateModel*> (&lfo.length),
          static_cast<StateModel*> (&lfo.speed), static_cast<StateModel*> (&lfo.pitchOffset),
          static_cast<StateModel*> (&settings.showTripletGrid)})
        node->addListener (listener.get());
    m_listener = std::move (listener);
    // This already runs the callback during construction, so whatever it uses must exist by then.
    update();
}

WaveGridTiming::~WaveGridTiming() = default; // the listener leaves its nodes

void WaveGridTiming::update()
{
    m_util.setMusicalLength (m_lfo.timingMode.m_value == LfoTimingMode::Beat);
    m_util.update();
    m_util.setLength (getLfoLengthFraction (static_cast<int> (m_lfo.length.m_value)));
    m_util.update();
    if (m_changed)
        m_changed();
}
} // namespace wr
