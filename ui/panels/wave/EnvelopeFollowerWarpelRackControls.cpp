/*
 * Builds the control strip of a section's envelope follower and keeps it in step with the
 * document. The constructor only sets the size; createUi makes the buttons, the two metered
 * sliders and the input and dynamics boxes, and registerStateListeners must follow it, because its
 * callbacks use those parts. Most controls write their state through value adapters, while the
 * listen toggle goes through the document's shared input monitoring, where strips are told apart
 * by a packed instance number. The two meter geometries are shared with the sliders, so a change
 * of mode alters the meters in place.
 */
#include "ui/panels/wave/EnvelopeFollowerWarpelRackControls.h"

#include "plugin/params/ChoiceReadings.h"
#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelConfig.h"
#include "state/context/FollowerMeters.h"
#include "state/document/PluginState.h"
#include "state/schema/envelope/EnvelopeFollowerWarpelRackState.h"
#include "state/schema/split/BandSplitState.h"
#include "texts/Texts.h"
#include "ui/factory/WarpelControlFactory.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/controls/RangeSliderControl.h"
#include "ui/toolkit/controls/ValueAdapter.h"
#include "ui/toolkit/core/Placement.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/MeterElement.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/svg/EmbeddedSvg.h"

#include <cmath>

namespace wr
{
namespace
{
    // Every state first gets the normal picture, then the three ON states are overwritten, so a
    // state not listed in the loop keeps the normal one. Passing the same name twice gives one
    // picture for all states.
    SvgStates onOffPictures (const char* normal, const char* on)
    {
        SvgStates states;
        states.fill (embeddedSvgSource (normal));
        for (auto state : {ControlState::ON, ControlState::ON_OVER, ControlState::ON_DOWN})
            states[static_cast<size_t> (state)] = embeddedSvgSource (on);
        return states;
    }

    const juce::String& textOf (const TextEntry& entry)
    {
        return entry.text;
    }

    /** Sets a part's text to the reading of the control's value that the module's description names (which
        follows whether the follower is a compressor). */
    void setDescribedReadout (const UicCarrier& carrier, WarpelId module, CompositeControl* control)
    {
        // A missing link anywhere from the control to its VALUE label leaves the text as it is, so
        // a slider that was not built can be passed as null.
        auto* adapter = control != nullptr ? control->getValueAdapter() : nullptr;
        auto* node = adapter != nullptr ? adapter->getStateModel() : nullptr;
        if (auto* value =
                node != nullptr ? dynamic_cast<LabelElement*> (control->findElement ("VALUE")) : nullptr)
            value->setText (LabelText::fromFloat (
                WarpelControlFactory::readingOf (carrier, static_cast<int> (module), *node)));
    }

