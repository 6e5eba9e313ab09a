#pragma once

#include "state/model/BoolState.h"
#include "state/schema/split/BandSplitEnums.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/core/QvComponent.h"
#include "ui/wave/edit/WaveEditUtil.h"

#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace wr
{
class ClickControl;
class CompositeControl;
class StyleWrapper;
class WaveControl;
struct WarpelSectionConfig;

/** Shows the parts of the control in their look `kind` (an active or highlighted look), where their style has
    it. */
void useKind (CompositeControl& control, int kind);

/** A group of icon buttons on a wave control: built from a list of descriptions, laid out in a row or a
    column, each bound to a setting, an edit mode or a command, and kept in step with the wave (commands that
    need points), the selection, the undo history and the Shift key (which swaps some buttons for their
    alternatives). Message thread only. */
class WaveToolButtons : public QvComponent
{
public:
    enum Kind
    {
        spacer = 0,
        selectionButton = 2,
        actionButton = 3,
        stateToggle = 4,
        editModeChoice = 5,
        menuButton = 6
    };

    enum Justification
    {
        row = 0,
        column = 1
    };

    /** One button (or a spacer) of a group. */
    struct ToolButton
    {
        int kind = spacer;
        juce::String tip;
        const char* icon = nullptr;
        std::function<void()> click;
        std::optional<WaveModifier> modifierKey;
        /** The setting a state toggle flips. */
        Observed<BoolState> state = nullptr;
        /** The edit mode an edit-mode choice sets. */
        int index = 0;
        /** The button shown instead while Shift is held. */
        const char* alternativeIcon = nullptr;
        std::function<void()> alternativeClick;
        std::optional<WaveModifier> alternativeModifierKey;
        int widthOverride = INT_MIN;
        int heightOverride = INT_MIN;
    };

    static constexpr int buttonSize = 24;

    WaveToolButtons (const UicCarrier* carrier, WaveControl& control);
    ~WaveToolButtons() override;

    /** Carries out a command of the group's buttons. */
    virtual void applyModifier (WaveModifier modifier);

    void initializeToolButtons (const std::vector<ToolButton>& buttons, juce::Point<int> topLeft, int gap,
                                Justification justification);
    /** Styles the buttons' "BACK" and "FRONT" parts; the selection button's have an inactive and an active
        kind. */
    void applyButtonStyles (const StyleWrapper& front, const StyleWrapper& back,
                            const StyleWrapper& selectionFront, const StyleWrapper& selectionBack);

    /** The button registered under a command (its primary or alternative), or null. */
    ClickControl* getControl (WaveModifier modifier) const;
    ClickControl* getSelectionButton() const noexcept { return m_selectionButton; }
    ClickControl* getMenuButton() const noexcept { return m_menuButton; }
    /** Every button in list order, with its alternative (or null). */
    const std::vector<std::pair<ClickControl*, ClickControl*>>& getButtons() const noexcept
    {
        return m_pairs;
    }

protected:
    WaveControl& getWaveControl() const noexcept { return m_control; }

private:
    ClickControl* createToolButton (const ToolButton& description, const char* icon,
                                    std::function<void()> click, juce::Point<int> position);
    void listen (StateModel& node, std::function<void()> function);
    void updateWaveDependentButtons();
    void updateSelectionButton();

    WaveControl& m_control;
    Observed<ClickControl> m_selectionButton = nullptr;
    Observed<ClickControl> m_menuButton = nullptr;
    std::vector<std::pair<Observed<ClickControl>, Observed<ClickControl>>> m_pairs;
    std::map<WaveModifier, Observed<ClickControl>> m_controls;
    std::vector<std::unique_ptr<StateModelListener>> m_listeners;
    std::unique_ptr<StateValueListener> m_logListener;
};

/** The product's two groups on every module wave panel: the column of edit tools (points, snap, selection,
    three pens; group 0) and the row of commands (delete, random, pattern, moves, undo, redo, more; group 1).
    Delete without a selection leaves the section's rest shape instead of an empty wave. */
class WaveToolButtonsWarpelRack final : public WaveToolButtons
{
public:
    WaveToolButtonsWarpelRack (const UicCarrier* carrier, Defs::Band band, const WarpelSectionConfig& section,
                               WaveControl& control, int group);
    ~WaveToolButtonsWarpelRack() override;

    void applyModifier (WaveModifier modifier) override;

private:
    std::vector<ToolButton> createActionsUi (int group);

    const WarpelSectionConfig& m_section;
};
} // namespace wr
