/*
 * Decides when the trace over a section's wave is on screen and when its history restarts. State
 * listeners on the follower and the LFO, plus the view's own timer, all lead to updateVisibility,
 * which shows the view if either source is worth drawing and clears it on the change from hidden
 * to shown. Selecting another section clears it directly.
 */
#include "ui/panels/wave/EnvelopeFollowerTraceView.h"

#include "plugin/registry/WarpelConfig.h"
#include "state/document/PluginState.h"
#include "state/schema/envelope/EnvelopeFollowerWarpelRackState.h"
#include "state/schema/lfo/WarpelLfoState.h"
#include "ui/panels/wave/WavePanelModel.h"
#include "ui/styles/ProductStyles.h"

#include <cmath>

namespace wr
{
namespace
{
    // The constructor calls this for the base class arguments as well as for `m_follower`, since
    // the base is built before any member exists. Null means there is no follower, and so no
    // threshold line.
    EnvelopeFollowerWarpelRackState* followerOf (PluginState& document, const WarpelSectionConfig& section,
                                                 int band)
    {
        return section.hasEnvelopeFollower ? WavePanel::findFollowerState (document, section, band) : nullptr;
    }

    WarpelLfoState& lfoOf (PluginState& document, const WarpelSectionConfig& section, int band)
    {
        return document.getModuleState (section.warpelId)
            ->getBand (band)
            ->getSection (section.sectionIndex)
            ->lfo;
    }
} // namespace

EnvelopeFollowerTraceView::EnvelopeFollowerTraceView (const UicCarrier& carrier,
                                                      DataSource<TraceViewCommand>* input,
                                                      PluginState& document,
                                                      const WarpelSectionConfig& section, int band,
                                                      const std::atomic<float>* rate, bool secondStyle)
    : TraceViewWithThreshold (&carrier, input, section.hasMakeup && section.hasEnvelopeFollower,
                              followerOf (document, section, band) != nullptr
                                  ? &followerOf (document, section, band)->threshold
                                  : nullptr,
                              StyleWrapper()),
      m_section (section), m_follower (followerOf (document, section, band)),
      m_lfo (lfoOf (document, section, band)), m_rate (rate)
{
    setStyle (StyleWrapper (
        &ProductStyles::traceViewStyle,
        std::make_tuple (section.warpelId, static_cast<Defs::Band> (juce::jlimit (0, 2, band)))));
    if (secondStyle)
        setKindIndex (1);

    listen ({&document.selectedSection}, [this] (const StateUpdateContext&) { clearTrace(); });
    clearTrace();
    if (WavePanel::showsLfoTrace (m_section))
        listen ({&m_lfo.smoothing, &m_lfo.speed, &m_lfo.pitchOffset, &m_lfo.timingMode},
                [this] (const StateUpdateContext&) { updateVisibility(); });
    if (m_follower != nullptr)
        listen ({&m_follower->active}, [this] (const StateUpdateContext&) { updateVisibility(); });
    // Starts hidden, so that showing it clears what waits.
    setVisible (false);
    updateVisibility();
}

EnvelopeFollowerTraceView::~EnvelopeFollowerTraceView()
{
    // Listeners go while the members their callbacks read still exist.
    while (!m_listeners.isEmpty())
        m_listeners.removeLast();
}

double EnvelopeFollowerTraceView::smoothingCutoff (float smoothing) noexcept
{
    static const double base = 20.60172230705437 * 0.125;
    static const double span = std::log (8192.0);
    // The exponent makes equal steps of smoothing equal ratios of cutoff: 0.5 gives 2.575 *
    // sqrt(8192), about 233 Hz.
    return base * std::exp ((1.0 - static_cast<double> (smoothing)) * span);
}

bool EnvelopeFollowerTraceView::followerShown() const
{
    return m_follower != nullptr && m_follower->active.m_value;
}

bool EnvelopeFollowerTraceView::lfoShown() const
{
    if (!WavePanel::showsLfoTrace (m_section) || !(m_lfo.smoothing.m_value > 0.0f) || m_rate == nullptr)
        return false;
    const double rate = m_rate->load (std::memory_order_relaxed);
    // An unknown (not a number) or stopped rate shows nothing.
    if (!(rate > 0.0))
        return false;
    // Compares the LFO's rate with the cutoff. At smoothing 0.5, a 1 Hz LFO gives 1 / 233 = 0.0043
    // and stays hidden, while 2 Hz gives 0.0086 and shows.
    return rate / std::max (1e-12, smoothingCutoff (m_lfo.smoothing.m_value)) > 0.005;
}

void EnvelopeFollowerTraceView::updateVisibility()
{
    const bool shown = followerShown() || lfoShown();
    const bool wasShown = isVisible();
    setVisible (shown);
    // Only the change to shown clears. This runs at every timer tick, so clearing whenever the
    // view is shown would never let a history build up.
    if (shown && !wasShown)
        clearTrace();
}

void EnvelopeFollowerTraceView::clearTrace()
{
    flush();
}

void EnvelopeFollowerTraceView::timerCallback()
{
    // The rate arrives from the audio side without a notification: look again at every tick.
    updateVisibility();
    // Comes after the visibility check, so a view that has just reappeared is emptied before the
    // base class handles this tick.
    TraceViewWithThreshold::timerCallback();
}
} // namespace wr
