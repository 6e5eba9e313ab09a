/*
 * Keeps a row of module tabs in step with the document. The constructor makes the tabs and the add
 * button, subscribes to the document and runs the first layout. From then on a tab gesture arrives
 * through the listener methods, which change the document. layoutButtons then reads the rack order
 * back and places the tabs, run either by those methods or by a document notification. That pass
 * also refills m_shownIds, the left-to-right list of visible tabs from which dragging and removal
 * take their positions.
 */
#include "ui/editor/line/WarpelLine.h"

#include "plugin/registry/WarpelRegistry.h"
#include "state/document/WarpelSlotOrder.h"
#include "state/document/PluginState.h"
#include "ui/toolkit/svg/EmbeddedIcons.h"
#include "ui/styles/Colours.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/elements/SvgElement.h"

namespace wr
{
namespace
{
    /** Non-tool tab widths by min(rack size + 1, 14): narrower once the rack nearly fills the line. */
    constexpr std::array<int, 15> tabWidths{87, 87, 87, 87, 87, 87, 87, 87, 87, 87, 87, 87, 87, 79, 72};
    // Upper limits for the add button's width, the first used by layoutButtons and the second by
    // resized. The space left in the line can make it narrower.
    constexpr int addButtonLayoutWidth = 87;
    constexpr int addButtonResizeWidth = 97;
    // Also the gap kept to the right of the add button and, taken off twice, its height: 48 - 2 *
    // 3 = 42.
    constexpr int addButtonTop = 3;
} // namespace

WarpelLine::WarpelLine (const UicCarrier& owner, PluginState& document, juce::Component* libraryView,
                        juce::Component* screen, RememberedSections& remembered,
                        juce::Component* triggerPanel, const StyleWrapper& style)
    : Box (owner, StyleWrapper()), m_document (document), m_libraryView (libraryView), m_screen (screen),
      m_triggerPanel (triggerPanel), m_remembered (remembered),
      m_visibilities (libraryView, screen, triggerPanel, *this)
{
    // The tabs must exist before layoutButtons runs, because they start hidden and that pass shows
    // the ones in the rack.
    createUi();
    registerListeners();
    layoutButtons();
    setStyle (style);
}

WarpelLine::~WarpelLine()
{
    // Unsubscribe (the last registered first) before the tabs go.
    while (!m_listeners.empty())
        m_listeners.pop_back();
    m_valueListeners.clear();
}

const StyleClass& WarpelLine::getStyleClass() const
{
    return mergedStyleClass<WarpelLine> (Box::getStyleClass());
}

AttributeList WarpelLine::paletteStyle (const Colours& colours)
{
    AttributeList list;
    list.set (Box::BACK, colours.fillOver);
    list.set (WarpelLineKeys::BYPASS_OVERLAY, colours.bypassOverlay);
    return list;
}

int WarpelLine::tabWidthFor (int rackSize)
{
    // One is added to the rack size and the result is capped at the number of modules. With 14
    // modules, a rack of 11 reads entry 12 (87 wide), 12 reads entry 13 (79), and 13 or 14 read
    // entry 14 (72). The clamp below keeps any other count inside the table.
    const int index = std::min (rackSize + 1, static_cast<int> (getDefaultWarpelOrder().size()));
    return tabWidths[static_cast<std::size_t> (
        juce::jlimit (0, static_cast<int> (tabWidths.size()) - 1, index))];
}

void WarpelLine::createUi()
{
    for (auto id : getDefaultWarpelOrder())
    {
        // A module without state gets no tab. Its entry in m_tabs stays null, so code that reads
        // the array has to check for that.
        auto* state = m_document.getModuleState (id);
        if (state == nullptr)
            continue;
        auto tab = std::make_unique<WarpelButton> (this, *this, id, *state);
        tab->createUi();
        tab->registerListeners();
        // The line owns the tab from here on; m_tabs only observes it.
        auto& added = addOwned (std::move (tab));
        added.setVisible (false);
        m_tabs[static_cast<std::size_t> (id)] = &added;
    }

    // As high as a tab without its air above and below.
    auto add = std::make_unique<ClickControl> (
        this, nullptr, makeIconButtonLayout (WarpelButton::height - 2 * addButtonTop));
    add->addElement ("BACK", std::make_unique<BackgroundElement> (
                                 this, StyleWrapper (&ProductStyles::warpelLineAddBackStyle)));
    add->addElement ("FRONT",
                     std::make_unique<SvgElement> (this, embeddedIconStates ("warpel_button_add.1a.svg"),
                                                   StyleWrapper (&ProductStyles::warpelLineAddSvgStyle)));
    add->setOnClick (
        [this]
        {
            // The builder is expected to set m_screen through attachScreen, so the pointer is
            // tested again below. Without a builder the click still closes the other two views.
            if (m_screen == nullptr && m_buildScreen)
                m_buildScreen();
            if (m_screen != nullptr)
                m_screen->setVisible (true);
            if (m_libraryView != nullptr)
                m_libraryView->setVisible (false);
            // Needed for the line itself too: with the library just closed, updateVisibility would
            // keep the line hidden as long as this panel shows.
            if (m_triggerPanel != nullptr)
                m_triggerPanel->setVisible (false);
        });
    m_addButton = &addOwned (std::move (add));
}

void WarpelLine::registerListeners()
{
    // Bypass changes no positions, only the overlay drawn in paintOverChildren, so a repaint is
    // enough.
    auto& bypassed = static_cast<SimpleStateModel<bool>&> (m_document.bypassed);
    m_valueListeners.emplace_back (bypassed.addValueListener (true, [this] (bool) { repaint(); }));

    auto relayout = [this] (const StateUpdateContext&)
    {
        layoutButtons();
        repaint();
    };
    // One listener object serves all the nodes below, so a change in any of them leads to the same
    // full layout.
    auto listener = std::make_unique<StateModel::FunctionListener<decltype (relayout)>> (relayout);
    m_document.selectedSection.addListener (listener.get());
    // Every slot notifies on its own; a whole-array replacement notifies the array.
    m_document.moduleSlots.addListener (listener.get());
    for (int i = 0; i < m_document.moduleSlots.size(); ++i)
        if (auto* slot = m_document.moduleSlots.getElement (i))
            slot->addListener (listener.get());
    // A module that enters the rack without a new slot order (switched on and shown directly) still gets its
    // tab.
    for (auto id : getDefaultWarpelOrder())
        if (auto* state = m_document.getModuleState (id))
            state->VISIBLE.addListener (listener.get());
    // The nodes were handed a plain pointer, so the object must stay alive until the destructor
    // drops it.
    m_listeners.push_back (std::move (listener));
}

void WarpelLine::attachScreen (juce::Component& screen)
{
    m_screen = &screen;
    m_visibilities.add (screen);
    // The component may already be visible when it is attached, and no change would then be
    // reported for it.
    updateVisibility();
}

void WarpelLine::attachTriggerPanel (juce::Component& triggerPanel)
{
    m_triggerPanel = &triggerPanel;
    m_visibilities.add (triggerPanel);
    updateVisibility();
}

WarpelButton* WarpelLine::getTab (WarpelId id) const
{
    // An id outside the array gives null, the same answer as for a module without a tab.
    const int index = static_cast<int> (id);
    return index >= 0 && index < kNumWarpelIds ? m_tabs[static_cast<std::size_t> (index)] : nullptr;
}

void WarpelLine::layoutButtons()
{
    int x = margin;
    m_shownIds.clearQuick();

    // With no module visible the stored selection is not read. firstWarpelId is then only a
    // filler, since the test on hasSelection below keeps tabs from being marked.
    const bool hasSelection = isAnyWarpelVisible (m_document);
    const WarpelId selectedModule =
        hasSelection ? getSectionConfig (m_document.selectedSection.m_value).warpelId : firstWarpelId;

    const auto rack = m_document.getRackOrder();
    const auto order = WarpelSlotOrder::complete (rack);
    const int width = tabWidthFor (rack.size());

    for (auto id : order)
    {
        auto* tab = getTab (id);
        if (tab == nullptr)
            continue;
        // Set before the default size is asked for, so that the size can follow the new width.
        tab->setWidth (width);
        if (auto size = tab->getDefaultSize())
            tab->setSize (size->x, size->y);
        const bool shown = m_document.isModuleVisible (id);
        tab->setVisible (shown);
        // Leaving here before x advances means that a hidden tab makes no gap in the row.
        if (!shown)
            continue;
        m_shownIds.add (static_cast<int> (id));
        tab->setSelected (hasSelection && id == selectedModule);
        tab->updateControlState();
        // A dragged tab stays under the pointer, but x still moves past its slot, so the others
        // leave room for it. Tabs 87 wide start at 3, 93 and 183.
        if (!tab->isDragging())
            tab->setTopLeftPosition (x, 0);
        x += tab->getWidth() + spacing;
    }

    // A drag ends where the row ends.
    for (auto* tab : m_tabs)
        if (tab != nullptr)
            tab->setMaxX (x + margin - tab->getWidth());

    if (m_addButton != nullptr)
    {
        m_addButton->setTopLeftPosition (x, addButtonTop);
        m_addButton->setSize (std::min (getWidth() - x - addButtonTop, addButtonLayoutWidth),
                              m_addButton->getHeight());
    }
    // The set of shown modules may have changed, which can decide whether the add button is
    // needed.
    updateVisibility();
    repaint();
}

void WarpelLine::updateVisibility()
{
    auto isVisibleComponent = [] (juce::Component* c) { return c != nullptr && c->isVisible(); };
    const bool libraryVisible = isVisibleComponent (m_libraryView);

    if (m_addButton != nullptr)
    {
        bool anyMissing = false;
        for (auto id : getDefaultWarpelOrder())
            anyMissing = anyMissing || !m_document.isModuleVisible (id);
        // The button is offered while at least one module is not in the rack, and not while the
        // browser is open, unless the library is visible as well. A null view counts as not
        // visible.
        m_addButton->setVisible (anyMissing && (!isVisibleComponent (m_screen) || libraryVisible));
    }
    setVisible (libraryVisible || !isVisibleComponent (m_triggerPanel));
    repaint();
}

void WarpelLine::watchedVisibilityChanged (juce::Component&)
{
    updateVisibility();
}

void WarpelLine::pick (WarpelId id)
{
    // Clicks and drags both come through here. The trigger panel is left as it is, unlike in the
    // add button's click.
    m_remembered.select (m_document, id);
    if (m_screen != nullptr)
        fadeOutScreen (*m_screen);
    if (m_libraryView != nullptr)
        m_libraryView->setVisible (false);
}

// Nothing changes until the pointer moves; dragMoved does both the selecting and the reordering.
void WarpelLine::dragStarted (WarpelId, int) {}

void WarpelLine::dragMoved (WarpelId id, int x)
{
    pick (id);

    // Every tab has the same width: the first module's stands for them all.
    const auto* tab = getTab (firstWarpelId);
    const int slot = spacing + (tab != nullptr ? tab->getWidth() : tabWidthFor (0));
    const int position = WarpelSlotOrder::getDropPosition (x, margin, slot, m_shownIds.size());
    // Most of a drag stays within one slot; leaving here avoids rewriting the document on each of
    // those moves.
    if (position == m_shownIds.indexOf (static_cast<int> (id)))
        return;

    WarpelOrder newOrder;
    for (int shown : m_shownIds)
        if (shown != static_cast<int> (id))
            newOrder.add (static_cast<WarpelId> (shown));
    // The position counts among the tabs without the dragged one: for A, B, C, moving A to
    // position 1 leaves B, C and gives B, A, C. The loop over m_shownIds must be over before
    // writeSlots, whose notifications can refill that array through layoutButtons.
    newOrder.insert (position, id);
    WarpelSlotOrder::writeSlots (m_document.moduleSlots, WarpelSlotOrder::complete (newOrder));
    // Brings m_shownIds up to date, so that the next move is compared with the new order.
    layoutButtons();
}

void WarpelLine::dragEnded (WarpelId, int)
{
    // Snaps the dropped tab into its slot, provided it no longer reports that it is dragging.
    layoutButtons();
}

void WarpelLine::clicked (WarpelId id)
{
    pick (id);
}

void WarpelLine::removeClicked (WarpelId id)
{
    // The position and the next selection are taken before m_remover runs, while m_shownIds still
    // holds the module. With three tabs, removing the selected one at position 2 gives (2 + 1) % 3
    // = 0, the first tab. Removing an unselected module, or the only one, leaves the selection
    // alone here.
    const int position = m_shownIds.indexOf (static_cast<int> (id));
    const auto selected = getSectionConfig (m_document.selectedSection.m_value).warpelId;
    if (m_shownIds.size() > 1 && position >= 0 && id == selected)
    {
        // The tab to the right takes the selection, or the first when the removed one was last.
        const auto next = static_cast<WarpelId> (m_shownIds[(position + 1) % m_shownIds.size()]);
        m_remembered.select (m_document, next);
    }
    if (m_remover)
        m_remover (id);
    layoutButtons();
}

void WarpelLine::paintOverChildren (juce::Graphics& g)
{
    if (!m_document.bypassed.m_value)
        return;
    // Drawn after the children, so the overlay covers the tabs as well. If the style sets no
    // colour, the fallback is fully transparent.
    g.setColour (getAttribute (WarpelLineKeys::BYPASS_OVERLAY, juce::Colour (0x00000000u)));
    g.fillRect (getLocalBounds());
}

void WarpelLine::resized()
{
    Box::resized();
    repaint();
    // Only the button's width depends on the line's width; its x and the tabs stay where
    // layoutButtons put them.
    if (m_addButton != nullptr)
        m_addButton->setSize (
            std::min (getWidth() - m_addButton->getX() - addButtonTop, addButtonResizeWidth),
            m_addButton->getHeight());
}
} // namespace wr
