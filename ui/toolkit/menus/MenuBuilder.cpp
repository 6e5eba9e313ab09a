/*
 * Assembles a popup menu level by level and draws the icons of its items. Each open sub-menu is a
 * `Level` on a stack above the root; additions go to the top level, and `popSubMenu` moves the
 * finished menu into the one below. Two flags per level decide when column marks are written:
 * `columnHasItems` tells whether the column is open, `explicitMark` whether a mark has just been
 * placed by hand. `createItemIcon` packs the eight state pictures of an item into one drawable,
 * and `addItemIcon` makes the matching element in a control.
 */
#include "ui/toolkit/menus/MenuBuilder.h"

#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/lookandfeel/QvLookAndFeel.h"
#include "ui/toolkit/svg/Svg.h"

#include <array>

namespace wr
{
MenuBuilder::MenuBuilder (const UicCarrier& carrier, const StyleWrapper& style)
    : UicCarrier (carrier), m_factory (carrier)
{
    replaceStyle (style (getUiContext()->getStylesCache()));
}

MenuBuilder::~MenuBuilder() = default;

const StyleClass& MenuBuilder::getStyleClass() const
{
    return mergedStyleClass<MenuBuilder> (Configurable::getStyleClassId());
}

// Writes the top mark ahead of a column's first entry, unless `explicitTopMark` already did, so it
// must run before the entry is added. Clearing `explicitMark` afterwards lets `closeColumn` write
// the bottom mark later.
void MenuBuilder::openColumn (Level& level)
{
    if (!level.columnHasItems && !level.explicitMark)
    {
        level.explicitMark = true;
        m_factory.addColumnTopMark (level.menu);
    }

    level.columnHasItems = true;
    level.explicitMark = false;
}

void MenuBuilder::closeColumn (Level& level)
{
    if (level.columnHasItems && !level.explicitMark)
    {
        level.explicitMark = true;
        m_factory.addColumnBottomMark (level.menu);
    }

    level.columnHasItems = false;
    level.explicitMark = false;
}

MenuBuilder& MenuBuilder::closeColumn()
{
    closeColumn (current());
    return *this;
}

MenuBuilder& MenuBuilder::explicitTopMark()
{
    current().explicitMark = true;
    m_factory.addColumnTopMark (current().menu);
    return *this;
}

MenuBuilder& MenuBuilder::explicitBottomMark()
{
    current().explicitMark = true;
    m_factory.addColumnBottomMark (current().menu);
    return *this;
}

// Changes no flags, so `closeColumn` has to come first: otherwise the next item counts as part of
// the old column and gets no top mark.
MenuBuilder& MenuBuilder::columnBreak()
{
    auto& menu = current().menu;
    juce::PopupMenu::Item* last = nullptr;

    for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
        last = &it.getItem();

    if (last != nullptr)
        last->shouldBreakAfter = true;

    return *this;
}

MenuBuilder& MenuBuilder::addItem (const juce::String& text, int id, const MenuItemIcon& icon, bool enabled)
{
    auto& level = current();
    openColumn (level);
    auto drawable = createItemIcon (icon, *this);
    auto itemText = text;

    if (drawable != nullptr)
    {
        // The width is cut to whole pixels, so 24.7 gives 24, and put ahead of the text as markup.
        // `text` itself goes in as it is, so callers must escape names.
        const auto box = drawable->getBoundingBox();
        const int width = static_cast<int> (box.topLeft.getDistanceFrom (box.topRight));
        itemText = m_factory.getLookAndFeel().getMenuStyle().braceMarker + juce::String (width) + "}" + text;
    }

    level.menu.addItem (id, itemText, enabled, false, std::move (drawable));
    return *this;
}

// Ids passed explicitly do not advance the counter: after `addItem (a, 7)` on a new builder, the
// first item without an id gets 1.
MenuBuilder& MenuBuilder::addItem (const juce::String& text, const MenuItemIcon& icon, bool enabled)
{
    return addItem (text, takeNextItemId(), icon, enabled);
}

MenuBuilder& MenuBuilder::addIconHeader (const juce::String& text, const MenuItemIcon& icon)
{
    auto& level = current();
    juce::PopupMenu::Item item (text);
    item.itemID = 0;
    item.isSectionHeader = true;
    item.image = createItemIcon (icon, *this);
    // Sets the flags itself instead of calling `openColumn`, which is what leaves out the top
    // mark; the bottom mark still follows on closing.
    level.columnHasItems = true;
    level.explicitMark = false;
    level.menu.addItem (std::move (item));
    return *this;
}

MenuBuilder& MenuBuilder::addHeader (const juce::String& text)
{
    auto& level = current();
    level.columnHasItems = true;
    level.explicitMark = false;
    level.menu.addSectionHeader (text);
    return *this;
}

MenuBuilder& MenuBuilder::addColumnHeader (const juce::String& text)
{
    auto& level = current();
    level.columnHasItems = true;
    level.explicitMark = false;
    m_factory.addSectionHeader (level.menu, text);
    return *this;
}

MenuBuilder& MenuBuilder::addSeparator()
{
    auto& level = current();
    openColumn (level);
    level.menu.addSeparator();
    return *this;
}

// References from `getCurrentMenu` may dangle after this call, since growing `m_levels` can move
// the levels.
MenuBuilder& MenuBuilder::pushSubMenu (const juce::String& name, bool enabled)
{
    Level level;
    level.name = name;
    level.enabled = enabled;
    m_levels.push_back (std::move (level));
    return *this;
}

MenuBuilder& MenuBuilder::popSubMenu()
{
    jassert (!m_levels.empty());

    if (m_levels.empty())
        return *this;

    auto popped = std::move (m_levels.back());
    closeColumn (popped);
    m_levels.pop_back();

    auto& below = current();
    openColumn (below);
    below.menu.addSubMenu (popped.name, std::move (popped.menu), popped.enabled);
    return *this;
}

// Takes the root menu alone, so each pushed sub-menu must have been popped before, or its items
// are left out.
juce::PopupMenu MenuBuilder::takeMenu()
{
    closeColumn (current());
    return std::exchange (m_root.menu, juce::PopupMenu());
}

//==============================================================================
namespace
{
    /** The key that colours each icon slot and the slot to try next when the style lacks it. */
    struct IconSlot
    {
        const SvgColoursKey* key;
        int fallback;
    };

