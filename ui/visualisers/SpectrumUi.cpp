/*
 * Keeps the displayed band in step with the band-split state. Listeners on the selected band, both
 * split frequencies and the module lead to updateDisplayedBand(), which corrects the state through
 * effectiveBand() and passes a change on to the toggle, the editor and the owner. The constructor
 * settles the band before any child exists; the first resized() then builds the children from it,
 * and only later changes reach the owner.
 */
#include "ui/visualisers/SpectrumUi.h"

#include "texts/Texts.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/core/Placement.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/svg/EmbeddedSvg.h"
#include "ui/visualisers/BandsplitControl.h"

namespace wr
{
SpectrumUi::SpectrumUi (const UicCarrier* carrier, WarpelStateBase& module, int warpelId,
                        const SpectrumArray* spectrum, std::function<void()> onBandChanged)
    : Box (*carrier, StyleWrapper (&ProductStyles::spectrumSectionBoxStyle)), m_module (module),
      m_bandSplitState (module.split), m_warpelId (warpelId), m_spectrum (spectrum),
      m_onBandChanged (std::move (onBandChanged))
{
    auto& split = m_bandSplitState;
    auto onSplit = [this] (const StateUpdateContext& context)
    {
        // A whole-state replacement comes through the module's node; the details 1 ... 3 are the gestures'
        // notices, after which the value notifies again.
        const auto detail = context.getDetail();
        if (context.isForced() || (detail >= 1 && detail <= 3))
            return;
        updateDisplayedBand();
    };
    for (StateModel* node : std::initializer_list<StateModel*>{
             &split.selectedBand, &split.lowFrequencyParameter, &split.highFrequencyParameter})
    {
        // addListener() gets a plain pointer, so m_listeners has to keep the listener alive for as
        // long as it may be called.
        auto listener = std::make_unique<StateModel::FunctionListener<decltype (onSplit)>> (onSplit);
        node->addListener (listener.get());
        m_listeners.push_back (std::move (listener));
    }
    auto onModule = [this] (const StateUpdateContext& context)
    {
        // Forced updates, which onSplit skips, are handled here once for the whole module, and
        // only while it is visible.
        if (context.isForced() && m_module.VISIBLE.m_value)
            updateDisplayedBand();
    };
    auto moduleListener = std::make_unique<StateModel::FunctionListener<decltype (onModule)>> (onModule);
    m_module.addListener (moduleListener.get());
    m_listeners.push_back (std::move (moduleListener));
    updateDisplayedBand();
}

SpectrumUi::~SpectrumUi()
{
    // Cleared first, so that nothing during the teardown can call the owner. The listeners capture
    // this and are dropped while the members they use still exist.
    m_onBandChanged = nullptr;
    while (!m_listeners.empty())
        m_listeners.pop_back();
}

int SpectrumUi::effectiveBand (const BandSplitState& split)
{
    const auto selected = static_cast<int> (split.selectedBand.m_value);
    // A low split at 0 leaves no band 0, and a high split at 1 leaves no band 2. With band 0
    // selected, a low value of 0.2 keeps 0 and a value of 0 gives 1. The negated comparisons send
    // NaN to the middle band as well.
    if (selected == 0 && !(split.lowFrequencyParameter.m_value > 0.0f))
        return 1;
    if (selected == 2 && !(split.highFrequencyParameter.m_value < 1.0f))
        return 1;
    return selected;
}

void SpectrumUi::updateDisplayedBand()
{
    const int band = effectiveBand (m_bandSplitState);
    auto& selected = m_bandSplitState.selectedBand;
    // Writing the state may run the listener on selectedBand and so this method again. The inner
    // call then finds the corrected value and updates m_displayedBand, and the test below ends the
    // outer call.
    if (band != static_cast<int> (selected.m_value))
        selected.getSimpleModifier()->setValue (static_cast<Defs::Band> (band), selected.getDefaultContext());
    if (band == m_displayedBand)
        return;
    m_displayedBand = band;
    // During construction there is nothing to update yet. The band is already stored, and
    // resized() builds the children with it.
    if (m_soloButton == nullptr)
        return;
    // The toggle and the editor are brought to the new band before the owner is told, so its
    // callback finds them up to date.
    restyleSoloButton();
    m_bandsplitControl->setSelectedBand (band);
    // The owner may have given none.
    if (m_onBandChanged)
        m_onBandChanged();
}

void SpectrumUi::restyleSoloButton()
{
    if (auto* back = m_soloButton != nullptr ? m_soloButton->findElement ("BACK") : nullptr)
        back->setStyle (StyleWrapper (
            &ProductStyles::envToggleBackStyle,
            std::make_tuple (static_cast<WarpelId> (m_warpelId),
                             static_cast<Defs::Band> (std::clamp (m_displayedBand, 0, 2)), true)));
    if (m_soloButton != nullptr)
        m_soloButton->repaint();
}

void SpectrumUi::resized()
{
    Box::resized();
    // The toggle is the last child to be built and marks the work as done. Later sizings do not
    // move the children placed below.
    if (m_soloButton != nullptr)
        return;
    const int w = getWidth(), h = getHeight();
    m_bandsplitControl =
        &addOwned (*this, std::make_unique<BandsplitControl> (this, m_warpelId, m_bandSplitState, m_spectrum),
                   Bounds (0, 0, w, h - 16));
    // The change made in the constructor came before the editor existed, so the band is handed
    // over here.
    m_bandsplitControl->setSelectedBand (effectiveBand (m_bandSplitState));

    auto caption = std::make_unique<LabelElement> (this, LabelText ("Bands"),
                                                   StyleWrapper (&ProductStyles::smallCaptionLabelStyle));
    caption->setAttribute (LabelElement::BORDERS, juce::BorderSize<float>());
    caption->setAttribute (LabelElement::JUSTIFICATION,
                           juce::Justification (juce::Justification::centredLeft));
    // Only the width is used, with 40 as the fallback. In an area 200 wide the caption then starts
    // at 78 - 20 = 58 and the toggle at 58 + 40 + 3 = 101.
    const int captionWidth = caption->getDefaultSize().value_or (juce::Point<int> (40, 21)).x;
    const int captionX = (w - 44) / 2 - captionWidth / 2;
    m_caption = &addOwned (*this, std::move (caption), Bounds (captionX, h - 21, captionWidth, 21));

    auto solo = std::make_unique<FlipControl> (
        this, std::make_unique<ValueAdapter> (m_bandSplitState.soloSelectedBand, ValueAdapter::IntText()),
        nullptr, 0, true);
    // Starts with an empty style; restyleSoloButton() finds it by this name and gives it the
    // colours of the band.
    solo->addElement ("BACK", std::make_unique<BackgroundElement> (this, StyleWrapper()));
    SvgStates icon;
    icon.fill (embeddedSvgSource ("icon_bands_solo.1a.svg"));
    solo->addElement (
        "FRONT", std::make_unique<SvgElement> (
                     this, icon,
                     StyleWrapper (&ProductStyles::envToggleSvgStyle,
                                   std::make_tuple (
                                       static_cast<WarpelId> (m_warpelId),
                                       static_cast<Defs::Band> (std::clamp (m_displayedBand, 0, 2)), true))));
    solo->setTip (Texts::get().warpelRackBandsplitSoloSelected.text);
    m_soloButton = &addOwned (*this, std::move (solo), TopLeft (captionX + captionWidth + 3, h - 21 + 2));
    // Has to follow the assignment of m_soloButton, without which the call would do nothing.
    restyleSoloButton();
}
} // namespace wr
