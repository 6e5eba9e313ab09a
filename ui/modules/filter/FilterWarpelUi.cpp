/*
 * Lays out the filter controls of one band from left to right and supplies the wave panel for its
 * two sections. Each control takes its x from the right edge of the one before, so the creation
 * order is also the layout order. The band's filter type is the shared state: the menu edits it,
 * the response display reads it, and listeners on it restyle the controls that matter for some
 * types only. The wave panel holds a reference to the same band state and shows or hides its
 * highlight from it.
 */
#include "ui/modules/filter/FilterWarpelUi.h"

#include "modules/filter/FilterWrapperType.h"
#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelConfig.h"
#include "state/context/BaseContext.h"
#include "state/context/DisplayData.h"
#include "state/document/PluginState.h"
#include "texts/Texts.h"
#include "ui/modules/filter/FilterTypeMenu.h"
#include "ui/panels/WarpelStrip.h"
#include "ui/factory/WarpelControlFactory.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/panels/wave/EnvelopeFollowerWarpelWaveUi.h"
#include "ui/panels/wave/WavePanelModel.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/controls/SelectControl.h"
#include "ui/toolkit/layout/ControlLayouts.h"
#include "ui/toolkit/menus/MenuBuilder.h"
#include "ui/visualisers/FilterTransferFunctionDisplay.h"
#include "ui/wave/WaveControl.h"

namespace wr
{
namespace
{
    using Type = FilterWrapperTypeWithoutByPass;

    /** Calls `apply` with the band's filter type now and on every change of it. */
    template <class Apply>
    void followType (SimpleStateModel<Type>& type, WarpelUiBandSplitted::ListenerArray& listeners,
                     Apply apply)
    {
        // The listener holds its own copy of `apply`, as it outlives this call. What `apply`
        // captures, here the factory and raw control pointers, has to stay alive as long as the
        // listener does.
        listeners.add (type.addSimpleStateListener ([apply] (const StateUpdateContext&, const Type& value)
                                                    { apply (static_cast<int> (value)); }));
        // The first call brings the control in line with the current type; without it the look
        // would be right only after the next change.
        apply (static_cast<int> (type.m_value));
    }

    /** The Resonance wave panel: marks the top 5 % of the range, where a self-oscillating type rings on by
        itself, while "Safe\nRes" does not prevent it. */
    class FilterWarpelWaveUi : public EnvelopeFollowerWarpelWaveUi
    {
    public:
        // `state` is kept by reference, so the band state has to outlive this panel.
        FilterWarpelWaveUi (const WarpelUiContext& context, int band, const WarpelSectionConfig* section,
                            bool enlarged, std::function<void()> zoom, FilterWarpelBandState& state)
            : EnvelopeFollowerWarpelWaveUi (context, band, section, enlarged, std::move (zoom)),
              m_state (state)
        {
        }

    protected:
        // Adds the highlight on top of the base layout. The base call comes first because the wave
        // area box and the wave control used below are fetched from it.
        void createUi() override
        {
            EnvelopeFollowerWarpelWaveUi::createUi();
            auto* box = getWaveAreaBox();
            if (getSection().sectionIndex != 1 || box == nullptr)
                return;
            using namespace WavePanel::Geometry;
            // 5 % of the height inside the insets, cut to whole pixels: 200 gives 10, 190 gives 9,
            // and anything below 20 gives 0.
            const int height =
                static_cast<int> (0.05f * static_cast<float> (box->getHeight() - innerTop - innerBottom));
            auto marker = std::make_unique<BackgroundElement> (
                this, StyleWrapper (&ProductStyles::filterWaveHighlightStyle));
            // The plain pointer is taken before ownership moves to the box in the next statement.
            m_marker = marker.get();
            addOwned (*box, std::move (marker), Bounds (0, 0, 0, height));
            if (auto* wave = getWaveControl())
                m_marker->toBehind (wave);
            // Left, top and right are tied to the insets, which gives the marker its width (it was
            // added with 0); the free bottom leaves the height computed above in force.
            Padding::attach (*m_marker, innerLeft, innerTop, innerRight, Padding::free);
        }

        // Relies on createUi() having run: a null marker means that this is not the Resonance
        // section, and then there is nothing to keep up to date.
        void registerStateListeners() override
        {
            EnvelopeFollowerWarpelWaveUi::registerStateListeners();
            if (m_marker == nullptr)
                return;
            // Both conditions are read afresh from the state, so one function serves either
            // listener. A self-oscillating type with the option off shows the marker; turning the
            // option on or choosing another type hides it.
            auto update = [this] (const StateUpdateContext&)
            {
                m_marker->setVisible (
                    FilterTypes::isSelfOscillating (static_cast<int> (m_state.typeWithoutBypass.m_value)) &&
                    !m_state.safeResonance.m_value);
            };
            listen ({&m_state.typeWithoutBypass, &m_state.safeResonance}, update);
            // Sets the initial visibility, as the listeners report later changes.
            update (StateUpdateContext (0));
        }

