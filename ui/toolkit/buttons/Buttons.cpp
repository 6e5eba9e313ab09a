/*
 * Implements the toolkit's buttons: their visual state, linking, backgrounds, pictures, underline
 * and binding to an integer state. A mouse or toggle change reaches buttonStateChanged(), which
 * passes it to linked buttons through propagateState(), and painting then turns the state into a
 * colour index. SvgSet builds an SvgButton with one picture per state, of which only the current
 * one is a child component. The underline is itself a linked button inside its target, and
 * ButtonToggleStateAdapter carries values between a button and a LimitedIntState. Links are raw
 * pointers in both directions, so they have to be undone before either button goes.
 */
#include "ui/toolkit/buttons/Buttons.h"

#include "state/model/LimitedIntState.h"
#include "ui/toolkit/controls/ControlElement.h"
#include "ui/toolkit/core/QvComponent.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/elements/SvgBox.h"
#include "ui/toolkit/svg/Svg.h"

namespace wr
{
// Tests run from strongest to weakest: disabled, steady on, down, over, rest. The additions need
// NORMAL and ON each to be followed directly by their over and down states. A toggled-on button
// under the mouse gives ON + 1, or plain ON if it is steady.
int buttonVisualState (const juce::Button& button, int externalMouseState, bool steadyWhenOn)
{
    if (isDisabledInChain (button))
        return DISABLED;
    const bool on = button.getToggleState();
    if (steadyWhenOn && on)
        return ON;
    const auto state = button.getState();
    const int base = on ? ON : NORMAL;
    // Either source is enough, so a linked button looks pressed while its master is pressed. Down
    // is tested first and wins when one source says down and the other over.
    if (state == juce::Button::buttonDown || externalMouseState == mouseStateDown)
        return base + 2;
    if (state == juce::Button::buttonOver || externalMouseState == mouseStateOver)
        return base + 1;
    return base;
}

// ---------------------------------------------------------------------------------------------------------------

AbstractButton::AbstractButton (const UicCarrier& carrier)
    : UicCarrier (carrier), juce::Button (juce::String()), Control (carrier)
{
}

AbstractButton::~AbstractButton()
{
    // Each linkTo (nullptr) below erases the button from m_linkedButtons, so the loop walks a copy
    // to keep its iterators valid.
    const auto linked = m_linkedButtons;
    for (auto* button : linked)
        button->linkTo (nullptr);
    linkTo (nullptr);
    // Children and attachments go while this object is still a complete juce::Button: an underline
    // removes its component listener from it, and a toggle adapter removes its button listener.
    deleteChildrenLastFirst (*this);
    m_attachments.clear();
}

void AbstractButton::setSteadyWhenOn (bool steady)
{
    if (steady != m_steadyWhenOn)
    {
        m_steadyWhenOn = steady;
        repaint();
    }
}

// Leaves the old master before joining a new one, so a button is in at most one list. Null only
// unlinks and clears the borrowed mouse state. The master's toggle state is taken over without
// notification, so that linking does not count as a click.
void AbstractButton::linkTo (AbstractButton* master)
{
    if (m_linkMaster != nullptr)
    {
        auto& list = m_linkMaster->m_linkedButtons;
        list.erase (std::remove (list.begin(), list.end(), this), list.end());
        m_linkMaster = nullptr;
        setExternalMouseState (0);
    }
    if (master == nullptr)
        return;
    m_linkMaster = master;
    master->m_linkedButtons.push_back (this);
    setExternalMouseState (master->m_externalMouseState);
    setToggleState (master->getToggleState(), juce::dontSendNotification);
}

void AbstractButton::setExternalMouseState (int state)
{
    // Stopping on an equal state avoids needless repaints and ends the spread along a chain of
    // links once nothing changes.
    if (state == m_externalMouseState)
        return;
    m_externalMouseState = state;
    repaint();
    propagateState();
}

void AbstractButton::mouseDown (const juce::MouseEvent& e)
{
    juce::Button::mouseDown (e);
}
void AbstractButton::mouseMove (const juce::MouseEvent& e)
{
    juce::Button::mouseMove (e);
}
void AbstractButton::mouseDrag (const juce::MouseEvent& e)
{
    juce::Button::mouseDrag (e);
}
void AbstractButton::mouseUp (const juce::MouseEvent& e)
{
    juce::Button::mouseUp (e);
}

void AbstractButton::clicked (const juce::ModifierKeys& modifiers)
{
    // JUCE also sends a click to the radio button that is switched off because another one in its
    // group was chosen. That button arrives here with its toggle off, and its callbacks must not
    // run.
    const bool inGroup = getRadioGroupId() != 0;
    if (inGroup && !getToggleState())
    {
        juce::Button::clicked (modifiers);
        return;
    }
    // JUCE has already toggled the button by now, so off means that a lit button was clicked. It
    // is lit again silently and its callbacks are skipped. JUCE calls the button's listeners after
    // this method, and they see it on.
    if (!inGroup && m_keepOnWhenClicked && !getToggleState())
    {
        setToggleState (true, juce::dontSendNotification);
        return;
    }

    // A callback may delete the button (closing its panel): stop at once then, touching nothing of it.
    juce::Component::SafePointer<juce::Component> alive (this);
    // A click with shift runs the shift list instead of the normal one, with no falling back if
    // that list is empty.
    const auto& list = modifiers.isShiftDown() ? m_shiftClickCallbacks : m_clickCallbacks;
    for (size_t i = 0; i < list.size(); ++i)
    {
        // The copy keeps the function object alive while it runs, even if the callback changes the
        // list. The size is read again on each round for the same reason.
        const auto callback = list[i];
        if (callback)
            callback();
        if (alive == nullptr)
            return;
    }
    juce::Button::clicked (modifiers);
}

void AbstractButton::applyStateSet (const ButtonStateSet& set)
{
    setSteadyWhenOn (set.steadyWhenOn);
}

void AbstractButton::propagateState()
{
    // A borrowed state takes precedence over the button's own, so it travels down a chain of
    // links. The cast requires the mouseState constants to agree with JUCE's button states: 0
    // normal, 1 over, 2 down.
    const int effective = m_externalMouseState != 0 ? m_externalMouseState : (int)getState();
    // Setting a linked button's state can run code that links or unlinks buttons, so the loop uses
    // a copy of the list.
    const auto linked = m_linkedButtons;
    for (auto* button : linked)
    {
        if (button->getToggleState() != getToggleState())
            button->setToggleState (getToggleState(), juce::dontSendNotification);
        button->setExternalMouseState (effective);
    }
}

void AbstractButton::buttonStateChanged()
{
    propagateState();
}

// ---------------------------------------------------------------------------------------------------------------

BackgroundButton::BackgroundButton (const UicCarrier& carrier) : AbstractButton (carrier) {}

void BackgroundButton::setCorners (float size, std::array<bool, 4> rounded)
{
    if (size == m_cornerSize && rounded == m_roundedCorners)
        return;
    m_cornerSize = size;
    m_roundedCorners = rounded;
    repaint();
}

void BackgroundButton::paintButton (juce::Graphics& g, bool, bool)
{
    // Background colours use the visual state index itself as the colour id, without looking to
    // parent components.
    g.setColour (findColour (getVisualStateIndex(), false));
    if (m_backgroundPath != nullptr)
    {
        // A path that is set but empty draws no background at all; it does not fall back to the
        // rectangle.
        if (!m_backgroundPath->isEmpty())
            g.fillPath (*m_backgroundPath);
    }
    else if (m_cornerSize == 0.0f)
    {
        g.fillAll();
    }
    else
    {
        juce::Path path;
        const auto& r = m_roundedCorners;
        // The four flags follow JUCE's order: top left, top right, bottom left, bottom right.
        path.addRoundedRectangle (0.0f, 0.0f, (float)getWidth(), (float)getHeight(), m_cornerSize,
                                  m_cornerSize, r[0], r[1], r[2], r[3]);
        g.fillPath (path);
    }
    paintOverBackground (g);
}

bool BackgroundButton::hitTest (int x, int y)
{
    if (!juce::Button::hitTest (x, y))
        return false;
    // The path is in the button's own coordinates. Without one, the whole area reacts.
    return m_hitPath == nullptr || m_hitPath->contains ((float)x, (float)y);
}

// Gives the size of the union of both paths' bounds, or nothing if the set has no path. Bounds of
// (0, 0, 20, 20) and (4, 4, 30, 10) give 34 by 20. The union's origin is dropped, and paths with
// only empty bounds give 0 by 0.
std::optional<juce::Point<int>> BackgroundButton::pathSize (const ButtonStateSet& set)
{
    if (set.hitPath == nullptr && set.backgroundPath == nullptr)
        return std::nullopt;
    juce::Rectangle<int> bounds;
    for (const auto& b : {set.hitPathBounds, set.backgroundPathBounds})
        if (!b.isEmpty())
            bounds = bounds.isEmpty() ? b : bounds.getUnion (b);
    return juce::Point<int> (bounds.getWidth(), bounds.getHeight());
}

void BackgroundButton::applyStateSet (const ButtonStateSet& set)
{
    AbstractButton::applyStateSet (set);
    if (const auto size = pathSize (set))
        setSize (size->x, size->y);
    if (set.corners)
        setCorners (set.corners->size, set.corners->rounded);
}

// ---------------------------------------------------------------------------------------------------------------

SvgButton::SvgButton (const UicCarrier& carrier) : BackgroundButton (carrier)
{
    // These are the colours last given to each state's picture. Starting from opaque black, a
    // picture is first recoloured when its style asks for something else.
    m_stateColours.fill (juce::Colour (0xff000000));
}

SvgButton::~SvgButton()
{
    // The pictures are owned here, not by the component tree.
    if (m_current != nullptr)
        removeChildComponent (m_current);
}

Svg* SvgButton::getStateSvg (int state) const noexcept
{
    return state >= 0 && state < (int)m_svgs.size() ? m_svgs[(size_t)state].get() : nullptr;
}

// Swaps the child so that at most one picture is in the component tree. A state without a picture
// shows only the background.
void SvgButton::updateVisibleSvg()
{
    m_currentState = getVisualStateIndex();
    auto* svg = getStateSvg (m_currentState);
    if (svg == m_current)
        return;
    if (m_current != nullptr)
        removeChildComponent (m_current);
    m_current = svg;
    if (svg != nullptr)
        addAndMakeVisible (svg);
}

void SvgButton::layoutSvgs()
{
    const juce::BorderSize<float> padding ((float)m_padding.getTop(), (float)m_padding.getLeft(),
                                           (float)m_padding.getBottom(), (float)m_padding.getRight());
    // Pictures that are not showing are placed too, so a change of state needs no new layout.
    for (auto& svg : m_svgs)
        if (svg != nullptr)
            placeSvg (*svg, *this, padding, m_justification);
}

void SvgButton::updateSvgColour()
{
    if (m_current == nullptr || m_current->getIndexedColourSpace()->numIndices() != 1)
        return;
    const int state = getVisualStateIndex();
    // Picture colours follow the seven background colours: state 1 uses id 1 for the background
    // and id 8 for the picture.
    const auto colour = findColour (state + 7, false);
    auto& stored = m_stateColours[(size_t)juce::jlimit (0, 6, state)];
    if (colour == stored)
        return;
    m_current->setColour (0, colour);
    stored = colour;
    m_current->repaint();
}

void SvgButton::enablementChanged()
{
    updateVisibleSvg();
    repaint();
}

void SvgButton::colourChanged()
{
    repaint();
}

void SvgButton::resized()
{
    layoutSvgs();
}

void SvgButton::buttonStateChanged()
{
    // This override replaces the one in AbstractButton, so it has to inform the linked buttons
    // itself.
    propagateState();
    updateVisibleSvg();
}

void SvgButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    if (m_currentState < 0)
        updateVisibleSvg();
    BackgroundButton::paintButton (g, highlighted, down);
    // Children are painted after their parent, so a colour set here already shows in the same
    // pass.
    updateSvgColour();
}

