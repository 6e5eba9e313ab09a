/*
 * Shows one module as a tab and turns the mouse input on it into calls to its Listener. Hovering
 * swaps the module's icon for the move icon and brings up the power switch and the remove button;
 * leaving takes effect only after a short timer, which a new enter stops. A drag runs from
 * mouseDown() through mouseDrag() to mouseUp(), where m_dragging decides between the end of a drag
 * and a click. The module's on flag drives the tab's style kind through a value listener.
 */
#include "ui/editor/line/WarpelButton.h"

#include "plugin/registry/WarpelRegistry.h"
#include "state/schema/base/WarpelStateBase.h"
#include "texts/Texts.h"
#include "ui/toolkit/svg/EmbeddedIcons.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"

namespace wr
{
namespace
{
    const juce::Identifier warpelIconId ("WARPEL_ICON");
    const juce::Identifier moveIconId ("MOVE_ICON");
    const juce::Identifier labelId ("LABEL");

    // One number serves as the gap above the tab, its corner radius and the side margin of the two
    // small buttons.
    constexpr int tabInset = 3;
    constexpr int exitDelayMilliseconds = 20;
    /** The power switch and remove button while their icons are missing. */
    constexpr int toolButtonFallbackSize = 16;
} // namespace

WarpelButton::WarpelButton (const UicCarrier* carrier, Listener& listener, WarpelId warpelId,
                            WarpelStateBase& moduleState)
    : CompositeControl (carrier, nullptr,
                        std::make_unique<LambdaControlLayout> (
                            [this] (LambdaControlLayout& layout) { layoutParts (layout); },
                            [this] (const LambdaControlLayout&) { return getDefaultSize(); })),
      m_listener (listener), m_warpelId (warpelId), m_moduleState (moduleState)
{
    setToggleable (true);
    updateControlState();
    // createUi() registers this tracker with both small buttons, so it has to exist before that
    // runs.
    m_tracker = std::make_unique<MouseTracker> (*this);
}

WarpelButton::~WarpelButton()
{
    m_onListener.reset();
    // JUCE keeps mouse listeners as bare pointers, so the tracker is taken off both buttons before
    // it is destroyed. The null test covers a tab whose createUi() has not run.
    for (auto* child :
         {static_cast<juce::Component*> (m_onOffSwitch), static_cast<juce::Component*> (m_removeButton)})
        if (child != nullptr)
            child->removeMouseListener (m_tracker.get());
}

const StyleClass& WarpelButton::getStyleClass() const
{
    return mergedStyleClass<WarpelButton> (Configurable::getStyleClassId());
}

void WarpelButton::createUi()
{
    const auto& config = getWarpelConfig (m_warpelId);
    addElement (warpelIconId,
                std::make_unique<SvgElement> (
                    this, iconStatesOf (config.icon),
                    StyleWrapper (&ProductStyles::warpelButtonIconStyle, std::make_tuple (m_warpelId))));
    addElement (moveIconId,
                std::make_unique<SvgElement> (
                    this, embeddedIconStates ("icon_warpel_move.1a.svg"),
                    StyleWrapper (&ProductStyles::warpelButtonMoveIconStyle, std::make_tuple (m_warpelId))));
    addElement (labelId, std::make_unique<LabelElement> (this, LabelText (config.shortName),
                                                         StyleWrapper (&ProductStyles::warpelButtonLabelStyle,
                                                                       std::make_tuple (m_warpelId))));
    // Only the tab itself reacts to the mouse; its parts pass clicks and drags on.
    for (auto* part : getParts())
        part->setInterceptsMouseClicks (false, false);

    // Takes a ClickControl& so that the power switch, a FlipControl, and the plain remove button
    // can share one look.
    auto makeToolButton = [this] (ClickControl& button, const char* icon, const juce::String& tip)
    {
        button.addElement ("BACK", std::make_unique<BackgroundElement> (
                                       this, StyleWrapper (&ProductStyles::warpelButtonToolBackStyle)));
        button.addElement (
            "FRONT", std::make_unique<SvgElement> (this, embeddedIconStates (icon),
                                                   StyleWrapper (&ProductStyles::warpelButtonToolSvgStyle,
                                                                 std::make_tuple (m_warpelId))));
        button.setTip (tip);
    };

    // The switch works on the module's on state through its adapter, so it needs no click handler;
    // the tab's own look follows through the listener in registerListeners().
    auto power = std::make_unique<FlipControl> (
        this,
        std::make_unique<ValueAdapter> (static_cast<LimitedIntState&> (m_moduleState.on),
                                        ValueAdapter::IntText()),
        makeIconButtonLayout (toolButtonFallbackSize), 0, true);
    makeToolButton (*power, "icon_warpel_power.1a.svg", config.onOffButtonTip->text);
    m_onOffSwitch = &addOwned (std::move (power), TopLeft (tabInset, 6));
    // The tracker hears the pointer over the button too; false leaves out events from components
    // nested inside the button.
    m_onOffSwitch->addMouseListener (m_tracker.get(), false);

    auto remove =
        std::make_unique<ClickControl> (this, nullptr, makeIconButtonLayout (toolButtonFallbackSize));
    makeToolButton (*remove, "icon_warpel_close.1a.svg", config.removeButtonTip->text);
    remove->setOnClick ([this] { removeButtonClicked(); });
    // This is the place for the present width; layoutParts() moves the button again when the tab
    // is laid out.
    m_removeButton = &addOwned (std::move (remove), TopRight (getWidth() - tabInset, 6));
    m_removeButton->addMouseListener (m_tracker.get(), false);

    setStyle (StyleWrapper (&ProductStyles::warpelButtonStyle));
    // Starts from the off look, kind 0, provided the style brought any attribute lists at all.
    if (!getAttributeLists().empty() && getKindIndex() != 0)
        setKindIndex (0);
    // Comes last because setHovered() reaches only children that already exist. It leaves the
    // module's icon showing and hides the move icon and both buttons.
    setHovered (false);
}

void WarpelButton::registerListeners()
{
    auto& on = static_cast<SimpleStateModel<bool>&> (m_moduleState.on);
    m_onListener.reset (on.addValueListener (true,
                                             [this] (bool value)
                                             {
                                                 m_on = value;
                                                 const int kind = m_on ? 1 : 0;
                                                 // A style may bring a single attribute list; kind 1
                                                 // is then out of range and the tab keeps its present
                                                 // look.
                                                 if (kind < static_cast<int> (getAttributeLists().size()) &&
                                                     kind != getKindIndex())
                                                     setKindIndex (kind);
                                                 repaint();
                                             }));
}

std::optional<juce::Point<int>> WarpelButton::getDefaultSize() const
{
    // A tool's tab ignores m_width, and a negative m_width counts as 0.
    return juce::Point<int> (getWarpelConfig (m_warpelId).isTool ? toolWidth : std::max (0, m_width), height);
}

void WarpelButton::layoutParts (LambdaControlLayout& layout) const
{
    const auto bounds = layout.getControlBounds();
    const int cx = bounds.getX() + bounds.getWidth() / 2;
    // Both icons are centred on the same line, as setHovered() shows one at a time. In a tab 81
    // wide cx is 40, and an icon 20 wide starts at x 30.
    for (const auto& [id, top] : {std::pair (warpelIconId, 7), std::pair (moveIconId, 11)})
        if (auto size = layout.getPartPreferredSize (id))
            layout.setPartBounds (id, {cx - size->x / 2, top, size->x, size->y});
    layout.setPartBounds (labelId, {bounds.getX(), 29, bounds.getWidth(), 13});
    // The remove button is not a layout part, so it is moved by hand: a tab 80 wide and a button
    // 16 wide give x 61.
    if (m_removeButton != nullptr)
        m_removeButton->setTopLeftPosition (bounds.getWidth() - m_removeButton->getWidth() - tabInset, 6);
}

void WarpelButton::setHovered (bool hovered)
{
    for (auto* child :
         {static_cast<juce::Component*> (m_onOffSwitch), static_cast<juce::Component*> (m_removeButton)})
        if (child != nullptr)
            child->setVisible (hovered);
    if (auto* icon = findElement (warpelIconId))
        icon->setVisible (!hovered);
    if (auto* icon = findElement (moveIconId))
        icon->setVisible (hovered);
    m_hovered = hovered;
}

// The button appears under the pointer as the tab is entered, so a click within
// removeGuardMilliseconds of the hover's start, the limit included, is ignored.
void WarpelButton::removeButtonClicked()
{
    // Unsigned difference: right across the counter's wrap.
    if (now() - m_hoverStart <= removeGuardMilliseconds)
        return;
    m_listener.removeClicked (m_warpelId);
}

void WarpelButton::mouseEnter (const juce::MouseEvent& e)
{
    CompositeControl::mouseEnter (e);
    hoverEntered();
}

void WarpelButton::mouseExit (const juce::MouseEvent& e)
{
    CompositeControl::mouseExit (e);
    hoverExited();
}

void WarpelButton::hoverEntered()
{
    m_hoverEnd.stopTimer();
    setHovered (true);
    // Zero means that no hover is running. An enter during the exit delay keeps the first start
    // time, so it does not restart the guard on the remove button.
    if (m_hoverStart == 0)
        m_hoverStart = now();
    repaint();
}

void WarpelButton::hoverExited()
{
    // A later exit starts the wait again; an enter before it ends cancels it.
    m_hoverEnd.startTimer (exitDelayMilliseconds);
}

void WarpelButton::HoverEnd::timerCallback()
{
    // JUCE timers repeat until stopped; one exit would otherwise fire every 20 ms.
    stopTimer();
    m_tab.setHovered (false);
    m_tab.repaint();
    m_tab.m_hoverStart = 0;
}

void WarpelButton::mouseDown (const juce::MouseEvent& e)
{
    CompositeControl::mouseDown (e);
    // The tab's own position is kept, and mouseDrag() adds the pointer's offset to it.
    m_dragStartX = getX();
    // Raises the tab above its neighbours, so a drag passes over them; false leaves the keyboard
    // focus where it is.
    toFront (false);
}

void WarpelButton::mouseDrag (const juce::MouseEvent& e)
{
    CompositeControl::mouseDrag (e);
    // A drag that began on another component does not move the tab.
    if (e.eventComponent != this)
        return;
    if (!m_dragging)
    {
        // The start is reported once per drag, before the tab has moved, so the listener receives
        // its original x.
        m_dragging = true;
        m_listener.dragStarted (m_warpelId, getX());
        repaint();
    }
    // Each event starts again from m_dragStartX plus the whole offset, so rounding does not add
    // up. With m_maxX 300, a start at 250 and 80 px to the right end at 300; a negative m_maxX
    // pins the tab to 0.
    const int newX = juce::jlimit (0, std::max (0, m_maxX),
                                   m_dragStartX + juce::roundToInt (e.getOffsetFromDragStart().toFloat().x));
    setTopLeftPosition (newX, getY());
    m_listener.dragMoved (m_warpelId, newX);
}

void WarpelButton::mouseUp (const juce::MouseEvent& e)
{
    CompositeControl::mouseUp (e);
    // The listener may delete this tab during either call below. The SafePointer then turns null,
    // and nothing of the tab is touched afterwards.
    juce::Component::SafePointer<WarpelButton> self (this);
    if (m_dragging)
    {
        m_dragging = false;
        m_listener.dragEnded (m_warpelId, getX());
    }
    else
    {
        m_listener.clicked (m_warpelId);
    }
    if (self != nullptr)
        repaint();
}

void WarpelButton::visibilityChanged()
{
    CompositeControl::visibilityChanged();
    // A tab hidden while hovered comes back in its resting look.
    if (!isVisible())
        setHovered (false);
}

void WarpelButton::paint (juce::Graphics& g)
{
    using K = WarpelButtonKeys;
    const int h = getHeight();
    // Capped at the height, so a tab lower than 3 px gets an area of height 0, not a negative one.
    // At 46 high the area is 43, or 40 once the bottom is trimmed too.
    const int inset = std::min (h, tabInset);
    auto area = juce::Rectangle<float> (0.0f, static_cast<float> (inset), static_cast<float> (getWidth()),
                                        static_cast<float> (h - inset));
    // The selected tab reaches down into the panel below, unless it is lifted by a drag.
    const bool joinsPanel = m_selected && !m_dragging;
    if (!joinsPanel)
        area = area.withTrimmedBottom (static_cast<float> (inset));

    // Selection comes before dragging, and dragging before hovering: a selected tab under the
    // pointer shows BACK_ON, not BACK_OVER.
    const ColourKey* key = m_selected                          ? (m_dragging ? &K::BACK_ON_DRAG : &K::BACK_ON)
                           : m_dragging                        ? &K::BACK_DRAG
                           : getMouseState() != mouseStateNone ? &K::BACK_OVER
                                                               : &K::BACK;
    g.setColour (getAttribute (*key, juce::Colour (0x00000000u)));
    juce::Path outline;
    const float r = static_cast<float> (tabInset);
    // The last four flags round the top left, top right, bottom left and bottom right corners; a
    // tab joined to the panel keeps its lower corners square.
    outline.addRoundedRectangle (area.getX(), area.getY(), area.getWidth(), area.getHeight(), r, r, true,
                                 true, !joinsPanel, !joinsPanel);
    g.fillPath (outline);
}
} // namespace wr
