/*
 * Builds JUCE popup menus in which an item's id is its one-based position in a list of functions.
 * Adding an item appends to that list, and adding a sub-menu merges the other menu's list into
 * this one, so a single list serves the whole tree. Showing the menu hands the shared list to
 * JUCE's completion callback, which passes the chosen id to the lookup that runs the function.
 */
#include "ui/toolkit/menus/CallbackPopupMenu.h"

#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/lookandfeel/QvLookAndFeel.h"
#include "ui/toolkit/menus/PopupCloseClickAbsorber.h"

namespace wr
{
namespace
{
    // Null when the carrier has no context; the menu then has no look-and-feel of its own and JUCE
    // picks one.
    juce::LookAndFeel* contextLookAndFeel (const UicCarrier& carrier)
    {
        auto* context = carrier.getUiContext();
        return context != nullptr ? context->getLookAndFeel() : nullptr;
    }
} // namespace

CallbackPopupMenu::CallbackPopupMenu (const UicCarrier& carrier, juce::LookAndFeel* lookAndFeel)
    : UicCarrier (carrier), m_callbacks (std::make_shared<std::vector<Callback>>()),
      m_lookAndFeel (lookAndFeel)
{
    setLookAndFeel (m_lookAndFeel);
}

CallbackPopupMenu::CallbackPopupMenu (const UicCarrier& carrier)
    : UicCarrier (carrier), m_callbacks (std::make_shared<std::vector<Callback>>()),
      m_lookAndFeel (contextLookAndFeel (carrier))
{
    setLookAndFeel (m_lookAndFeel);
}

CallbackPopupMenu::~CallbackPopupMenu() = default;

void CallbackPopupMenu::addItem (Callback callback, const juce::String& text, bool enabled, bool ticked)
{
    // The function goes in first, so the new size is its id. Ids therefore start at 1, leaving 0
    // for JUCE's "nothing chosen" result.
    m_callbacks->push_back (std::move (callback));
    juce::PopupMenu::addItem (static_cast<int> (m_callbacks->size()), text, enabled, ticked);
}

void CallbackPopupMenu::addSubMenu (const juce::String& name, const CallbackPopupMenu& sub)
{
    // Renumbering works on a copy because the iterator changes items in place, nested ones
    // included.
    juce::PopupMenu copy (sub);
    const auto& subCallbacks = *sub.m_callbacks;

    for (juce::PopupMenu::MenuItemIterator it (copy, true); it.next();)
    {
        auto& item = it.getItem();

        if (item.itemID == 0)
            continue;

        const auto index = static_cast<std::size_t> (item.itemID - 1);
        // With three functions already here, the sub-menu's item 2 takes its function from index
        // 1, which becomes the fourth entry, so the item's id becomes 4. An id without a function
        // gets an empty one, which keeps ids and positions in step.
        m_callbacks->push_back (index < subCallbacks.size() ? subCallbacks[index] : Callback());
        item.itemID = static_cast<int> (m_callbacks->size());
    }

    juce::PopupMenu::addSubMenu (name, std::move (copy), true);
}

void CallbackPopupMenu::runChosen (const std::shared_ptr<std::vector<Callback>>& callbacks, int itemId)
{
    if (itemId <= 0 || static_cast<std::size_t> (itemId) > callbacks->size())
        return;

    // A copy, so that a function that rebuilds the menu it came from does not destroy itself while it runs.
    auto callback = (*callbacks)[static_cast<std::size_t> (itemId - 1)];

    if (callback)
        callback();
}

void CallbackPopupMenu::showMenuAsync (const juce::PopupMenu::Options& options,
                                       std::function<void()> menuClosed, std::function<void()> closed)
{
    auto* target = options.getTargetComponent();
    auto* context = getUiContext();

    if (target != nullptr && context != nullptr)
        if (auto* absorber = context->getPopupCloseClickAbsorber())
            absorber->openFor (*target, menuClosed, closed);

    // Holds the target weakly, so the callback can tell whether it was deleted while the menu was
    // open.
    auto targetAlive = std::make_shared<juce::Component::BailOutChecker> (target);
    juce::PopupMenu::showMenuAsync (
        options,
        [callbacks = m_callbacks, targetAlive, hadTarget = target != nullptr] (int result)
        {
            if (hadTarget && !targetAlive->shouldBailOut())
                runChosen (callbacks, result);
        });
}
} // namespace wr
