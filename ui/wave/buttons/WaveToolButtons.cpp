/*
 * Turns a list of button descriptions into icon buttons on a wave control and keeps them matching
 * the state behind them. A subclass builds the list, `initializeToolButtons` creates and places
 * the controls and then attaches the listeners, and `applyButtonStyles` runs last because it walks
 * the finished pairs. A click on a command goes through the virtual `applyModifier`, where the
 * rack version first resolves the command and then hands it to the wave control's edit util.
 * Changes to the wave, the selection, the undo log and the Shift key come back through listeners
 * that enable, swap or restyle the buttons.
 */
#include "ui/wave/buttons/WaveToolButtons.h"

#include "plugin/registry/WarpelConfig.h"
#include "state/document/WaveSettingsState.h"
#include "state/plugin/wave/WaveStateModel.h"
#include "state/sync/StateModelModificationLog.h"
#include "texts/Texts.h"
#include "ui/factory/PanelPictures.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/ValueAdapter.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/layout/ControlLayouts.h"
#include "ui/factory/PanelDocument.h"
#include "ui/wave/WaveControl.h"

namespace wr
{
namespace
{
    /** Every part of a tool button covers the whole button. */
    std::unique_ptr<ControlLayout> toolButtonLayout()
    {
        return std::make_unique<LambdaControlLayout> (
            [] (LambdaControlLayout& layout)
            {
                if (auto* control = layout.getControl())
                    control->fillWithChildren();
            },
            [] (const LambdaControlLayout&)
            { return juce::Point<int> (WaveToolButtons::buttonSize, WaveToolButtons::buttonSize); });
    }

