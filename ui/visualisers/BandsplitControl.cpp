/*
 * Builds the strip's children once, then keeps them in step with the split states. The movables
 * and band listeners write to the states and leave the layout alone. The way back runs through the
 * state listeners, which cache the new value and call splitChanged; that derives the active flags,
 * the visibility and the bounds. Two drag flags, set by the movables and read by updateHoverState,
 * hide the slope selectors during a drag. Construction and destruction depend on order, since the
 * movables and band listeners refer to the children.
 */
#include "ui/visualisers/BandsplitControl.h"
#include "ui/visualisers/ParameterDot.h"

#include "plugin/params/ValueReadings.h"
#include "texts/Texts.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/SelectControl.h"
#include "ui/toolkit/core/Placement.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/FrameElement.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/layout/ControlLayouts.h"
#include "ui/toolkit/menus/MenuBuilder.h"
#include "ui/toolkit/svg/EmbeddedSvg.h"

#include <cmath>

namespace wr
{
namespace
{
    // Marks a press that dragging and selecting must leave alone. Off macOS, JUCE maps Command to
    // Ctrl, so Ctrl and Alt are enough there.
    bool allModifiersHeld (const juce::MouseEvent& e)
    {
        return e.mods.isCtrlDown() && e.mods.isAltDown() && e.mods.isCommandDown();
    }

    /** Both parts of a small boxed control over its whole bounds. */
    std::unique_ptr<LambdaControlLayout> fillLayout (bool withArrow)
    {
        return std::make_unique<LambdaControlLayout> (
            [withArrow] (LambdaControlLayout& l)
            {
                const auto b = l.getControlBounds();
                l.setPartBounds ("BACK", b);
                l.setPartBounds ("VALUE",
                                 {b.getX() + 5, b.getY(), juce::jmax (b.getWidth() - 5, 0), b.getHeight()});
                if (withArrow)
                {
                    // The arrow overhangs the right edge by 2 pixels: in a box 46 wide it runs
                    // from 35 to 48. The intervals in updateLayout carry the same 2 pixels.
                    const int m = juce::jmin (b.getWidth(), 13);
                    l.setPartBounds ("FRONT", {b.getX() + b.getWidth() - m + 2, b.getY(), m, b.getHeight()});
                    l.setPartBounds (SelectControl::focusPartName, b);
                }
            });
    }
} // namespace

//==============================================================================
/** Drags one crossover from its handle or its outer band, keeping it half an octave from the other one. Ends
    the gesture it began when it goes away mid-drag, so that the host never keeps one open. */
class BandsplitControl::SplitMovable : public MoveControlBase, private juce::MouseListener
{
public:
    SplitMovable (BandsplitControl& owner, ReactiveControl& target, int split)
        : MoveControlBase (&owner, &target), m_owner (owner), m_target (target), m_split (split),
          m_state (split == 0 ? owner.m_state.lowFrequencyParameter : owner.m_state.highFrequencyParameter)
    {
        setDragDirection (horizontal);
        setWheelEnabled (false);
        setRestoreCursor (juce::MouseCursor::LeftRightResizeCursor);
        setDefaultValue (m_state.getDefault());
        m_target.addMouseListener (this, true);
    }

    // The target must still exist here. The owner's flag is cleared because, left set, it would
    // keep the slope selectors hidden.
    ~SplitMovable() override
    {
        m_target.removeMouseListener (this);
        if (m_inGesture)
            m_state.endGesture();
        if (m_dragging)
            m_owner.m_splitDragging = false;
    }

    bool isDragging() const noexcept { return m_dragging; }

