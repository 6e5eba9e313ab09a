#include "ui/modules/oscilloscope/OscilloscopeWarpelUi.h"

#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelConfig.h"
#include "resources/EmbeddedResources.h"
#include "state/document/PluginState.h"
#include "state/schema/modules/OscilloscopeWarpelState.h"
#include "texts/Texts.h"
#include "ui/factory/WarpelControlFactory.h"
#include "ui/panels/lfo/WarpelLfoUi.h"
#include "ui/styles/ProductStyles.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/controls/CompositeControl.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/controls/ValueAdapter.h"
#include "ui/toolkit/core/Placement.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/visualisers/OscilloscopeView.h"
#include "ui/wave/WaveControl.h"
#include "ui/wave/display/WaveAxisLabels.h"
#include "ui/wave/display/WaveCurve.h"

#include <array>
#include <cmath>
#include <limits>

namespace wr
{
namespace
{
    /** Room the audio-trigger panel takes above the scope while it is shown. */
    constexpr int triggerPanelHeight = 122;
    /** Half the height of a scale text's line box. */
    constexpr int halfLine = (WaveYLabels::lineHeight + WaveYLabels::boxPadding) / 2;

    /** Calls a function when a component is resized. */
    class ResizeListener final : public juce::ComponentListener
    {
    public:
        ResizeListener (juce::Component& component, std::function<void()> onResize)
            : m_component (component), m_onResize (std::move (onResize))
        {
            m_component.addComponentListener (this);
        }
        ~ResizeListener() override { m_component.removeComponentListener (this); }

        void componentMovedOrResized (juce::Component&, bool, bool wasResized) override
        {
            if (wasResized)
                m_onResize();
        }

