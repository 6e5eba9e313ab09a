#include "ui/panels/WarpelUi.h"

#include "plugin/framework/WarpelProcessor.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/document/PluginState.h"
#include "ui/panels/PanelDocument.h"
#include "ui/panels/factory/WarpelControlFactory.h"
#include "ui/styles/ProductStyles.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/core/Placement.h"
#include "ui/toolkit/layout/ControlLayouts.h"

namespace wr
{
namespace
{
    template <class F> std::unique_ptr<StateModel::ListenerBase> makeListener (F function)
    {
        return std::make_unique<StateModel::FunctionListener<F>> (std::move (function));
    }

    PluginState& requireDocument (const WarpelUiContext& context)
    {
        jassert (context.carrier != nullptr);
        auto* document = findUserDocument (*context.carrier);
        jassert (document != nullptr); // a panel always belongs to an editor of a plug-in instance
        return *document;
    }

    int moduleIdOf (const WarpelUiContext& context)
    {
        return context.processor != nullptr ? static_cast<int> (context.processor->getWarpelId()) : context.warpelId;
    }
} // namespace

//==============================================================================
WarpelUi::WarpelUi (const WarpelUiContext& context)
    : Box (*context.carrier, StyleWrapper()),
      m_document (&requireDocument (context)),
      m_context (context),
      m_processor (context.processor),
      m_warpelId (moduleIdOf (context))
{
    setSize (panelWidth, panelHeight);
    m_stateListener = makeListener ([this] (const StateUpdateContext&) { updateOverlay(); });
    getDocument().getModuleState (static_cast<WarpelId> (m_warpelId))->on.addListener (m_stateListener.get());
    getDocument().bypassed.addListener (m_stateListener.get());
    updateOverlay();
    setStyle (StyleWrapper (&ProductStyles::warpelUiStyle));
}

WarpelUi::~WarpelUi()
{
    m_stateListener.reset();
}

StyleClass& WarpelUi::getStyleClassId()
{
    return WarpelUiKeys::getStyleClassId();
}

const StyleClass& WarpelUi::getStyleClass() const
{
    return mergedStyleClass<WarpelUi> (Box::getStyleClass());
}

void WarpelUi::updateOverlay()
{
    if (getDocument().bypassed.m_value)
        m_overlayKey = &WarpelUiKeys::BYPASS_OVERLAY;
    else if (getDocument().getModuleState (static_cast<WarpelId> (m_warpelId))->on.m_value)
        m_overlayKey = nullptr;
    else
        m_overlayKey = &WarpelUiKeys::INACTIVE_OVERLAY;
    repaint();
}

void WarpelUi::paintOverChildren (juce::Graphics& g)
{
    if (m_overlayKey != nullptr)
        g.fillAll (getAttribute (*m_overlayKey, juce::Colours::transparentBlack));
}

void WarpelUi::setSelectorsVisible (bool) {}

void WarpelUi::exitEnlargedWave() {}

void WarpelUi::updateIfNeeded()
{
    if (! m_needsUpdate)
        return;
    updateUi();
    m_needsUpdate = false;
}

void WarpelUi::updateUi() {}

void WarpelUi::applyPanelSize()
{
    setSize (panelWidth, panelHeight);
    m_needsUpdate = true;
}

//==============================================================================
WarpelUiBandSplitted::WarpelUiBandSplitted (const WarpelUiContext& context)
    : WarpelUi (context),
      m_sections (&getWarpelConfig (static_cast<WarpelId> (getWarpelId())).sections),
      m_bandSplit (&getDocument().getModuleState (static_cast<WarpelId> (getWarpelId()))->split),
      m_section (&getSectionConfig (getDocument().selectedSection.m_value))
{
    initWarpelConfigs();
    auto& selected = getDocument().selectedSection;
    auto* listener = selected.addSimpleStateListener (
        [this] (const StateUpdateContext&, const SectionId& id)
        {
            m_section = &getSectionConfig (id);
            markStale (true, false, true);
        });
    m_ownListeners.add (listener);
}

WarpelUiBandSplitted::~WarpelUiBandSplitted()
{
    m_ownListeners.clear();
    m_waveListeners.clear();
    m_controlListeners.clear();
    m_selectors.clear();
    m_controlFactory.reset();
}

int WarpelUiBandSplitted::effectiveBand (const BandSplitState& split)
{
    const auto selected = static_cast<int> (split.selectedBand.m_value);
    if (selected == 0 && ! (split.lowFrequencyParameter.m_value > 0.0f))
        return 1;
    if (selected == 2 && ! (split.highFrequencyParameter.m_value < 1.0f))
        return 1;
    return selected;
}

void WarpelUiBandSplitted::markStale (bool spectrum, bool controls, bool wave)
{
    m_spectrumDirty = m_spectrumDirty || spectrum;
    m_controlsDirty = m_controlsDirty || controls;
    m_waveDirty = m_waveDirty || wave;
    m_needsUpdate = true;
}

void WarpelUiBandSplitted::removeAndDelete (juce::Component*& child)
{
    if (child == nullptr)
        return;
    removeChildComponent (child);
    delete child;
    child = nullptr;
}

void WarpelUiBandSplitted::updateUi()
{
    if (m_spectrumDirty)
        updateSpectrumUi();
    if (m_controlsDirty)
        updateControlsUi();
    if (m_waveDirty)
        updateWaveUi();
}

void WarpelUiBandSplitted::updateSpectrumUi()
{
    m_spectrumDirty = false;
    juce::Component* old = m_spectrumBox;
    removeAndDelete (old);
    m_spectrumBox = nullptr;
    if (m_waveEnlarged)
        return;
    // The strip's spectrum and crossover editor comes with the displays; until then the strip shows its
    // background only.
    m_spectrumBox = new Box (getPanelCarrier(), StyleWrapper (&ProductStyles::spectrumSectionBoxStyle));
    m_spectrumBox->addTo (this, Bounds (0, 0, 360, 122));
}

void WarpelUiBandSplitted::updateControlsUi()
{
    m_controlsDirty = false;
    m_selectors.clear (true);
    m_controlListeners.clear (true);
    removeControls();
    if (m_waveEnlarged)
        return;

    m_controlsBox = new Box (getPanelCarrier(), StyleWrapper (&ProductStyles::spectrumSectionBoxStyle));
    m_controlsBox->addTo (this, Bounds (360, 0, getWidth() - 360, 122));
    m_band = effectiveBand (*m_bandSplit);

    auto* container = new Box (getPanelCarrier(), StyleWrapper());
    container->addTo (m_controlsBox, Bounds (0, 10, m_controlsBox->getWidth() - 10, m_controlsBox->getHeight() - 20));
    m_controlFactory = std::make_unique<WarpelControlFactory> (getPanelCarrier(), getWarpelId(), m_band, container, true);

    AttachLayout layout (*container, 10, 10);
    createControls (container, *m_controlFactory, layout, m_controlListeners);
    createMixSlider (container, *m_controlFactory, layout, m_controlListeners);
}

void WarpelUiBandSplitted::updateWaveUi()
{
    m_waveDirty = false;
    m_waveListeners.clear (true);
    removeAndDelete (m_waveUi);
    m_waveUi = createWaveUi (m_waveListeners, [this] { toggleWaveEnlarged(); }).release();
    placeWaveUi (m_waveListeners);
}

void WarpelUiBandSplitted::createControls (Box*, WarpelControlFactory&, AttachLayout&, ListenerArray&) {}

void WarpelUiBandSplitted::createMixSlider (Box*, WarpelControlFactory&, AttachLayout&, ListenerArray&)
{
    // The band's mix slider is a move control of the toolkit's controls; it is built here once they exist.
}

std::unique_ptr<juce::Component> WarpelUiBandSplitted::createWaveUi (ListenerArray&, std::function<void()>)
{
    // The section's wave panel needs the wave editor; until it exists the wave area shows the panel's
    // background.
    return nullptr;
}

void WarpelUiBandSplitted::placeWaveUi (ListenerArray&)
{
    if (m_waveUi == nullptr)
        return;
    const int y = m_waveEnlarged ? 0 : 122;
    const int width = getContext().parent != nullptr ? getContext().parent->getWidth() : getWidth();
    m_waveUi->setBounds (0, y, width, panelHeight - y);
    addAndMakeVisible (m_waveUi);
}

void WarpelUiBandSplitted::removeControls()
{
    juce::Component* old = m_controlsBox;
    removeAndDelete (old);
    m_controlsBox = nullptr;
}

void WarpelUiBandSplitted::setSelectorsVisible (bool visible)
{
    for (auto* selector : m_selectors)
        selector->setVisible (visible);
}

void WarpelUiBandSplitted::applyEnlarged (bool enlarged)
{
    if (m_appliedEnlarged == enlarged)
        return;
    m_appliedEnlarged = enlarged;
    if (enlarged)
        getDocument().audioTriggering.setupIsVisible.setValue (0, StateUpdateContext (0));
    applyPanelSize();
}

void WarpelUiBandSplitted::toggleWaveEnlarged()
{
    m_waveEnlarged = ! m_waveEnlarged;
    applyEnlarged (m_waveEnlarged);
    markStale (true, true, true);
}

void WarpelUiBandSplitted::exitEnlargedWave()
{
    if (! m_waveEnlarged)
        return;
    m_waveEnlarged = false;
    if (m_appliedEnlarged)
    {
        m_appliedEnlarged = false;
        applyPanelSize();
    }
    markStale (true, true, true);
}
} // namespace wr