    // The low crossover may go from 0 to one gap below the high one, the high crossover from one
    // gap above the low one to 1. With the high one at 0.5, a low value of 0.48 comes back as
    // 0.45. The inner min and max keep the limits within 0 to 1 when the neighbour is closer to
    // the end than the gap.
    float constrainValue (float v) override
    {
        const float lo =
            m_split == 1 ? std::min (m_owner.m_state.lowFrequencyParameter.m_value + minimumGap, 1.0f) : 0.0f;
        const float hi = m_split == 0
                             ? std::max (m_owner.m_state.highFrequencyParameter.m_value - minimumGap, 0.0f)
                             : 1.0f;
        return v < lo ? lo : std::min (v, hi);
    }

    void dragStarted() override
    {
        MoveControlBase::dragStarted();
        m_inGesture = true;
    }

    void dragEnded() override
    {
        // Cleared before the base class finishes the drag, so a destructor running from then on
        // does not end the gesture again.
        m_inGesture = false;
        MoveControlBase::dragEnded();
    }

    void positionChanged (juce::Point<float>& restorePosition) override
    {
        // The pointer reappears on the moved target.
        restorePosition += (m_target.getScreenPosition() - m_pressScreenPosition).toFloat();
    }

private:
    void mouseDown (const juce::MouseEvent& e) override
    {
        if (allModifiersHeld (e))
        {
            m_ignorePress = true;
            return;
        }
        // Both flags are set before updateHoverState, which reads the owner's flag to hide the
        // selectors and isDragging to press the handle of a dragged outer band.
        m_owner.m_splitDragging = true;
        m_dragging = true;
        m_owner.updateHoverState();
        // Taken before the drag moves the target; positionChanged adds the distance travelled
        // since then.
        m_pressScreenPosition = m_target.getScreenPosition();
    }

    void mouseUp (const juce::MouseEvent&) override
    {
        if (std::exchange (m_ignorePress, false))
            return;
        m_dragging = false;
        m_owner.m_splitDragging = false;
        m_owner.updateHoverState();
    }

    BandsplitControl& m_owner;
    ReactiveControl& m_target;
    int m_split;
    FloatState& m_state;
    bool m_ignorePress = false, m_dragging = false, m_inGesture = false;
    juce::Point<int> m_pressScreenPosition;
};

//==============================================================================
/** Drags the Mid band: both crossovers move by 0.005 per pixel once the pointer has gone 4 pixels. */
class BandsplitControl::CenterMovable : public MouseMovable
{
public:
    // The value is no frequency here: 0.5 stands for no movement, and valueChanged turns the
    // distance from it into an offset for both crossovers. The Mid band must exist before this
    // object is made.
    explicit CenterMovable (BandsplitControl& owner)
        : MouseMovable (&owner, owner.m_bands[1], 0.5f), m_owner (owner)
    {
        setDragDirection (horizontal);
        setWheelEnabled (false);
        setRestoreCursor (juce::MouseCursor::LeftRightResizeCursor);
        setDragSensitivities (0.0025f, 0.0025f);
        setDragThreshold (4);
        storeValue (0.5f);
    }

    ~CenterMovable() override
    {
        // Deleted mid-drag: the host must not keep the gestures open.
        if (m_active)
            endGestures();
    }

    // Records what the drag is measured from: both crossover values and the pointer's place in the
    // band. The two gestures opened here stay open until endGestures.
    void dragStarted() override
    {
        auto& band = *m_owner.m_bands[1];
        m_bandWidthAtStart = band.getWidth();
        const auto mouse = band.getLocalPoint (nullptr, getPointerAccess().getScreenPosition());
        // A fraction, because the band's width can change during the drag when one crossover
        // reaches its limit. A band without width gives 0 instead of a division by zero.
        m_pressFraction = m_bandWidthAtStart > 0 ? mouse.x / static_cast<float> (m_bandWidthAtStart) : 0.0f;
        storeValue (0.5f);
        m_lowAtStart = m_owner.m_state.lowFrequencyParameter.m_value;
        m_highAtStart = m_owner.m_state.highFrequencyParameter.m_value;
        m_owner.m_state.lowFrequencyParameter.beginGesture();
        m_owner.m_state.highFrequencyParameter.beginGesture();
        m_active = true;
        m_owner.m_centerDragging = true;
        if (auto* handler = band.getMouseStateHandler())
            handler->forceState (mouseStateOver);
        m_owner.updateHoverState();
    }

