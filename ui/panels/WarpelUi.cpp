/*
 * Builds a module's panel from three parts, spectrum, controls strip and wave, and rebuilds only
 * those that became stale. State listeners and user actions merely set flags through `markStale`;
 * `updateIfNeeded` later does the work in one pass. On a change of band, the old wave panel, and
 * on some modules the old strip, is hidden and kept with its listeners, so that returning to that
 * band shows it again. Enlarging the wave or another reason for a rebuild discards what was kept.
 * The base class adds the overlay for a bypassed or inactive module.
 */
#include "ui/panels/WarpelUi.h"

#include "plugin/framework/WarpelProcessor.h"
#include "plugin/params/ValueReadings.h"
#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/document/PluginState.h"
#include "state/schema/base/WarpelBandStateBase.h"
#include "state/schema/base/WarpelSectionState.h"
#include "texts/Texts.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/panels/WarpelColouring.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/editor/TimerSlave.h"
#include "ui/factory/PanelDocument.h"
#include "ui/panels/WarpelStrip.h"
#include "ui/factory/WarpelControlFactory.h"
#include "ui/factory/WarpelControlLayouts.h"
#include "ui/panels/wave/EnvelopeFollowerWarpelWaveUi.h"
#include "ui/panels/wave/WarpelWaveUi.h"
#include "ui/styles/ProductStyles.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/core/Placement.h"
#include "ui/toolkit/layout/ControlLayouts.h"
#include "ui/visualisers/SpectrumUi.h"
#include "ui/wave/SliderWaveConnector.h"

namespace wr
{
namespace
{
    // Deduces the callable's type, which a lambda does not let the caller spell, and hides it
    // behind the base type that a member can hold.
    template <class F> std::unique_ptr<StateModel::ListenerBase> makeListener (F function)
    {
        return std::make_unique<StateModel::FunctionListener<F>> (std::move (function));
    }