    // The chains end at slot 0, which names itself: slot 6 tries ICON_INACTIVE, then slot 2's
    // ICON_TICKED, then ICON_NORMAL. A new entry must not form a longer loop, or `colourSlot`
    // might not end.
    const std::array<IconSlot, 8>& iconSlots()
    {
        static const std::array<IconSlot, 8> slots{{
            {&MenuBuilderKeys::ICON_NORMAL, 0},
            {&MenuBuilderKeys::ICON_HOVER, 0},
            {&MenuBuilderKeys::ICON_TICKED, 0},
            {&MenuBuilderKeys::ICON_HOVER_TICKED, 1},
            {&MenuBuilderKeys::ICON_INACTIVE, 0},
            {&MenuBuilderKeys::ICON_INACTIVE_TICKED, 1},
            {&MenuBuilderKeys::ICON_INACTIVE, 2},
            {&MenuBuilderKeys::ICON_INACTIVE_TICKED, 1},
        }};
        return slots;
    }

    /** Places a composite at `area` drawn at its natural size: content and target rectangles alike. */
    void setArea (juce::DrawableComposite& composite, const juce::Rectangle<float>& area)
    {
        composite.setContentArea (area);
        composite.setBoundingBox (area);
    }

    // Uses the colours of the first key found and ignores the rest of the chain; with none found
    // the picture keeps its own colours.
    void colourSlot (Svg& svg, const AttributeList& style, int slot)
    {
        for (;;)
        {
            if (const auto* colours = style.find (*iconSlots()[static_cast<std::size_t> (slot)].key))
            {
                for (const auto& [index, colour] : *colours)
                    svg.setColour (index, colour);
                return;
            }

            const int next = iconSlots()[static_cast<std::size_t> (slot)].fallback;

            if (next == slot)
                return;

            slot = next;
        }
    }
} // namespace

std::unique_ptr<juce::DrawableComposite> MenuBuilder::createItemIcon (const MenuItemIcon& icon,
                                                                      const MenuBuilder& builder)
{
    if (!icon.icons.has_value())
        return nullptr;

    auto* context = builder.getUiContext();
    auto style = builder.getAttributes();

    if (icon.style != nullptr)
    {
        const auto& lists = (*icon.style) (context->getStylesCache());

        // A style may hold fewer lists than there are kinds, so the index wraps: kind 5 with 2
        // lists takes list 1. An empty set leaves the builder's style alone.
        if (!lists.empty())
            style = AttributeList::merged (
                style, lists[static_cast<std::size_t> (builder.getKindIndex()) % lists.size()]);
    }

    const auto borders = style.get (BORDERS, juce::BorderSize<float>());
    const float top = borders.getTop(), left = borders.getLeft(), bottom = borders.getBottom(),
                right = borders.getRight();
    const bool bordered = top + left + bottom + right != 0.0f;

    auto composite = std::make_unique<juce::DrawableComposite>();
    std::optional<juce::Rectangle<float>> unionArea;

    for (int slot = 0; slot < 8; ++slot)
    {
        auto svg = createSvg ((*icon.icons)[static_cast<std::size_t> (slot)],
                              *context->getData().getSvgSourceCache());
        colourSlot (*svg, style, slot);

        while (composite->getNumChildComponents() < slot)
        {
            addOwnedAndMakeVisible (*composite, std::make_unique<juce::DrawableImage>());
        }

        const auto size = svg->getContentBounds();
        juce::Rectangle<float> area;

        if (bordered)
        {
            auto wrapper = std::make_unique<juce::DrawableComposite>();
            // A 16 x 16 picture with borders of 2 left, 4 right and 1 above and below gets an area
            // of 22 x 18, with the picture moved by (2, 1).
            svg->setTransform (juce::AffineTransform::translation (left, top));
            area = {0.0f, 0.0f, (float)size.getWidth() + left + right,
                    (float)size.getHeight() + top + bottom};
            setArea (*wrapper, area);
            addOwnedAndMakeVisible (*wrapper, std::move (svg));
            addOwnedAndMakeVisible (*composite, std::move (wrapper));
        }
        else
        {
            area = size.toFloat();
            addOwnedAndMakeVisible (*composite, std::move (svg));
        }

        // Blank pictures do not count. Slots of 16 x 16 and 20 x 12 at the origin share 20 x 16,
        // so the item's size stays the same in each state.
        if (area.getWidth() > 0.0f && area.getHeight() > 0.0f)
            unionArea = unionArea.has_value() ? unionArea->getUnion (area) : area;
    }

    if (unionArea.has_value())
        setArea (*composite, *unionArea);

    juce::String name;

    if (style.get (REPLACES_TICK, false))
        name << "%";

    if (style.get (USE_FULL_AREA, false))
        name << "!";

    // With both prefixes and the default justification the name is "%!34".
    name << juce::String (
        style.get (JUSTIFICATION, juce::Justification (juce::Justification::centredRight)).getFlags());
    composite->setName (name);
    return composite;
}

void MenuBuilder::addItemIcon (const MenuItemIcon& icon, CompositeControl* control,
                               const AttributeListSet& builderLists, bool showByDefault, int itemId)
{
    if (control == nullptr || !icon.showElement.value_or (showByDefault))
        return;

    SvgStates states;

    // The element's own pictures win; else the item's first icon serves for each state; with
    // neither, no element is made.
    if (icon.elementIcons.has_value())
        states = *icon.elementIcons;
    else if (icon.icons.has_value())
        states.fill ((*icon.icons)[0]);
    else
        return;

    auto element = std::make_unique<SvgElement> (&control->getCarrier(), states, StyleWrapper());

    if (icon.elementStyle != nullptr)
        element->setStyle (*icon.elementStyle);
    else
        element->replaceStyle (builderLists);

    // Automatic item ids start at 1, so item 3 pairs with element 2; an id below 1 takes the count
    // of positional parts instead, 4 when there are 4.
    ElementId id = icon.elementId.value_or (
        ElementId (itemId >= 1 ? itemId - 1 : static_cast<int> (control->getPositionalParts().size())));
    control->addElement (id, std::move (element));
}
} // namespace wr
