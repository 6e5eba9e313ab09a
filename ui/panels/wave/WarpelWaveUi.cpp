#include "ui/panels/wave/WarpelWaveUi.h"

#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/document/PluginState.h"
#include "state/schema/base/WarpelBandStateBase.h"
#include "state/schema/base/WarpelSectionState.h"
#include "texts/Texts.h"
#include "ui/factory/PanelDocument.h"
#include "ui/factory/PanelPictures.h"
#include "ui/factory/WarpelControlFactory.h"
#include "ui/panels/lfo/WarpelLfoUi.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/controls/ValueAdapter.h"
#include "ui/toolkit/core/Placement.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/editor/TimerSlave.h"
#include "ui/toolkit/editor/TriggerIndicator.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/CurveElements.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/layout/ControlLayouts.h"
#include "ui/visualisers/WaveOscilloscope.h"
#include "ui/panels/wave/EnvelopeFollowerTraceView.h"
#include "modulation/trace/TraceViewProcessor.h"
#include "ui/wave/buttons/WaveButtons.h"
#include "ui/wave/buttons/WaveToolButtons.h"
#include "ui/wave/GridPositionLabel.h"
#include "ui/wave/WaveControl.h"
#include "ui/wave/display/WaveAxisLabels.h"
#include "ui/wave/display/WaveCurve.h"
#include "ui/wave/display/WavePhaseSlider.h"
#include "ui/wave/display/WaveStack.h"
#include "ui/wave/display/ZeroBreakpointMarkerLine.h"

#include <cmath>

