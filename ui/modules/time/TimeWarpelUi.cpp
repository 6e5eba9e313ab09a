/*
 * Shows the time module's wave as a delay offset and keeps that scale in step with the range, the
 * LFO and the host's tempo. The wave panel gathers these in updateScale, has TimeWaveScale compute
 * the result and hands it to the axis labels, the point text, the background and the offset
 * display. State listeners and timerCallback lead there; transport events only switch the bypass
 * note. The module panel owns the connection between the strip's offset display and the wave
 * panel: either may be made first or go first, so both sides hold the display by safe pointer.
 */
#include "ui/modules/time/TimeWarpelUi.h"

#include "ui/panels/WarpelStrip.h"
#include "state/context/BaseContext.h"
#include "state/context/DisplayData.h"
#include "state/document/PluginState.h"
#include "texts/Texts.h"
#include "ui/factory/WarpelControlFactory.h"
#include "ui/panels/wave/WavePanelModel.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/SelectControl.h"
#include "ui/toolkit/core/Placement.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/menus/MenuBuilder.h"
#include "ui/wave/WaveControl.h"
#include "ui/wave/display/WaveAxisLabels.h"
#include "ui/wave/display/WaveTimeDisplays.h"

#include <algorithm>
#include <cmath>

namespace wr
{
namespace
{
    /** The processor's tempo before any host has told one. */
    constexpr float startingTempo = 120.0f;

    // Falls back to grey when the carrier has no context or its styles are not ProductStyles, so
    // menus can still be built there.
    juce::Colour noteColour (const UicCarrier& carrier)
    {
        auto* context = carrier.getUiContext();
        auto* styles =
            context != nullptr ? dynamic_cast<const ProductStyles*> (context->getStyles()) : nullptr;
        return styles != nullptr ? styles->getColours().secondaryText : juce::Colours::grey;
    }

    /** The band's input as the oscilloscope's first trace holds it: one LFO cycle of peak pairs, written by
        the audio side while this reads it. Values that are not finite read as 0, and none reaches past full
        scale, so that a wild sample draws at most the strip's height. */
    class ScopeOffsetTrace final : public WaveOffsetTrace
    {
    public:
        // Keeps only a reference: the display data must outlive the trace and the display that
        // owns it.
        explicit ScopeOffsetTrace (const OscilloscopeLayerData& data) : m_data (data) {}

        bool isActive() const override { return true; }
        // True while a reset is pending, when the entries are not yet fit to draw. The acquire
        // load keeps later reads of the entries from moving ahead of this check.
        bool isUnusable() const override
        {
            return m_data.m_resetPending.load (std::memory_order_acquire) != 0;
        }
        int size() const override { return m_data.getResolution(); }
        // Sequence 1 reads the second set only if there is one; otherwise the first set is used.
        // The index is clamped, so -1 reads entry 0 and size() reads the last entry. This needs a
        // resolution of at least 1, as std::clamp requires its upper limit not to lie below the
        // lower.
        std::pair<float, float> peak (int sequence, int index) const override
        {
            const auto& entries = sequence == 1 && m_data.m_hasSecond ? m_data.m_second : m_data.m_first;
            const auto& entry = entries[static_cast<size_t> (std::clamp (index, 0, size() - 1))];
            return {bounded (entry.low()), bounded (entry.high())};
        }

    private:
        // The finite check has to come before the clamp, because std::clamp returns NaN unchanged.
        // So 1.7 becomes 1, -3 becomes -1, and infinity becomes 0 rather than 1.
        static float bounded (float value)
        {
            return std::isfinite (value) ? std::clamp (value, -1.0f, 1.0f) : 0.0f;
        }

        const OscilloscopeLayerData& m_data;
    };