// Paths decide the size if there are any. Otherwise it is the content plus padding: 16 by 16 with
// 4 on every side gives 24 by 24.
juce::Point<int> SvgButton::sizeFor (const ButtonStateSet& set) const
{
    if (const auto size = pathSize (set))
        return *size;
    return {m_contentSize.x + m_padding.getLeftAndRight(), m_contentSize.y + m_padding.getTopAndBottom()};
}

void SvgButton::resizeTo (juce::Point<int> size)
{
    // JUCE does not call resized() when the size stays the same, so changed padding or
    // justification would have no effect without this direct layout.
    if (size.x == getWidth() && size.y == getHeight())
        layoutSvgs();
    else
        setSize (size.x, size.y);
}

void SvgButton::applyStateSet (const ButtonStateSet& set)
{
    // Goes past BackgroundButton's version, which sizes by paths alone; here the pictures and the
    // padding count too.
    AbstractButton::applyStateSet (set);
    if (set.corners)
        setCorners (set.corners->size, set.corners->rounded);

    // The comparison has to come before the setters, which overwrite the old paths.
    bool changed = set.hitPath != getHitPath() || set.backgroundPath != getBackgroundPath();
    setHitPath (set.hitPath);
    setBackgroundPath (set.backgroundPath);
    if (set.padding && *set.padding != m_padding)
    {
        m_padding = *set.padding;
        changed = true;
    }
    if (set.justification && *set.justification != m_justification)
    {
        m_justification = *set.justification;
        changed = true;
    }
    if (changed)
        resizeTo (sizeFor (set));
    else
        repaint();
}

