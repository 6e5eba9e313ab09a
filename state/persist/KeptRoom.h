#pragma once

#include "state/codec/TreeSink.h"
#include "state/codec/UnreadElements.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>
#include <vector>

namespace wr
{
/** Sees a save through without writing it, counting what the document readers count (`StateContainer`'s
    limits): elements, properties and list items, and the children of each open element. Told how many items
    the document's own members take (`setKeptRoom`), it leaves out each kept element (see `UnreadElements`)
    that would take its element past the children a reader takes or the document past its items, in the
    order the save writes them, and names those it left out: what a save may write of what is kept, so that
    every save of a document reads again. */
class KeptRoomSink final : public TreeSink
{
public:
    void beginElement (const juce::String& type) override;
    void setProperty (const juce::Identifier& name, const juce::var& value) override;
    void endElement() override;
    bool admitsKept (const juce::String& path, size_t index, const juce::ValueTree& element) override;

    /** The items counted so far. */
    int64_t getItems() const noexcept { return m_items; }
    /** The items kept elements may take from here on. */
    void setKeptRoom (int64_t items) noexcept { m_room = items; }
    /** The kept elements left out, and where they are kept. */
    struct LeftOut
    {
        UnreadElements::Place place;
        juce::ValueTree element;
    };
    const std::vector<LeftOut>& getLeftOut() const noexcept { return m_leftOut; }

    /** The items a reader counts for the value, and for the element with all it holds. */
    static int64_t itemsOf (const juce::var& value);
    static int64_t itemsOf (const juce::ValueTree& element);

private:
    int64_t m_items = 0;
    int64_t m_room = -1;
    std::vector<int> m_children;
    std::vector<LeftOut> m_leftOut;
};
} // namespace wr