    // The order of the items matches the range numbers of TimeWaveScale: "As LFO Length" is 0, the
    // bars are 1 to 4 and the milliseconds 5 to 7. Adding or moving an item means changing the
    // tables there too. Headers and info texts do not count.
    juce::PopupMenu createRangeMenu (const UicCarrier& carrier)
    {
        MenuBuilder builder (carrier);
        const auto note = noteColour (carrier);
        builder.addHeader ("LINKED");
        builder.getMenuFactory().addInfoText (builder.getCurrentMenu(), "(Best for general use)", note);
        builder.addItem ("As LFO Length");
        builder.addHeader ("BEAT");
        for (const auto* text : {"1 Bar", "2 Bars", "4 Bars", "8 Bars"})
            builder.addItem (text);
        builder.addHeader ("FINE");
        builder.getMenuFactory().addInfoText (builder.getCurrentMenu(), "(For tape/vinyl wow & flutter)",
                                              note);
        for (const auto* text : {"2.5ms", "10ms", "20ms"})
            builder.addItem (text);
        return builder.takeMenu();
    }
} // namespace

//==============================================================================
TimeWarpelWaveUi::TimeWarpelWaveUi (const WarpelUiContext& context, int band,
                                    const WarpelSectionConfig* section, bool enlarged,
                                    std::function<void()> zoom, WaveTimeOffset* offsetDisplay)
    : WarpelWaveUi (context, band, section, enlarged, std::move (zoom)), TimerSlave (this),
      m_offsetDisplay (offsetDisplay)
{
}

TimeWarpelWaveUi::~TimeWarpelWaveUi() = default;

// The load is relaxed because the tempo is a single number and no other data is read on the
// strength of it. Without a source the starting tempo keeps the scale usable.
float TimeWarpelWaveUi::readTempo() const
{
    const auto* source = getPanelContext().hostTempo;
    return source != nullptr ? source->load (std::memory_order_relaxed) : startingTempo;
}

// The base class builds the wave area and control first, as this adds to them. If either is
// missing, the background, labels and note stay null, which the methods using them check.
// getYLabels is called with the base class's name because this class hides it with a getter for
// m_yLabels, which would only return the member being set.
void TimeWarpelWaveUi::createUi()
{
    WarpelWaveUi::createUi();
    auto* area = getWaveAreaBox();
    auto* control = getWaveControl();
    if (area == nullptr || control == nullptr)
        return;

    // Behind the wave, over the oscilloscope.
    using namespace WavePanel::Geometry;
    m_background = &addOwned (
        *area,
        std::make_unique<WaveTimeBackground> (this, StyleWrapper (&ProductStyles::waveTimeBackgroundStyle)),
        Bounds (area->getLocalBounds()
                    .withTrimmedTop (innerTop)
                    .withTrimmedLeft (innerLeft)
                    .withTrimmedBottom (innerBottom)
                    .withTrimmedRight (innerRight)));
    // A new child lands in front of its siblings, so it is moved directly behind the wave control;
    // what already lay further back stays there.
    m_background->toBehind (control);

    // The value labels name the offsets of the chosen range.
    m_yLabels = WarpelWaveUi::getYLabels();

    constexpr int noteWidth = 300;
    // The note's right edge lies 13 from the panel's right edge, and its bottom 61 above the
    // panel's (88 - 27).
    m_bypassLabel =
        &addOwned (*this,
                   std::make_unique<LabelElement> (
                       this, LabelText (Texts::get().warpelRackTimeBypassedWhilePlaybackStopped.text),
                       StyleWrapper (&ProductStyles::timeWaveLabelStyle,
                                     std::make_tuple (WarpelId::Time, static_cast<Defs::Band> (getBand())))),
                   Bounds (getWidth() - 13 - noteWidth, getHeight() - 88, noteWidth, 27));
    // The note lies over the panel, so clicks must pass through to what is beneath it.
    m_bypassLabel->setInterceptsMouseClicks (false, false);
    updateBypassLabel();
}

void TimeWarpelWaveUi::registerStateListeners()
{
    WarpelWaveUi::registerStateListeners();
    auto& lfo = getOwnLfo();
    auto* band = getDocument().time.getTypedBand (getBand());
    if (band == nullptr)
        return;
    // These states shape the scale, so one listener recomputes all of it rather than patching
    // parts.
    listen ({&band->delayTimeMax, &lfo.timingMode, &lfo.length, &lfo.speed, &lfo.pitchOffset},
            [this] (const StateUpdateContext&) { updateScale(); });
    // Must come before updateScale, which uses m_lastTempo and does not read the tempo itself.
    // With the initial 0 the scale would fall back to the lone label "0".
    m_lastTempo = readTempo();
    updateScale();
    // The note follows the transport's start and stop as the audio side reports them, from the state it had
    // when the panel was made.
    if (auto* base = getBaseContext())
        if (auto* dispatcher = base->getEventDispatcher())
            m_transportEvents = EventResponder::callFunctionOn (
                *dispatcher, {transportStartedActionId, transportStoppedActionId},
                [this] (const Event& event) { showBypassLabel (event.m_id == transportStoppedActionId); });
}

void TimeWarpelWaveUi::timerCallback()
{
    // The tempo matters to the bar ranges and to tempo-synced LFOs; a change of it redraws the scale.
    const float tempo = readTempo();
    // NaN never equals itself, so without the second test a NaN tempo would rebuild the scale on
    // every tick.
    const bool same = tempo == m_lastTempo || (std::isnan (tempo) && std::isnan (m_lastTempo));
    if (!same)
    {
        m_lastTempo = tempo;
        updateScale();
    }
}

// Used for the state at creation; later changes arrive as transport events. A host that gives no
// playing flag counts as stopped, so the note shows.
void TimeWarpelWaveUi::updateBypassLabel()
{
    const auto* playing = getPanelContext().hostPlaying;
    showBypassLabel (playing == nullptr || !playing->load (std::memory_order_relaxed));
}

// Touches the label only on a real change, and does nothing if createUi made none.
void TimeWarpelWaveUi::showBypassLabel (bool stopped)
{
    if (m_bypassLabel != nullptr && m_bypassLabel->isVisible() != stopped)
        m_bypassLabel->setVisible (stopped);
}

// A new display gets the current ratio at once, since the next updateScale may be a long time off.
// Null just lets go of the old one.
void TimeWarpelWaveUi::setTimeOffsetDisplay (WaveTimeOffset* display)
{
    m_offsetDisplay = display;
    if (display != nullptr)
        display->setTimeScale (m_scale.ratio);
}

// Needs m_lastTempo to be up to date. The whole result is replaced on each run, then passed on to
// whichever of the four receivers exist.
void TimeWarpelWaveUi::updateScale()
{
    auto* band = getDocument().time.getTypedBand (getBand());
    if (band == nullptr)
        return;
    const auto& lfo = getOwnLfo();
    TimeWaveScale::Input input;
    input.range = static_cast<int> (band->delayTimeMax.m_value);
    input.timing = lfo.timingMode.m_value;
    input.length = lfo.length.m_value;
    input.speed = lfo.speed.m_value;
    input.tempo = m_lastTempo;
    // Four divisions: compute takes label 2 as the middle and label 4 as the end of the axis.
    input.lfoLabels = createTimeLabels (4);
    input.lfoPosition = getGridStringConverter (false);
    // Goes along beside the plain tempo number for the point text of the bar ranges.
    input.tempoSource = getPanelContext().hostTempo;
    m_scale = TimeWaveScale::compute (input);

    if (m_yLabels != nullptr)
        m_yLabels->setLabels (m_scale.labels);
    if (auto* control = getWaveControl())
        control->setValueFormatter ("Time Offset", m_scale.pointText);
    if (m_background != nullptr)
        m_background->setTimeScale (m_scale.ratio);
    if (auto* display = m_offsetDisplay.getComponent())
        display->setTimeScale (m_scale.ratio);
}

//==============================================================================
TimeWarpelUi::TimeWarpelUi (const WarpelUiContext& context) : WarpelUiBandSplitted (context) {}

// Places the two menus in the upper row and the offset display beneath them, then connects the
// display to the wave panel if there is one.
void TimeWarpelUi::createControls (Box*, WarpelControlFactory& factory, AttachLayout& layout, ListenerArray&)
{
    auto* band = getDocument().time.getTypedBand (getBand());
    if (band == nullptr)
        return;
    auto& texts = Texts::get();
    const WarpelStrip strip (layout);

    auto* range = factory.addMenu ({0, 0, 150, WarpelStrip::rowHeight}, ControlCorners::all,
                                   band->delayTimeMax, "Time Range", texts.warpelRackTimeMaxDelayTime.text);
    range->setMenu (createRangeMenu (factory));

    auto* step =
        factory.addMenu ({range->getRight() + strip.gap, 0, 125, WarpelStrip::rowHeight}, ControlCorners::all,
                         band->stepMode, "Step Mode", texts.warpelRackTimeStepMode.text);
    MenuBuilder steps (factory);
    steps.addItem ("Smooth").addItem ("Instant");
    step->setMenu (steps.takeMenu());

    // The offset strip under both menus: the LFO's place and the delayed pointer, from the audio side.
    const auto& context = getContext();
    // The live values are taken by index, so this order must match the one in which the context's
    // array is filled.
    WaveTimeOffset::Sources sources;
    sources.playPosition = context.liveValues[0];
    sources.playRate = context.liveValues[1];
    sources.speedFactor = context.liveValues[2];
    sources.pointerHidden = context.liveValues[3];
    sources.hostPlaying = context.hostPlaying;
    auto display = std::make_unique<WaveTimeOffset> (&getPanelCarrier(), sources,
                                                     StyleWrapper (&ProductStyles::waveTimeOffsetStyle));
    display->setTip (texts.warpelRackTimeOffsetView.text);
    // The band's input, as the oscilloscope behind the wave shows it (its first trace).
    if (auto* base = getPanelCarrier().getBaseContext())
        if (auto* data = base->getDisplayData())
            display->setTrace (std::make_unique<ScopeOffsetTrace> (data->getTrace (0)));
    // The display spans from 0 to the step menu's right edge, 150 + gap + 125, so it follows the
    // widths of both menus.
    auto& added = addOwned (
        factory.getParent(), std::move (display),
        Bounds (0, range->getBottom() + layout.verticalGap, step->getRight(), WarpelStrip::rowHeight));
    m_offsetDisplay = &added;
    // Covers a wave panel that exists already. One made later gets the display through
    // createWaveUi, which passes m_offsetDisplay on.
    if (auto* wave = dynamic_cast<TimeWarpelWaveUi*> (m_waveUi))
        wave->setTimeOffsetDisplay (&added);
}

void TimeWarpelUi::removeControls()
{
    // The wave panel may stay while the strip goes (the wave enlarged): it must not keep the old display.
    m_offsetDisplay = nullptr;
    if (auto* wave = dynamic_cast<TimeWarpelWaveUi*> (m_waveUi))
        wave->setTimeOffsetDisplay (nullptr);
    // Comes last, so that both pointers have been let go before the base class takes the controls
    // down.
    WarpelUiBandSplitted::removeControls();
}

// Works on the panel passed in rather than on m_waveUi. Otherwise the kept panel's state listeners
// could go on writing their band's ratio into a display that shows another band.
void TimeWarpelUi::waveUiKept (WarpelWaveUi& waveUi)
{
    // The offset display belongs to the shown band's strip; the kept panel must not keep it.
    if (auto* wave = dynamic_cast<TimeWarpelWaveUi*> (&waveUi))
        wave->setTimeOffsetDisplay (nullptr);
}

void TimeWarpelUi::waveUiShownAgain()
{
    if (auto* wave = dynamic_cast<TimeWarpelWaveUi*> (m_waveUi))
    {
        // The display is set before the tempo check, so that an update of the scale reaches it
        // too.
        wave->setTimeOffsetDisplay (m_offsetDisplay.getComponent());
        // The tempo may have changed while the panel was kept, its timer not called.
        wave->timerCallback();
    }
}

// The display is null if the strip has not been built; createControls then hands it over later.
std::unique_ptr<juce::Component> TimeWarpelUi::createWaveUi (ListenerArray&, std::function<void()> toggle)
{
    return std::make_unique<TimeWarpelWaveUi> (getContext(), getBand(), getSection(), isWaveEnlarged(),
                                               std::move (toggle), m_offsetDisplay.getComponent());
}
} // namespace wr
