#pragma once

#include "ui/toolkit/controls/CompositeControl.h"
#include "ui/toolkit/controls/ControlStyleKeys.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/core/UicCarrier.h"
#include "ui/toolkit/menus/MenuFactory.h"
#include "ui/toolkit/style/Configurable.h"
#include "ui/toolkit/style/StylesCache.h"
#include "ui/toolkit/svg/SvgSourceCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <vector>

namespace wr
{
/** The icon of one menu item, and optionally its companion element in a control that mirrors the menu. */
struct MenuItemIcon
{
    /** One picture per icon slot: normal, hover, ticked, hover ticked, inactive, inactive ticked, and two
        more that the look-and-feel reaches as state variants. */
    std::optional<SvgStates> icons;
    /** The item's own style over the builder's, or null. */
    Observed<const StyleWrapper> style = nullptr;
    /** The companion element's pictures (the item's first icon when unset). */
    std::optional<SvgStates> elementIcons;
    Observed<const StyleWrapper> elementStyle = nullptr;
    std::optional<ElementId> elementId;
    std::optional<bool> showElement;
};

/** Assembles a styled popup menu in columns.

    Every column of every level is framed by a column-top and a column-bottom layout item, which the
    look-and-feel reads for the column's spacing: the first item, separator or sub-menu of a column writes
    the top mark, a header opens the column without one, and closing the column (at a sub-menu's end, at
    `takeMenu`) writes the bottom mark. A builder is used once: add, take the menu, destroy. */
class MenuBuilder : public UicCarrier, public Configurable, public MenuBuilderKeys
{
public:
    MenuBuilder (const UicCarrier& carrier, const StyleWrapper& style = {});
    ~MenuBuilder() override;

    MenuBuilder (const MenuBuilder&) = delete;
    MenuBuilder& operator= (const MenuBuilder&) = delete;

    static StyleClass& getStyleClassId() { return MenuBuilderKeys::getStyleClassId(); }
    const StyleClass& getStyleClass() const override;

    /** Adds an item; with an icon the item is made wider by the icon's width. */
    MenuBuilder& addItem (const juce::String& text, int id, const MenuItemIcon& icon = {},
                          bool enabled = true);
    /** Adds an item with the next item id (1, 2, 3 … in the order of adding). */
    MenuBuilder& addItem (const juce::String& text, const MenuItemIcon& icon = {}, bool enabled = true);
    /** A section header with an icon; opens the column without a top mark. */
    MenuBuilder& addIconHeader (const juce::String& text, const MenuItemIcon& icon);
    /** A plain section header; opens the column without a top mark. */
    MenuBuilder& addHeader (const juce::String& text);
    /** A boxed column header; opens the column without a top mark. */
    MenuBuilder& addColumnHeader (const juce::String& text);
    MenuBuilder& addSeparator();

    /** Following items go into a sub-menu named `name`, until the matching `popSubMenu`. */
    MenuBuilder& pushSubMenu (const juce::String& name, bool enabled = true);
    /** Closes the current sub-menu and hangs it into the level below. Only while a sub-menu is open. */
    MenuBuilder& popSubMenu();

    /** Ends the current column with a bottom mark (when it has items and no mark was just written). */
    MenuBuilder& closeColumn();
    /** Starts a new column after the last item of the current level (nothing while that level is empty). */
    MenuBuilder& columnBreak();
    MenuBuilder& explicitTopMark();
    MenuBuilder& explicitBottomMark();

    int getNextItemId() const noexcept { return m_nextItemId; }
    int takeNextItemId() noexcept { return m_nextItemId++; }

    /** The level items are added to now. */
    juce::PopupMenu& getCurrentMenu() noexcept { return current().menu; }
    int getNumSubMenuLevels() const noexcept { return static_cast<int> (m_levels.size()); }

    const MenuFactory& getMenuFactory() const noexcept { return m_factory; }

    /** Closes the current column and moves the finished menu out (the builder's menu is left empty). */
    juce::PopupMenu takeMenu();

    /** The drawable that a menu item shows: one child per icon slot, each recoloured from the ICON keys of
        the builder's style with the item's style over it, named with the placement markup ("%" replaces the
        tick, "!" uses the full item area, then the justification flags). Null without icons. */
    static std::unique_ptr<juce::DrawableComposite> createItemIcon (const MenuItemIcon& icon,
                                                                    const MenuBuilder& builder);

    /** Adds an item's companion element to `control` (nothing when `control` is null or the element is not
        to be shown). */
    static void addItemIcon (const MenuItemIcon& icon, CompositeControl* control,
                             const AttributeListSet& builderLists, bool showByDefault, int itemId);

private:
    struct Level
    {
        juce::PopupMenu menu;
        juce::String name;
        bool enabled = true;
        bool columnHasItems = false;
        bool explicitMark = false;
    };

    Level& current() noexcept { return m_levels.empty() ? m_root : m_levels.back(); }
    void openColumn (Level& level);
    void closeColumn (Level& level);

    MenuFactory m_factory;
    Level m_root;
    std::vector<Level> m_levels;
    int m_nextItemId = 1;
};
} // namespace wr
