/*
 * Builds the module browser and keeps it in step with the document. Construction creates the
 * controls, runs update() once to place them and then registers the listeners, so later changes of
 * the VISIBLE flags lead back to update(). Clicks travel the other way: a box's face or preset
 * button calls addOrSelect(), which writes the module's flags, hands a preset to the loader or
 * selects the module, and then starts the fade. The remembered sections are reached through one
 * pointer, whether the screen owns them or was handed them.
 */
#include "ui/editor/browser/WarpelScreen.h"

#include "plugin/registry/WarpelRegistry.h"
#include "state/document/PluginState.h"
#include "state/schema/base/WarpelStateBase.h"
#include "texts/Texts.h"
#include "ui/toolkit/svg/EmbeddedIcons.h"
#include "ui/editor/browser/TopLeftHeight.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/ClickControl.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/layout/ControlLayouts.h"

namespace wr
{
namespace
{
    // The layouts look parts up by these ids, so a part has to be added under the same id its
    // layout asks for.
    const juce::Identifier backId ("BACK");
    const juce::Identifier labelId ("LABEL");
    const juce::Identifier frontId ("FRONT");
    const juce::Identifier front2Id ("FRONT2");
    const juce::Identifier captionId ("CAPTION");

    constexpr float dimmedAlpha = 0.4f;
    /** Where a tile's icon stands: below the name, a module's at the name's left border. */
    constexpr int iconLeft = 20, iconTop = 60;
    /** The lines of a tile's description: its 70 px box holds four lines of 16 px. */
    constexpr int captionLines = 4;
    /** The close button while its icon is missing. */
    constexpr int closeButtonFallbackSize = 24;

    template <class Node, class Value> void write (Node& node, const Value& value)
    {
        node.getSimpleModifier()->setValue (value, node.getDefaultContext());
    }

    /** A plain button of a background and an optional label or icon, over the whole button. */
    std::unique_ptr<ClickControl> makeButton (const UicCarrier* carrier, const StyleWrapper& back,
                                              std::unique_ptr<ControlLayout> layout = nullptr)
    {
        auto button = std::make_unique<ClickControl> (carrier, nullptr, std::move (layout));
        button->addElement (backId, std::make_unique<BackgroundElement> (carrier, back));
        return button;
    }