namespace wr
{
namespace
{
    std::tuple<WarpelId, Defs::Band> target (WarpelId module, int band)
    {
        return std::make_tuple (module, static_cast<Defs::Band> (band));
    }
} // namespace

WarpelWaveUi::WarpelWaveUi (const WarpelUiContext& context, int band, const WarpelSectionConfig* section,
                            bool enlarged, std::function<void()> zoom)
    : QvComponent (*context.carrier), m_context (context),
      m_document (&requireUserDocument (*context.carrier)), m_warpelId (section->warpelId), m_band (band),
      m_section (section), m_enlarged (enlarged), m_zoom (std::move (zoom))
{
    setInterceptsMouseClicks (false, true);
}

WarpelWaveUi::~WarpelWaveUi()
{
    // The listeners go first, the last registered first, so that none reaches a child being deleted.
    while (!m_listeners.isEmpty())
        m_listeners.removeLast();
    m_zoom = nullptr;
}

WarpelLfoState& WarpelWaveUi::getLfo (const WarpelSectionConfig& section, int band) const
{
    return getDocument()
        .getModuleState (section.warpelId)
        ->getBand (band)
        ->getSection (section.sectionIndex)
        ->lfo;
}

bool WarpelWaveUi::isOscilloscopeLayerShown (int layer) const noexcept
{
    return layer >= 0 && layer < static_cast<int> (m_layersShown.size()) &&
           m_layersShown[static_cast<size_t> (layer)];
}

void WarpelWaveUi::setKept (bool kept)
{
    std::vector<TimerSlave*> slaves;
    collectTimerSlaves (slaves);
    for (auto* slave : slaves)
    {
        if (!kept)
            slave->catchUp();
        setTicking (*slave, !kept);
    }
    m_kept = kept;
    setVisible (!kept);
}

void WarpelWaveUi::collectTimerSlaves (std::vector<TimerSlave*>& slaves)
{
    wr::collectTimerSlaves (*this, slaves);
    if (m_waveStack != nullptr)
        m_waveStack->forEachCurve ([&slaves] (WaveCurve& curve) { slaves.push_back (&curve); });
    if (m_waveControl != nullptr)
        slaves.push_back (&m_waveControl->getPointsController());
    if (auto* indicator = m_lfoUi != nullptr ? m_lfoUi->getTriggerIndicator() : nullptr)
        slaves.push_back (indicator);
}

void WarpelWaveUi::addTo (juce::Component& parent, const Placement& placement)
{
    QvComponent::addTo (parent, placement);

    m_backgroundWaves = std::make_unique<WavePanel::BackgroundWaves> (
        SectionId{m_warpelId, m_section->sectionIndex}, m_band,
        [this] (SectionId section, int band)
        { return WavePanel::displayRate (getLfo (getSectionConfig (section), band)); });

    createUi();
    for (auto id : getDefaultWarpelOrder())
        updateBackgroundWaves (id);
    registerStateListeners();
}

void WarpelWaveUi::createUi()
{
    using namespace WavePanel::Geometry;
    m_waveAreaBox = &addOwned (std::make_unique<Box> (*this, StyleWrapper()),
                               Bounds (waveAreaBox (getWidth(), getHeight())));
    createWaveStack();
    // The oscilloscope over the background waves, so that the edited wave and its controls lie over both.
    // Over the grid only, as the wave is: its columns are the wave's times, and its traces stay off the axis
    // labels and the button row around the grid.
    m_oscilloscope = &addOwned (*m_waveAreaBox, createWaveOscilloscope (*this, m_warpelId, m_band),
                                Bounds (m_waveAreaBox->getLocalBounds()));
    const auto margins = oscilloscopeMargins();
    Padding::attach (*m_oscilloscope, margins.getLeft(), margins.getTop(), margins.getRight(),
                     margins.getBottom());

    // The wave buttons along the bottom, for modules with factory and favourite waves.
    if (getWarpelConfig (m_warpelId).hasFavouriteWaves)
        m_waveButtons = &addOwned (std::make_unique<WaveButtons> (
                                       this, getOwnLfo().wave, static_cast<Defs::Band> (m_band), *m_section),
                                   Bounds (selectorBar (getWidth(), getHeight())));

    createWaveControl();
    if (m_waveButtons != nullptr)
        createToolButtons();
    createAxisLabels();
    if (m_section->zeroBreakpointMarks)
        createZeroBreakpointMarker();

    createOneShotSlider();
    createLfoUi();
    if (m_section->lfoSmoothing)
        createSmoothingControl();
    createZoomButton();
    createTraceView();
}

void WarpelWaveUi::createTraceView()
{
    if (m_context.traceSource == nullptr || !WavePanel::showsTrace (*m_section))
        return;
    auto view =
        std::make_unique<EnvelopeFollowerTraceView> (*this, &m_context.traceSource->getInput(), *m_document,
                                                     *m_section, m_band, m_context.liveValues[1], false);
    // The trace lies over the wave but leaves the clicks to the editor under it.
    view->setInterceptsMouseClicks (false, false);
    const bool shown = view->isVisible();
    m_traceView = &addOwned (*m_waveAreaBox, std::move (view), Bounds (m_waveAreaBox->getLocalBounds()));
    m_traceView->setVisible (shown);
    Padding::attach (*m_traceView, 0, 0, 0, 0);
}

void WarpelWaveUi::createWaveStack()
{
    // Every wave of the rack is registered once (the switched-off modules' too); which of them get a curve
    // follows the rack (`updateBackgroundWaves`).
    auto stack = std::make_unique<WaveStack> (*this);
    for (int id = 0; id < kNumWarpelIds; ++id)
        for (const auto& section : getWarpelConfig (static_cast<WarpelId> (id)).sections)
            for (int band = 0; band < 3; ++band)
            {
                auto& wave = getLfo (section, band).wave;
                stack->addWave (wave.getNodeIndex(), wave);
            }
    m_waveStack = &addOwned (*m_waveAreaBox, std::move (stack), Bounds (0, 0, 0, 0));
    using namespace WavePanel::Geometry;
    Padding::attach (*m_waveStack, innerLeft, innerTop, innerRight, innerBottom);
}

void WarpelWaveUi::createAxisLabels()
{
    using namespace WavePanel::Geometry;
    // The time labels across the top of the box, over the wave control.
    m_xLabels = &addOwned (
        *m_waveAreaBox, std::make_unique<WaveXLabels> (this, StyleWrapper (&ProductStyles::waveXLabelStyle)),
        Bounds (0, 4, m_waveAreaBox->getWidth(), 10));
    Padding::attach (*m_xLabels, 0, Padding::free, 0, Padding::free);

    // The value labels in the column left of the box, behind it.
    auto yLabels = std::make_unique<WaveYLabels> (this, StyleWrapper (&ProductStyles::waveYLabelStyle));
    yLabels->setLabels (m_section->labels);
    m_yLabels = &addOwned (std::move (yLabels), Bounds (yLabelColumn (getHeight())));
    Padding::attach (*m_yLabels, Padding::free, 0, Padding::free, yLabelsBottomMargin());
    m_yLabels->toBehind (m_waveAreaBox);
}

void WarpelWaveUi::createZeroBreakpointMarker()
{
    auto& points = m_waveControl->getPointsController();
    ZeroBreakpointMarkerLine::Hover hover{[&points] { return points.getHoverPoint().get(); },
                                          [&points] { points.getHoverPoint().clear(); }};
    const int height = std::min (m_waveAreaBox->getHeight(), 11);
    m_zeroBreakpointMarker =
        &addOwned (*m_waveAreaBox,
                   std::make_unique<ZeroBreakpointMarkerLine> (
                       this, m_waveControl->getGuiUtil(), std::move (hover),
                       StyleWrapper (&ProductStyles::zeroBreakpointMarkerStyle, target (m_warpelId, m_band))),
                   Bounds (0, m_waveAreaBox->getHeight() - height, m_waveAreaBox->getWidth(), height));
    Padding::attach (*m_zeroBreakpointMarker, 0, Padding::free, 0, 0);
}

void WarpelWaveUi::createWaveControl()
{
    // A panel built without an editor (no pens) still edits points; the pen tools then draw nothing.
    static const PenProvider noPens;
    const auto* pens = static_cast<const PenProvider*> (m_context.penProvider);
    auto control =
        std::make_unique<WaveControl> (this, getOwnLfo().wave, pens != nullptr ? *pens : noPens, false);
    m_waveControl = control.get();
    m_waveControl->setStyle (StyleWrapper (&ProductStyles::waveControlStyle, target (m_warpelId, m_band)));
    // The line in the band's colour and the grid's three line weights: without their own styles both would
    // paint in no colour at all.
    m_waveControl->getCurve().setStyle (
        StyleWrapper (&ProductStyles::editedWaveStyle, target (m_warpelId, m_band)));
    m_waveControl->getGrid().setStyle (StyleWrapper (&ProductStyles::waveGridStyle));
    m_waveControl->applySelectionStyle (
        StyleWrapper (&ProductStyles::waveSelectionStyle, target (m_warpelId, m_band)));
    // The running light follows the selected section's LFO as the audio side publishes it.
    m_waveControl->getCurve().setPlaySource (m_context.liveValues[0], m_context.liveValues[1]);
    using namespace WavePanel::Geometry;
    m_waveControl->setWaveInsets ({innerTop, innerLeft, innerBottom, innerRight});
    m_waveControl->setValueFormatter (m_section->label.isNotEmpty() ? m_section->label : m_section->name,
                                      m_section->valueFormatter);
    addOwned (*m_waveAreaBox, std::move (control), Bounds (m_waveAreaBox->getLocalBounds()));
    // The control fills the box also when the follower strip narrows it.
    Padding::attach (*m_waveControl, 0, 0, 0, 0);
}

void WarpelWaveUi::createToolButtons()
{
    const int areaHeight = m_waveAreaBox->getHeight();
    for (int group = 0; group < 2; ++group)
    {
        auto buttons = std::make_unique<WaveToolButtonsWarpelRack> (this, static_cast<Defs::Band> (m_band),
                                                                    *m_section, *m_waveControl, group);
        const auto size = buttons->getBounds().getBottomRight();
        const auto topLeft = group == 0 ? juce::Point<int> (11, (areaHeight - size.y) / 2 - 43)
                                        : juce::Point<int> (455, areaHeight - 88);
        m_toolButtons[static_cast<size_t> (group)] = &addOwned (
            *m_waveAreaBox, std::move (buttons), Bounds (juce::Rectangle<int> (size.x, size.y) + topLeft));
    }
}

void WarpelWaveUi::createOneShotSlider()
{
    auto& lfo = getOwnLfo();
    auto slider = std::make_unique<WavePhaseSlider> (
        this, std::make_unique<ValueAdapter> (lfo.oneShotEndPhase, ValueFormatters::formatPercent, 0.984375f),
        StyleWrapper (&ProductStyles::wavePhaseSliderStyle, target (m_warpelId, m_band)));
    slider->setTip (Texts::get().oneShotEndSlider.text);
    m_oneShotSlider = &addOwned (*m_waveAreaBox, std::move (slider),
                                 Bounds (WavePanel::Geometry::oneShotSlider (m_waveControl->getBounds())));
    // Inset from the wave control, which fills the box, also when the box narrows.
    Padding::attach (*m_oneShotSlider, 12, 3, 5, 3);
    if (m_xLabels != nullptr)
        m_oneShotSlider->toBehind (m_xLabels);

    auto update = [this, &lfo] (const StateUpdateContext&)
    {
        m_oneShotShown = WavePanel::isOneShotSliderShown (lfo.triggerMode.m_value, lfo.timingMode.m_value);
        m_oneShotSlider->setVisible (m_oneShotShown);
    };
    listen ({&lfo.timingMode, &lfo.triggerMode}, update);
    update (StateUpdateContext (0));
}

void WarpelWaveUi::createLfoUi()
{
    const auto topLeft = WavePanel::Geometry::lfoPanelTopLeft (getHeight());
    m_lfoUi = &addOwned (std::make_unique<WarpelTriggerLfoUi> (*this, *m_section, m_band, true),
                         TopLeft (topLeft.x, topLeft.y));
}

void WarpelWaveUi::createZoomButton()
{
    auto zoomButton = std::make_unique<FlipControl> (
        this, std::make_unique<ValueAdapter> (m_enlarged ? 1 : 0, 2), nullptr, 0, true);
    m_zoomButton = zoomButton.get();
    m_zoomButton->addElement ("BACK", std::make_unique<BackgroundElement> (
                                          this, StyleWrapper (&ProductStyles::lfoControlBackStyle)));
    m_zoomButton->addElement (
        "FRONT", std::make_unique<SvgElement> (
                     this, pictureStates ("icon_expand.1a.svg", "icon_shrink.1a.svg"),
                     StyleWrapper (&ProductStyles::lfoIconButtonSvgStyle, target (m_warpelId, m_band))));
    // The module panel rebuilds the wave area in the new size; the button only asks for it.
    m_zoomButton->setOnClick (m_zoom);
    m_zoomButton->setTip (Texts::get().waveZoomEditor.text);
    const auto topLeft = WavePanel::Geometry::zoomButtonTopLeft (getHeight());
    addOwned (std::move (zoomButton), TopLeft (topLeft.x, topLeft.y));
}

void WarpelWaveUi::createSmoothingControl()
{
    auto layout = std::make_unique<LambdaControlLayout> (
        [] (LambdaControlLayout& l)
        {
            const auto b = l.getControlBounds();
            l.setPartBounds ("BACK", b);
            l.setPartBounds ("VALUE", {b.getX() + 5, b.getY() + 14, juce::jmax (0, b.getWidth() - 5),
                                       juce::jmax (0, b.getHeight() - 14)});
            l.setPartBounds ("FRONT", {b.getX() + 47, b.getY() + 2, 26, 26});
            l.setPartBounds ("CAPTION", {b.getX() + 5, b.getY() + 4, 42, 11});
        });
    auto& smoothing = getOwnLfo().smoothing;
    // Read as the module's description reads it, as a load's report does.
    const auto reading = WarpelControlFactory::readingOf (*this, static_cast<int> (m_warpelId), smoothing);
    auto control = std::make_unique<MoveControl> (this, std::make_unique<ValueAdapter> (smoothing, reading),
                                                  std::move (layout));
    m_smoothing = control.get();
    m_smoothing->addElement ("BACK", std::make_unique<BackgroundElement> (
                                         this, StyleWrapper (&ProductStyles::smoothingSliderBackStyle)));
    m_smoothing->addElement (
        "VALUE", std::make_unique<LabelElement> (this, LabelText::fromFloat (reading),
                                                 StyleWrapper (&ProductStyles::smoothingValueLabelStyle)));
    m_smoothing->addElement (
        "CAPTION", std::make_unique<LabelElement> (
                       this, LabelText ("Smooth"),
                       StyleWrapper (&ProductStyles::smoothingCaptionStyle, target (m_warpelId, m_band))));
    m_smoothing->addElement (
        "FRONT", std::make_unique<SmoothingCurveElement> (
                     this, StyleWrapper (&ProductStyles::smoothingGraphStyle, target (m_warpelId, m_band))));

    WarpelControlFactory dots (*this, static_cast<int> (m_warpelId), m_band, *this, true);
    dots.addParameterDot (m_smoothing, &smoothing, TopLeft (2, 2));
    m_smoothing->setTip (Texts::get().lfoSmoothing.text);
    addOwned (std::move (control), Bounds (WavePanel::Geometry::smoothingControl (getHeight())));
}

void WarpelWaveUi::updateBackgroundWaves (WarpelId module)
{
    auto* state = getDocument().getModuleState (module);
    if (state == nullptr || m_backgroundWaves == nullptr)
        return;
    m_backgroundWaves->update (module, state->VISIBLE.m_value && state->on.m_value, state->split);
    showBackgroundWaves();
}

void WarpelWaveUi::showBackgroundWaves()
{
    // A stack its panel hides gets no curves: nothing would show them, and they would tick all the same.
    if (m_waveStack == nullptr || !m_waveStack->isVisible() || m_backgroundWaves == nullptr)
        return;
    for (const auto& wave : m_backgroundWaves->getWaves())
    {
        const int id = getLfo (getSectionConfig (wave.section), wave.band).wave.getNodeIndex();
        if (!wave.shown)
        {
            m_waveStack->releaseWaveCurve (id);
            continue;
        }
        m_waveStack->setLengthRatio (id, wave.ratio);
        if (m_waveStack->findCurve (id) != nullptr)
            continue; // shown already, in its style
        auto* curve = m_waveStack->createOrGetWaveCurve (id);
        if (curve == nullptr)
            continue;
        // A curve made while the panel is kept must not tick either; the rest of the panel is off the timer
        // already.
        if (m_kept)
            if (auto* context = curve->getTimerContext())
                context->getData().getTimerSlaves().remove (*curve);
        const auto style = wave.style == WavePanel::CurveStyle::otherBand ? &ProductStyles::otherBandWaveStyle
                           : wave.style == WavePanel::CurveStyle::otherSection
                               ? &ProductStyles::otherSectionWaveStyle
                               : &ProductStyles::otherModuleWaveStyle;
        curve->setStyle (StyleWrapper (style, target (wave.section.warpelId, wave.band)));
    }
}

void WarpelWaveUi::registerStateListeners()
{
    auto& document = getDocument();
    auto& own = getOwnLfo();
    const SectionId ownId{m_warpelId, m_section->sectionIndex};

    for (auto id : getDefaultWarpelOrder())
    {
        auto& module = *document.getModuleState (id);
        auto& split = module.split;
        listen ({&module.VISIBLE, &module.on, &split.selectedBand},
                [this, id] (const StateUpdateContext&) { updateBackgroundWaves (id); });

        // A band appears or vanishes only when its crossover reaches or leaves the edge, not on every step.
        for (auto [crossover, edge] :
             {std::pair{&split.lowFrequencyParameter, 0.0f}, std::pair{&split.highFrequencyParameter, 1.0f}})
            listen ({crossover},
                    [this, id, crossover = crossover, edge = edge,
                     last = crossover->m_value] (const StateUpdateContext&) mutable
                    {
                        const float now = crossover->m_value;
                        if (WavePanel::crossesEdge (last, now, edge))
                            updateBackgroundWaves (id);
                        last = now;
                    });

        // Another wave's rate changed: its scale against the edited one.
        for (const auto& section : getWarpelConfig (id).sections)
            for (int band = 0; band < 3; ++band)
            {
                const SectionId other{section.warpelId, section.sectionIndex};
                if (other == ownId && band == m_band)
                    continue;
                auto& lfo = getLfo (section, band);
                listen ({&lfo.timingMode, &lfo.length, &lfo.speed, &lfo.pitchOffset},
                        [this, other, band] (const StateUpdateContext&)
                        {
                            m_backgroundWaves->updateScale (other, band);
                            showBackgroundWaves();
                        });
            }
    }

    // The edited wave's rate changed: every other wave's scale.
    listen ({&own.timingMode, &own.length, &own.speed, &own.pitchOffset},
            [this] (const StateUpdateContext&)
            {
                m_backgroundWaves->updateAllScales();
                showBackgroundWaves();
            });

    registerWaveSettingsListeners();
    registerGridListener();
}

void WarpelWaveUi::registerGridListener()
{
    if (m_waveControl == nullptr)
        return;
    auto& lfo = getOwnLfo();
    auto update = [this, &lfo] (const StateUpdateContext&)
    {
        auto& grid = m_waveControl->getGridUtil();
        grid.setMusicalLength (lfo.timingMode.m_value == LfoTimingMode::Beat);
        grid.setLength (getLfoLengthFraction (static_cast<int> (lfo.length.m_value)));
        grid.update();
        if (m_xLabels != nullptr)
            m_xLabels->setLabels (createTimeLabels (grid.getDivisions().wide));
        auto& points = m_waveControl->getPointsController();
        points.setXFormatter (getGridStringConverter (false));
        points.postPointTip (false);
    };
    listen ({&lfo.timingMode, &lfo.length, &lfo.speed, &lfo.pitchOffset,
             &getDocument().waveSettings.showTripletGrid},
            update);
    update (StateUpdateContext (0));
}

void WarpelWaveUi::registerWaveSettingsListeners()
{
    auto& document = getDocument();
    auto& sidechain = document.showFilteredSidechain;
    auto layers = [this, &sidechain] (const StateUpdateContext&)
    {
        for (int layer = 0; layer < static_cast<int> (m_layersShown.size()); ++layer)
            m_layersShown[static_cast<size_t> (layer)] =
                WavePanel::isOscilloscopeLayerShown (layer, sidechain.m_value);
        if (m_oscilloscope != nullptr)
            showWaveOscilloscope (*m_oscilloscope, m_viewMode, m_layersShown);
    };
    listen ({&sidechain}, layers);
    layers (StateUpdateContext (0));

    auto& mode = document.waveSettings.oscilloscopeViewMode;
    auto viewMode = [this, &mode] (const StateUpdateContext&)
    {
        m_viewMode = WavePanel::oscilloscopeViewMode (mode.m_value, m_warpelId);
        if (m_oscilloscope != nullptr)
            showWaveOscilloscope (*m_oscilloscope, m_viewMode, m_layersShown);
    };
    listen ({&mode}, viewMode);
    viewMode (StateUpdateContext (0));
}

juce::StringArray WarpelWaveUi::createTimeLabels (int count) const
{
    const auto& lfo = getOwnLfo();
    return WavePanel::createTimeLabels (m_warpelId, lfo.timingMode.m_value, lfo.length.m_value,
                                        lfo.speed.m_value, count);
}

WarpelWaveUi::Formatter WarpelWaveUi::getGridStringConverter (bool quarterDivisions) const
{
    const auto& lfo = getOwnLfo();
    if (lfo.timingMode.m_value == LfoTimingMode::Beat)
    {
        // The note position, then the time it lies at the host's tempo as the audio side last saw it (read
        // when the text is made, so a tempo change shows at once); no time while the tempo is unknown.
        const int lengthIndex = static_cast<int> (lfo.length.m_value);
        const auto length = getLfoLengthFraction (lengthIndex);
        const double quarterBeats = getLfoLengthQuarterBeats (lengthIndex);
        const int divisions = quarterDivisions || m_waveControl == nullptr
                                  ? 4
                                  : m_waveControl->getGridUtil().getDivisions().wide;
        const std::atomic<float>* tempo = m_context.hostTempo;
        return [length, quarterBeats, divisions, tempo] (float position)
        {
            auto text = formatGridPositionLabel (length, divisions, 2, position);
            const float bpm = tempo != nullptr ? tempo->load (std::memory_order_relaxed) : 0.0f;
            if (std::isfinite (bpm) && bpm > 0.0f)
                text << " ^["
                     << ValueFormatters::formatSeconds (
                            static_cast<float> (position * quarterBeats * 60.0 / static_cast<double> (bpm)))
                     << "^]";
            return text;
        };
    }
    if (lfo.timingMode.m_value != LfoTimingMode::Hz)
        return {};
    const auto timing = lfo.timingMode.m_value;
    const float speed = lfo.speed.m_value;
    return [timing, speed] (float position)
    { return WavePanel::formatGridPosition (timing, speed, position); };
}
} // namespace wr