// ---------------------------------------------------------------------------------------------------------------

SvgSet::SvgSet (const BinaryObject& resource)
{
    // Only the address is kept, so the resource must outlive the set and be there when a button is
    // created.
    states.fill (&resource);
}

// A null resource leaves the state without a picture, and a state out of range is ignored.
// Returning the set allows calls to be chained.
SvgSet& SvgSet::withState (int state, const BinaryObject* resource)
{
    if (state >= 0 && state < (int)states.size())
        states[(size_t)state] = resource;
    return *this;
}

std::unique_ptr<AbstractButton> SvgSet::createButton (const UicCarrier& carrier,
                                                      bool clickingTogglesState) const
{
    return createSvgButton (carrier, clickingTogglesState);
}

std::unique_ptr<SvgButton> SvgSet::createSvgButton (const UicCarrier& carrier,
                                                    bool clickingTogglesState) const
{
    auto button = std::make_unique<SvgButton> (carrier);
    auto& b = *button;
    b.setClickingTogglesState (clickingTogglesState);
    b.setHitPath (hitPath);
    b.setBackgroundPath (backgroundPath);
    if (corners)
        b.setCorners (corners->size, corners->rounded);
    if (padding)
        b.m_padding = *padding;
    if (justification)
        b.m_justification = *justification;
    b.setSteadyWhenOn (steadyWhenOn);

    // The minimum is the starting value and each picture can only raise it: 20 by 20 with a
    // picture of 16 by 24 gives 20 by 24. Taking the largest over all states keeps the button's
    // size steady when the state changes.
    b.m_contentSize = minimumSize.value_or (juce::Point<int>());
    for (size_t i = 0; i < states.size(); ++i)
    {
        if (states[i] == nullptr)
            continue;
        // A button recolours its pictures with one colour, whatever space the file name chose.
        b.m_svgs[i] = createSvg (carrier, SvgSource{states[i], Svg::IndexedColourSpace::SINGLE()});
        const auto& bounds = b.m_svgs[i]->getContentBounds();
        b.m_contentSize.x = juce::jmax (b.m_contentSize.x, bounds.getWidth());
        b.m_contentSize.y = juce::jmax (b.m_contentSize.y, bounds.getHeight());
    }
    // Sizing needs the padding, justification and pictures set above, so it comes after them.
    b.resizeTo (b.sizeFor (*this));
    b.updateVisibleSvg();
    b.repaint();
    return button;
}

