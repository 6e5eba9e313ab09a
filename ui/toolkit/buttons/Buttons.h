#pragma once

#include "ui/toolkit/core/Attachments.h"
#include "ui/toolkit/buttons/AbstractStyle.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/core/UicCarrier.h"
#include "ui/toolkit/tips/ControlTips.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace wr
{
class BinaryObject;
class ButtonStateSet;
class LimitedIntState;
class StateValueListener;
class Svg;

/** The visual state of a button (the `ControlState` numbers): DISABLED 6 when it or a parent is disabled,
    otherwise 3 for on plus 2 pressed or 1 under the mouse; an on button that is steady when on stays at 3. */
int buttonVisualState (const juce::Button& button, int externalMouseState, bool steadyWhenOn);

/** The toolkit's base of `juce::Button`s: click callbacks (plain and shift), a button that a click may not
    switch off, and links: a linked button mirrors its master's toggle state and mouse state. The colour
    identifiers 0 to 6 are the background colours of the visual states, 7 to 13 their picture colours. The tip
    holder comes after the button, so that the button outlives its tip client. */
class AbstractButton : public UicCarrier, public juce::Button, public Control
{
public:
    using Callback = std::function<void()>;

    explicit AbstractButton (const UicCarrier& carrier);
    /** Unlinks the buttons that mirror this one, then itself from its master; then deletes its children and
        the attachments that serve it. */
    ~AbstractButton() override;

    void addClickCallback (Callback callback) { m_clickCallbacks.push_back (std::move (callback)); }
    void addShiftClickCallback (Callback callback) { m_shiftClickCallbacks.push_back (std::move (callback)); }

    /** A click may not switch the button off (outside radio groups). */
    void setKeepOnWhenClicked (bool keep) noexcept { m_keepOnWhenClicked = keep; }
    bool isKeptOnWhenClicked() const noexcept { return m_keepOnWhenClicked; }

    void setSteadyWhenOn (bool steady);
    bool isSteadyWhenOn() const noexcept { return m_steadyWhenOn; }

    /** The mouse state pushed in by the master: 0 none, 1 over, 2 down. */
    int getExternalMouseState() const noexcept { return m_externalMouseState; }
    AbstractButton* getLinkMaster() const noexcept { return m_linkMaster; }
    const std::vector<AbstractButton*>& getLinkedButtons() const noexcept { return m_linkedButtons; }

    /** Makes this button mirror `master` (leaving an earlier master first); null only unlinks. */
    void linkTo (AbstractButton* master);

    /** The visual state index of the button now. */
    int getVisualStateIndex() const
    {
        return buttonVisualState (*this, m_externalMouseState, m_steadyWhenOn);
    }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void clicked (const juce::ModifierKeys& modifiers) override;

    /** Takes what the set says about the button's behaviour and geometry (never its pictures). */
    virtual void applyStateSet (const ButtonStateSet& set);

    /** Hands the toggle state and the effective mouse state to the linked buttons, down their own links. */
    virtual void propagateState();

    void buttonStateChanged() override;

    /** What serves this button and goes with it, after its children (state adapters). */
    Attachments& getAttachments() noexcept { return m_attachments; }

private:
    void setExternalMouseState (int state);

    Observed<AbstractButton> m_linkMaster = nullptr;
    std::vector<Observed<AbstractButton>> m_linkedButtons;
    std::vector<Callback> m_clickCallbacks;
    std::vector<Callback> m_shiftClickCallbacks;
    bool m_keepOnWhenClicked = false;
    int m_externalMouseState = 0;
    bool m_steadyWhenOn = false;
    Attachments m_attachments;
};

/** A button that fills its background in its visual state's colour: over a path, with rounded corners, or the
    whole button; clicks may be limited to a path. */
class BackgroundButton : public AbstractButton
{
public:
    explicit BackgroundButton (const UicCarrier& carrier);

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
    bool hitTest (int x, int y) override;
    void applyStateSet (const ButtonStateSet& set) override;

    void setHitPath (std::shared_ptr<const juce::Path> path) { m_hitPath = std::move (path); }
    void setBackgroundPath (std::shared_ptr<const juce::Path> path) { m_backgroundPath = std::move (path); }
    /** Corner size and which corners are rounded: top-left, top-right, bottom-left, bottom-right. */
    void setCorners (float size, std::array<bool, 4> rounded);
    float getCornerSize() const noexcept { return m_cornerSize; }

protected:
    /** Runs after the background is painted. */
    virtual void paintOverBackground (juce::Graphics& g) { juce::ignoreUnused (g); }

    const std::shared_ptr<const juce::Path>& getHitPath() const noexcept { return m_hitPath; }
    const std::shared_ptr<const juce::Path>& getBackgroundPath() const noexcept { return m_backgroundPath; }

    /** The size of the union of the set's non-empty path bounds, when it has a path. */
    static std::optional<juce::Point<int>> pathSize (const ButtonStateSet& set);

private:
    std::shared_ptr<const juce::Path> m_hitPath;
    std::shared_ptr<const juce::Path> m_backgroundPath;
    float m_cornerSize = 0.0f;
    std::array<bool, 4> m_roundedCorners{};
};

/** A button that shows one picture per visual state (none where its set has no resource), recoloured with the
    state's picture colour when the picture has a single colour index. */
class SvgButton : public BackgroundButton
{
public:
    explicit SvgButton (const UicCarrier& carrier);
    ~SvgButton() override;

    void enablementChanged() override;
    void colourChanged() override;
    void resized() override;
    void buttonStateChanged() override;
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
    void applyStateSet (const ButtonStateSet& set) override;

    /** Shows the current visual state's picture (nothing when it has none). */
    virtual void updateVisibleSvg();
    /** Places the pictures by the padding and the justification. */
    virtual void layoutSvgs();

    Svg* getStateSvg (int state) const noexcept;
    Svg* getCurrentSvg() const noexcept { return m_current; }
    int getCurrentStateIndex() const noexcept { return m_currentState; }
    juce::Point<int> getContentSize() const noexcept { return m_contentSize; }
    const juce::BorderSize<int>& getPadding() const noexcept { return m_padding; }

private:
    friend class SvgSet;

    void updateSvgColour();
    /** The size the set gives: its paths' size, or the content plus the padding. */
    juce::Point<int> sizeFor (const ButtonStateSet& set) const;
    void resizeTo (juce::Point<int> size);

    std::array<std::unique_ptr<Svg>, 7> m_svgs;
    Observed<Svg> m_current = nullptr;
    int m_currentState = -1;
    std::array<juce::Colour, 7> m_stateColours;
    juce::Point<int> m_contentSize;
    juce::BorderSize<int> m_padding;
    juce::Justification m_justification{juce::Justification::centred};
};

/** What a button shows and how it is shaped, per visual state; creates the button. */
class ButtonStateSet
{
public:
    struct CornerSpec
    {
        float size = 0.0f;
        std::array<bool, 4> rounded{};
    };

    virtual ~ButtonStateSet() = default;

    /** A new button of this set on the carrier, owned by the caller. */
    virtual std::unique_ptr<AbstractButton> createButton (const UicCarrier& carrier,
                                                          bool clickingTogglesState) const = 0;

    std::optional<juce::Point<int>> minimumSize;
    std::optional<juce::BorderSize<int>> padding;
    std::optional<juce::Justification> justification;
    std::optional<CornerSpec> corners;
    std::shared_ptr<const juce::Path> hitPath;
    juce::Rectangle<int> hitPathBounds;
    std::shared_ptr<const juce::Path> backgroundPath;
    juce::Rectangle<int> backgroundPathBounds;
    bool steadyWhenOn = false;
};

/** Chainable setters of a set type T. */
template <class T> class ButtonStateSetBase : public ButtonStateSet
{
public:
    T& withMinimumSize (int width, int height)
    {
        minimumSize = juce::Point<int> (width, height);
        return self();
    }
    T& withPadding (juce::BorderSize<int> border)
    {
        padding = border;
        return self();
    }
    T& withJustification (juce::Justification j)
    {
        justification = j;
        return self();
    }
    T& withCorners (float size, std::array<bool, 4> rounded)
    {
        corners = CornerSpec{size, rounded};
        return self();
    }
    T& withHitPath (juce::Path path)
    {
        hitPathBounds = path.getBounds().getSmallestIntegerContainer();
        hitPath = std::make_shared<const juce::Path> (std::move (path));
        return self();
    }
    T& withBackgroundPath (juce::Path path)
    {
        backgroundPathBounds = path.getBounds().getSmallestIntegerContainer();
        backgroundPath = std::make_shared<const juce::Path> (std::move (path));
        return self();
    }
    T& withSteadyWhenOn (bool steady)
    {
        steadyWhenOn = steady;
        return self();
    }

private:
    T& self() { return static_cast<T&> (*this); }
};

/** The per-state pictures of an `SvgButton`. */
class SvgSet : public ButtonStateSetBase<SvgSet>
{
public:
    SvgSet() = default;
    /** The resource in all seven states, every option empty. */
    explicit SvgSet (const BinaryObject& resource);

    SvgSet& withState (int state, const BinaryObject* resource);

    std::unique_ptr<AbstractButton> createButton (const UicCarrier& carrier,
                                                  bool clickingTogglesState) const override;
    std::unique_ptr<SvgButton> createSvgButton (const UicCarrier& carrier, bool clickingTogglesState) const;

    std::array<const BinaryObject*, 7> states{};
};

/** A strip along the bottom of another button that mirrors its state (it is linked to it and its child). It
    takes no clicks, follows the target's width and forgets the target when that goes. The target owns it. */
BackgroundButton* makeButtonUnderline (AbstractButton* target, int height, const AbstractStyle& style);

/** Binds a button's toggle state to a stepped state: on exactly while the state equals `value`; a click on
    writes `value`, a click off writes 0 (nothing in a radio group). The button holds it and deletes it. */
class ButtonToggleStateAdapter : public UicCarrier, public Attachment, private juce::Button::Listener
{
public:
    /** A new adapter between the button and the state, held by the button. */
    static ButtonToggleStateAdapter& attach (const UicCarrier* carrier, LimitedIntState& state,
                                             AbstractButton& button, int value);
    /** An adapter that its maker keeps no longer than the button lives (`attach` hands it to the button). */
    ButtonToggleStateAdapter (const UicCarrier* carrier, LimitedIntState& state, juce::Button& button,
                              int value);
    ~ButtonToggleStateAdapter() override;

    juce::Button& getButton() const noexcept { return m_button; }

private:
    void buttonClicked (juce::Button* button) override;

    LimitedIntState& m_state;
    juce::Button& m_button;
    std::unique_ptr<StateValueListener> m_listener;
    int m_value = 0;
};
} // namespace wr