    // Returns a reference, so the fallback for a module without a description has to be static; a
    // local string would dangle.
    const juce::String& teaserOf (const WarpelConfig& config)
    {
        static const juce::String none;
        return config.description != nullptr ? config.description->text : none;
    }
} // namespace

// ---------------------------------------------------------------------------------------------------------------

WarpelScreen::WarpelAddButton::WarpelAddButton (const UicCarrier* carrier, WarpelId warpelId)
    : FlipControl (carrier, std::make_unique<ValueAdapter> (0, 2),
                   std::make_unique<LambdaControlLayout> (
                       [isTool = getWarpelConfig (warpelId).isTool] (LambdaControlLayout& layout)
                       {
                           const auto face = layout.getControlBounds();
                           for (const auto& id : {backId, labelId})
                               layout.setPartBounds (id, face);
                           // The icon stands below the name: a module's under its left edge, a tool's centred
                           // as its name is.
                           const auto icon = layout.getPartPreferredSizeOr (frontId, {});
                           // For a tool's face 143 wide and an icon 41 wide, x is (143 - 41) / 2 =
                           // 51; a module's icon stays at x 20 whatever its width.
                           layout.setPartBounds (frontId, {isTool ? (face.getWidth() - icon.x) / 2 : iconLeft,
                                                           iconTop, icon.x, icon.y});
                           // The plus icon is placed only when it reports a size, whereas the big
                           // icon above falls back to an empty one.
                           if (auto plus = layout.getPartPreferredSize (front2Id))
                               layout.setPartBounds (front2Id, {18, 63, plus->x, plus->y});
                           // The teaser ends 5 px before the right border: a face 199 wide leaves
                           // it 153 px, one 143 wide leaves it 97.
                           layout.setPartBounds (captionId, {41, 37, face.getWidth() - 46, 70});
                       }),
                   0, true),
      m_warpelId (warpelId)
{
    const auto& config = getWarpelConfig (warpelId);
    addElement (backId, std::make_unique<BackgroundElement> (
                            carrier, StyleWrapper (&ProductStyles::warpelAddButtonBackStyle)));
    addElement (labelId,
                std::make_unique<LabelElement> (carrier, LabelText (config.listName),
                                                StyleWrapper (&ProductStyles::warpelAddButtonLabelStyle,
                                                              std::make_tuple (warpelId, config.isTool))));
    addElement (frontId, std::make_unique<SvgElement> (carrier, iconStatesOf (config.bigIcon),
                                                       StyleWrapper (&ProductStyles::warpelAddButtonIconStyle,
                                                                     std::make_tuple (warpelId))));
    addElement (front2Id,
                std::make_unique<SvgElement> (carrier, embeddedIconStates ("icon_plus.1a.svg"),
                                              StyleWrapper (&ProductStyles::warpelAddButtonPlusSvgStyle)));
    auto& caption = addElement (captionId, std::make_unique<LabelElement> (
                                               carrier, LabelText (teaserOf (config)),
                                               StyleWrapper (&ProductStyles::warpelAddButtonCaptionStyle)));
    // The description wraps: its box holds four lines of its text, never one cut short.
    caption.setMaxLines (captionLines);
    // The parts let the mouse through, so a click anywhere on the face reaches the button itself.
    for (auto* part : getParts())
        part->setInterceptsMouseClicks (false, false);
}

WarpelScreen::WarpelAddButton::~WarpelAddButton() = default;

// ---------------------------------------------------------------------------------------------------------------

WarpelScreen::WarpelRack::WarpelRack (WarpelScreen& screen, WarpelId warpelId,
                                      const QuickPresetGroup& quickPresets)
    : ButtonArea (screen.getCarrier()), m_screen (screen), m_warpelId (warpelId),
      m_quickPresets (quickPresets)
{
    auto face = std::make_unique<WarpelAddButton> (this, warpelId);
    // The first preset belongs to the face. The group is looked at when the click comes, and an
    // empty one passes null, which makes addOrSelect() add the module without a preset.
    face->setOnClick ([this] { addOrSelect (m_quickPresets.empty() ? nullptr : &m_quickPresets.front()); });
    m_addButton = &addOwned (std::move (face));

    // Counting starts at 1 because preset 0 is the face's: a group of three gives two buttons, a
    // group of one gives none.
    if (m_quickPresets.size() > 1)
        for (std::size_t i = 1; i < m_quickPresets.size(); ++i)
        {
            // The click handler keeps this pointer into the preset group, so the group must
            // outlive the box and its elements must stay where they are.
            const auto* descriptor = &m_quickPresets[i];
            auto item = makeButton (this, StyleWrapper (&ProductStyles::warpelRackPresetButtonBackStyle));
            item->addElement (labelId, std::make_unique<LabelElement> (
                                           this, LabelText (descriptor->m_name),
                                           StyleWrapper (&ProductStyles::warpelRackPresetButtonLabelStyle)));
            item->setTip (descriptor->m_text);
            item->setOnClick ([this, descriptor] { addOrSelect (descriptor); });
            m_items.push_back (&addOwned (std::move (item)));
        }
}

WarpelScreen::WarpelRack::~WarpelRack() = default;

void WarpelScreen::WarpelRack::resized()
{
    m_addButton->setBounds (getLocalBounds());
    // The braces build the vector of plain component pointers that the layout function takes. The
    // buttons hang from the bottom edge, hence the height.
    layoutQuickPresetItems ({m_items.begin(), m_items.end()}, getHeight());
}

void WarpelScreen::WarpelRack::setItemsActive (bool active)
{
    for (auto* item : m_items)
    {
        item->setAlpha (active ? 1.0f : dimmedAlpha); // JUCE sends the alpha notification only on a change
        // With both flags false a click on a dimmed button goes to what lies behind it. That is
        // the face, which fills the box, so the click selects the module.
        item->setInterceptsMouseClicks (active, active);
    }
}

void WarpelScreen::WarpelRack::addOrSelect (const QuickPresetDescriptor* descriptor)
{
    auto& document = m_screen.getDocument();
    auto* state = document.getModuleState (m_warpelId);
    // Without a state for the module there is nothing to add or select, and the screen stays open.
    if (state == nullptr)
        return;
    if (!state->VISIBLE.m_value)
    {
        // The loader is used only when there is both a preset and a loader; if either is missing,
        // the flags are written directly below.
        if (descriptor != nullptr && m_screen.m_loader)
        {
            m_screen.loadQuickPreset (*descriptor);
        }
        else
        {
            // The on flag is written first, so whatever reacts to VISIBLE already finds the module
            // switched on.
            write (state->on, true);
            write (state->VISIBLE, true);
            // The added module's panel is the one seen when the screen fades, as a quick preset loaded with
            // its select flag shows it.
            m_screen.m_remembered->select (document, m_warpelId);
        }
        // The look follows at once, without waiting for the state's listeners.
        m_addButton->getValueAdapter()->setIndex (1);
        setItemsActive (false);
    }
    else
    {
        // The click stepped the face off; the module is still in the rack, and no change of its flag will
        // come to set the face back before the browser opens again.
        m_addButton->getValueAdapter()->setIndex (1);
        m_screen.m_remembered->select (document, m_warpelId);
    }
    // The fade follows in both cases, even when the module was already selected and select() had
    // nothing to write.
    m_screen.fadeOut();
}

// ---------------------------------------------------------------------------------------------------------------

WarpelScreen::WarpelScreen (const UicCarrier& owner, PluginState& document,
                            const std::vector<QuickPresetGroup>* quickPresets)
    : WarpelScreen (owner, document, quickPresets, std::make_unique<RememberedSections>(), nullptr)
{
}

WarpelScreen::WarpelScreen (const UicCarrier& owner, PluginState& document,
                            const std::vector<QuickPresetGroup>* quickPresets, RememberedSections& remembered)
    : WarpelScreen (owner, document, quickPresets, nullptr, &remembered)
{
}

// The public constructors set exactly one of `own` and `remembered`. The pointer is taken from
// m_ownRemembered, since `own` has been moved from by then; this relies on m_ownRemembered being
// declared before m_remembered.
WarpelScreen::WarpelScreen (const UicCarrier& owner, PluginState& document,
                            const std::vector<QuickPresetGroup>* quickPresets,
                            std::unique_ptr<RememberedSections> own, RememberedSections* remembered)
    : ImagePanel (owner), m_document (document), m_quickPresets (quickPresets),
      m_ownRemembered (std::move (own)),
      m_remembered (remembered != nullptr ? remembered : m_ownRemembered.get())
{
    // Without a UI context there is no styles cache to resolve the style with, so the screen
    // starts with an empty attribute set.
    replaceStyle (getUiContext() != nullptr
                      ? StyleWrapper (&ProductStyles::warpelScreenStyle) (getUiContext()->getStylesCache())
                      : AttributeListSet{});
    // The order matters: update() walks m_boxes and uses m_closeButton, which createUi() fills in,
    // and the listeners come last so that their callbacks meet a complete screen.
    createUi();
    update();
    registerListeners();
    setVisible (false);
}

WarpelScreen::~WarpelScreen()
{
    // Listeners go before the other members, because their callbacks capture this and reach the
    // boxes, the close button and the screen's own remembered sections. The root listeners are
    // released newest first.
    while (!m_listeners.empty())
        m_listeners.pop_back();
    m_valueListeners.clear();
}

const StyleClass& WarpelScreen::getStyleClass() const
{
    return mergedStyleClass<WarpelScreen> (Configurable::getStyleClassId());
}

const QuickPresetGroup& WarpelScreen::quickPresetsOf (WarpelId id) const
{
    // WarpelRack keeps the returned reference, so the empty group must be static. A null list or
    // an id past its end yields it: with 10 groups, id 9 gets the last one and id 10 the empty
    // one.
    static const QuickPresetGroup none;
    const auto index = static_cast<std::size_t> (id);
    return m_quickPresets != nullptr && index < m_quickPresets->size() ? (*m_quickPresets)[index] : none;
}

void WarpelScreen::loadQuickPreset (const QuickPresetDescriptor& descriptor)
{
    // Nothing to load with while no loader is installed.
    if (m_loader)
        m_loader (descriptor);
}

void WarpelScreen::createUi()
{
    const auto* background = []() -> const BinaryObject*
    {
        const auto states = embeddedIconStates ("background_small.svg");
        return states[0].resource;
    }();
    if (background != nullptr)
    {
        setImage (*background, false);
        // Being opaque promises JUCE that the screen fills its whole area, so what lies behind
        // need not be painted. Only the branch with a picture can promise that.
        setOpaque (true);
    }
    else
    {
        // Without its picture the screen still covers the module panel area (and stays see-through).
        setSize (fallbackWidth, fallbackHeight);
    }

    auto title = std::make_unique<LabelElement> (this, LabelText ("WARPELS & TOOLS"),
                                                 StyleWrapper (&ProductStyles::warpelScreenTitleStyle));
    // The title takes its width from its own text here, because TopLeftHeight below sets just the
    // corner and the height of 20 and leaves the width alone.
    if (auto size = title->getDefaultSize())
        title->setSize (size->x, size->y);
    addOwned (std::move (title), TopLeftHeight (18, 16, 20));

    auto close = makeButton (this, StyleWrapper (&ProductStyles::warpelScreenCloseBackStyle),
                             makeIconButtonLayout (closeButtonFallbackSize));
    close->addElement (
        frontId, std::make_unique<SvgElement> (this, embeddedIconStates ("icon_close_preset_browser.1a.svg"),
                                               StyleWrapper (&ProductStyles::warpelScreenCloseSvgStyle)));
    close->setOnClick ([this] { fadeOut(); });
    // The position comes from getWidth(), so the screen's size has to be settled before this line.
    // At the fallback width of 1040 the button's right edge lies at 1026.
    m_closeButton = &addOwned (std::move (close), TopRight (getWidth() - 14, 11));

    for (auto id : getDefaultWarpelOrder())
    {
        const auto& config = getWarpelConfig (id);
        // A disabled module gets no box and takes up no cell in the grid.
        if (!config.enabled)
            continue;
        // Boxes are stored in the default order, and update() hands out the grid cells in that
        // same order.
        m_boxes.push_back (&addOwned (std::make_unique<WarpelRack> (*this, id, quickPresetsOf (id))));
    }

    addOwned (std::make_unique<Box> (*this, StyleWrapper (&ProductStyles::warpelScreenDividerStyle)),
              Bounds (m_layout.separator()));
}

// Null for a module that is disabled or not in the default order, so callers have to test the
// result.
WarpelScreen::WarpelRack* WarpelScreen::findBox (WarpelId id) const
{
    for (auto* box : m_boxes)
        if (box->getWarpelId() == id)
            return box;
    return nullptr;
}

void WarpelScreen::update()
{
    // Modules and tools are counted apart because each kind fills its own grid: the order module,
    // tool, module gives warpelBox (0), toolBox (0), warpelBox (1).
    int warpels = 0, tools = 0;
    bool anyVisible = false;
    for (auto* box : m_boxes)
    {
        const auto id = box->getWarpelId();
        const auto& config = getWarpelConfig (id);
        const bool visible = m_document.isModuleVisible (id);
        anyVisible = anyVisible || visible;
        box->getAddButton().getValueAdapter()->setIndex (visible ? 1 : 0);
        // The preset buttons work only while the module is out of the rack, as a preset is a way
        // of adding it.
        box->setItemsActive (!visible);
        box->setBounds (config.isTool ? m_layout.toolBox (tools++) : m_layout.warpelBox (warpels++));
        box->setVisible (true);
        box->getAddButton().setTip (
            Texts::get().warpelRackWarpelScreenAdd.format ({{"warpelName", config.listName}}));
    }
    // With none of the boxes' modules in the rack the close button goes away, in keeping with
    // mouseUp(), which does not close the browser over an empty rack either.
    m_closeButton->setVisible (anyVisible);
}

void WarpelScreen::registerListeners()
{
    // Each flag triggers a full update() rather than a change to one box, because the close button
    // depends on all the flags together. Modules without a state are passed over.
    for (auto id : getDefaultWarpelOrder())
        if (auto* state = m_document.getModuleState (id))
            m_valueListeners.emplace_back (static_cast<SimpleStateModel<bool>&> (state->VISIBLE)
                                               .addValueListener (true, [this] (bool) { update(); }));

    if (m_ownRemembered != nullptr)
        m_valueListeners.push_back (rememberSelectedSections (m_document, *m_ownRemembered));

    auto onRootUpdate = [this] (const StateUpdateContext& context)
    {
        // Unforced changes are dropped here, since the VISIBLE listeners above already deal with
        // single modules.
        if (!context.isForced())
            return;
        // After a forced update a filled rack sends the browser away, while an empty one keeps it
        // as it is, with its boxes refreshed.
        if (isAnyWarpelVisible (m_document))
            fadeOut();
        else
            update();
    };
    auto rootListener =
        std::make_unique<StateModel::FunctionListener<decltype (onRootUpdate)>> (onRootUpdate);
    // The document receives a bare pointer and m_listeners takes the ownership. Moving the
    // unique_ptr does not move the object, so the pointer stays valid.
    m_document.addListener (rootListener.get());
    m_listeners.push_back (std::move (rootListener));

    // Bypass changes none of the children, just the overlay drawn in paintOverChildren(), so a
    // repaint is enough.
    m_valueListeners.emplace_back (static_cast<SimpleStateModel<bool>&> (m_document.bypassed)
                                       .addValueListener (true, [this] (bool) { repaint(); }));
}

void WarpelScreen::mouseUp (const juce::MouseEvent& e)
{
    ImagePanel::mouseUp (e);
    // A click on the screen's bare area closes the browser, unless the rack is empty and there is
    // no module panel to go back to.
    if (isAnyWarpelVisible (m_document))
        fadeOut();
}

void WarpelScreen::visibilityChanged()
{
    ImagePanel::visibilityChanged();
    // A screen shown again after a fade is never left transparent.
    if (isVisible() && getAlpha() != 1.0f)
        setAlpha (1.0f);
}

// Painted after the children, so the overlay tints the boxes as well. Without a BYPASS_OVERLAY
// attribute the colour is fully transparent and nothing shows.
void WarpelScreen::paintOverChildren (juce::Graphics& g)
{
    if (!m_document.bypassed.m_value)
        return;
    g.setColour (getAttribute (WarpelScreenKeys::BYPASS_OVERLAY, juce::Colour (0x00000000u)));
    g.fillRect (getLocalBounds());
}
} // namespace wr