// ---------------------------------------------------------------------------------------------------------------

namespace
{
    // A strip along the target's bottom edge that shares the target's toggle and mouse state by
    // being linked to it, and follows its size by listening to it.
    class UnderlineComponent : public BackgroundButton, private juce::ComponentListener
    {
    public:
        UnderlineComponent (AbstractButton& target, int height)
            : BackgroundButton (target.getCarrier()), m_target (&target), m_height (height)
        {
        }

        ~UnderlineComponent() override
        {
            if (m_target != nullptr)
                m_target->removeComponentListener (this);
        }

        /** Everything but joining the target, which takes it as its child then. */
        void attach()
        {
            place();
            linkTo (m_target);
            // Lets clicks and hovering pass through to the target, which then hands its state back
            // over the link.
            setInterceptsMouseClicks (false, false);
            m_target->addComponentListener (this);
        }

    private:
        void place()
        {
            // The strip never exceeds the target: a height of 3 in a target 40 high sits at y 37,
            // while 50 in a target 20 high covers all of it.
            const int h = juce::jmin (m_height, m_target->getHeight());
            setBounds (0, m_target->getHeight() - h, m_target->getWidth(), h);
        }

        void componentMovedOrResized (juce::Component&, bool, bool wasResized) override
        {
            // Bounds are relative to the target, so a mere move needs no new placement.
            if (wasResized && m_target != nullptr)
                place();
        }

