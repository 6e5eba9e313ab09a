/*
 * Builds the LFO strip of one band's section and keeps it in step with the LFO's stored state.
 * Control flows in a circle: a control writes a state node or its own adapter, a listener
 * translates that into LFO settings, and the listeners on those settings refresh the selector, the
 * step buttons, the rate sliders and the trigger buttons. The trigger panel extends the plain
 * strip and calls the base version first in most of its steps. The controls must be created before
 * the listeners are registered, because the refresh methods use them at once. Positions run from
 * left to right, and most are read from the right edge of a control already placed.
 */
#include "ui/panels/lfo/WarpelLfoUi.h"

#include "plugin/context/ProductBaseContext.h"
#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelRegistry.h"
#include "runtime/events/CollectingEventFactory.h"
#include "state/context/BaseContext.h"
#include "state/document/PluginState.h"
#include "state/schema/base/WarpelBandStateBase.h"
#include "state/schema/base/WarpelSectionState.h"
#include "texts/Texts.h"
#include "ui/factory/PanelDocument.h"
#include "ui/factory/PanelPictures.h"
#include "ui/factory/WarpelControlFactory.h"
#include "ui/panels/lfo/LfoLengthMenu.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/controls/SelectControl.h"
#include "ui/toolkit/controls/ValueAdapter.h"
#include "ui/toolkit/core/Placement.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/editor/TriggerIndicator.h"
#include "ui/toolkit/elements/BarElement.h"
#include "ui/toolkit/elements/FrameElement.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/layout/ControlLayouts.h"
#include "ui/toolkit/lookandfeel/QvLookAndFeel.h"
#include "ui/toolkit/svg/EmbeddedSvg.h"

namespace wr
{
namespace
{
    // Entries in a tip table may be null; such a control gets an empty tip.
    juce::String tipText (const TextEntry* entry)
    {
        return entry != nullptr ? entry->text : juce::String();
    }

    // Nothing is checked on the way down, so the document must hold this module, band and section.
    // The reference points into the document, which must therefore outlive whoever keeps it.
    WarpelLfoState& lfoOf (PluginState& document, const WarpelSectionConfig& section, int band)
    {
        auto* bandState = document.getModuleState (section.warpelId)->getBand (band);
        return bandState->getSection (section.sectionIndex)->lfo;
    }

    // Gives -1 when the carrier's base context is not a ProductBaseContext, as well as when there
    // is none.
    int parameterIndexOf (const UicCarrier& carrier, const StateModel& node)
    {
        auto* context = dynamic_cast<ProductBaseContext*> (carrier.getBaseContext());
        return context != nullptr ? context->findParameterIndex (node.getNodeIndex()) : -1;
    }

    // The event is dropped without notice when the carrier has no base context or the context has
    // no event factory.
    void postEvent (const UicCarrier& carrier, const Event& event)
    {
        auto* base = carrier.getBaseContext();
        if (auto* factory = base != nullptr ? base->getCollectingEventFactory() : nullptr)
            factory->postEvent (event);
    }

    // Every value passes through int, which suits enumerations, indices and flags. A fractional
    // value must not be written this way: 0.5 would arrive as 0.
    template <class N, class V> void write (N& node, V value)
    {
        node.setValue (static_cast<int> (value), StateUpdateContext (0));
    }

    // The icon buttons are as tall as the strip, their icons much smaller: a button's size is its own, not
    // its picture's. The link button takes the place of the 4-pixel end piece and makes the panel 21 pixels
    // wider; the two arrow buttons end on the selector's right edge; the trigger buttons fill the panel up to
    // its right end piece when the audio trigger shows all of them.
    constexpr int stripHeight = 31;
    // Taking the place of the 4-pixel end piece adds 25 - 4 = 21 pixels, the same 21 that separate
    // the two widths, 360 and 381, set at the end of the trigger panel's createUi.
    constexpr int linkButtonWidth = 25;
    // Two of these make the 34 pixels that createUi takes off the selector's right edge to place
    // the pair, so the two numbers must change together.
    constexpr int beatButtonWidth = 17;
    constexpr int setupButtonWidth = 23;
    constexpr int triggerToggleWidth = 24;