    void valueChanged (float v) override
    {
        if (!m_active)
            return;
        // Offsets count from the values at the start, so dragging back from a limit restores the
        // band's first width. From 0.3 and 0.6, 20 pixels to the right give v = 0.55, d = 0.1 and
        // crossovers at 0.4 and 0.7.
        const float d = 2.0f * (v - 0.5f);
        m_owner.m_centerDragging = true;
        // Far right ends at 0.95 and 1, far left at 0 and 0.05, so a pair that starts at least the
        // gap apart stays so.
        set (m_owner.m_state.lowFrequencyParameter, std::clamp (m_lowAtStart + d, 0.0f, 1.0f - minimumGap));
        set (m_owner.m_state.highFrequencyParameter, std::clamp (m_highAtStart + d, minimumGap, 1.0f));
    }

    void dragEnded() override
    {
        if (auto* handler = m_owner.m_bands[1]->getMouseStateHandler())
        {
            handler->releaseForcedState();
            handler->update();
        }
        m_owner.m_centerDragging = false;
        if (m_active)
            endGestures();
        storeValue (0.5f);
        m_owner.updateHoverState();
    }

    /** A double-click removes both crossovers, as one gesture each. */
    void setValueFromUser (float) override
    {
        auto& low = m_owner.m_state.lowFrequencyParameter;
        auto& high = m_owner.m_state.highFrequencyParameter;
        low.beginGesture();
        high.beginGesture();
        // At 0 and 1 splitChanged counts the crossovers as absent. Both steps widen the distance,
        // so the gap needs no check.
        set (low, 0.0f);
        set (high, 1.0f);
        low.endGesture();
        high.endGesture();
    }

    void positionChanged (juce::Point<float>& restorePosition) override
    {
        // Puts the pointer over the same fraction of the band as at the start and leaves y alone.
        // With the band at screen x 500, 200 wide and a fraction of 0.25, x becomes 550.
        const auto& band = *m_owner.m_bands[1];
        restorePosition.x = static_cast<float> (static_cast<int> (
            static_cast<float> (band.getScreenX()) + static_cast<float> (band.getWidth()) * m_pressFraction));
    }

private:
    static void set (FloatState& state, float value)
    {
        state.getSimpleModifier()->setValue (value, state.getDefaultContext());
    }

    void endGestures()
    {
        // Cleared first, so that the destructor does not end the gestures a second time.
        m_active = false;
        m_owner.m_state.lowFrequencyParameter.endGesture();
        m_owner.m_state.highFrequencyParameter.endGesture();
    }

    BandsplitControl& m_owner;
    float m_lowAtStart = 0.0f, m_highAtStart = 0.0f, m_pressFraction = 0.0f;
    int m_bandWidthAtStart = 0;
    bool m_active = false;
};

//==============================================================================
/** A press on a band selects it. */
class BandsplitControl::BandMouseListener : public juce::MouseListener
{
public:
    BandMouseListener (BandsplitControl& owner, int band) : m_owner (owner), m_band (band)
    {
        m_owner.m_bands[static_cast<std::size_t> (band)]->addMouseListener (this, false);
    }

    ~BandMouseListener() override
    {
        m_owner.m_bands[static_cast<std::size_t> (m_band)]->removeMouseListener (this);
    }

