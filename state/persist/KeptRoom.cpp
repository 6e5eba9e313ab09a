/*
 * Counts items as a save's elements and properties pass, and decides for each kept element whether
 * it still fits; the child counts form a stack with the innermost open element on top.
 */
#include "state/persist/KeptRoom.h"

#include "state/persist/StateContainer.h"

namespace wr
{
void KeptRoomSink::beginElement (const juce::String&)
{
    if (!m_children.empty())
        ++m_children.back();
    m_children.push_back (0);
    ++m_items;
}

void KeptRoomSink::setProperty (const juce::Identifier&, const juce::var& value)
{
    m_items += itemsOf (value);
}

void KeptRoomSink::endElement()
{
    if (!m_children.empty())
        m_children.pop_back();
}

bool KeptRoomSink::admitsKept (const juce::String& path, size_t index, const juce::ValueTree& element)
{
    const auto items = itemsOf (element);
    // Strictly less, as the element itself takes a place; a negative room means no limit. With
    // room 5, elements of 3, 3 and 2 items are admitted, left out and admitted.
    const bool fits = (m_children.empty() || m_children.back() < StateContainer::maxChildrenPerElement) &&
                      (m_room < 0 || items <= m_room);
    if (!fits)
    {
        m_leftOut.push_back ({{path, index}, element});
        return false;
    }
    if (m_room >= 0)
        m_room -= items;
    return true;
}

int64_t KeptRoomSink::itemsOf (const juce::var& value)
{
    // The binary reader counts a list and each of its items (the XML form holds a list as one text).
    int64_t items = 1;
    // The list [1, [2, 3]] counts 5: two lists and three numbers.
    if (const auto* list = value.getArray())
        for (const auto& item : *list)
            items += itemsOf (item);
    return items;
}

int64_t KeptRoomSink::itemsOf (const juce::ValueTree& element)
{
    // An element with two plain properties and one empty child counts 4.
    int64_t items = 1;
    for (int i = 0; i < element.getNumProperties(); ++i)
        items += itemsOf (element[element.getPropertyName (i)]);
    for (const auto& child : element)
        items += itemsOf (child);
    return items;
}
} // namespace wr