    private:
        FilterWarpelBandState& m_state;
        BackgroundElement* m_marker = nullptr;
    };
} // namespace

FilterWarpelUi::FilterWarpelUi (const WarpelUiContext& context) : WarpelUiBandSplitted (context) {}

FilterWarpelUi::~FilterWarpelUi() = default;

// Builds the strip for the shown band; without a band state the container stays empty. The section
// sliders use index 0 for Cutoff and 1 for Resonance, and the wave panel tests for that same 1.
void FilterWarpelUi::createControls (Box* container, WarpelControlFactory& factory, AttachLayout& layout,
                                     ListenerArray& listeners)
{
    auto* band = getDocument().filter.getTypedBand (getBand());
    if (band == nullptr)
        return;
    const auto& texts = Texts::get();
    const WarpelStrip strip (layout);
    constexpr int typeWidth = 138, sliderWidth = 50, optionWidth = 64;

    auto* menu = factory.addMenu ({0, 0, typeWidth, WarpelStrip::rowHeight}, ControlCorners::top,
                                  band->typeWithoutBypass, "Filter Type", texts.warpelRackFilterType.text);
    {
        // No "Filter Off" entry, because the menu is bound to the type without bypass, and no
        // phasers or combs. That leaves the 20 plain types. The returned group list is not needed
        // here.
        MenuBuilder builder (*this, StyleWrapper (&ProductStyles::filterTypeMenuStyle));
        createFilterTypeMenu (builder, false, true);
        menu->setMenu (builder.takeMenu());
    }

    // The response display reads as the lower half of the menu's box. Without the processor's display data
    // (a panel painted on its own) there is nothing to show.
    auto* base = getBaseContext();
    if (auto* display = base != nullptr ? base->getDisplayData() : nullptr)
    {
        // Bound to the same type state as the menu above it, and given the menu's x and width so
        // that the two line up.
        auto response = std::make_unique<FilterTransferFunctionDisplay> (
            this, band->typeWithoutBypass, display->getFilterRanges(), 3.0f, false, false, true, true);
        response->setStyle (
            StyleWrapper (&ProductStyles::filterTransferFunctionStyle,
                          std::make_tuple (WarpelId::Filter, static_cast<Defs::Band> (getBand()))));
        addOwned (*container, std::move (response), Bounds (menu->getX(), menu->getBottom(), typeWidth, 56));
    }

    auto* cutoff = addSectionSlider (
        {menu->getRight() + strip.gap, 0, WarpelStrip::sliderWidth, strip.height}, ControlCorners::left, 0,
        false, ValueFormatters::formatNormalisedFrequency, {}, texts.warpelRackFilterSectionCutoff.text);
    auto* stereo = factory.createVerticalSlider ({cutoff->getRight(), 0, sliderWidth, strip.height},
                                                 ControlCorners::right, band->stereoOffset, true, {},
                                                 "Stereo", texts.warpelRackFilterStereoOffset.text);

    auto* resonance = addSectionSlider (
        {stereo->getRight() + strip.gap, 0, WarpelStrip::sliderWidth, strip.height}, ControlCorners::left, 1,
        false, ValueFormatters::formatPercent, {}, texts.warpelRackFilterSectionResonance.text);
    auto* dist = factory.createVerticalSlider ({resonance->getRight(), 0, sliderWidth, strip.height},
                                               ControlCorners::right, band->drive, false, {}, "Dist",
                                               texts.warpelRackFilterResDrive.text);
    // The second argument repeats the flag that the slider was created with; the type decides the
    // last one alone.
    followType (band->typeWithoutBypass, listeners,
                [&factory, dist] (int type)
                { factory.applySliderStyles (*dist, false, FilterTypes::isWarm (type)); });

    auto* safe = factory.addBoolOption (
        {dist->getRight() + strip.gap, 0, optionWidth, WarpelStrip::rowHeight}, ControlCorners::top,
        band->safeResonance, false, "Safe\nRes", texts.warpelRackFilterSafeResonance.text);
    // This option follows the self-oscillating types, whereas "Dist" and "Hard\nDist" follow the
    // warm ones.
    followType (band->typeWithoutBypass, listeners,
                [&factory, safe] (int type)
                { factory.styleOptionLabel (*safe, FilterTypes::isSelfOscillating (type)); });
    // A 10 pixel filler that joins the two options into one block: top corners rounded above, none
    // here, bottom corners below.
    auto* box =
        factory.addPanelBox ({safe->getX(), safe->getBottom(), optionWidth, 10}, ControlCorners::none, false);
    auto* hard = factory.addBoolOption ({safe->getX(), box->getBottom(), optionWidth, WarpelStrip::rowHeight},
                                        ControlCorners::bottom, band->clippingCurve, false, "Hard\nDist",
                                        texts.warpelRackFilterClippingCurve.text);
    followType (band->typeWithoutBypass, listeners,
                [&factory, hard] (int type)
                { factory.styleOptionLabel (*hard, FilterTypes::isWarm (type)); });
}

std::unique_ptr<juce::Component> FilterWarpelUi::createWaveUi (ListenerArray&, std::function<void()> toggle)
{
    auto* band = getDocument().filter.getTypedBand (getBand());
    if (band == nullptr || getSection() == nullptr)
        return nullptr;
    // The checks above matter here: the band is dereferenced for the panel's reference, and the
    // panel's createUi() reads the section's index.
    return std::make_unique<FilterWarpelWaveUi> (getContext(), getBand(), getSection(), isWaveEnlarged(),
                                                 std::move (toggle), *band);
}
} // namespace wr