    // The range is inclusive and rests on the numeric values of the enum: commands 0 to 7 have
    // their buttons disabled while the wave has no points. Renumbering `WaveModifier` would
    // therefore change which buttons react.
    bool isWaveAction (WaveModifier modifier)
    {
        const int value = static_cast<int> (modifier);
        return value >= 0 && value <= 7;
    }
} // namespace

void useKind (CompositeControl& control, int kind)
{
    // A part takes the kind if it has an attribute list at that index. With one list, kind 1 fails
    // the test (1 < 1) and the part keeps its current look.
    for (auto* part : control.getParts())
        if (kind < static_cast<int> (part->getAttributeLists().size()) && part->getKindIndex() != kind)
            part->setKindIndex (kind);
}

WaveToolButtons::WaveToolButtons (const UicCarrier* carrier, WaveControl& control)
    : QvComponent (carrier), m_control (control)
{
    // The group itself lets the mouse through, so the gaps between buttons do not block what lies
    // beneath, while the child buttons still receive clicks.
    setInterceptsMouseClicks (false, true);
}

WaveToolButtons::~WaveToolButtons()
{
    // The callbacks capture `this` and button pointers, so the listeners go first, newest before
    // oldest, and the button tables they read are cleared afterwards.
    m_logListener.reset();
    while (!m_listeners.empty())
        m_listeners.pop_back();
    m_controls.clear();
    m_pairs.clear();
}

void WaveToolButtons::applyModifier (WaveModifier modifier)
{
    m_control.getEditUtil().applyModifier (modifier);
}

ClickControl* WaveToolButtons::getControl (WaveModifier modifier) const
{
    // A lookup with `find` leaves the map unchanged, so asking for a command this group lacks
    // gives null and adds no entry.
    const auto found = m_controls.find (modifier);
    return found != m_controls.end() ? found->second : nullptr;
}

void WaveToolButtons::listen (StateModel& node, std::function<void()> function)
{
    // The listener is registered by raw pointer and owned by `m_listeners`. Holding it through a
    // `unique_ptr` keeps its address stable when the vector grows.
    auto listener = std::make_unique<StateModel::FunctionListener<std::function<void (StateUpdateContext)>>> (
        [function] (StateUpdateContext) { function(); });
    node.addListener (listener.get());
    m_listeners.push_back (std::move (listener));
    // Runs the callback once at registration so that the buttons start in the right state.
    // Everything the callback reads must therefore be set up before `listen` is called.
    function();
}

ClickControl* WaveToolButtons::createToolButton (const ToolButton& description, const char* icon,
                                                 std::function<void()> click, juce::Point<int> position)
{
    auto& settings = requireUserDocument (m_control).waveSettings;
    std::unique_ptr<ClickControl> control;
    // The kind decides what drives the button: toggles and mode choices work through a value
    // adapter, the others through a click function. `description.state` is dereferenced for a
    // toggle, so it must be set there.
    switch (description.kind)
    {
    case stateToggle:
        control = std::make_unique<FlipControl> (
            this, std::make_unique<ValueAdapter> (*description.state, nullptr), toolButtonLayout(), 0, true);
        break;
    case editModeChoice:
        // All mode choices share the one `editMode` state and differ by their index, so picking
        // one replaces the previous mode.
        control =
            std::make_unique<SetControl> (this, std::make_unique<ValueAdapter> (settings.editMode, nullptr),
                                          toolButtonLayout(), description.index);
        break;
    case selectionButton:
    case actionButton:
    case menuButton:
        control = std::make_unique<ClickControl> (this, nullptr, toolButtonLayout());
        break;
    // A kind without a control yields null, which the caller has to check before using the button.
    default:
        return nullptr;
    }
    // `applyButtonStyles` finds the two parts by these names; until it runs they carry empty style
    // wrappers.
    control->addElement ("BACK", std::make_unique<BackgroundElement> (this, StyleWrapper()));
    control->addElement ("FRONT", std::make_unique<SvgElement> (this, pictureStates (icon), StyleWrapper()));
    if (description.tip.isNotEmpty())
        control->setTip (description.tip);
    // Toggles and mode choices come without a click function, and the selection button gets its
    // own later in `initializeToolButtons`.
    if (click)
        control->setOnClick (std::move (click));
    control->setBounds (position.x, position.y, buttonSize, buttonSize);
    return &addOwnedAndMakeVisible (*this, std::move (control));
}

void WaveToolButtons::initializeToolButtons (const std::vector<ToolButton>& buttons, juce::Point<int> topLeft,
                                             int gap, Justification justification)
{
    // `INT_MIN` in a coordinate means "not given" and counts as 0.
    auto position =
        juce::Point<int> (topLeft.x == INT_MIN ? 0 : topLeft.x, topLeft.y == INT_MIN ? 0 : topLeft.y);
    bool previousWasSpacer = false;
    for (const auto& description : buttons)
    {
        int advance = 0;
        // With a gap of 10, the first spacer moves 3 and the second 10 - 3 = 7. The flag looks
        // back one entry, so a third in a row would add another 7, giving 17.
        if (description.kind == spacer)
        {
            // One spacer gives 3 pixels, two in a row the group's gap.
            advance = previousWasSpacer ? gap - 3 : 3;
        }
        else
        {
            // The alternative is created at the same position as the primary, and the advance is
            // taken from the primary alone, so a pair takes up one place.
            auto* primary = createToolButton (description, description.icon, description.click, position);
            ClickControl* alternative = nullptr;
            if (description.alternativeIcon != nullptr)
                alternative = createToolButton (description, description.alternativeIcon,
                                                description.alternativeClick, position);
            m_pairs.emplace_back (primary, alternative);
            if (primary != nullptr)
                advance = justification == row ? primary->getWidth() : primary->getHeight();
            if (description.kind == selectionButton)
                m_selectionButton = primary;
            else if (description.kind == menuButton && primary != nullptr)
            {
                m_menuButton = primary;
                primary->setClickOnPress (true);
            }
            else if (description.kind == actionButton)
            {
                // `emplace` keeps the first button registered under a command; a later one with
                // the same command would be placed but not found by `getControl`.
                if (description.modifierKey.has_value() && primary != nullptr)
                    m_controls.emplace (*description.modifierKey, primary);
                if (description.alternativeModifierKey.has_value() && alternative != nullptr)
                    m_controls.emplace (*description.alternativeModifierKey, alternative);
            }
        }
        // The override along the running axis replaces the computed advance, for buttons and
        // spacers alike; the one for the other axis is ignored.
        const int override = justification == row ? description.widthOverride : description.heightOverride;
        if (override != INT_MIN)
            advance = override;
        (justification == row ? position.x : position.y) += advance;
        previousWasSpacer = description.kind == spacer;
    }

    if (auto* ui = getUiContext())
        listen (ui->getModifierState (UiContext::shift),
                [this, ui]
                {
                    const bool shift = ui->getModifierState (UiContext::shift).m_value;
                    // Buttons without an alternative stay visible whether or not Shift is held.
                    // Since `listen` calls this at once, the alternatives are hidden from the
                    // start.
                    for (auto& [primary, alternative] : m_pairs)
                        if (primary != nullptr && alternative != nullptr)
                        {
                            primary->setVisible (!shift);
                            alternative->setVisible (shift);
                        }
                });

    auto& wave = m_control.getWave();
    auto* undo = getControl (WaveModifier::undo);
    auto* redo = getControl (WaveModifier::redo);
    // The log is followed when the group has both an undo and a redo button and the wave has a
    // log, so the edit tool column skips this block.
    if (auto* log = StateModelModificationLogCarrier::findLog (wave);
        undo != nullptr && redo != nullptr && log)
    {
        // The log listener is not called on registration here, so the starting state is set by
        // hand.
        undo->setEnabled (log->canUndo());
        redo->setEnabled (log->canRedo());
        // The callback receives redo first and undo second. Both are `bool`, so swapping them
        // would compile and enable the wrong button.
        auto update = [undo, redo] (bool canRedo, bool canUndo)
        {
            undo->setEnabled (canUndo);
            redo->setEnabled (canRedo);
        };
        auto listener = std::make_unique<
            StateModelModificationLog::FunctionCanRedoUndoStateChangeListener<decltype (update)>> (update);
        log->addListener (listener.get());
        m_logListener = std::move (listener);
    }

    listen (wave, [this] { updateWaveDependentButtons(); });

    if (m_selectionButton != nullptr)
    {
        auto& selection = m_control.getSelectionController();
        m_selectionButton->setOnClick (
            [&selection]
            {
                // The state is read at click time, so one button alternates between clearing the
                // selection and selecting everything.
                if (selection.getHasSelection().m_value)
                    selection.clearSelection();
                else
                    selection.selectAll();
            });
        listen (selection.getHasSelection(), [this] { updateSelectionButton(); });
    }
    // Comes after the last button is placed, because the group's size is derived from its
    // children.
    fitSizeToChildren (*this);
}

void WaveToolButtons::updateWaveDependentButtons()
{
    const bool hasPoints = m_control.getWave().getNumPoints() > 0;
    for (auto& [modifier, control] : m_controls)
        if (isWaveAction (modifier))
            control->setEnabled (hasPoints);
    // The selection button also depends on the number of points, so a change of the wave has to
    // refresh it too.
    updateSelectionButton();
}

void WaveToolButtons::updateSelectionButton()
{
    if (m_selectionButton == nullptr)
        return;
    const bool active = m_control.getSelectionController().getHasSelection().m_value;
    useKind (*m_selectionButton, active ? 1 : 0);
    m_selectionButton->setTip (active ? Texts::get().waveClearSelection.text
                                      : Texts::get().waveSelection.text);
    // An active selection keeps the button enabled so that it can be cleared. Without one, at
    // least two points are needed: a wave with one point disables it.
    m_selectionButton->setEnabled (active || m_control.getWave().getNumPoints() >= 2);
}

void WaveToolButtons::applyButtonStyles (const StyleWrapper& front, const StyleWrapper& back,
                                         const StyleWrapper& selectionFront,
                                         const StyleWrapper& selectionBack)
{
    // Alternatives are styled along with their primaries, although they may be hidden at this
    // moment, so that a Shift press shows them in the right look.
    for (auto& [primary, alternative] : m_pairs)
        for (auto* control : {primary, alternative})
        {
            if (control == nullptr)
                continue;
            const bool selection = control == m_selectionButton;
            if (auto* part = control->findElement ("BACK"))
                part->setStyle (selection ? selectionBack : back);
            if (auto* part = control->findElement ("FRONT"))
                part->setStyle (selection ? selectionFront : front);
        }
    // Which kinds a part offers depends on its style, so the active or inactive kind is chosen
    // again once the new styles are in place.
    updateSelectionButton();
}

//==============================================================================
WaveToolButtonsWarpelRack::WaveToolButtonsWarpelRack (const UicCarrier* carrier, Defs::Band band,
                                                      const WarpelSectionConfig& section,
                                                      WaveControl& control, int group)
    : WaveToolButtons (carrier, control), m_section (section)
{
    // Group 1 becomes a row with a gap of 8; any other value becomes a column with a gap of 10.
    initializeToolButtons (createActionsUi (group), {0, 0}, group == 1 ? 8 : 10, group == 1 ? row : column);
    const auto target = std::make_tuple (section.warpelId, band);
    applyButtonStyles (StyleWrapper (&ProductStyles::lfoIconButtonSvgStyle, target),
                       StyleWrapper (&ProductStyles::lfoControlBackStyle),
                       StyleWrapper (&ProductStyles::waveToolSelectionSvgStyle, target),
                       StyleWrapper (&ProductStyles::waveToolSelectionBackStyle));
}

WaveToolButtonsWarpelRack::~WaveToolButtonsWarpelRack() = default;

void WaveToolButtonsWarpelRack::applyModifier (WaveModifier modifier)
{
    // Whether something is selected is looked up on each call, so a delete follows the selection
    // at the moment of the click and not at the time the buttons were built.
    const bool selected = getWaveControl().getSelectionController().getOverlay() != nullptr;
    WaveToolButtons::applyModifier (resolveDeleteModifier (modifier, selected, m_section.intValue));
}

std::vector<WaveToolButtons::ToolButton> WaveToolButtonsWarpelRack::createActionsUi (int group)
{
    const auto& texts = Texts::get();
    std::vector<ToolButton> list;
    auto add = [&list] (ToolButton button) { list.push_back (std::move (button)); };
    auto gap = [&list] (int count = 1)
    {
        // A default `ToolButton` has the kind `spacer`, so each pass adds one spacer.
        for (int i = 0; i < count; ++i)
            list.push_back (ToolButton{});
    };
    if (group == 0)
    {
        auto& settings = requireUserDocument (getWaveControl()).waveSettings;
        auto mode = [&] (const TextEntry& tip, const char* icon, int index)
        {
            ToolButton b;
            b.kind = editModeChoice;
            b.tip = tip.text;
            b.icon = icon;
            b.index = index;
            add (b);
        };
        mode (texts.wavePointButton, "icon_points.1a.svg", 0);
        gap();
        ToolButton snap;
        snap.kind = stateToggle;
        snap.tip = texts.waveSnap.text;
        snap.icon = "icon_snap.1a.svg";
        snap.state = &settings.isSnapped;
        add (snap);
        gap();
        // No tip or click is given here, because both depend on the selection and are supplied by
        // the base class.
        ToolButton selection;
        selection.kind = selectionButton;
        selection.icon = "icon_selection.8a.svg";
        add (selection);
        ToolButton wide;
        // Still a spacer, but 28 high instead of 3. The column runs: points at y 0, snap at 27,
        // selection at 54 and ending at 78, then the first pen at 78 + 28 = 106.
        wide.heightOverride = 28;
        add (wide);
        mode (texts.wavePenLine, "icon_points_line.1a.svg", 1);
        gap();
        mode (texts.wavePenTriangle, "icon_points_bow.1a.svg", 2);
        gap();
        mode (texts.wavePenDucking, "icon_points_ducking.1a.svg", 3);
        return list;
    }

    auto action = [&] (const TextEntry& tip, const char* icon, WaveModifier modifier,
                       const char* alternativeIcon = nullptr,
                       std::optional<WaveModifier> alternative = std::nullopt)
    {
        ToolButton b;
        b.kind = actionButton;
        b.tip = tip.text;
        b.icon = icon;
        b.modifierKey = modifier;
        b.click = [this, modifier] { applyModifier (modifier); };
        // An alternative icon and an alternative command must be passed together, since the click
        // dereferences the optional command.
        if (alternativeIcon != nullptr)
        {
            b.alternativeIcon = alternativeIcon;
            b.alternativeModifierKey = alternative;
            b.alternativeClick = [this, alternative] { applyModifier (*alternative); };
        }
        add (b);
    };
    // Positions in the row, with 24-pixel buttons: delete at x 0, random at 24 + 8 = 32, double
    // pattern at 56 + 3 = 59, move left at 83 + 8 = 91.
    action (texts.waveDeletePoints, "icon_trash.1a.svg", WaveModifier::deleteSelection);
    gap (2);
    action (texts.waveRandom, "icon_random.1a.svg", WaveModifier::randomize, "icon_random_vertical.1a.svg",
            WaveModifier::randomizeY);
    gap();
    action (texts.waveDoublePattern, "icon_double_pattern.1a.svg", WaveModifier::doublePattern,
            "icon_triple_pattern.1a.svg", WaveModifier::triplePattern);
    gap (2);
    action (texts.waveMoveLeft, "icon_move_left.1a.svg", WaveModifier::moveLeft, "icon_move_left_slow.1a.svg",
            WaveModifier::moveLeftFine);
    gap();
    action (texts.waveMoveRight, "icon_move_right.1a.svg", WaveModifier::moveRight,
            "icon_move_right_slow.1a.svg", WaveModifier::moveRightFine);
    gap (2);
    action (texts.waveUndo, "icon_undo.1a.svg", WaveModifier::undo);
    gap();
    action (texts.waveRedo, "icon_redo.1a.svg", WaveModifier::redo);
    gap (2);
    ToolButton more;
    more.kind = menuButton;
    more.tip = texts.waveMore.text;
    more.icon = "icon_more.1a.svg";
    more.click = [this]
    {
        // The button does not exist yet while this list is being built, so it is looked up when
        // clicked and serves as the menu's anchor.
        if (auto* button = getMenuButton())
            getWaveControl().showContextMenu (std::nullopt, *button);
    };
    add (more);
    return list;
}
} // namespace wr