    void mouseDown (const juce::MouseEvent& e) override
    {
        if (allModifiersHeld (e))
            return;
        // Writes the state alone; the highlight and the visible slope change in setSelectedBand.
        auto& selected = m_owner.m_state.selectedBand;
        selected.getSimpleModifier()->setValue (static_cast<Defs::Band> (m_band),
                                                selected.getDefaultContext());
    }

private:
    BandsplitControl& m_owner;
    int m_band;
};

//==============================================================================
BandsplitControl::BandsplitControl (const UicCarrier* carrier, int warpelId, BandSplitState& state,
                                    const SpectrumArray* spectrum)
    : QvComponent (carrier), m_warpelId (warpelId), m_state (state), m_spectrum (spectrum)
{
    // The children must exist before registerListeners, which ends in splitChanged and so lays
    // them out.
    createUi();
    registerListeners();
    // Including nested children brings in moves, entries and exits over the bands and handles,
    // which would otherwise not reach this control's handlers.
    addMouseListener (this, true);
}

BandsplitControl::~BandsplitControl()
{
    removeMouseListener (this);
    // State listeners go first: a state change arriving after the movables are gone would make
    // updateHoverState use them. The movables and band listeners follow while the children they
    // listen to still exist.
    while (!m_listeners.empty())
        m_listeners.pop_back();
    m_centerMovable.reset();
    for (int i = 2; i >= 0; --i)
        m_bandListeners[static_cast<std::size_t> (i)].reset();
    for (int i = 3; i >= 0; --i)
        m_splitMovables[static_cast<std::size_t> (i)].reset();
}

// An octave is a tenth of the width, and 72 dB divided by the slope gives the octaves covered. In
// a strip 400 wide, 6 dB per octave takes 12 octaves or 480 pixels, 12 dB takes 240 and 24 dB
// takes 120. An index below 0 counts as 0, one above 1 as 24 dB.
int BandsplitControl::slopeRun (int slopeIndex, int width) noexcept
{
    const int decibelsPerOctave = slopeIndex <= 0 ? 6 : (slopeIndex == 1 ? 12 : 24);
    return static_cast<int> ((72.0f / static_cast<float> (decibelsPerOctave)) *
                             (static_cast<float> (width) / 10.0f));
}

juce::String BandsplitControl::frequencyText (float value, bool low)
{
    // As the split's host parameters read in a load's report.
    return low ? ValueReadings::lowSplit (value) : ValueReadings::highSplit (value);
}

MouseMovable& BandsplitControl::getSplitMovable (int index) const
{
    return *m_splitMovables.at (static_cast<std::size_t> (index));
}

MouseMovable& BandsplitControl::getCenterMovable() const
{
    return *m_centerMovable;
}

// Most children start with empty bounds, since updateLayout places them. The selectors and labels
// get a fixed 46 by 15 here, and the layout moves them without resizing.
void BandsplitControl::createUi()
{
    const auto id = static_cast<WarpelId> (m_warpelId);
    const auto& texts = Texts::get();
    for (int i = 0; i < 3; ++i)
        m_slopes[static_cast<std::size_t> (i)] =
            &addOwned (*this,
                       std::make_unique<BandsplitSlope> (
                           this, StyleWrapper (&ProductStyles::bandsplitSlopeStyle,
                                               std::make_tuple (id, static_cast<Defs::Band> (i)))),
                       Bounds (0, 0, 0, 0));
    m_spectrumView = &addOwned (*this,
                                std::make_unique<SpectrumView> (
                                    this, m_spectrum, StyleWrapper (&ProductStyles::bandsplitSpectrumStyle)),
                                Bounds (0, 0, 0, 0));

    // The Mid band has no single state, as dragging it moves both crossovers, so it gets no value
    // adapter.
    FloatState* bandStates[3]{&m_state.lowFrequencyParameter, nullptr, &m_state.highFrequencyParameter};
    const char* names[3]{"Low", "Mid", "High"};
    const TextEntry* bandTips[3]{&texts.warpelRackBandLow, &texts.warpelRackBandMid,
                                 &texts.warpelRackBandHigh};
    for (int i = 0; i < 3; ++i)
    {
        auto adapter = bandStates[i] != nullptr
                           ? std::make_unique<ValueAdapter> (*bandStates[i], ValueAdapter::FloatText())
                           : nullptr;
        auto band = std::make_unique<BandsplitBand> (this, std::move (adapter), names[i]);
        band->setStyle (StyleWrapper (&ProductStyles::bandsplitBandStyle,
                                      std::make_tuple (id, static_cast<Defs::Band> (i))));
        band->setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
        band->setTip (bandTips[i]->text);
        m_bands[static_cast<std::size_t> (i)] = &addOwned (*this, std::move (band), Bounds (0, 0, 0, 0));
        m_bandListeners[static_cast<std::size_t> (i)] = std::make_unique<BandMouseListener> (*this, i);
    }

    FloatState* splitStates[2]{&m_state.lowFrequencyParameter, &m_state.highFrequencyParameter};
    const TextEntry* handleTips[2]{&texts.warpelRackBandsplitLowFreq, &texts.warpelRackBandsplitHighFreq};
    for (int i = 0; i < 2; ++i)
    {
        auto handle = std::make_unique<BandsplitHandle> (
            this, std::make_unique<ValueAdapter> (*splitStates[i], ValueAdapter::FloatText()),
            StyleWrapper (&ProductStyles::bandsplitHandleStyle));
        if (auto* knob = handle->findElement ("FRONT"))
            knob->setStyle (StyleWrapper (&ProductStyles::bandsplitHandleSvgStyle));
        handle->setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
        handle->setTip (handleTips[i]->text);
        m_handles[static_cast<std::size_t> (i)] = &addOwned (*this, std::move (handle), Bounds (0, 0, 0, 0));
        m_splitMovables[static_cast<std::size_t> (i)] =
            std::make_unique<SplitMovable> (*this, *m_handles[static_cast<std::size_t> (i)], i);
        // Split 0 goes to band 0 and split 1 to band 2, so entries 2 and 3 drive the same states
        // as the handles' entries 0 and 1.
        m_splitMovables[static_cast<std::size_t> (2 + i)] =
            std::make_unique<SplitMovable> (*this, *m_bands[static_cast<std::size_t> (2 * i)], i);
    }
    // The crossovers are host parameters: their dots sit on the handles' heads.
    addParameterDot (*this, m_handles[0], &m_state.lowFrequencyParameter, TopLeft (19, 2), m_warpelId, 1);
    addParameterDot (*this, m_handles[1], &m_state.highFrequencyParameter, TopLeft (10, 2), m_warpelId, 1);
    m_handles[0]->setSibling (m_handles[1]);
    m_handles[1]->setSibling (m_handles[0]);
    m_centerMovable = std::make_unique<CenterMovable> (*this);

    LimitedIntState* slopeStates[2]{&m_state.lowSlope, &m_state.highSlope};
    const TextEntry* slopeTips[2]{&texts.warpelRackBandsplitLowSlope, &texts.warpelRackBandsplitHighSlope};
    for (int i = 0; i < 2; ++i)
    {
        MenuBuilder menu (*this);
        menu.addHeader ("BAND SPLIT");
        // The order must match the index slopeRun reads: 0 for 6 dB, 1 for 12 dB, 2 for 24 dB.
        for (const char* item : {"6dB", "12dB", "24dB"})
            menu.addItem (item);
        auto selector = std::make_unique<SelectControl> (
            this, std::make_unique<ValueAdapter> (*slopeStates[i], ValueAdapter::IntText()),
            fillLayout (true), menu.takeMenu());
        selector->addElement ("BACK", std::make_unique<BackgroundElement> (
                                          this, StyleWrapper (&ProductStyles::bandsplitMenuBackStyle)));
        selector->addElement (
            "VALUE", std::make_unique<LabelElement> (this, LabelText(),
                                                     StyleWrapper (&ProductStyles::bandsplitMenuLabelStyle)));
        SvgStates arrows;
        // The down arrow fills the whole table first and the three ON states are then replaced; in
        // the other order the fill would overwrite them.
        arrows.fill (embeddedSvgSource ("icon_crossover_drop_arrow_down.1a.svg"));
        for (auto state : {ControlState::ON, ControlState::ON_OVER, ControlState::ON_DOWN})
            arrows[static_cast<std::size_t> (state)] =
                embeddedSvgSource ("icon_crossover_drop_arrow_up.1a.svg");
        selector->addElement ("FRONT",
                              std::make_unique<SvgElement> (
                                  this, arrows, StyleWrapper (&ProductStyles::bandsplitMenuArrowSvgStyle)));
        // Drawn while the selector holds the keys, where the arrows step it, as on every other menu.
        selector->addElement (
            SelectControl::focusPartName,
            std::make_unique<FrameElement> (this, StyleWrapper (&ProductStyles::menuFocusFrameStyle)));
        selector->setOnStateIndexChange ([this] (int) { updateHoverState(); }, false);
        selector->setTip (slopeTips[i]->text);
        selector->setAlwaysOnTop (true);
        auto& added = addOwned (*this, std::move (selector), Bounds (0, 0, 46, 15));
        added.setVisible (false);
        m_slopeSelectors[static_cast<std::size_t> (i)] = &added;
    }

    for (int i = 0; i < 2; ++i)
    {
        const bool low = i == 0;
        auto label = std::make_unique<CompositeControl> (
            this,
            std::make_unique<ValueAdapter> (*splitStates[i],
                                            [low] (float v) { return frequencyText (v, low); }),
            fillLayout (false));
        label->addElement ("BACK", std::make_unique<BackgroundElement> (
                                       this, StyleWrapper (&ProductStyles::bandsplitValueBoxBackStyle)));
        label->addElement (
            "VALUE", std::make_unique<LabelElement> (
                         this, LabelText(), StyleWrapper (&ProductStyles::bandsplitValueBoxLabelStyle)));
        // The label lies over the bands and handles, so it lets clicks through to them.
        label->setInterceptsMouseClicks (false, false);
        label->setAlwaysOnTop (true);
        m_frequencyLabels[static_cast<std::size_t> (i)] =
            &addOwned (*this, std::move (label), Bounds (0, 0, 46, 15));
    }
}

// The present values are copied by hand besides the listeners, so that the closing splitChanged
// works from the real state before any change arrives.
void BandsplitControl::registerListeners()
{
    FloatState* splits[2]{&m_state.lowFrequencyParameter, &m_state.highFrequencyParameter};
    EnumState<CrossoverFilterSlope>* slopes[2]{&m_state.lowSlope, &m_state.highSlope};
    for (std::size_t i = 0; i < 2; ++i)
    {
        auto* split = splits[i]->addSimpleStateListener (
            [this, i] (const StateUpdateContext&, float value)
            {
                m_splitValue[i] = value;
                splitChanged();
            });
        // The callback captures this, so m_listeners owns the listener and the destructor empties
        // it first.
        m_listeners.emplace_back (split);
        m_splitValue[i] = splits[i]->m_value;
        auto* slope = slopes[i]->addSimpleStateListener (
            [this, i] (const StateUpdateContext&, CrossoverFilterSlope value)
            {
                m_slopeIndex[i] = static_cast<int> (value);
                splitChanged();
            });
        m_listeners.emplace_back (slope);
        m_slopeIndex[i] = static_cast<int> (slopes[i]->m_value);
    }
    splitChanged();
}

// A crossover exists when its value is off its own end: a low one at 0 is absent, at 0.01 present.
// The flags are set before the calls that read them.
void BandsplitControl::splitChanged()
{
    m_lowActive = m_splitValue[0] > 0.0f;
    m_highActive = m_splitValue[1] < 1.0f;
    updateHoverState();
    updateLayout();
    repaint();
}

// A value outside 0 to 2, such as the initial 3, leaves no band selected and no slope showing.
void BandsplitControl::setSelectedBand (int band)
{
    m_selectedBand = band;
    for (int i = 0; i < 3; ++i)
    {
        m_bands[static_cast<std::size_t> (i)]->setSelected (i == band);
        m_slopes[static_cast<std::size_t> (i)]->setVisible (i == band && (m_lowActive || m_highActive));
    }
}

void BandsplitControl::mouseMove (const juce::MouseEvent&)
{
    updateHoverState();
}

void BandsplitControl::mouseEnter (const juce::MouseEvent&)
{
    updateHoverState();
    updateLayout();
}

// Exits also arrive when the pointer passes from one child to another, so the check waits 30 ms
// and then looks where the pointer really is. The control may be deleted meanwhile, hence the
// SafePointer.
void BandsplitControl::mouseExit (const juce::MouseEvent&)
{
    juce::Component::SafePointer<BandsplitControl> self (this);
    juce::Timer::callAfterDelay (30,
                                 [self]
                                 {
                                     if (auto* control = self.getComponent())
                                         control->updateHoverState();
                                 });
}

void BandsplitControl::resized()
{
    updateLayout();
    // From 200 pixels up, the crossover follows the pointer pixel for pixel: 0.0025 per pixel in a
    // strip 400 wide. Below that the step stays at 0.005, so at 100 wide the crossover moves at
    // half the pointer's speed.
    const float perPixel = 1.0f / static_cast<float> (juce::jmax (getWidth(), 200));
    for (auto& movable : m_splitMovables)
        movable->setDragSensitivities (perPixel, 0.005f);
}

void BandsplitControl::updateHoverState()
{
    // Asks the desktop for the pointer, because state changes and the delayed exit call this
    // without a mouse event.
    const auto mouse = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt();
    const bool inside = getScreenBounds().contains (mouse) && !m_splitDragging && !m_centerDragging;
    const bool active[2]{m_lowActive, m_highActive};
    for (std::size_t i = 0; i < 2; ++i)
    {
        if (m_slopeSelectors[i] == nullptr)
            continue;
        m_slopeSelectors[i]->setVisible (active[i] && inside);
        // Depends on the crossover alone, so the label stays when the pointer leaves the strip.
        m_frequencyLabels[i]->setVisible (active[i]);
        auto* handler = m_handles[i]->getMouseStateHandler();
        if (handler == nullptr)
            continue;
        // Presses a handle whose crossover is dragged from elsewhere: both for a Mid drag, one for
        // a drag on the Low or High band.
        if (m_centerDragging || m_splitMovables[2 + i]->isDragging())
            handler->forceState (mouseStateDown);
        else
            handler->releaseForcedState();
        handler->update();
    }
}

void BandsplitControl::updateLayout()
{
    const int w = getWidth(), h = getHeight();
    if (w == 0 || h == 0 || m_spectrumView == nullptr)
        return;
    m_spectrumView->setBounds (0, 0, w, h - 9);

    struct Queued
    {
        int split, start, end;
    };
    std::vector<Queued> queued;
    // One gap below zero, so that the first least comes out as 0.
    float previous = -minimumGap;
    int previousX = 0;
    for (int i = 0; i < 3; ++i)
    {
        const float least = previous + minimumGap;
        // Each edge stays at least the gap after the one before, even if the states do not. Values
        // of 0.25 and 0.5 in a strip 400 wide give edges at 100, 200 and 400. With the high
        // crossover at 1, the last edge goes to about 1.05 of the width and the High band lies
        // outside the strip.
        const float pos = i == 0   ? std::min (std::max (m_splitValue[0], least), 1.0f - minimumGap)
                          : i == 1 ? std::max (m_splitValue[1], least)
                                   : std::max (1.0f, least);
        const int x = static_cast<int> (pos * static_cast<float> (w));
        const int bandWidth = x - previousX;
        const int leftRun = i > 0 ? slopeRun (m_slopeIndex[static_cast<std::size_t> (i - 1)], w) : 0;
        const int rightRun = i < 2 ? slopeRun (m_slopeIndex[static_cast<std::size_t> (i)], w) : 0;
        auto& slope = *m_slopes[static_cast<std::size_t> (i)];
        slope.setRuns (leftRun, rightRun);
        // Reaches over both neighbours by the slopes' runs. With edges at 100 and 200 and runs of
        // 120, the Mid slope starts at -20 and is 340 wide.
        slope.setBounds (previousX - leftRun, 0, leftRun + bandWidth + rightRun, h - 5);
        m_bands[static_cast<std::size_t> (i)]->setBounds (previousX, 0, bandWidth, h);
        if (i < 2)
        {
            // Centred on the edge, so a crossover at 0 or 1 still has half its handle inside the
            // strip to be pulled in by.
            m_handles[static_cast<std::size_t> (i)]->setBounds (x - 16, 0, 32, h);
            if (i == 0 ? m_lowActive : m_highActive)
            {
                const int sw = m_slopeSelectors[static_cast<std::size_t> (i)]->getWidth();
                // A selector 46 wide at x = 100 takes 77 to 125. Absent crossovers are not queued,
                // so they push nothing aside.
                queued.push_back ({i, x - sw / 2, x - sw / 2 + sw + 2});
            }
        }
        previous = pos;
        previousX = x;
    }

    // Two selectors that would overlap keep their widths and meet in the middle of their overlap; then none
    // starts left of x = 1 nor ends right of x = w + 1 (its right edge at w - 1).
    if (queued.size() == 2 && queued[1].start < queued[0].end)
    {
        // Crossovers at 100 and 120 give 77 to 125 and 97 to 145; these meet at 111 and become 63
        // to 111 and 111 to 159.
        const int junction = (queued[1].start + queued[0].end) / 2;
        const int firstWidth = queued[0].end - queued[0].start, secondWidth = queued[1].end - queued[1].start;
        queued[0] = {queued[0].split, junction - firstWidth, junction};
        queued[1] = {queued[1].split, junction, junction + secondWidth};
    }
    // Pushes in from the left edge: -18 to 30 becomes 1 to 49, and a second interval from 40 to 88
    // then starts at 49. If the first needs no push, the second keeps its place.
    int cursor = 1;
    for (auto& interval : queued)
    {
        if (interval.start >= cursor)
            continue;
        interval.end = std::max (interval.end + cursor - interval.start, cursor);
        interval.start = cursor;
        cursor = interval.end;
    }
    // The same from the right edge, last interval first: in a strip 400 wide, 372 to 420 becomes
    // 353 to 401, and the one before must then end by 353. Once one fits, those before it fit too.
    int limit = w + 1;
    for (auto it = queued.rbegin(); it != queued.rend(); ++it)
    {
        if (it->end <= limit)
            break;
        it->start -= it->end - limit;
        it->end = limit;
        limit = it->start;
    }
    for (const auto& interval : queued)
    {
        // The interval supplies just the left edge, which the selector and its label share.
        auto& selector = *m_slopeSelectors[static_cast<std::size_t> (interval.split)];
        selector.setBounds (interval.start, h / 2 - selector.getHeight() / 2, selector.getWidth(),
                            selector.getHeight());
        auto& label = *m_frequencyLabels[static_cast<std::size_t> (interval.split)];
        label.setBounds (interval.start, h - 30, label.getWidth(), label.getHeight());
    }
    // Repeated from setSelectedBand, because a crossover may have appeared or gone since the band
    // was selected.
    for (int i = 0; i < 3; ++i)
        m_slopes[static_cast<std::size_t> (i)]->setVisible (i == m_selectedBand &&
                                                            (m_lowActive || m_highActive));
}
} // namespace wr