    void setCaption (CompositeControl* control, const juce::String& caption)
    {
        if (control == nullptr)
            return;
        if (auto* label = dynamic_cast<LabelElement*> (control->findElement ("CAPTION")))
            label->setText (LabelText (caption));
    }
} // namespace

// The band is held to 0 to 2 before it is packed into `m_instance` with the module and section
// index; monitorsThis later compares that number with the document's. The geometries start with
// placeholder ranges, which updateMeter replaces once it knows the kind of section and the mode.
EnvelopeFollowerWarpelRackControls::EnvelopeFollowerWarpelRackControls (const UicCarrier& carrier,
                                                                        PluginState& document,
                                                                        const WarpelSectionConfig& section,
                                                                        int band, BandSplitState& crossover,
                                                                        int height)
    : QvComponent (carrier), TimerSlave (&carrier), m_document (document), m_section (section),
      m_band (juce::jlimit (0, 2, band)), m_crossover (crossover),
      m_instance (packInstance (static_cast<int> (section.warpelId), m_band, section.sectionIndex)),
      m_height (height),
      m_thresholdGeometry (std::make_shared<MeterGeometry> (MeterElement::verticalWithAbove (0.0f, 1.0f))),
      m_amountGeometry (std::make_shared<MeterGeometry> (MeterElement::verticalBipolar (-1.0f, 1.0f)))
{
    setSize (collapsedWidth, m_height);
}

EnvelopeFollowerWarpelRackControls::~EnvelopeFollowerWarpelRackControls()
{
    // Must happen while the strip can still be matched to the document's monitoring: otherwise the
    // document would go on naming this instance after the toggle that could end it has gone.
    endOwnMonitoring();
    // Counts down so that removing an entry never shifts one still to come. The callbacks capture
    // this object and touch its child controls, so they have to go before the children do.
    for (int i = m_listeners.size(); --i >= 0;)
        m_listeners.remove (i);
    // The band-mode slider reads the band edge value, which goes with this object before its children do.
    if (m_bandModeSlider != nullptr)
        if (auto* parent = m_bandModeSlider->getParentComponent())
            removeOwned (*parent, *m_bandModeSlider).reset();
}

bool EnvelopeFollowerWarpelRackControls::isCompressor() const noexcept
{
    // The makeup flag alone makes a section a compressor here. It decides the tips, the power
    // icon, the meter ranges and captions, and whether the makeup slider or the depth row is
    // built.
    return m_section.hasMakeup;
}

void EnvelopeFollowerWarpelRackControls::createUi (EnvelopeFollowerMeters& meters,
                                                   EnvelopeFollowerWarpelRackState& state)
{
    // Taken before any part is made, because the styles and rows built below are given this value
    // as it stands now.
    m_active = state.active.m_value;
    createButtons (state);
    createLevelSliders (meters, state);
    createInputBox (state);
    createDynamicsBox (state);
    // Comes last because it resizes the buttons and moves the sliders, which have to exist by
    // then.
    setExpanded (false);
}

void EnvelopeFollowerWarpelRackControls::createButtons (EnvelopeFollowerWarpelRackState& state)
{
    const auto module = m_section.warpelId;
    const auto band = static_cast<Defs::Band> (m_band);
    const WarpelControlFactory factory (*this, static_cast<int> (module), m_band, *this, true);

    auto expand = std::make_unique<FlipControl> (
        this, std::make_unique<ValueAdapter> (state.expanded, ValueAdapter::IntText()), nullptr, 0, true);
    expand->addElement ("BACK", std::make_unique<BackgroundElement> (
                                    this, StyleWrapper (&ProductStyles::envExpandButtonBackStyle)));
    expand->addElement ("FRONT",
                        std::make_unique<SvgElement> (
                            this, onOffPictures ("icon_envelope_open.1a.svg", "icon_envelope_close.1a.svg"),
                            StyleWrapper (&ProductStyles::envPowerSvgStyle, std::make_tuple (module, band))));
    m_expandButton = &addOwned (*this, std::move (expand), Bounds (0, 0, collapsedWidth, 14));

    auto power = std::make_unique<FlipControl> (
        this, std::make_unique<ValueAdapter> (state.active, ValueAdapter::IntText()),
        std::make_unique<LambdaControlLayout> (
            [] (LambdaControlLayout& l)
            {
                // The background and icon fill the whole button, while the label keeps to a band
                // 18 high starting 4 from the top. Bounds set for LABEL do no more than reserve
                // that place on a compressor, which gets no such element.
                const auto b = l.getControlBounds();
                l.setPartBounds ("BACK", b);
                l.setPartBounds ("FRONT", b);
                l.setPartBounds ("LABEL", {b.getX(), 4, b.getWidth(), 18});
            }),
        0, true);
    auto& back = power->addElement ("BACK", std::make_unique<BackgroundElement> (
                                                this, StyleWrapper (&ProductStyles::envControlBackStyle)));
    WarpelControlFactory::setOnEveryKind (back, BackgroundElement::CORNERS, Corners{});
    // The same picture is used for off and on, so the picture itself does not tell the two apart.
    const char* powerIcon =
        isCompressor() ? "icon_envelope_power_compressor.1a.svg" : "icon_envelope_power.1a.svg";
    power->addElement ("FRONT", std::make_unique<SvgElement> (this, onOffPictures (powerIcon, powerIcon),
                                                              StyleWrapper (&ProductStyles::envPowerSvgStyle,
                                                                            std::make_tuple (module, band))));
    if (!isCompressor())
    {
        auto& label = power->addElement (
            "LABEL", std::make_unique<LabelElement> (this, LabelText ("Envelope"),
                                                     StyleWrapper (&ProductStyles::sliderCaptionStyle,
                                                                   std::make_tuple (module, band, true))));
        WarpelControlFactory::setOnEveryKind (label, LabelElement::JUSTIFICATION, juce::Justification (12));
    }
    m_powerButton = &addOwned (*this, std::move (power), Bounds (0, 15, collapsedWidth, 38));
    factory.addParameterDot (m_powerButton, &state.active, TopLeft (2, 2));
}

void EnvelopeFollowerWarpelRackControls::createLevelSliders (EnvelopeFollowerMeters& meters,
                                                             EnvelopeFollowerWarpelRackState& state)
{
    const auto module = m_section.warpelId;
    const auto band = static_cast<Defs::Band> (m_band);
    const WarpelControlFactory factory (*this, static_cast<int> (module), m_band, *this, true);
    // Wraps a shared geometry in a function that looks through the pointer at every call.
    // updateMeter can then assign a new geometry to the same object and the finished slider
    // follows without being rebuilt. The copied shared pointer also keeps the geometry alive for
    // as long as the slider holds the function.
    auto through = [] (std::shared_ptr<MeterGeometry> geometry) -> MeterElement::Geometry
    {
        return [geometry] (float value, float level, juce::Rectangle<int> area)
        { return (*geometry) (value, level, area); };
    };
    auto meterStyle = [&] (bool left) {
        return StyleWrapper (&ProductStyles::envLevelMeterStyle,
                             std::make_tuple (module, band, m_active, left));
    };

    // Has two meters, for the left and right input levels, whereas the amount slider below has a
    // single one that shows the modulation.
    auto threshold = factory.createLargeEnvSlider (
        {}, std::make_unique<ValueAdapter> (state.threshold, ValueAdapter::FloatText()),
        through (m_thresholdGeometry), meters.inputLeft, &meters.inputRight, meterStyle (true),
        meterStyle (false), false, m_active);
    // Sections may leave a tip entry null, in which case the slider keeps whatever tip the factory
    // gave it.
    if (const auto* tip = m_section.tips[4])
        threshold->setTip (tip->text);
    // The slider takes all the height below y = 56, so a strip 300 high gives it 244. Its x of 0,
    // like the amount slider's 54, is the expanded position; setExpanded swaps the two when
    // collapsed.
    m_thresholdSlider = &addOwned (*this, std::move (threshold), Bounds (0, 56, 54, m_height - 56));

    auto amount = factory.createLargeEnvSlider (
        {}, std::make_unique<ValueAdapter> (state.amount, ValueAdapter::FloatText()),
        through (m_amountGeometry), meters.modulation, nullptr,
        StyleWrapper (&ProductStyles::envBipolarMeterStyle, std::make_tuple (module, band, m_active)), {},
        true, m_active);
    if (const auto* tip = m_section.tips[5])
        amount->setTip (tip->text);
    m_amountSlider = &addOwned (*this, std::move (amount), Bounds (54, 56, 54, m_height - 56));
}

void EnvelopeFollowerWarpelRackControls::createInputBox (EnvelopeFollowerWarpelRackState& state)
{
    const auto module = m_section.warpelId;
    const auto band = static_cast<Defs::Band> (m_band);
    const bool compressor = isCompressor();
    const auto& texts = Texts::get();
    m_inputBox =
        &addOwned (*this, std::make_unique<Box> (*this, StyleWrapper (&ProductStyles::envPanelBoxStyle)),
                   Bounds (111, 56, 101, 61));
    auto& box = *m_inputBox;
    const WarpelControlFactory factory (*this, static_cast<int> (module), m_band, box, true);

    auto& in =
        addOwned (box,
                  std::make_unique<LabelElement> (this, LabelText ("In"),
                                                  StyleWrapper (&ProductStyles::sliderCaptionStyle,
                                                                std::make_tuple (module, band, m_active))),
                  Bounds (9, 5, 25, 12));
    WarpelControlFactory::setOnEveryKind (in, LabelElement::JUSTIFICATION, juce::Justification (9));

    auto sidechain = factory.createIconToggle (
        std::make_unique<ValueAdapter> (state.useSidechain, ValueAdapter::IntText()),
        "icon_sidechain_envelope.1a.svg",
        textOf (compressor ? texts.envelopeFollowerUseSidechainCompressor
                           : texts.envelopeFollowerUseSidechainWarpelRack));
    addOwned (box, std::move (sidechain), TopRight (box.getWidth() - 26, 3));

    // Unlike the sidechain toggle, this adapter is given no state to write to. listenClicked
    // carries a click into the document's monitoring, and setListenShown brings the document's
    // answer back to the toggle.
    auto listen = factory.createIconToggle (std::make_unique<ValueAdapter> (0, 2), "icon_bands_solo.1a.svg",
                                            textOf (compressor ? texts.envelopeFollowerMonitorInputCompressor
                                                               : texts.envelopeFollowerMonitorInput));
    m_listenToggle = &addOwned (box, std::move (listen), TopRight (box.getWidth() - 6, 3));
    m_listenToggle->setOnClick ([this] { listenClicked(); });

    // Without filters `m_freeBandSlider` stays null and only the crossover band below is shown, so
    // later uses of the free slider check for null.
    if (m_section.envelopeFilters)
    {
        const auto& filterTip = textOf (compressor ? texts.envelopeFollowerFilterFreeCompressor
                                                   : texts.envelopeFollowerFilterFree);
        // This button and the next share one state: Band stands for 0 and Free for 1. The listener
        // on `filterSetupIsFree` then picks which of the two band sliders is visible.
        factory.addTextSetButton (
            box, TopLeft (5, 21),
            std::make_unique<ValueAdapter> (state.filterSetupIsFree, ValueAdapter::IntText()), 0, "Band",
            filterTip, m_active);
        factory.addTextSetButton (
            box, TopLeft (38, 21),
            std::make_unique<ValueAdapter> (state.filterSetupIsFree, ValueAdapter::IntText()), 1, "Free",
            filterTip, m_active);
        m_freeBandSlider = factory.addEnvBandSlider (box, state.lpCutoff, state.hpCutoff, true, true);
        factory.addParameterDot (m_freeBandSlider, &state.lpCutoff, TopLeft (7, 1));
        m_freeBandSlider->setTip (textOf (compressor ? texts.envelopeFollowerBandSliderCompressor
                                                     : texts.envelopeFollowerBandSlider));
    }

    // The band the module's crossover gives this strip's band: an outer band ends at a fixed edge.
    GestureFloatState* upper = &m_crossover.highFrequencyParameter;
    GestureFloatState* lower = &m_crossover.lowFrequencyParameter;
    // The defaults above suit the middle band, which lies between the two crossover frequencies.
    // Band 0 runs from the fixed edge 0 up to the low crossover, and band 2 from the high
    // crossover up to the fixed edge 1. No strip needs more than one fixed edge, so a single
    // `m_bandEdge` serves both cases.
    if (m_band == 0)
    {
        m_bandEdge.m_value = 0.0f;
        upper = &m_crossover.lowFrequencyParameter;
        lower = &m_bandEdge;
    }
    else if (m_band == 2)
    {
        m_bandEdge.m_value = 1.0f;
        upper = &m_bandEdge;
        lower = &m_crossover.highFrequencyParameter;
    }
    m_bandModeSlider = factory.addEnvBandSlider (box, *upper, *lower, m_band == 1, false);
    // The value parts are disabled here and the whole slider just below, which also lets clicks
    // pass through it and its children. It displays the module's crossover, and a drag on it would
    // otherwise change the split itself.
    for (auto* side : {"LEFT", "RIGHT"})
        if (auto* part = dynamic_cast<CompositeControl*> (m_bandModeSlider->findElement (side)))
            if (auto* value = part->findElement ("VALUE"))
                value->setEnabled (false);
    m_bandModeSlider->setEnabled (false);
    m_bandModeSlider->setInterceptsMouseClicks (false, false);

    // Both sliders share the same place, since only one is visible at a time. The free one is null
    // when the section has no filters.
    for (auto* slider : {m_freeBandSlider, m_bandModeSlider})
        if (slider != nullptr)
            slider->setBounds (0, 36, 101, 24);
}

void EnvelopeFollowerWarpelRackControls::createDynamicsBox (EnvelopeFollowerWarpelRackState& state)
{
    const auto module = m_section.warpelId;
    const bool compressor = isCompressor();
    const auto& texts = Texts::get();
    m_dynamicsBox =
        &addOwned (*this, std::make_unique<Box> (*this, StyleWrapper (&ProductStyles::envPanelBoxStyle)),
                   Bounds (111, 120, 101, m_height - 62));
    auto& box = *m_dynamicsBox;
    // Makes one 91 x 32 row as a direct child of the box. All rows start at the same spot and
    // stackDynamicsBox spreads them out later in child order, so the order of the calls below is
    // the order from top to bottom.
    auto page = [&]() -> juce::Component&
    {
        return addOwned (box, std::make_unique<QvComponent> (static_cast<const UicCarrier&> (*this)),
                         Bounds (5, 5, 91, 32));
    };
    // Each reads its value as the module's description names it.
    auto slider = [&] (FloatState& value, bool bipolar, const char* caption, const TextEntry& tip,
                       const TextEntry& compressorTip) -> MoveControl*
    {
        auto& p = page();
        const WarpelControlFactory factory (*this, static_cast<int> (module), m_band, p, true);
        return factory.addEnvSlider (p, value, bipolar, {}, caption,
                                     textOf (compressor ? compressorTip : tip), m_active);
    };

    if (m_section.followerModeShown)
    {
        auto& p = page();
        const WarpelControlFactory factory (*this, static_cast<int> (module), m_band, p, true);
        // The numbers pair with the names in order, so Follow is 1 and Duck is 0, while Add is 0
        // and Multiply is 1. updateMeter depends on this: it reads mode 0 as Duck or Add according
        // to the same flag.
        if (m_section.followDuckModes)
            factory.addEnvOptionRow (p, state.mode, textOf (texts.envelopeFollowerModeWarpelRack), "Mode",
                                     {"Follow", "Duck"}, {1, 0}, m_active);
        else
            factory.addEnvOptionRow (p, state.mode, textOf (texts.envelopeFollowerModeWarpelRack), "Mode",
                                     {"Add", "Multiply"}, {0, 1}, m_active);
    }
    // The attack and release pointers are kept because registerStateListeners sets their readouts;
    // release is also needed below for its automatic toggle.
    m_attackSlider = slider (state.attack, false, "Attack", texts.envelopeFollowerAttack,
                             texts.envelopeFollowerAttackCompressor);
    slider (state.hold, false, "Hold", texts.envelopeFollowerHold, texts.envelopeFollowerHoldCompressor);
    m_releaseSlider = slider (state.release, false, "Release", texts.envelopeFollowerRelease,
                              texts.envelopeFollowerReleaseCompressor);
    {
        const WarpelControlFactory factory (*this, static_cast<int> (module), m_band, box, true);
        factory.addAutoToggle (*m_releaseSlider, state.autoRelease,
                               textOf (texts.envelopeFollowerAutoRelease), m_active);
    }
    if (isCompressor() && m_section.hasEnvelopeFollower)
    {
        // Bipolar, so the bar grows from the centre and the makeup can go either way.
        auto* makeup =
            slider (state.makeup, true, "Makeup", texts.envelopeFollowerMakeup, texts.envelopeFollowerMakeup);
        const WarpelControlFactory factory (*this, static_cast<int> (module), m_band, box, true);
        factory.addAutoToggle (*makeup, state.autoMakeup, textOf (texts.envelopeFollowerAutoMakeup),
                               m_active);
    }
    if (m_section.envelopeShift)
        slider (state.offset, true, "Shift", texts.envelopeFollowerOffset, texts.envelopeFollowerOffset);
    // The depth row takes the place the makeup row has on a compressor, with the names for its
    // values 0, 1 and 2 depending on the section.
    if (!isCompressor())
    {
        auto& p = page();
        const WarpelControlFactory factory (*this, static_cast<int> (module), m_band, p, true);
        factory.addEnvOptionRow (p, state.depth, textOf (texts.envelopeFollowerDepth), "Depth",
                                 ChoiceReadings::followerDepthNames (m_section), {0, 1, 2}, m_active);
        factory.addParameterDot (&p, &state.depth, TopLeft (2, 2));
    }
    // Has to follow the last row, because until now every row sits at the same position.
    stackDynamicsBox();
}

void EnvelopeFollowerWarpelRackControls::stackDynamicsBox()
{
    if (m_dynamicsBox == nullptr)
        return;
    int y = 5;
    for (auto* child : m_dynamicsBox->getChildren())
    {
        // A hidden child is placed too but adds no height, so the next one closes the gap. Three
        // visible rows of 32 land at y = 5, 41 and 77; with the second hidden, the third moves up
        // to 41.
        child->setTopLeftPosition (5, y);
        if (child->isVisible())
            y += child->getHeight() + 4;
    }
}

// Picks the range and direction of both meters from the kind of section and the mode, and assigns
// them into the shared geometry objects rather than replacing the pointers, which the sliders hold
// copies of. A compressor ignores the mode: both its meters span -60 to 0, with the amount meter,
// captioned Ratio, hanging from the top.
void EnvelopeFollowerWarpelRackControls::updateMeter (int mode)
{
    juce::String thresholdCaption = "Thresh", amountCaption = "Amount";
    bool centre = false;
    if (isCompressor())
    {
        *m_thresholdGeometry = MeterElement::vertical (-60.0f, 0.0f);
        amountCaption = "Ratio";
        *m_amountGeometry = MeterElement::verticalFromTop (-60.0f, 0.0f);
    }
    else
    {
        *m_thresholdGeometry = MeterElement::verticalWithAbove (0.0f, 1.0f);
        // Duck has to be tested before the plain mode 0 case, which would otherwise catch it. Duck
        // hangs from the top over -2 to 0, Add spreads both ways over -2 to 2, and any other mode
        // rises over 0 to 2.
        if (mode == 0 && m_section.followDuckModes)
        {
            *m_amountGeometry = MeterElement::verticalFromTop (-2.0f, 0.0f);
        }
        else if (mode == 0)
        {
            *m_amountGeometry = MeterElement::verticalBipolar (-2.0f, 2.0f);
            // Add is the one case with a zero in the middle of its range, so only there is the
            // CENTER line shown.
            centre = true;
        }
        else
        {
            *m_amountGeometry = MeterElement::vertical (0.0f, 2.0f);
        }
    }
    setCaption (m_thresholdSlider, thresholdCaption);
    setCaption (m_amountSlider, amountCaption);
    if (m_amountSlider != nullptr)
        if (auto* line = m_amountSlider->findElement ("CENTER"))
            line->setVisible (centre);
    // The timer refreshes a meter only when its level moves, so with a steady input the new
    // geometry would not appear without this repaint.
    for (auto* slider : {m_thresholdSlider, m_amountSlider})
        if (slider != nullptr)
            slider->repaint();
    stackDynamicsBox();
}

void EnvelopeFollowerWarpelRackControls::registerStateListeners (EnvelopeFollowerWarpelRackState& state)
{
    // The readouts read as the module's description says, which follows the follower's mode and depth as
    // they stand.
    for (auto* slider : {m_thresholdSlider, m_amountSlider, m_attackSlider, m_releaseSlider})
        setDescribedReadout (*this, m_section.warpelId, slider);
    // Holds the state by reference, so the state must outlive these listeners. A change of depth
    // runs the same update as a change of mode, and the mode is read afresh each time.
    auto meter = [this, &state] (const StateUpdateContext&)
    { updateMeter (static_cast<int> (state.mode.m_value)); };
    listen ({&state.mode}, meter, true);
    listen ({&state.depth}, meter, true);

    if (m_section.envelopeFilters && m_freeBandSlider != nullptr)
        listen (
            {&state.filterSetupIsFree},
            [this, &state] (const StateUpdateContext&)
            {
                // Exactly one of the two overlapping sliders is visible. Clicks are switched only
                // for the free one, as the crossover display lets them through in either setting.
                const bool free = state.filterSetupIsFree.m_value;
                m_freeBandSlider->setVisible (free);
                m_freeBandSlider->setInterceptsMouseClicks (free, free);
                m_bandModeSlider->setVisible (!free);
                m_bandModeSlider->repaint();
            },
            true);

    listen (
        {&state.active},
        [this, &state] (const StateUpdateContext&)
        {
            const bool on = state.active.m_value;
            // A follower that is off has nothing to listen to, so its toggle is put back to off
            // and takes no clicks until the follower is on again.
            if (!on)
                setListenShown (false);
            m_listenToggle->setInterceptsMouseClicks (on, on);
        },
        true);

    auto& monitoring = m_document.inputMonitoring;
    // All three values are watched because any of them can end the match. When another strip
    // starts monitoring it writes its own instance, monitorsThis turns false, and this toggle goes
    // off by itself.
    listen (
        {&monitoring.mode, &monitoring.source, &monitoring.instanceId},
        [this] (const StateUpdateContext&) { setListenShown (monitorsThis()); }, true);
}

bool EnvelopeFollowerWarpelRackControls::monitorsThis() const
{
    const auto& monitoring = m_document.inputMonitoring;
    // Any mode other than Off counts as monitoring here, whereas endOwnMonitoring acts only on
    // DetectorInput, the mode this strip sets itself.
    return monitoring.mode.m_value != InputMonitoringMode::Off &&
           monitoring.source.m_value == Defs::InputMonitoringSource::EnvelopeFollower &&
           monitoring.instanceId.m_value == m_instance;
}

void EnvelopeFollowerWarpelRackControls::setListenShown (bool on)
{
    // Sets the toggle's index, 1 for on and 0 for off, and writes nothing to the document itself.
    // A strip without a toggle or adapter is left alone.
    if (m_listenToggle != nullptr)
        if (auto* adapter = m_listenToggle->getValueAdapter())
            adapter->setIndex (on ? 1 : 0);
}

void EnvelopeFollowerWarpelRackControls::listenClicked()
{
    auto& monitoring = m_document.inputMonitoring;
    const auto* adapter = m_listenToggle->getValueAdapter();
    // Index 1 means the toggle now stands at on, so the click asks for monitoring to start;
    // anything else falls through to ending it.
    if (adapter != nullptr && adapter->getIndex() == 1)
    {
        // Mode, source and instance arrive together, so no other follower is heard for a moment.
        InputMonitoringStateModel wanted;
        wanted.mode.getSimpleModifier()->setValue (InputMonitoringMode::DetectorInput,
                                                   StateUpdateContext (1));
        wanted.source.getSimpleModifier()->setValue (Defs::InputMonitoringSource::EnvelopeFollower,
                                                     wanted.source.getDefaultContext());
        wanted.instanceId.getSimpleModifier()->setValue (m_instance, wanted.instanceId.getDefaultContext());
        // The three values were set on a local model first, and this single assignment passes them
        // on.
        monitoring.getModifier()->assign (wanted, StateUpdateContext (0));
        return;
    }
    endOwnMonitoring();
}

void EnvelopeFollowerWarpelRackControls::endOwnMonitoring()
{
    auto& monitoring = m_document.inputMonitoring;
    // All three must match, so that closing this strip or switching its toggle off cannot stop
    // monitoring that another strip has since taken over. Only the mode is written; source and
    // instance keep their values.
    if (monitoring.mode.m_value == InputMonitoringMode::DetectorInput &&
        monitoring.source.m_value == Defs::InputMonitoringSource::EnvelopeFollower &&
        monitoring.instanceId.m_value == m_instance)
        monitoring.mode.getSimpleModifier()->setValue (InputMonitoringMode::Off,
                                                       monitoring.mode.getDefaultContext());
}

void EnvelopeFollowerWarpelRackControls::setExpanded (bool expanded)
{
    // Once pinned, the strip ignores every request, including one to collapse.
    if (m_pinned)
        return;
    m_expanded = expanded;
    const int width = expanded ? expandedWidth : collapsedWidth;
    setSize (width, m_height);
    for (auto* button :
         {static_cast<juce::Component*> (m_expandButton), static_cast<juce::Component*> (m_powerButton)})
        if (button != nullptr)
            button->setSize (width, button->getHeight());
    // The sliders trade places with the width. Expanded, threshold is at 0 and amount at 54;
    // collapsed, amount moves to the left edge and threshold to 54. The boxes start at x = 111 and
    // never move.
    if (m_thresholdSlider != nullptr)
        m_thresholdSlider->setTopLeftPosition (expanded ? 0 : 54, 56);
    if (m_amountSlider != nullptr)
        m_amountSlider->setTopLeftPosition (expanded ? 54 : 0, 56);
}

void EnvelopeFollowerWarpelRackControls::pinExpanded()
{
    // Has to come before the flag is set, because setExpanded returns at once when pinned.
    setExpanded (true);
    m_pinned = true;
    if (m_expandButton != nullptr)
    {
        // Only the arrow picture is hidden; the button's background stays, and with clicks turned
        // off it serves as a plain header.
        if (auto* front = m_expandButton->findElement ("FRONT"))
            front->setVisible (false);
        m_expandButton->setInterceptsMouseClicks (false, false);
    }
}

void EnvelopeFollowerWarpelRackControls::timerCallback()
{
    // isShowing is also false when a parent is hidden, so a strip inside a closed panel does no
    // meter work.
    if (!isShowing())
        return;
    // Each meter repaints its own column, and only when its level moved: under the editor's OpenGL context
    // any repaint renders a frame, and meters of silence would otherwise render one at every tick.
    for (auto* slider : {m_thresholdSlider, m_amountSlider})
        if (slider != nullptr)
            for (const char* name : {"LEFT", "RIGHT"})
                if (auto* meter = dynamic_cast<MeterElement*> (slider->findElement (name)))
                    meter->refresh();
}

void EnvelopeFollowerWarpelRackControls::visibilityChanged()
{
    // Acts on hiding only; becoming visible again leaves the toggle as it is.
    if (!isVisible())
        setListenShown (false);
}
} // namespace wr