        void componentBeingDeleted (juce::Component& component) override
        {
            component.removeComponentListener (this);
            // Tells the destructor and the resize callback that there is no target left to touch.
            m_target = nullptr;
        }

        AbstractButton* m_target;
        int m_height;
    };
} // namespace

// Returns null for a null target. The target owns the strip, so the returned pointer is only valid
// while the strip remains its child. Without a UI context the style is applied with a null one.
BackgroundButton* makeButtonUnderline (AbstractButton* target, int height, const AbstractStyle& style)
{
    if (target == nullptr)
        return nullptr;
    auto made = std::make_unique<UnderlineComponent> (*target, height);
    made->attach();
    auto& underline = addOwnedAndMakeVisible (*target, std::move (made));
    if (auto* context = target->getUiContext())
        style.apply (&context->getData(), underline);
    else
        style.apply (nullptr, underline);
    return &underline;
}

// ---------------------------------------------------------------------------------------------------------------

ButtonToggleStateAdapter& ButtonToggleStateAdapter::attach (const UicCarrier* carrier, LimitedIntState& state,
                                                            AbstractButton& button, int value)
{
    return button.getAttachments().add (
        std::make_unique<ButtonToggleStateAdapter> (carrier, state, button, value));
}

ButtonToggleStateAdapter::ButtonToggleStateAdapter (const UicCarrier* carrier, LimitedIntState& state,
                                                    juce::Button& button, int value)
    : UicCarrier (carrier != nullptr ? *carrier : UicCarrier()), m_state (state), m_button (button),
      m_value (value)
{
    button.addListener (this);
    if (auto* context = getUiContext())
        if (auto* controls = context->getData().getStateControls())
            controls->add (state.getModel(), &button);
    // The button is on exactly when the state equals its value: with value 2, a change to 2 lights
    // it and a change to 3 puts it out. Not notifying keeps this from coming back as a click that
    // writes the state again.
    m_listener.reset (state.createLimitedIntListener (
        true, [this] (StateUpdateContext, int newValue)
        { m_button.setToggleState (newValue == m_value, juce::dontSendNotification); }));
}

ButtonToggleStateAdapter::~ButtonToggleStateAdapter()
{
    // The state listener captures this adapter and uses the button, so it goes first.
    m_listener.reset();
    m_button.removeListener (this);
}

void ButtonToggleStateAdapter::buttonClicked (juce::Button* button)
{
    if (button->getToggleState())
        m_state.setValue (m_value);
    else if (button->getRadioGroupId() == 0)
        m_state.setValue (0);
}
} // namespace wr
