/*
 * Keeps lists of distinct module ids and turns them into the values of the document's rack slots.
 * Lists change through insert and remove, which shift the array in place and leave no repeats or
 * gaps. A writer first extends the visible order with complete, then passes it to writeSlots or
 * writeSlotsDirect, which differ only in the modifier and context used for each slot.
 */
#include "state/document/WarpelSlotOrder.h"

namespace wr
{
WarpelOrder::WarpelOrder (std::initializer_list<WarpelId> ids)
{
    for (auto id : ids)
        add (id);
}

int WarpelOrder::indexOf (WarpelId id) const noexcept
{
    for (int i = 0; i < m_size; ++i)
        if (m_ids[(size_t)i] == id)
            return i;
    return -1;
}

bool WarpelOrder::add (WarpelId id) noexcept
{
    return insert (m_size, id);
}

bool WarpelOrder::insert (int position, WarpelId id) noexcept
{
    if (isFull() || contains (id))
        return false;
    position = juce::jlimit (0, m_size, position);
    // Shifts from the back so that no id is overwritten before it is copied: inserting at 1 into
    // three ids moves entry 2 to 3, then entry 1 to 2.
    for (int i = m_size; i > position; --i)
        m_ids[(size_t)i] = m_ids[(size_t)(i - 1)];
    m_ids[(size_t)position] = id;
    ++m_size;
    return true;
}

void WarpelOrder::remove (WarpelId id) noexcept
{
    const int index = indexOf (id);
    if (index < 0)
        return;
    for (int i = index; i + 1 < m_size; ++i)
        m_ids[(size_t)i] = m_ids[(size_t)(i + 1)];
    --m_size;
}

bool WarpelOrder::operator== (const WarpelOrder& other) const noexcept
{
    if (m_size != other.m_size)
        return false;
    for (int i = 0; i < m_size; ++i)
        if (m_ids[(size_t)i] != other.m_ids[(size_t)i])
            return false;
    return true;
}

const std::array<WarpelId, WarpelSlotOrder::kNumDefaultOrderModules>&
WarpelSlotOrder::getDefaultModuleOrder() noexcept
{
    return WarpelTables::defaultRackOrder;
}

bool WarpelSlotOrder::isEnabledInBuild (WarpelId id) noexcept
{
    for (auto enabled : getDefaultModuleOrder())
        if (enabled == id)
            return true;
    return false;
}

WarpelOrder WarpelSlotOrder::complete (WarpelOrder order) noexcept
{
    // add skips ids already held, so the given order stays in front and only the missing ids
    // follow.
    for (int value = 0; value < kNumWarpelIds && !order.isFull(); ++value)
        order.add (static_cast<WarpelId> (value));
    return order;
}

void WarpelSlotOrder::writeSlots (WarpelSlots& slots, const WarpelOrder& completeOrder)
{
    for (int i = 0; i < slots.size(); ++i)
        if (auto* element = slots.getElement (i))
            element->getSimpleModifier()->setValue (
                i < completeOrder.size() ? completeOrder[i] : firstWarpelId, element->getDefaultContext());
}

void WarpelSlotOrder::writeSlotsDirect (WarpelSlots& slots, const WarpelOrder& completeOrder,
                                        StateUpdateContext context)
{
    for (int i = 0; i < slots.size(); ++i)
        if (auto* element = slots.getElement (i))
            element->getDirectModifier()->setValue (
                i < completeOrder.size() ? completeOrder[i] : firstWarpelId, context);
}

int WarpelSlotOrder::getDropPosition (int x, int leftOffset, int pitch, int count) noexcept
{
    if (count <= 0 || pitch <= 0)
        return 0;
    // With offset 10 and pitch 40, x 109 gives 119 / 40 = 2 and x 110 gives 120 / 40 = 3; a count
    // of 3 then clamps both to 2.
    const int position = (x - leftOffset + pitch / 2) / pitch;
    return juce::jlimit (0, count - 1, position);
}

bool WarpelSlotOrder::moveModule (WarpelOrder& visibleOrder, WarpelId id, int position) noexcept
{
    if (position >= 0 && position < visibleOrder.size() && visibleOrder[position] == id)
        return false;
    // Removal comes first because insert refuses an id still held. The position is therefore the
    // final index: moving the first of four modules to 2 gives second, third, first, fourth.
    visibleOrder.remove (id);
    visibleOrder.insert (position, id);
    return true;
}

void WarpelSlotOrder::writeAfterQuickPreset (WarpelSlots& slots, WarpelOrder orderBefore, WarpelId added,
                                             StateUpdateContext context)
{
    // A number that names no module would take a place that complete needs for a real one.
    if (isModuleId (static_cast<int> (added)))
        orderBefore.add (added);
    writeSlotsDirect (slots, complete (orderBefore), context);
}
} // namespace wr