    private:
        juce::Component& m_component;
        std::function<void()> m_onResize;
    };
} // namespace

//==============================================================================
OscilloscopeScale OscilloscopeScale::create (float gainDb, bool split, float minDistance)
{
    constexpr float minusInfinity = -std::numeric_limits<float>::infinity();
    static constexpr std::pair<float, float> marks[]{
        {0.0f, -1.0f},    {-6.0f, -0.5f},  {-12.0f, -0.25f}, {-18.0f, -0.125f}, {minusInfinity, 0.0f},
        {-18.0f, 0.125f}, {-12.0f, 0.25f}, {-6.0f, 0.5f},    {0.0f, 1.0f}};
    // Whole steps of 6 dB renumber the marks; the rest of the gain moves them.
    const float steps = std::round (gainDb / 6.0f);
    const float base = 6.0f * steps;
    const float stretch = std::exp2 ((gainDb - base) / 6.0f);

    // Which marks show, decided on the top half from the lane's edge inwards and mirrored: a mark off the
    // lane, or closer than `minDistance` to the centre or to the mark kept before it, goes.
    constexpr int centre = 4;
    std::array<bool, std::size (marks)> shown{};
    shown[centre] = true;
    float lastKept = std::numeric_limits<float>::infinity();
    for (int k = 0; k < centre; ++k)
    {
        const float q = std::abs (marks[k].second * stretch);
        const bool keep = q <= 1.0f && q >= minDistance && lastKept - q >= minDistance;
        shown[static_cast<size_t> (k)] = shown[static_cast<size_t> (2 * centre - k)] = keep;
        if (keep)
            lastKept = q;
    }

    OscilloscopeScale scale;
    for (int lane = 0; lane < (split ? 2 : 1); ++lane)
    {
        const int first = scale.labels.size();
        for (size_t m = 0; m < std::size (marks); ++m)
        {
            const auto [level, position] = marks[m];
            const float q = position * stretch;
            if (!shown[m])
                continue;
            if (std::isinf (level))
                scale.labels.add (juce::String::fromUTF8 ("-\xe2\x88\x9e"));
            else
                scale.labels.add (juce::String (juce::roundToInt (level - base)));
            scale.positions.push_back (q);
        }
        if (lane == 0)
        {
            scale.labels.set (first, scale.labels[first] + "\n[dB]");
            scale.firstLaneCount = scale.labels.size();
        }
    }
    scale.labelPositions = scale.positions;
    // Where the lanes meet, the last label of the top lane and the first of the bottom one keep apart.
    const auto border = static_cast<size_t> (scale.firstLaneCount);
    if (split && border > 0 && border < scale.positions.size() && scale.positions[border] < -0.98f)
    {
        scale.labelPositions[border - 1] = 0.99f;
        scale.labelPositions[border] = -0.98f;
    }
    return scale;
}

//==============================================================================
OscilloscopeWarpelUi::OscilloscopeWarpelUi (const WarpelUiContext& context) : WarpelUiBandSplitted (context)
{
    // The scope always fills the panel: no spectrum, no controls strip.
    m_waveEnlarged = true;
    applyEnlarged (true);
}

OscilloscopeWarpelUi::~OscilloscopeWarpelUi() = default;

void OscilloscopeWarpelUi::exitEnlargedWave() {}

int OscilloscopeWarpelUi::waveUiBand() const
{
    return effectiveBand (getDocument().oscilloscope.split);
}

std::unique_ptr<juce::Component> OscilloscopeWarpelUi::createWaveUi (ListenerArray& listeners,
                                                                     std::function<void()>)
{
    // The audio-trigger panel opening or closing lays the scope out anew below it.
    auto& setupVisible = getDocument().audioTriggering.setupIsVisible;
    listeners.add (setupVisible.addSimpleStateListener (
        [this] (const StateUpdateContext&, bool)
        {
            m_waveDirty = true;
            m_needsUpdate = true;
        }));
    const int band = effectiveBand (getDocument().oscilloscope.split);
    return std::make_unique<OscilloscopeWarpelWaveUi> (getContext(), band, getSection(),
                                                       setupVisible.m_value ? triggerPanelHeight : 0);
}

//==============================================================================
OscilloscopeWarpelWaveUi::OscilloscopeWarpelWaveUi (const WarpelUiContext& context, int band,
                                                    const WarpelSectionConfig* section, int scopeTop)
    : WarpelWaveUi (context, band, section, true, {}), m_scopeTop (scopeTop),
      m_minLabelDistance (scopeTop > 0 ? 0.1f : 0.08f)
{
}

OscilloscopeWarpelWaveUi::~OscilloscopeWarpelWaveUi()
{
    m_resizeListener.reset();
}

float OscilloscopeWarpelWaveUi::displayGain (float gain) noexcept
{
    // A loaded document may hold any finite number; 2^(dB / 6) and the scale's steps must stay finite.
    return std::isnan (gain) ? 0.25f : std::clamp (gain, 0.0f, 1.0f);
}

OscilloscopeWarpelState& OscilloscopeWarpelWaveUi::getState() const
{
    return getDocument().oscilloscope;
}

int OscilloscopeWarpelWaveUi::Geometry::laneOf (size_t index) const
{
    return split && index >= static_cast<size_t> (scale.firstLaneCount) ? 1 : 0;
}

float OscilloscopeWarpelWaveUi::labelPosition (int index) const
{
    const auto& geometry = *m_geometry;
    const auto i = static_cast<size_t> (index);
    if (index < 0 || i >= geometry.scale.labelPositions.size())
        return 0.0f;
    const auto lane = static_cast<size_t> (geometry.laneOf (i));
    if (lane >= geometry.lanes.size())
        return 0.5f;
    const auto [centre, halfHeight] = geometry.lanes[lane];
    return centre + halfHeight * geometry.scale.labelPositions[i];
}

void OscilloscopeWarpelWaveUi::createLfoUi()
{
    auto& lfo = addOwned (std::make_unique<WarpelTriggerLfoUi> (*this, getSection(), getBand(), true),
                          TopLeft (24, getHeight() - 38));
    const int y = lfo.getY();
    const int height = lfo.getHeight() > 0 ? lfo.getHeight() : 31;
    auto& state = getState();
    auto& texts = Texts::get();
    const WarpelControlFactory factory (*this, static_cast<int> (WarpelId::Oscilloscope), getBand(), *this,
                                        false);

    m_gain =
        factory.addIconSlider ({lfo.getRight() + 104, y, 90, height}, ControlCorners::all, state.gain,
                               Resources::icon_magnify_glass_1a_svg, ValueFormatters::formatOscilloscopeGain,
                               texts.warpelRackOscilloscopeGain.text);

    // The view modes read as one segmented control: their set options share the row's adapter.
    constexpr int modeWidth = 54;
    auto row = std::make_unique<CompositeControl> (
        this, std::make_unique<ValueAdapter> (state.viewMode, ValueAdapter::IntText()), nullptr);
    row->setInterceptsMouseClicks (false, true);
    auto& modes = addOwned (std::move (row), Bounds (m_gain->getRight() + 20, y, 4 * modeWidth, height));
    const char* const names[]{"Left", "Both", "Split", "Right"};
    m_viewModes.clear();
    for (int mode = 0; mode < 4; ++mode)
    {
        auto* option = factory.addSetOption (modes, Bounds (mode * modeWidth, 0, modeWidth, height),
                                             modes.getValueAdapter(), mode, names[mode],
                                             texts.warpelRackOscilloscopeShowViewMode.text, true);
        if (auto* back = option->findElement ("BACK"))
        {
            const Corners corners{3.0f, mode == 0, mode == 3, mode == 3, mode == 0};
            const auto current = back->getKindIndex();
            for (int kind = 0; back->setKindIndex (kind); ++kind)
                back->setAttribute (BackgroundElement::CORNERS, corners);
            back->setKindIndex (current);
        }
        m_viewModes.push_back (option);
    }

    m_sidechain = factory.addBoolOption ({modes.getRight() + 20, y, 88, height}, ControlCorners::all,
                                         state.showSidechain, true, "Show SC",
                                         texts.warpelRackVolumeShowSidechain.text);
    m_freeze = factory.addBoolOption ({m_sidechain->getRight() + 20, y, 74, height}, ControlCorners::all,
                                      state.frozen, true, "Freeze", texts.warpelRackOscilloscopeFreeze.text);
}

void OscilloscopeWarpelWaveUi::createUi()
{
    WarpelWaveUi::createUi();

    // The scope takes the room of the missing wave buttons and starts below the audio-trigger panel.
    auto* box = getWaveAreaBox();
    box->setBounds (box->getX() - 30, box->getY() + m_scopeTop, box->getWidth() + 18,
                    box->getHeight() + 52 - m_scopeTop);

    auto* control = getWaveControl();
    control->setInterceptsMouseClicks (false, false);
    control->getCurve().setVisible (false);
    control->getGrid().setLayer ([geometry = m_geometry] (const WaveGridDescription& grid, juce::Graphics& g)
                                 { paintGrid (*geometry, grid, g); });

    if (auto* view = getOscilloscope())
    {
        using Layer = OscilloscopeLayerKeys;
        if (view->getNumLayers() >= 4)
        {
            view->getLayer (1).setAttribute (Layer::DRAW_CLIPPING, true);
            view->getLayer (1).setAttribute (Layer::DRAW_LINE_WHEN_CLEAR, true);
            view->getLayer (2).setAttribute (Layer::DRAW_LINE_WHEN_CLEAR, true);
            view->getLayer (0).setActive (false);
            view->getLayer (3).setActive (false);
        }
        if (auto* context = getUiContext())
            if (const auto* styles = dynamic_cast<const ProductStyles*> (context->getStyles()))
                styles->styleOscilloscopeModuleView (*view);
        m_resizeListener = std::make_unique<ResizeListener> (*view, [this] { updateLanes(); });
    }

    // The scale beside the scope, over the scope's own height so that its marks meet the traces' levels.
    auto labels = std::make_unique<WaveYLabels> (this, StyleWrapper (&ProductStyles::waveYLabelStyle));
    m_yLabels = labels.get();
    m_yLabels->setAttribute (WaveYLabelsKeys::BORDERS, juce::BorderSize<float> (0.0f, 0.0f, 0.0f, 2.0f));
    // Each text centred on its mark, kept whole inside the scope where a mark lies at its edge, and below the
    // time labels across the top of the scope.
    m_yLabels->setAttribute (WaveYLabelsKeys::TOP_INDENT, -halfLine);
    m_yLabels->setPosition (
        [this] (int index)
        {
            const auto height = static_cast<float> (std::max (1, m_yLabels->getHeight()));
            const auto* times = getXLabels();
            const int timesBottom = times != nullptr && times->isVisible() ? times->getBottom() : 0;
            const float margin = static_cast<float> (halfLine) / height;
            const float top = static_cast<float> (timesBottom + halfLine) / height;
            // Where the lanes of "Split" meet, the upper lane's last text stands on its mark and the lower
            // lane's first hangs from its own, so that the two do not stack.
            float position = labelPosition (index);
            if (const auto border = m_geometry->scale.firstLaneCount;
                m_geometry->split && border > 0 && index >= border - 1 && index <= border)
                position += (index < border ? -margin : margin);
            return std::clamp (position, top, std::max (top, 1.0f - margin));
        });
    // In the column left of the scope, so that no trace runs through a text, and as wide as that room: the
    // unit line "[dB]" needs all of it.
    const int scopeLeft = box->getX() + oscilloscopeMargins().getLeft();
    addOwned (std::move (labels), Bounds (0, box->getY(), scopeLeft, box->getHeight()));
}

void OscilloscopeWarpelWaveUi::registerStateListeners()
{
    WarpelWaveUi::registerStateListeners();
    auto& state = getState();
    auto* view = getOscilloscope();

    auto sidechain = [&state, view] (const StateUpdateContext&)
    {
        if (view != nullptr && view->getNumLayers() > 2)
        {
            view->getLayer (2).setActive (state.showSidechain.m_value);
            view->repaint();
        }
    };
    listen ({&state.showSidechain}, sidechain);
    sidechain (StateUpdateContext (0));

    auto viewMode = [this, &state, view] (const StateUpdateContext&)
    {
        const auto mode = state.viewMode.m_value;
        m_geometry->split = mode == OscilloscopeWarpelViewMode::Split;
        if (view != nullptr)
        {
            // The view draws both channels in two lanes in its mode 0, overlaid in its mode 1.
            view->setAttribute (OscilloscopeViewKeys::DRAW_LEFTCHANNEL,
                                mode != OscilloscopeWarpelViewMode::Right);
            view->setAttribute (OscilloscopeViewKeys::DRAW_RIGHTCHANNEL,
                                mode != OscilloscopeWarpelViewMode::Left);
            view->setAttribute (OscilloscopeViewKeys::VIEW_MODE,
                                mode == OscilloscopeWarpelViewMode::Both ? 1 : 0);
            view->repaint();
        }
        updateLanes();
    };
    listen ({&state.viewMode}, viewMode);
    viewMode (StateUpdateContext (0));

    auto gain = [this, &state, view] (const StateUpdateContext&)
    {
        m_gainDb = OscilloscopeWarpelState::gainToDecibels (displayGain (state.gain.m_value));
        if (view != nullptr)
        {
            view->setGain (std::exp2 (m_gainDb / 6.0f));
            view->repaint();
        }
        updateScale();
    };
    listen ({&state.gain}, gain);
    gain (StateUpdateContext (0));

    auto frozen = [&state, view] (const StateUpdateContext&)
    {
        if (view != nullptr)
            view->setFrozen (state.frozen.m_value);
    };
    listen ({&state.frozen}, frozen);
    frozen (StateUpdateContext (0));

    // A frozen picture of another band or of other trigger settings would mislead: such changes unfreeze.
    auto unfreeze = [&state] (const StateUpdateContext&)
    {
        if (state.frozen.m_value)
            state.frozen.setValue (0, StateUpdateContext (0));
    };
    auto& split = state.split;
    listen ({&split.selectedBand, &split.soloSelectedBand, &split.lowFrequencyParameter, &split.lowSlope,
             &split.highFrequencyParameter, &split.highSlope},
            unfreeze);
    for (int band = 0; band < 3; ++band)
    {
        auto& lfo = getLfo (getSection(), band);
        listen ({&lfo.length, &lfo.speed, &lfo.pitchOffset, &lfo.timingMode, &lfo.triggerMode,
                 &lfo.triggerSource},
                unfreeze);
    }
    unfreeze (StateUpdateContext (0));
}

void OscilloscopeWarpelWaveUi::updateLanes()
{
    auto* view = getOscilloscope();
    // Too small a view has no lanes to speak of; its next resize lays them out.
    if (view == nullptr || view->getHeight() < 4)
        return;
    const auto height = static_cast<float> (view->getHeight());
    auto& lanes = m_geometry->lanes;
    if (m_geometry->split)
        lanes = {{view->getSplitCentreLeft() / height, view->getSplitHalfHeight() / height},
                 {view->getSplitCentreRight() / height, view->getSplitHalfHeight() / height}};
    else
        lanes = {{0.5f, (0.5f * height - 1.0f) / height}};
    updateScale();
}

float OscilloscopeWarpelWaveUi::labelDistance() const
{
    // A label keeps a line's height from the centre's and from its neighbour's, in the lane's own measure.
    const auto labelsHeight = m_yLabels != nullptr ? static_cast<float> (m_yLabels->getHeight()) : 0.0f;
    const float halfPixels =
        m_geometry->lanes.empty() ? 0.0f : m_geometry->lanes.front().second * labelsHeight;
    if (!(halfPixels > 0.0f))
        return m_minLabelDistance;
    return std::max (m_minLabelDistance, static_cast<float> (WaveYLabels::lineHeight) / halfPixels);
}

void OscilloscopeWarpelWaveUi::updateScale()
{
    m_geometry->scale = OscilloscopeScale::create (m_gainDb, m_geometry->split, labelDistance());
    if (m_yLabels != nullptr)
    {
        m_yLabels->setLabels (m_geometry->scale.labels);
        m_yLabels->repaint();
    }
    if (auto* control = getWaveControl())
    {
        // The grid keeps its lines in a picture: a new painter draws it anew.
        control->getGrid().setLayer (
            [geometry = m_geometry] (const WaveGridDescription& grid, juce::Graphics& g)
            { paintGrid (*geometry, grid, g); });
        control->repaint();
    }
}

void OscilloscopeWarpelWaveUi::paintGrid (const Geometry& geometry, const WaveGridDescription& grid,
                                          juce::Graphics& g)
{
    const auto height = static_cast<float> (grid.height);
    const auto left = static_cast<float> (grid.insets.getLeft());
    const auto width = static_cast<float> (grid.width - grid.insets.getLeftAndRight());
    if (width <= 0.0f || height <= 0.0f)
        return;

    auto horizontal = [&] (float y) { g.fillRect (left, std::floor (y), width, 1.0f); };
    for (const auto& [centre, halfHeight] : geometry.lanes)
    {
        const float top = (centre - halfHeight) * height, bottom = (centre + halfHeight) * height;
        for (int i = 0; i <= 16; ++i)
        {
            g.setColour (i % 4 == 0 ? grid.colours.wide : grid.colours.medium);
            g.fillRect (std::floor (left + width * static_cast<float> (i) / 16.0f), top, 1.0f, bottom - top);
        }
    }
    g.setColour (grid.colours.medium);
    for (size_t i = 0; i < geometry.scale.positions.size(); ++i)
    {
        const auto lane = static_cast<size_t> (geometry.laneOf (i));
        if (lane < geometry.lanes.size())
            horizontal (
                (geometry.lanes[lane].first + geometry.lanes[lane].second * geometry.scale.positions[i]) *
                height);
    }
    g.setColour (grid.colours.wide);
    for (const auto& [centre, halfHeight] : geometry.lanes)
    {
        horizontal ((centre - halfHeight) * height);
        horizontal ((centre + halfHeight) * height);
    }
}
} // namespace wr
