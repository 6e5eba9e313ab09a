#pragma once

#include "state/schema/base/WarpelId.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/layout/ControlLayouts.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace wr
{
class StateValueListener;
class WarpelStateBase;

/** The tab of one module on the module line: the module's icon and short name. A click selects the module,
    a sideways drag reorders the rack; while the pointer is over the tab it shows the move icon instead of
    the module icon. The tab does not act on the rack itself: it reports to its listener (the line). */
class WarpelButton : public CompositeControl
{
public:
    class Listener
    {
    public:
        virtual void dragStarted (WarpelId id, int x) = 0;
        virtual void dragMoved (WarpelId id, int x) = 0;
        virtual void dragEnded (WarpelId id, int x) = 0;
        virtual void clicked (WarpelId id) = 0;
        virtual void removeClicked (WarpelId id) = 0;
        virtual ~Listener() = default;
    };

    /** The milliseconds since some fixed point, unsigned and wrapping (JUCE's millisecond counter). */
    using Clock = std::function<std::uint32_t()>;

    /** `moduleState`: the module's state in the user-side document (outlives the tab). */
    WarpelButton (const UicCarrier* carrier, Listener& listener, WarpelId warpelId,
                  WarpelStateBase& moduleState);
    ~WarpelButton() override;

    static StyleClass& getStyleClassId() { return WarpelButtonKeys::getStyleClassId(); }
    const StyleClass& getStyleClass() const override;

    /** Adds the parts and applies the tab's style. */
    void createUi();
    /** Follows the module's "on" flag with the style kind (0 off, 1 on). */
    void registerListeners();

    /** Shows the hover parts (move icon, power switch, remove button) instead of the module icon. */
    void setHovered (bool hovered);
    bool isHovered() const noexcept { return m_hovered; }

    /** The remove button's click: a click within 400 ms of the pointer arriving over the tab was already on
        its way before the button came up, and is ignored. */
    void removeButtonClicked();

    WarpelId getWarpelId() const noexcept { return m_warpelId; }
    FlipControl* getOnOffSwitch() const noexcept { return m_onOffSwitch; }
    ClickControl* getRemoveButton() const noexcept { return m_removeButton; }
    bool isSelected() const noexcept { return m_selected; }
    void setSelected (bool selected) noexcept { m_selected = selected; }
    bool isDragging() const noexcept { return m_dragging; }
    int getMaxX() const noexcept { return m_maxX; }
    void setMaxX (int maxX) noexcept { m_maxX = maxX; }
    /** The width of a non-tool tab; tools are always 64 wide. */
    void setWidth (int width) noexcept { m_width = width; }
    void setClock (Clock clock) { m_clock = std::move (clock); }

    std::optional<juce::Point<int>> getDefaultSize() const override;
    bool isToggled() const override { return m_selected; }

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void visibilityChanged() override;
    void paint (juce::Graphics& g) override;

    static constexpr int toolWidth = 64;
    static constexpr int height = 48;
    /** Clicks on the remove button this soon after the hover began are ignored. */
    static constexpr std::uint32_t removeGuardMilliseconds = 400;

private:
    /** Follows the pointer over the tab's power switch and remove button, as over the tab itself. */
    class MouseTracker : public juce::MouseListener
    {
    public:
        explicit MouseTracker (WarpelButton& tab) : m_tab (tab) {}
        void mouseEnter (const juce::MouseEvent&) override { m_tab.hoverEntered(); }
        void mouseExit (const juce::MouseEvent&) override { m_tab.hoverExited(); }

    private:
        WarpelButton& m_tab;
    };

    /** Ends the hover a moment after an exit; owned by the tab, so nothing waits on after it is gone. */
    class HoverEnd : public juce::Timer
    {
    public:
        explicit HoverEnd (WarpelButton& tab) : m_tab (tab) {}
        void timerCallback() override;

    private:
        WarpelButton& m_tab;
    };

    /** An exit hides the hover parts only when no enter or exit follows within 20 ms, so that moving between
        the tab and its switch or remove button keeps them. */
    void hoverEntered();
    void hoverExited();

    void layoutParts (LambdaControlLayout& layout) const;
    std::uint32_t now() const { return m_clock ? m_clock() : juce::Time::getMillisecondCounter(); }

    Listener& m_listener;
    WarpelId m_warpelId;
    WarpelStateBase& m_moduleState;
    bool m_selected = false;
    bool m_on = false;
    bool m_hovered = false;
    Observed<FlipControl> m_onOffSwitch = nullptr;
    Observed<ClickControl> m_removeButton = nullptr;
    std::unique_ptr<MouseTracker> m_tracker;
    bool m_dragging = false;
    int m_dragStartX = 0;
    int m_maxX = 1000;
    std::uint32_t m_hoverStart = 0;
    HoverEnd m_hoverEnd{*this};
    int m_width = -1;
    Clock m_clock;
    std::unique_ptr<StateValueListener> m_onListener;
};
} // namespace wr