    /** Gives an icon button its fixed size, with the background over the whole button and the icon centred.
     */
    std::unique_ptr<ControlLayout> iconButtonLayout (int width)
    {
        // The buttons are added with a top-left corner only, so their right edges, from which
        // later positions are computed, depend on the size reported here, for example 25 by 31 for
        // the link button.
        return std::make_unique<LambdaControlLayout> (
            LambdaControlLayout::LayoutFunction(),
            [width] (const LambdaControlLayout&) {
                return std::optional<juce::Point<int>> ({width, stripHeight});
            });
    }
} // namespace

// The function is taken by value, so one lambda can be registered on several nodes, each
// registration holding its own copy. The node receives a raw pointer; ownership goes to
// m_listeners, which decides how long the callback lives.
template <class F> void WarpelLfoUi::listen (StateModel& node, F function)
{
    auto listener = std::make_unique<StateModel::FunctionListener<F>> (std::move (function));
    node.addListener (listener.get());
    m_listeners.add (std::move (listener));
}

//==============================================================================
WarpelLfoUi::WarpelLfoUi (const UicCarrier& carrier, const WarpelSectionConfig& section, int band,
                          bool showLinkButton)
    : Box (carrier, StyleWrapper()), m_warpelId (static_cast<int> (section.warpelId)), m_band (band),
      m_document (findUserDocument (carrier)), m_sectionTips (&section.tips),
      m_lfoState (&lfoOf (*m_document, section, band)),
      m_linkState (m_document->getModuleState (section.warpelId)
                       ->getLinkLfosInSection ({section.warpelId, section.sectionIndex})),
      m_showLinkButton (showLinkButton && m_linkState != nullptr), m_rates (*m_lfoState)
{
    // The initialisers above depend on each other: m_document must be declared before the LFO and
    // link states read from it, and m_lfoState before m_rates. The address of the section's tips
    // is kept and read later by createUi, so the section configuration must outlive the panel.
    const auto& config = getWarpelConfig (section.warpelId);
    // The section's name enters the tip only when the module has at least two sections. It brings
    // its own trailing space, so that leaving it out does not leave a double space in the text.
    m_linkTip = Texts::get().lfoLinkSettingsWarpelRack.format (
        {{"sectionSpace", config.sections.size() < 2 ? juce::String() : section.name + " "}});
    // The strip itself lets clicks through, while its child controls still receive them.
    setInterceptsMouseClicks (false, true);
}

WarpelLfoUi::~WarpelLfoUi()
{
    // JUCE keeps only a raw pointer to a mouse listener, so this member has to be taken off both
    // controls before it is destroyed. The checks cover a panel on which createUi never ran.
    if (m_beatButtons != nullptr)
        m_beatButtons->removeMouseListener (&m_mouseWheelListener);
    if (m_lengthSelector != nullptr)
        m_lengthSelector->removeMouseListener (&m_mouseWheelListener);
    // The callbacks go before the sliders they show and hide, so that none can run against a
    // control that no longer exists.
    m_listeners.clear();
    m_lengthAdapterListener.reset();
    m_pitchSlider.reset();
    m_periodSlider.reset();
}

int WarpelLfoUi::getTimingMode() const
{
    return static_cast<int> (m_lfoState->timingMode.m_value);
}

// Only the icon's style receives the module and band; the background style takes no arguments and
// is the same for every button decorated here.
void WarpelLfoUi::decorateIconButton (ClickControl& button, const char* svgName)
{
    const auto target =
        std::make_tuple (static_cast<WarpelId> (m_warpelId), static_cast<Defs::Band> (m_band));
    button.addElement ("BACK", std::make_unique<BackgroundElement> (
                                   this, StyleWrapper (&ProductStyles::lfoControlBackStyle)));
    button.addElement (
        "FRONT", std::make_unique<SvgElement> (this, pictureStates (svgName),
                                               StyleWrapper (&ProductStyles::lfoIconButtonSvgStyle, target)));
}

// Returns a slider that is not yet placed: the caller decides who owns it, and the state passed in
// must outlive it. The bipolar flag affects only how the bar is drawn.
std::unique_ptr<MoveControl> WarpelLfoUi::createSlider (GestureFloatState& state, bool bipolar,
                                                        Formatter formatter, const juce::String& tip)
{
    auto layout = std::make_unique<LambdaControlLayout> (
        [] (LambdaControlLayout& l)
        {
            // The part names must match those of the elements added below. The slot and the bar
            // share one rectangle, from 94 to 97, which leaves 3 pixels to the right edge at 100;
            // the label ends at 8 + 83 = 91, 3 pixels before the bar.
            l.setPartBounds ("BACK", {0, 0, 100, 31});
            l.setPartBounds ("SLOT", {94, 3, 3, 25});
            l.setPartBounds ("BAR", {94, 3, 3, 25});
            l.setPartBounds ("LABEL", {8, 0, 83, 31});
        });
    // The adapter is given the formatter without a move because the label takes it by move further
    // down. Creating the label first would leave the adapter with a moved-from formatter.
    auto slider = std::make_unique<MoveControl> (this, std::make_unique<ValueAdapter> (state, formatter),
                                                 std::move (layout));
    const auto target =
        std::make_tuple (static_cast<WarpelId> (m_warpelId), static_cast<Defs::Band> (m_band));
    slider->addElement ("BACK", std::make_unique<BackgroundElement> (
                                    this, StyleWrapper (&ProductStyles::lfoControlBackStyle)));
    slider->addElement ("SLOT", std::make_unique<BackgroundElement> (
                                    this, StyleWrapper (&ProductStyles::lfoSliderSlotStyle)));
    slider->addElement (
        "BAR", std::make_unique<BarElement> (this, BarElement::vertical (bipolar),
                                             StyleWrapper (&ProductStyles::lfoSliderBarStyle, target)));
    slider->addElement ("LABEL",
                        std::make_unique<LabelElement> (this, LabelText::fromFloat (std::move (formatter)),
                                                        StyleWrapper (&ProductStyles::lfoValueLabelStyle)));
    slider->setTip (tip);
    return slider;
}

// Has to run once, before registerStateListeners. The order of the blocks matters, since each one
// reads its position from controls that are already placed.
void WarpelLfoUi::createUi()
{
    WarpelControlFactory dots (*this, m_warpelId, m_band, *this, true);
    const auto target =
        std::make_tuple (static_cast<WarpelId> (m_warpelId), static_cast<Defs::Band> (m_band));

    // Becomes 25 with the link button and 4 with the plain end piece. The selector starts 2 pixels
    // further on, at 27 or 6, and everything to its right shifts along with it.
    int leftEnd = 0;
    if (m_showLinkButton)
    {
        auto linkButton = std::make_unique<FlipControl> (
            this, std::make_unique<ValueAdapter> (*m_linkState, ValueAdapter::IntText()),
            iconButtonLayout (linkButtonWidth), 0, true);
        m_linkButton = linkButton.get();
        m_linkButton->addElement ("BACK", std::make_unique<BackgroundElement> (
                                              this, StyleWrapper (&ProductStyles::lfoLinkButtonBackStyle)));
        m_linkButton->addElement ("FRONT", std::make_unique<SvgElement> (
                                               this, pictureStates ("icon_lfo_link.1a.svg"),
                                               StyleWrapper (&ProductStyles::lfoLinkButtonSvgStyle, target)));
        m_linkButton->setTip (m_linkTip);
        addOwned (std::move (linkButton), TopLeft (0, 0));
        leftEnd = m_linkButton->getRight();
    }
    else
    {
        m_leadingBox =
            &addOwned (std::make_unique<Box> (*this, StyleWrapper (&ProductStyles::lfoPanelBoxStyle,
                                                                   std::make_tuple (true, false))),
                       Bounds (0, 0, 4, 31));
        leftEnd = m_leadingBox->getRight();
    }

    // The length selector: its label shows the chosen item's text, its arrow whether the popup is open.
    auto selectorLayout = std::make_unique<LambdaControlLayout> (
        [] (LambdaControlLayout& l)
        {
            const auto b = l.getControlBounds();
            l.setPartBounds ("BACK", b);
            // The label starts at 29, clear of the 24-pixel arrow part, and is 124 - 29 = 95
            // pixels wide at the selector's normal size. The lower limit of 0 prevents a negative
            // width in a control narrower than 29 pixels.
            l.setPartBounds ("LABEL",
                             {29, b.getY(), juce::jmax (0, b.getX() + b.getWidth() - 29), b.getHeight()});
            l.setPartBounds ("FRONT", {b.getX(), b.getY(), 24, b.getHeight()});
            l.setPartBounds (SelectControl::focusPartName, b);
        });
    // The adapter holds its own index, starting at 0 out of 25 entries, instead of being tied to a
    // state node, because one menu entry stands for two settings, timing mode and length.
    // registerStateListeners and updateLengthSelector translate between them.
    auto lengthSelector =
        std::make_unique<SelectControl> (this, std::make_unique<ValueAdapter> (0, LfoPanel::selectorCount),
                                         std::move (selectorLayout), createLfoLengthMenu (*this));
    m_lengthSelector = lengthSelector.get();
    m_lengthAdapter = m_lengthSelector->getValueAdapter();
    // The label's text function captures this pointer. The label is an element of the same
    // selector, so the pointer holds for as long as the label can ask for its text.
    auto* selector = m_lengthSelector;
    m_lengthSelector->addElement ("BACK", std::make_unique<BackgroundElement> (
                                              this, StyleWrapper (&ProductStyles::lfoControlBackStyle)));
    m_lengthSelector->addElement (
        "FRONT", std::make_unique<SvgElement> (this,
                                               pictureStates ("icon_lfo_settings_drop_arrow_down.1a.svg",
                                                              "icon_lfo_settings_drop_arrow_up.1a.svg"),
                                               StyleWrapper (&ProductStyles::lfoSettingsArrowSvgStyle)));
    m_lengthSelector->addElement (
        "LABEL", std::make_unique<LabelElement> (
                     this,
                     LabelText::fromInt ([selector] (int index)
                                         { return selector->getItemText (index).value_or (juce::String()); }),
                     StyleWrapper (&ProductStyles::lfoValueLabelStyle)));
    // Drawn while the selector holds the keys, where the arrows step it, as on every other menu.
    m_lengthSelector->addElement (
        SelectControl::focusPartName,
        std::make_unique<FrameElement> (this, StyleWrapper (&ProductStyles::menuFocusFrameStyle)));
    // The section's tips are read by position: 0 for this selector, then 1, 2 and 3 for the speed,
    // period and pitch sliders.
    m_lengthSelector->setTip (tipText ((*m_sectionTips)[0]));
    addOwned (std::move (lengthSelector), Bounds (leftEnd + 2, 0, 124, 31));
    if (auto* context = getUiContext())
        m_lengthSelector->setLookAndFeel (context->getLookAndFeel());
    // The second argument also delivers events from the components nested inside the selector, so
    // the wheel works over any part of it. The listener therefore has to convert positions, as its
    // mouseDown does.
    m_lengthSelector->addMouseListener (&m_mouseWheelListener, true);

    // This is the starting value only. The mouse listener changes it to the length's parameter
    // when a parameter gesture lands on the label, and back to the timing mode elsewhere.
    m_lengthSelector->setParameterIndex (parameterIndexOf (*this, m_lfoState->timingMode));
    for (auto x : {2, 26})
        dots.addParameterDot (m_lengthSelector, nullptr, TopLeft (x, 2));

    const int selectorRight = m_lengthSelector->getRight();
    const int selectorX = m_lengthSelector->getX();

    auto beatButtons = std::make_unique<QvComponent> (static_cast<const UicCarrier&> (*this));
    // The 100 by 20 size is provisional; fitSizeToChildren replaces it once both buttons are
    // inside. The trigger panel reads this component's right edge to place its own row, so the fit
    // must be done by then.
    beatButtons->setBounds (selectorRight - 34, 0, 100, 20);
    m_beatButtons = &addOwnedAndMakeVisible (*this, std::move (beatButtons));
    auto& previous =
        addIconButton (std::make_unique<ClickControl> (this, nullptr, iconButtonLayout (beatButtonWidth)),
                       "icon_lfo_beat_before.1a.svg", TopLeft (0, 0), m_beatButtons);
    previous.setOnClick ([this] { stepLength (false); });
    previous.setTip (Texts::get().lfoLength.text);
    auto& next =
        addIconButton (std::make_unique<ClickControl> (this, nullptr, iconButtonLayout (beatButtonWidth)),
                       "icon_lfo_beat_next.1a.svg", TopLeft (previous.getRight(), 0), m_beatButtons);
    next.setOnClick ([this] { stepLength (true); });
    next.setTip (Texts::get().lfoLength.text);
    fitSizeToChildren (*m_beatButtons);
    m_beatButtons->addMouseListener (&m_mouseWheelListener, true);

    // The three rate sliders share one place on top of the selector's label: 24 + 100 = 124, the
    // selector's full width. A visible slider hides the label but leaves the 24-pixel arrow free,
    // so the menu can still be opened.
    const int rateX = selectorX + 24;
    const Bounds rateBounds (rateX, 0, 100, 31);
    // The speed reads as its module's description names it, which a load's report reads it by too.
    m_speedSlider =
        &addOwned (createSlider (m_lfoState->speed, false,
                                 WarpelControlFactory::readingOf (*this, m_warpelId, m_lfoState->speed,
                                                                  ValueFormatters::formatLfoRate),
                                 tipText ((*m_sectionTips)[1])),
                   rateBounds);
    dots.addParameterDot (m_speedSlider, nullptr, TopLeft (2, 2));
    // The period and pitch sliders are held by members: their adapters read `m_rates`, so they go before it.
    m_periodSlider = createSlider (m_rates.getPeriodValue(), false, ValueFormatters::formatLfoPeriod,
                                   tipText ((*m_sectionTips)[2]));
    addHeld (*this, *m_periodSlider, rateBounds);
    // The period slider edits a local mirror of the speed, so the speed's parameter index is
    // assigned here by hand.
    m_periodSlider->setParameterIndex (parameterIndexOf (*this, m_lfoState->speed));
    dots.addParameterDot (m_periodSlider.get(), nullptr, TopLeft (2, 2));
    m_pitchSlider = createSlider (m_rates.getPitchValue(), true, ValueFormatters::formatOctaves,
                                  tipText ((*m_sectionTips)[3]));
    addHeld (*this, *m_pitchSlider, rateBounds);
    // The slider spans -36 to +36 semitones, so a step of one sixth is 12 semitones and the seven
    // values are whole octaves from -3 to +3. For example, 1/6 gives 72 / 6 - 36 = -24, two
    // octaves down.
    m_pitchSlider->setSnapValues ({0.0f, 1.0f / 6.0f, 1.0f / 3.0f, 0.5f, 2.0f / 3.0f, 5.0f / 6.0f, 1.0f});
    m_pitchSlider->setSnapMode (true);

    // Moves the selector from its initial index 0 to the LFO's timing and leaves at most one of
    // the overlapping sliders visible. It needs the adapter and the sliders, so it cannot move
    // further up.
    updateLengthSelector();

    m_trailingBox = &addOwned (std::make_unique<Box> (*this, StyleWrapper (&ProductStyles::lfoPanelBoxStyle,
                                                                           std::make_tuple (false, true))),
                               Bounds (selectorRight, 0, 4, 31));
    fitSizeToChildren (*this);
}

// Requires the controls from createUi: the refresh methods called here use the step buttons and
// the length adapter without checking them.
void WarpelLfoUi::registerStateListeners()
{
    // The period and pitch mirrors listen from construction on (`m_rates`).
    listen (m_lfoState->timingMode,
            [this] (const StateUpdateContext&)
            {
                updateTimingControls();
                updateLengthSelector();
            });
    // Refreshed once by hand, so that the controls match the stored state before anything changes.
    updateTimingControls();
    updateLengthSelector();
    listen (m_lfoState->length, [this] (const StateUpdateContext&) { updateLengthSelector(); });

    auto& split = m_document->getModuleState (static_cast<WarpelId> (m_warpelId))->split;
    // The captured split is a reference to the module state inside the document, not to a local
    // object, so the function stays valid after this method returns.
    auto linkEnablement = [this, &split] (const StateUpdateContext&)
    {
        if (m_linkButton == nullptr)
            return;
        // True as soon as either split frequency has left its end of the range. Low 0 with high 1
        // gives false and disables the link button; low 0.2 with high 1 gives true.
        const bool split3 =
            split.lowFrequencyParameter.m_value > 0.0f || split.highFrequencyParameter.m_value < 1.0f;
        m_linkButton->setEnabled (split3);
        m_linkButton->setInterceptsMouseClicks (split3, split3);
    };
    listen (split.lowFrequencyParameter, linkEnablement);
    listen (split.highFrequencyParameter, linkEnablement);
    linkEnablement (StateUpdateContext (0));

    m_lengthAdapterListener = m_lengthAdapter->createListener (
        [this] (ValueAdapter& adapter)
        {
            // The index is read once, up front: writing the timing mode can trigger
            // updateLengthSelector, which puts the adapter back on the old length before the new
            // one is written.
            const int index = adapter.getIndex();
            if (index >= 0 && index < LfoPanel::lengthCount)
            {
                // Both writes are needed. Choosing a length while the LFO runs in hertz mode and
                // writing only the length would leave the selector on index 23. An index outside
                // the menu's range writes nothing.
                write (m_lfoState->timingMode, LfoTimingMode::Beat);
                write (m_lfoState->length, index);
            }
            else if (index == LfoPanel::hertzIndex)
                write (m_lfoState->timingMode, LfoTimingMode::Hz);
            else if (index == LfoPanel::pitchIndex)
                write (m_lfoState->timingMode, LfoTimingMode::Note);
        });
}

// The way back from the LFO to the selector. The index set here translates to the same mode and
// length in the adapter's listener, so a notification caused by it does not change the LFO.
void WarpelLfoUi::updateLengthSelector()
{
    m_lengthAdapter->setIndex (
        LfoPanel::selectorIndexFor (getTimingMode(), static_cast<int> (m_lfoState->length.m_value)));
    m_lengthSelector->repaint();
    updateRateSliders();
}

void WarpelLfoUi::updateRateSliders()
{
    if (m_speedSlider == nullptr || m_periodSlider == nullptr)
        return;
    // In hertz mode m_showPeriod decides between speed and period. In tempo mode all three sliders
    // are hidden, which uncovers the selector's label with the chosen length.
    const auto shown = LfoPanel::visibleRateSlider (getTimingMode(), m_showPeriod);
    m_speedSlider->setVisible (shown == LfoPanel::RateSlider::speed);
    m_periodSlider->setVisible (shown == LfoPanel::RateSlider::period);
    m_pitchSlider->setVisible (shown == LfoPanel::RateSlider::pitch);
}

void WarpelLfoUi::updateTimingControls()
{
    const bool tempo = getTimingMode() == static_cast<int> (LfoTimingMode::Beat);
    if (auto* context = getUiContext())
        if (auto* controls = context->getData().getStateControls())
            controls->setVisible (&m_lfoState->length, tempo);
    // The step buttons lie over the right end of the area the rate sliders use, so they must be
    // gone whenever a slider shows.
    m_beatButtons->setVisible (tempo);
    updateRateSliders();
}

// Follows the order of the menu, not the numbers of the lengths, and stays put at either end. Only
// the state is written; the listener on the length brings the selector up to date.
void WarpelLfoUi::stepLength (bool next)
{
    const auto& steps = LfoPanel::LengthSteps::ofMenu();
    const int length = static_cast<int> (m_lfoState->length.m_value);
    write (m_lfoState->length, next ? steps.next (length) : steps.previous (length));
}

void WarpelLfoUi::MouseWheelListener::mouseWheelMove (const juce::MouseEvent&,
                                                      const juce::MouseWheelDetails& wheel)
{
    // Undoes the system's reversed scrolling, so the direction is that of the physical wheel: up
    // gives the previous length, down the next. Each event moves one step however large its delta,
    // and a purely horizontal one, with delta 0, moves none.
    const float delta = wheel.isReversed ? -wheel.deltaY : wheel.deltaY;
    if (delta != 0.0f)
        m_panel.stepLength (delta < 0.0f);
}

// The selector stands for two parameters but carries one index at a time, so a parameter gesture
// first picks the one under the pointer: the length on the label, the timing mode anywhere else.
void WarpelLfoUi::MouseWheelListener::mouseDown (const juce::MouseEvent& e)
{
    if (!isParameterGesture (e.mods) || m_panel.m_lengthSelector == nullptr)
        return;
    auto* selector = m_panel.m_lengthSelector;
    auto* label = selector->findElement ("LABEL");
    // The event's position is relative to the component that was hit, which may be nested in the
    // selector, while the label's bounds are in the selector's coordinates.
    const auto at = selector->getLocalPoint (e.eventComponent, e.getPosition());
    const bool onLabel = label != nullptr && label->getBounds().contains (at);
    const auto& lfo = *m_panel.m_lfoState;
    selector->setParameterIndex (onLabel ? parameterIndexOf (m_panel, lfo.length)
                                         : parameterIndexOf (m_panel, lfo.timingMode));
}

//==============================================================================
WarpelTriggerLfoUi::WarpelTriggerLfoUi (const UicCarrier& carrier, const WarpelSectionConfig& section,
                                        int band, bool showLinkButton)
    : WarpelLfoUi (carrier, section, band, showLinkButton)
{
    // Called here because the same calls in the base constructor would run only the base versions.
    // The listeners come second, since they refresh the controls at once.
    createUi();
    registerStateListeners();
}

WarpelTriggerLfoUi::~WarpelTriggerLfoUi()
{
    // The indicator holds a pointer to the fill box, so it goes while that box still exists.
    m_triggerIndicator.reset();
    // The base destructor clears this list too, but by then the members of this class are gone,
    // and callbacks registered here use them.
    m_listeners.clear();
    m_triggerOptionsListener.reset();
}

void WarpelTriggerLfoUi::createUi()
{
    WarpelLfoUi::createUi();
    const auto target =
        std::make_tuple (static_cast<WarpelId> (m_warpelId), static_cast<Defs::Band> (m_band));
    const auto& config = getWarpelConfig (static_cast<WarpelId> (m_warpelId));
    auto& texts = Texts::get();

    auto& gap = addOwned (std::make_unique<Box> (*this, StyleWrapper (&ProductStyles::lfoPanelBoxStyle,
                                                                      std::make_tuple (false, false))),
                          Bounds (getBeatButtons()->getRight() + 2, 0, 5, 31));
    const int rowX = gap.getRight();

    auto rowLayout = std::make_unique<IndexRowControlLayout> (46, 31);
    rowLayout->setJustification (juce::Justification (36));
    // The row's adapter starts from the stored option but is not tied to it: in note mode the row
    // shows MIDI while m_triggerOptions keeps the user's own choice.
    auto triggerRow = std::make_unique<CompositeControl> (
        this, std::make_unique<ValueAdapter> (static_cast<int> (m_triggerOptions.m_value), 3),
        std::move (rowLayout));
    m_triggerRow = triggerRow.get();
    m_triggerOptionsAdapter = m_triggerRow->getValueAdapter();
    const char* names[] = {"Sync", "MIDI", "Audio"};
    const auto& tips = config.triggerButtonTips;
    // The loop index is the option's number, so the names and the tips must follow the order of
    // TriggerOption, with a non-null tip for each of the three.
    for (int i = 0; i < 3; ++i)
    {
        auto option = std::make_unique<SetControl> (this, nullptr, nullptr, i);
        option->addElement ("BACK", std::make_unique<BackgroundElement> (
                                        this, StyleWrapper (&ProductStyles::lfoControlBackStyle)));
        option->addElement ("FRONT", std::make_unique<LabelElement> (
                                         this, LabelText (names[i]),
                                         StyleWrapper (&ProductStyles::lfoTriggerModeLabelStyle, target)));
        option->setTip (tips[i]->text);
        m_triggerRow->addElement (i, std::move (option));
    }
    addOwned (std::move (triggerRow), TopLeft (rowX, 0));

    auto indicatorHost = std::make_unique<CompositeControl> (this, nullptr, nullptr);
    indicatorHost->setTip (texts.varnoxaMidiTriggerIndicator.text);
    // The indicator is a child of the row, so its position is in the row's coordinates.
    // updateTimingControls later centres it over the option shown.
    m_indicatorHost = &addOwned (*m_triggerRow, std::move (indicatorHost), Bounds (0, 0, 14, 5));
    auto& frame =
        addOwned (*m_indicatorHost,
                  std::make_unique<Box> (*this, StyleWrapper (&ProductStyles::lfoTriggerIndicatorBackStyle)),
                  Bounds (0, 0, 14, 5));
    auto& fill = addOwned (
        frame, std::make_unique<Box> (*this, StyleWrapper (&ProductStyles::lfoTriggerIndicatorStyle, target)),
        Bounds (0, 0, 14, 5));
    m_triggerIndicator = std::make_unique<TriggerIndicator> (&fill, getDocument().triggerIndicator, 0.75f);

    m_triggerSeparator =
        &addOwned (std::make_unique<Box> (*this, StyleWrapper (&ProductStyles::lfoPanelBoxStyle,
                                                               std::make_tuple (false, false))),
                   Bounds (m_triggerRow->getRight(), 0, 5, 31));
    const int buttonsX = m_triggerSeparator->getRight() + 1;

    m_midiSetupButton =
        &addIconButton (std::make_unique<ClickControl> (this, nullptr, iconButtonLayout (setupButtonWidth)),
                        "icon_lfo_trigger_settings.1a.svg", TopLeft (buttonsX, 0), nullptr);
    m_midiSetupButton->setOnClick ([this] { midiSetupClicked(); });
    m_midiSetupButton->setTip (texts.lfoMidiSetupButtonWarpelRack.text);

    auto& triggering = getDocument().audioTriggering;
    // Shares its place and width with the MIDI setup button, so the loop button's position, read
    // from the MIDI one, fits either. It is tied directly to setupIsVisible and needs no click
    // handler.
    m_audioSetupButton = &addIconButton (
        std::make_unique<FlipControl> (
            this, std::make_unique<ValueAdapter> (triggering.setupIsVisible, ValueAdapter::IntText()),
            iconButtonLayout (setupButtonWidth), 0, true),
        "icon_lfo_trigger_settings.1a.svg", TopLeft (buttonsX, 0), nullptr);
    m_audioSetupButton->setTip (texts.audioTriggeringConfigure.text);

    // The button changes m_loop, and the listener on that state carries the change into the LFO's
    // trigger settings.
    m_loopButton = &addIconButton (
        std::make_unique<FlipControl> (this, std::make_unique<ValueAdapter> (m_loop, ValueAdapter::IntText()),
                                       iconButtonLayout (triggerToggleWidth), 0, true),
        "icon_lfo_oneshot.1a.svg", TopLeft (m_midiSetupButton->getRight() + 1, 0), nullptr);
    m_loopButton->setTip (config.loopButtonTip->text);

    m_sidechainButton = &addIconButton (
        std::make_unique<FlipControl> (
            this, std::make_unique<ValueAdapter> (triggering.useSidechain, ValueAdapter::IntText()),
            iconButtonLayout (triggerToggleWidth), 0, true),
        "icon_lfo_audio_sidechain.1a.svg", TopLeft (m_loopButton->getRight() + 1, 0), nullptr);
    // The button's adapter already switches the sidechain; the handler only deals with the
    // notification.
    m_sidechainButton->setOnClick ([this] { sidechainClicked(); });
    m_sidechainButton->setTip (texts.audioTriggeringUseSidechain.text);

    // Fixed at the widest case without a link button: the row ends at 137 + 3 * 46 = 275, the
    // separator at 280, the setup, loop and sidechain buttons at 304, 329 and 354, and the end
    // piece fills 356 to 360.
    setSize (getLinkButton() != nullptr ? 381 : 360, 31);
}

void WarpelTriggerLfoUi::registerStateListeners()
{
    WarpelLfoUi::registerStateListeners();
    auto& lfo = getLfo();

    auto apply = [this] (const StateUpdateContext&)
    {
        // While a forced update of the whole LFO is being taken over, the option and loop flag are
        // only following it, so they must not be written back.
        if (!m_updating)
            applyTriggerOptions();
    };
    listen (m_triggerOptions, apply);
    listen (m_loop, apply);

    auto follow = [this] (const StateUpdateContext& context)
    {
        // Forced updates are left to the listener on the LFO node below, which handles them with
        // m_updating set.
        if (!context.isForced())
            updateTimingControls();
    };
    listen (lfo.triggerMode, follow);
    listen (lfo.triggerSource, follow);
    listen (lfo,
            [this] (const StateUpdateContext& context)
            {
                if (!context.isForced())
                    return;
                m_updating = true;
                updateTimingControls();
                m_updating = false;
            });

    m_triggerOptionsListener = m_triggerOptionsAdapter->createListener (
        [this] (ValueAdapter& adapter)
        {
            // In note mode the row is put on MIDI for display only. Storing that index would
            // overwrite the option to which the panel returns in the other modes.
            if (getTimingMode() != static_cast<int> (LfoTimingMode::Note))
                write (m_triggerOptions, adapter.getIndex());
        });
    applyTriggerOptions();
}

void WarpelTriggerLfoUi::applyTriggerOptions()
{
    auto& lfo = getLfo();
    const auto settings = LfoPanel::triggerSettingsFor (getTriggerOption(), m_loop.m_value);
    write (lfo.triggerMode, settings.triggerMode);
    // Sync yields -1, which leaves the last MIDI or audio source stored.
    if (settings.triggerSource >= 0)
        write (lfo.triggerSource, settings.triggerSource);
    // The option and the loop flag decide between speed and period, so the sliders are refreshed
    // even if the timing mode has not changed.
    updateRateSliders();
}

void WarpelTriggerLfoUi::updateRateSliders()
{
    // Must be set before the base version reads it. In hertz mode, MIDI with the loop off shows
    // the period, while Sync, or MIDI with the loop on, shows the speed.
    m_showPeriod = LfoPanel::showsPeriod (getTriggerOption(), m_loop.m_value);
    WarpelLfoUi::updateRateSliders();
}

void WarpelTriggerLfoUi::updateTimingControls()
{
    WarpelLfoUi::updateTimingControls();
    if (m_triggerRow == nullptr)
        return;

    auto& lfo = getLfo();
    const bool pitch = getTimingMode() == static_cast<int> (LfoTimingMode::Note);
    const int mode = static_cast<int> (lfo.triggerMode.m_value);
    const int source = static_cast<int> (lfo.triggerSource.m_value);

    const auto shown = LfoPanel::visibleTriggerControls (pitch, mode, source);
    m_midiSetupButton->setVisible (shown.midiSetup);
    m_audioSetupButton->setVisible (shown.audioSetup);
    m_indicatorHost->setVisible (shown.indicator);
    m_loopButton->setVisible (shown.loop);
    m_sidechainButton->setVisible (shown.sidechain);

    // Both values go in as they are now and may come back unchanged: a synced LFO keeps the loop
    // flag, and a source other than MIDI or audio keeps the option.
    auto option = getTriggerOption();
    bool loop = m_loop.m_value;
    LfoPanel::followTriggerSettings (mode, source, option, loop);
    write (m_loop, loop ? 1 : 0);
    write (m_triggerOptions, option);

    for (int i = 0; i < 3; ++i)
        if (auto* button = m_triggerRow->findElement (i))
        {
            // In note mode the row only displays: no option takes clicks, and MIDI alone stays
            // enabled.
            button->setInterceptsMouseClicks (!pitch, !pitch);
            button->setEnabled (!pitch || i == static_cast<int> (LfoPanel::TriggerOption::Midi));
            button->repaint();
        }

    const int rowIndex =
        pitch ? static_cast<int> (LfoPanel::TriggerOption::Midi) : static_cast<int> (getTriggerOption());
    m_triggerOptionsAdapter->setIndex (rowIndex);
    // Only the horizontal position changes. With 46-pixel cells the MIDI option's centre is at 46
    // + 23 = 69, which puts the 14-pixel indicator at 62.
    if (auto* button = m_triggerRow->findElement (rowIndex))
        m_indicatorHost->setCentrePosition (button->getBounds().getCentreX(),
                                            m_indicatorHost->getBounds().getCentreY());

    // The buttons are examined from left to right, so the rightmost visible one sets the end.
    // Without a link button the end piece moves between 280 + 2 = 282, with no button showing, and
    // 354 + 2 = 356, with the sidechain button; the panel's own width stays fixed.
    int right = m_audioSetupButton->isVisible()  ? m_audioSetupButton->getRight()
                : m_midiSetupButton->isVisible() ? m_midiSetupButton->getRight()
                                                 : m_triggerSeparator->getRight();
    if (m_loopButton->isVisible())
        right = m_loopButton->getRight();
    if (m_sidechainButton->isVisible())
        right = m_sidechainButton->getRight();
    getTrailingBox()->setTopLeftPosition (right + 2, 0);

    // Once its button is hidden, the audio setup could no longer be closed from this panel, so it
    // is closed here.
    if (getDocument().audioTriggering.setupIsVisible.m_value && !m_audioSetupButton->isVisible())
        write (getDocument().audioTriggering.setupIsVisible, 0);
}

void WarpelTriggerLfoUi::midiSetupClicked()
{
    auto& lfo = getLfo();
    const bool pitch = getTimingMode() == static_cast<int> (LfoTimingMode::Note);
    // Note mode opens the setup whatever trigger mode and source are stored. In the other modes
    // the LFO must be triggered by MIDI and not be synced, otherwise the click does nothing.
    if (pitch || (lfo.triggerSource.m_value == LfoTriggerSource::Midi &&
                  lfo.triggerMode.m_value != LfoTriggerMode::Sync))
        postEvent (*this, ActionEvent (openMidiSetupActionId));
}

void WarpelTriggerLfoUi::sidechainClicked()
{
    postEvent (*this, IntEvent (showNotificationActionId, 2));
    // The delayed callback can fire after the panel is gone. The safe pointer turns null when the
    // button is deleted, and the callback then posts nothing.
    auto alive = std::make_shared<juce::Component::SafePointer<juce::Component>> (m_sidechainButton);
    // Copied so that the callback does not need to capture the panel itself.
    const UicCarrier carrier (*this);
    juce::Timer::callAfterDelay (7000,
                                 [alive, carrier]
                                 {
                                     // The number must equal the one used to show the
                                     // notification, so that the same one is removed after 7
                                     // seconds.
                                     if (*alive != nullptr)
                                         postEvent (carrier, IntEvent (removeNotificationActionId, 2));
                                 });
}
} // namespace wr