    // A live processor's id wins; the context's own id serves panels built without a processor.
    int moduleIdOf (const WarpelUiContext& context)
    {
        return context.processor != nullptr ? static_cast<int> (context.processor->getWarpelId())
                                            : context.warpelId;
    }
} // namespace

//==============================================================================
WarpelUi::WarpelUi (const WarpelUiContext& context)
    : Box (*context.carrier, StyleWrapper()), m_document (&requireUserDocument (*context.carrier)),
      m_context (context), m_warpelId (moduleIdOf (context))
{
    setSize (panelWidth, panelHeight);
    // One listener serves both states, since `updateOverlay` reads them afresh and does not care
    // which changed.
    m_stateListener = makeListener ([this] (const StateUpdateContext&) { updateOverlay(); });
    getDocument().getModuleState (static_cast<WarpelId> (m_warpelId))->on.addListener (m_stateListener.get());
    getDocument().bypassed.addListener (m_stateListener.get());
    updateOverlay();
    setStyle (StyleWrapper (&ProductStyles::warpelUiStyle));
}

WarpelUi::~WarpelUi()
{
    // The listener calls back into this panel, so it goes before the rest of the panel is taken
    // apart.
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

// Bypass is tested first and wins: a module that is switched off while the document is bypassed
// gets the bypass overlay, not the inactive one. A null key means no overlay.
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

// Painting over the children tints the whole panel, controls included. The colour is looked up at
// each paint, and a style without the attribute gives a transparent fill that changes nothing.
void WarpelUi::paintOverChildren (juce::Graphics& g)
{
    if (m_overlayKey != nullptr)
        g.fillAll (getAttribute (*m_overlayKey, juce::Colours::transparentBlack));
}

void WarpelUi::setSelectorsVisible (bool) {}

void WarpelUi::exitEnlargedWave() {}

// Changes may arrive many times between two calls; they cost one rebuild, because until then they
// only leave flags behind.
void WarpelUi::updateIfNeeded()
{
    if (!m_needsUpdate)
        return;
    updateUi();
    m_needsUpdate = false;
}

// A plain panel has nothing to rebuild; `WarpelUiBandSplitted` overrides this with its three
// parts.
void WarpelUi::updateUi() {}

// Requests an update but marks no part as stale. Whoever needs parts rebuilt for the new size must
// also call `markStale`, as the two enlarging methods do.
void WarpelUi::applyPanelSize()
{
    setSize (panelWidth, panelHeight);
    m_needsUpdate = true;
}

//==============================================================================
namespace
{
    /** Whether section selectors show: not while the audio trigger's set-up is open over them. */
    bool selectorsShownFor (const PluginState& document)
    {
        return !document.audioTriggering.setupIsVisible.m_value;
    }
} // namespace

WarpelUiBandSplitted::WarpelUiBandSplitted (const WarpelUiContext& context)
    : WarpelUi (context), m_sections (&getWarpelConfig (static_cast<WarpelId> (getWarpelId())).sections),
      m_bandSplit (&getDocument().getModuleState (static_cast<WarpelId> (getWarpelId()))->split),
      m_section (&getSectionConfig (getDocument().selectedSection.m_value))
{
    initWarpelConfigs();
    auto& selected = getDocument().selectedSection;
    // A new section makes the spectrum and wave stale but not the strip: it holds the sliders of
    // its sections already, and its selectors follow the selection through listeners of their own.
    auto* listener = selected.addSimpleStateListener (
        [this] (const StateUpdateContext&, const SectionId& id)
        {
            m_section = &getSectionConfig (id);
            markStale (true, false, true);
        });
    m_ownListeners.add (listener);

    // The audio trigger's set-up lies over the selectors while it is open: they hide, and a strip built or
    // shown again meanwhile keeps its own hidden too.
    m_ownListeners.add (getDocument().audioTriggering.setupIsVisible.addSimpleStateListener (
        [this] (const StateUpdateContext&, const bool& open) { setSelectorsVisible (!open); }));
}

WarpelUiBandSplitted::~WarpelUiBandSplitted()
{
    // The kept wave panels and strips go first, each after its listeners (and what writes to a strip).
    dropKeptWaveUis();
    dropKeptControls();
    m_ownListeners.clear();
    m_waveListeners.clear();
    m_controlListeners.clear();
    m_selectors.clear();
    m_controlFactory.reset();
}

int WarpelUiBandSplitted::effectiveBand (const BandSplitState& split)
{
    const auto selected = static_cast<int> (split.selectedBand.m_value);
    if (selected == 0 && !(split.lowFrequencyParameter.m_value > 0.0f))
        return 1;
    if (selected == 2 && !(split.highFrequencyParameter.m_value < 1.0f))
        return 1;
    return selected;
}

// Flags add up until the next update: (true, false, true) followed by (false, true, true) leaves
// all three set. A false argument never clears a flag; each part's own update method does that.
void WarpelUiBandSplitted::markStale (bool spectrum, bool controls, bool wave)
{
    m_spectrumDirty = m_spectrumDirty || spectrum;
    m_controlsDirty = m_controlsDirty || controls;
    m_waveDirty = m_waveDirty || wave;
    m_needsUpdate = true;
}

void WarpelUiBandSplitted::updateUi()
{
    // Everything built below, menus and popups included, takes the module's colours for the shown band.
    if (auto* colouring = dynamic_cast<WarpelColouring*> (getUiContext()))
        colouring->applyModuleColours (getWarpelId(), effectiveBand (*m_bandSplit));
    if (m_spectrumDirty)
        updateSpectrumUi();
    // The strip comes before the wave because `updateControlsUi` sets `m_band`, which
    // `createWaveUi` reads, and because the wave has to lie on top of the strip.
    if (m_controlsDirty)
        updateControlsUi();
    if (m_waveDirty)
        updateWaveUi();
}

void WarpelUiBandSplitted::updateSpectrumUi()
{
    m_spectrumDirty = false;
    removeAndDelete (m_spectrumBox);
    // An enlarged wave starts at the panel's top edge and takes this place, so the old box goes
    // and no new one is made.
    if (m_waveEnlarged)
        return;
    m_spectrumBox = &addOwned (
        std::make_unique<Box> (getPanelCarrier(), StyleWrapper (&ProductStyles::spectrumSectionBoxStyle)),
        Bounds (0, 0, 360, 122));
    // The spectrum and crossover editor: a change of the shown band rebuilds the panel's band-dependent
    // parts, the controls and the wave; the editor itself follows the band on its own and stays.
    auto* module = getDocument().getModuleState (static_cast<WarpelId> (getWarpelId()));
    // The editor is inset by 10 on each side of its 360 by 122 box, which leaves 340 by 102.
    if (module != nullptr)
        addOwned (*m_spectrumBox,
                  std::make_unique<SpectrumUi> (&getPanelCarrier(), *module, getWarpelId(),
                                                getContext().spectrumSource,
                                                [this] { markStale (false, true, true); }),
                  Bounds (10, 10, 340, 102));
}

void WarpelUiBandSplitted::updateControlsUi()
{
    m_controlsDirty = false;
    // As with the wave panels, only a change of the band keeps the shown strip (on panels whose strips
    // follow the document themselves); anything else that makes it stale, the wave enlarged or shrunk, builds
    // it anew, and the kept strips go.
    const int band = effectiveBand (*m_bandSplit);
    // Keeping a strip needs a shown one, built for another band. If the band is unchanged, the
    // strip itself is out of date, so the other branch builds it anew.
    if (keepsControlsPerBand() && m_controlsBox != nullptr && m_controlsBand != band && !m_waveEnlarged)
    {
        // On false the old strip has already been put aside and the listener and selector arrays
        // are empty, so the code below can fill them for a new strip.
        if (switchToKeptControls (band))
            return;
    }
    else
    {
        dropKeptControls();
        m_selectors.clear (true);
        m_controlListeners.clear (true);
        removeControls();
        // -1 stands for no strip, and matches none of the bands.
        m_controlsBand = -1;
    }
    if (m_waveEnlarged)
        return;

    m_controlsBox = &addOwned (
        std::make_unique<Box> (getPanelCarrier(), StyleWrapper (&ProductStyles::spectrumSectionBoxStyle)),
        Bounds (360, 0, getWidth() - 360, 122));
    // Set before any control is made: the factory, the mix slider, the section sliders and later
    // the wave panel all take their band from here.
    m_band = effectiveBand (*m_bandSplit);

    auto* container =
        &addOwned (*m_controlsBox, std::make_unique<Box> (getPanelCarrier(), StyleWrapper()),
                   Bounds (0, 10, m_controlsBox->getWidth() - 10, m_controlsBox->getHeight() - 20));
    // Held as a member because `addSectionSlider` works through it while `createControls` runs.
    m_controlFactory =
        std::make_unique<WarpelControlFactory> (getPanelCarrier(), getWarpelId(), m_band, *container, true);

    AttachLayout layout (*container, 10, 10);
    createControls (container, *m_controlFactory, layout, m_controlListeners);
    createMixSlider (container, *m_controlFactory, layout, m_controlListeners);
    m_controlsBand = m_band;
}

// Puts the shown strip aside, then looks for one kept for `band`; false means the caller must
// build it. Going from band 1 to 2 for the first time stores strip 1 and returns false; going back
// to 1 stores strip 2 and brings strip 1 out again. The caller makes sure that `band` differs from
// the shown one, so the strip just stored cannot be the one found.
bool WarpelUiBandSplitted::switchToKeptControls (int band)
{
    KeptControls hidden;
    hidden.band = m_controlsBand;
    // The box stays a child of the panel while kept. Clearing the member makes sure that a new
    // strip does not share it.
    hidden.box = std::exchange (m_controlsBox, nullptr);
    hidden.factory = std::move (m_controlFactory);
    hidden.listeners = std::make_unique<ListenerArray>();
    // Swapping with a fresh array moves the listeners out without removing them: the hidden strip
    // keeps following the document, and the member is empty for the next strip.
    hidden.listeners->swapWith (m_controlListeners);
    hidden.selectors = std::make_unique<juce::OwnedArray<juce::Component>>();
    hidden.selectors->swapWith (m_selectors);
    // Whatever a subclass holds for this strip travels with it and comes back through
    // `controlsShownAgain`.
    hidden.parts = controlsKept();
    setStripShown (*hidden.box, *hidden.selectors, false);
    m_keptControls.push_back (std::move (hidden));
    m_controlsBand = -1;

    const auto found = std::find_if (m_keptControls.begin(), m_keptControls.end(),
                                     [band] (const KeptControls& kept) { return kept.band == band; });
    if (found == m_keptControls.end())
        return false;
    m_controlsBox = found->box;
    m_controlFactory = std::move (found->factory);
    m_controlListeners.swapWith (*found->listeners);
    m_selectors.swapWith (*found->selectors);
    // Taken out before the entry is erased, since erasing destroys everything still in it. The
    // arrays were swapped for empty ones above, so no listener or selector is lost.
    auto parts = std::move (found->parts);
    m_keptControls.erase (found);
    m_band = m_controlsBand = band;

    // In the order a new strip is added: on top of what is there, its selectors over it.
    m_controlsBox->toFront (false);
    for (auto* selector : m_selectors)
        selector->toFront (false);
    setStripShown (*m_controlsBox, m_selectors, true);
    controlsShownAgain (std::move (parts));
    return true;
}

// Selectors are children of the panel, not of the strip's box, so hiding the box does not hide
// them and they are switched one by one. Showing a strip brings them back only if the audio
// trigger's set-up is closed.
void WarpelUiBandSplitted::setStripShown (Box& box, juce::OwnedArray<juce::Component>& selectors, bool shown)
{
    std::vector<TimerSlave*> slaves;
    collectTimerSlaves (box, slaves);
    // A hidden strip's displays wait, off the editor's timer, until it shows again.
    for (auto* slave : slaves)
        setTicking (*slave, shown);
    box.setVisible (shown);
    for (auto* selector : selectors)
        selector->setVisible (shown && selectorsShownFor (getDocument()));
}

void WarpelUiBandSplitted::dropKeptControls()
{
    for (auto& kept : m_keptControls)
    {
        // What writes to the strip goes before it, as `removeControls` does for the shown one.
        kept.parts.reset();
        // These listeners hold pointers to the selectors' value adapters, so they go before the
        // selectors.
        kept.listeners->clear();
        kept.selectors->clear();
        removeAndDelete (kept.box);
    }
    m_keptControls.clear();
}

void WarpelUiBandSplitted::updateWaveUi()
{
    m_waveDirty = false;
    // Only a change of the band keeps the shown panel: it and the kept ones follow the document themselves.
    // Anything else that makes the wave stale (section, zoom, a module's own reason) builds it anew, and the
    // kept panels, built for what was shown before, go.
    const int band = waveUiBand();
    // Null if there is no wave or a module made a component of another kind; such a panel is not
    // kept but built anew each time.
    auto* shown = dynamic_cast<WarpelWaveUi*> (m_waveUi);
    // All three must hold: another band, the same section and the same zoom. A stale wave with
    // nothing changed has its own reason to be rebuilt, and then the kept panels are dropped too.
    if (shown != nullptr && shown->getBand() != band && &shown->getSection() == m_section &&
        shown->isEnlarged() == m_waveEnlarged)
    {
        if (switchToKeptWaveUi (band))
            return;
    }
    else
    {
        dropKeptWaveUis();
        m_waveListeners.clear (true);
        removeAndDelete (m_waveUi);
    }
    // A module may return null, and then no wave is shown.
    if (auto waveUi = createWaveUi (m_waveListeners, [this] { toggleWaveEnlarged(); }))
        placeWaveUi (std::move (waveUi), m_waveListeners);
}

// The wave's counterpart of `switchToKeptControls`: stores the shown panel with its listeners,
// then searches the kept ones. On false `m_waveUi` is null and `m_waveListeners` empty, ready for
// a new panel.
bool WarpelUiBandSplitted::switchToKeptWaveUi (int band)
{
    // The caller has already checked this cast, so it cannot be null here.
    auto& hidden = *dynamic_cast<WarpelWaveUi*> (m_waveUi);
    waveUiKept (hidden);
    hidden.setKept (true);
    auto listeners = std::make_unique<ListenerArray>();
    listeners->swapWith (m_waveListeners);
    m_keptWaveUis.push_back ({&hidden, std::move (listeners)});
    m_waveUi = nullptr;

    const auto found =
        std::find_if (m_keptWaveUis.begin(), m_keptWaveUis.end(),
                      [band] (const KeptWaveUi& kept) { return kept.panel->getBand() == band; });
    if (found == m_keptWaveUis.end())
        return false;
    // Refers to the panel itself, not to the list's entry, and so stays valid after the entry is
    // erased.
    auto& panel = *found->panel;
    m_waveListeners.swapWith (*found->listeners);
    m_keptWaveUis.erase (found);

    // Where and in which order `placeWaveUi` puts a new one: on top of the rebuilt controls strip.
    panel.setBounds (waveUiBounds());
    panel.toFront (false);
    panel.setKept (false);
    m_waveUi = &panel;
    // Called last, when `m_waveUi` already points to the panel again, so an override finds it in
    // place.
    waveUiShownAgain();
    return true;
}

void WarpelUiBandSplitted::dropKeptWaveUis()
{
    for (auto& kept : m_keptWaveUis)
    {
        // Listeners go before the panel they were made for.
        kept.listeners->clear();
        removeAndDelete (kept.panel);
    }
    m_keptWaveUis.clear();
}

// Modules without controls of their own keep this and get only the mix slider.
void WarpelUiBandSplitted::createControls (Box*, WarpelControlFactory&, AttachLayout&, ListenerArray&) {}

void WarpelUiBandSplitted::createMixSlider (Box* container, WarpelControlFactory& factory, AttachLayout&,
                                            ListenerArray&)
{
    auto* band = getDocument().getModuleState (static_cast<WarpelId> (getWarpelId()))->getBand (m_band);
    if (band == nullptr)
        return;
    const auto& config = getWarpelConfig (static_cast<WarpelId> (getWarpelId()));
    const bool dryWet = config.dryWetCaption;
    auto& texts = Texts::get();
    // Placed from the right edge, whatever the module put on the left: in a container 700 wide it
    // starts at 623.
    factory.createVerticalSlider (
        {container->getWidth() - WarpelStrip::sliderWidth, 0, WarpelStrip::sliderWidth,
         container->getHeight()},
        ControlCorners::all, band->mix, false, {}, ValueReadings::mixCaption (config),
        dryWet ? texts.dryFullWetMixWarpelRack.text : texts.dryWetMixWarpelRack.text);
}

// Only writes the selection to the document. The panel and the selectors react through their
// listeners, so a click and a change from elsewhere take the same path.
void WarpelUiBandSplitted::selectSection (int sectionIndex)
{
    getDocument().selectedSection.getSimpleModifier()->setValue (
        SectionId{static_cast<WarpelId> (getWarpelId()), sectionIndex}, StateUpdateContext (0));
}

// Builds a section's slider in the strip and its selector on the panel, and ties both to the
// document. It works only while the strip is being built, because it uses the current factory and
// `m_band`. The result is owned by the strip, so the pointer is good no longer than that.
MoveControl* WarpelUiBandSplitted::addSectionSlider (juce::Rectangle<int> bounds, const ControlLook& look,
                                                     int sectionIndex, bool bipolar, Formatter formatter,
                                                     Formatter shaped, const juce::String& tip)
{
    const bool compact = look.compact;
    jassert (m_controlFactory != nullptr); // only from `createControls`
    auto& factory = *m_controlFactory;
    const auto& section = getSectionConfig (SectionId{static_cast<WarpelId> (getWarpelId()), sectionIndex});
    const int index = section.sectionIndex;

    // The 0.5 is only a starting value; the connector at the end links the slider to the section's
    // wave.
    auto sliderOwned =
        std::make_unique<MoveControl> (this, std::make_unique<ValueAdapter> (0.5f),
                                       WarpelControlLayouts::createVerticalSliderLayout (false));
    auto* slider = sliderOwned.get();
    factory.addBackPart (*slider, look.corners, compact);
    factory.addBackgroundPart (*slider);
    factory.addBarPart (*slider, WarpelControlFactory::SliderAxis::vertical, bipolar, compact);
    factory.addValuePart (*slider, true);
    factory.addLabelPart (*slider, section.name, true);
    factory.addHandlePart (*slider, WarpelControlFactory::SliderAxis::vertical, compact, true);
    factory.addParameterDot (slider, nullptr, TopLeft (2, 2));
    slider->setDragDirection (MouseMovable::automatic);
    slider->setTip (tip);
    addOwned (factory.getParent(), std::move (sliderOwned), Bounds (bounds));
    factory.applySliderStyles (*slider, compact, true);

    const auto module = static_cast<WarpelId> (factory.getWarpelId());
    const auto band = static_cast<Defs::Band> (factory.getBand());
    SvgStates marker;
    marker.fill (SvgSource{nullptr, Svg::IndexedColourSpace::fromFileName ("modulated.1a.svg")});
    slider->addElement ("FRONT3",
                        std::make_unique<SvgElement> (this, marker,
                                                      StyleWrapper (&ProductStyles::sectionSliderIconStyle,
                                                                    std::make_tuple (module, band))));

    // The slider's area in the panel's coordinates, because the selector is the panel's child.
    // This works only once the slider has its parent and bounds.
    const auto area = getLocalArea (slider, slider->getLocalBounds());

    // The selector below the slider, on the panel.
    const auto sectionCount = static_cast<int> (m_sections->size());
    // The selectors are held by `m_selectors`, which the panel clears before it deletes its children.
    auto selectorOwned = std::make_unique<SetControl> (
        this, std::make_unique<ValueAdapter> (0, juce::jmax (sectionCount, 1)), nullptr, index);
    auto* selector = selectorOwned.get();
    m_selectors.add (std::move (selectorOwned));
    SvgStates active;
    active.fill (
        SvgSource{nullptr, Svg::IndexedColourSpace::fromFileName ("icon_control_active_marker.8a.svg")});
    selector->addElement ("FRONT", std::make_unique<SvgElement> (
                                       this, active,
                                       StyleWrapper (&ProductStyles::sectionSelectorStyle,
                                                     std::make_tuple (static_cast<WarpelId> (getWarpelId()),
                                                                      static_cast<Defs::Band> (m_band)))));
    selector->setClickOnPress (true);
    selector->setAlwaysOnTop (true);
    selector->setOnClick ([this, index] { selectSection (index); });

    auto* adapter = selector->getValueAdapter();
    auto* listener = getDocument().selectedSection.addSimpleStateListener (
        [adapter] (const StateUpdateContext&, const SectionId& id)
        { adapter->setIndex (id.localSectionIndex); });
    m_controlListeners.add (listener);
    // The listener reports later changes only, so the present selection is set by hand.
    adapter->setIndex (getDocument().selectedSection.m_value.localSectionIndex);

    // Centred under the slider and overlapping the strip's lower edge: for a slider 77 wide at x
    // 360, x is 360 + 38 - 9 = 389, and with a strip 122 high y is 112.
    addHeld (*this, *selector,
             TopLeft (area.getX() + area.getWidth() / 2 - 9,
                      (m_controlsBox != nullptr ? m_controlsBox->getHeight() : 122) - 10));
    selector->setVisible (selectorsShownFor (getDocument()));

    // Starting a drag selects the section, so the wave panel turns to the wave being moved.
    slider->setDragStartCallback ([this, index] (juce::Point<int>, float) { selectSection (index); });
    slider->setOnStateIndexChange (
        [selector] (int state)
        {
            // The marker's second attribute set is its highlighted look.
            auto* marker = selector->findElement ("FRONT");
            const int kind = state != 0 ? 1 : 0;
            // Set only on a real change, as different non-zero states share one look.
            if (marker != nullptr && marker->getKindIndex() != kind)
                marker->setKindIndex (kind);
        },
        true);

    // The slider has no value of its own: it shows and moves the section's wave in the displayed band.
    if (auto* band = getDocument().getModuleState (module)->getBand (m_band))
        SliderWaveConnector::attach (band->getSection (index)->lfo.wave, *slider, nullptr,
                                     std::move (formatter), std::move (shaped));

    return slider;
}

// The section's configuration decides the kind of panel. Overrides may choose their own, and what
// they return is owned by the panel once placed.
std::unique_ptr<juce::Component> WarpelUiBandSplitted::createWaveUi (ListenerArray&,
                                                                     std::function<void()> toggle)
{
    if (m_section->hasEnvelopeFollower)
        return std::make_unique<EnvelopeFollowerWarpelWaveUi> (getContext(), m_band, m_section,
                                                               m_waveEnlarged, std::move (toggle));
    return std::make_unique<WarpelWaveUi> (getContext(), m_band, m_section, m_waveEnlarged,
                                           std::move (toggle));
}

void WarpelUiBandSplitted::placeWaveUi (std::unique_ptr<juce::Component> waveUi, ListenerArray&)
{
    // A wave panel builds itself when it is added.
    m_waveUi = waveUi.get();
    addOwned (std::move (waveUi), Bounds (waveUiBounds()));
}

// Normally the wave lies below the 122 high spectrum and strip and fills the rest of the panel;
// enlarged it starts at 0 and has the full height. The width follows the parent if there is one.
juce::Rectangle<int> WarpelUiBandSplitted::waveUiBounds() const
{
    const int y = m_waveEnlarged ? 0 : 122;
    const int width = getContext().parent != nullptr ? getContext().parent->getWidth() : getWidth();
    return {0, y, width, panelHeight - y};
}

void WarpelUiBandSplitted::removeControls()
{
    removeAndDelete (m_controlsBox);
}

// Reaches only the shown strip's selectors. Kept strips stay hidden and read the set-up's state
// when they are shown again.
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
    // Enlarging closes the audio trigger's set-up; shrinking leaves it as it is.
    if (enlarged)
        getDocument().audioTriggering.setupIsVisible.setValue (0, StateUpdateContext (0));
    applyPanelSize();
}

// Everything becomes stale, since the zoom decides whether the spectrum and strip exist at all and
// where the wave lies.
void WarpelUiBandSplitted::toggleWaveEnlarged()
{
    m_waveEnlarged = !m_waveEnlarged;
    applyEnlarged (m_waveEnlarged);
    markStale (true, true, true);
}

// Does nothing if the wave is not enlarged, so it can be called at any time. The size is applied
// again only if the enlarged one had been.
void WarpelUiBandSplitted::exitEnlargedWave()
{
    if (!m_waveEnlarged)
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
