#pragma once

#include "state/codec/LargeRoom.h"
#include "state/codec/TreeSink.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace wr
{
/** Writes the elements it receives straight into the binary stream form of a tree, the bytes that
    juce::ValueTree::writeToStream writes for the tree the same elements build, without building it. An
    element's child count precedes its children in that form: each has room kept in place, and the counts are
    filled in (and the bytes closed up) when the bytes are first handed out. */
class BinaryTreeWriter final : public TreeSink
{
public:
    /** Starts in the room the last large tree written in the process left behind, if any. */
    BinaryTreeWriter();
    /** Leaves the room of a large tree for the next writer. */
    ~BinaryTreeWriter() override;

    /** A property the root gets after its own ones, as setting it on the finished tree would (in the place of
        one of the same name, else last). Must be given before the root begins. */
    void setRootProperty (const juce::Identifier& name, const juce::var& value);

    void beginElement (const juce::String& type) override;
    void setProperty (const juce::Identifier& name, const juce::var& value) override;
    void endElement() override;
    /** Writes the element's leading bytes (type, property count, "id" and the name "value") from a copy
        made the first time the type and name meet, so both texts must outlive the writer. */
    void valueElement (const juce::String& type, const juce::String* id, const juce::var& value) override;
    void valueElement (const juce::String& type, const juce::String* id, const Value& value) override;
    /** Writes a record whose children are all numbers or truth values from the bytes of the first record of
        its shape (the texts and kinds of the record and of its children), with the values put in their
        places: its texts must outlive the writer too. Any other record goes the general way. */
    void recordElement (const juce::String& type, const juce::String* id, const ValueChild* children,
                        size_t count) override;
    /** The same for records in a row, their shape found once. */
    void recordElements (const juce::String& type, const ValueChild* children, size_t count,
                         size_t records) override;

    /** True when the elements form one finished tree whose properties each came before the element's first
        child. Anything else (which the document encoder never produces) cannot be streamed: the caller then
        builds the tree instead. */
    bool isComplete() const noexcept { return !m_failed && m_finished; }

    /** The tree's bytes, valid while the writer lives; none unless complete. The first call fills in the
        child counts, after which the writer takes no more elements. */
    struct View
    {
        const char* data;
        size_t size;
    };
    View getBytes();
    /** Appends the tree's bytes; writes nothing unless complete. */
    void writeTo (juce::OutputStream& output);

    /** A growing run of bytes, appended to without the range checks and calls of a vector's insert (most
        appends are a few bytes). */
    class Bytes
    {
    public:
        void append (const void* data, size_t size)
        {
            if (size == 0)
                return;
            if (size > m_capacity - m_size)
                grow (size);
            std::memcpy (m_data.get() + m_size, data, size);
            m_size += size;
        }
        void push (char byte)
        {
            if (m_size == m_capacity)
                grow (1);
            m_data[m_size++] = byte;
        }
        /** Bytes [from, to) become the given ones, those behind them move. */
        void replace (size_t from, size_t to, const Bytes& bytes);
        void clear() noexcept { m_size = 0; }
        void reserve (size_t capacity)
        {
            if (capacity > m_capacity)
                grow (capacity - m_size);
        }
        size_t capacity() const noexcept { return m_capacity; }
        const char* data() const noexcept { return m_data.get(); }
        char* data() noexcept { return m_data.get(); }
        size_t size() const noexcept { return m_size; }
        /** Keeps the first `size` bytes. */
        void truncate (size_t size) noexcept { m_size = std::min (size, m_size); }

    private:
        void grow (size_t more);

        RoomBytes m_data;
        size_t m_size = 0, m_capacity = 0;
    };

private:
    /** The innermost element's property of that name takes the value, in its place or last. */
    void setPendingProperty (const juce::Identifier& name, const juce::var& value);
    /** Writes the type and properties of the innermost element; a leaf's child count (0) goes with them. */
    void writeHeader (bool leaf);
    /** Writes the header of the innermost open element, counts the new child and says whether one can be
        written now. */
    bool openChild();
    /** The leading bytes of a value element with the type and "id" (null for none), as a range of m_heads. */
    std::pair<size_t, size_t> headOf (const juce::String& type, const juce::String* id);
    static size_t slotOf (const char* type, const char* id, size_t slots) noexcept;
    /** Closes up the room kept for the child counts, writing each count into it. */
    void fillCounts();

    /** The bytes so far, without the child counts of elements with children. */
    Bytes m_body;
    /** The innermost element until its header is written: its type (with its zero), then its properties in
        their stream form, each found by its name (an identifier's pooled text, compared by address as
        identifiers compare). */
    Bytes m_pending;
    size_t m_pendingTypeBytes = 0;
    struct PendingProperty
    {
        const char* name;
        size_t start, end;
    };
    std::vector<PendingProperty> m_pendingProperties;
    bool m_headerPending = false;
    std::vector<std::pair<juce::Identifier, juce::var>> m_rootProperties;
    /** The leading bytes of the value elements written so far, found by the addresses of the texts of their
        type and "id" in a table of twice as many slots as entries or more (an empty slot has no type). */
    Bytes m_heads;
    struct Head
    {
        const char* type = nullptr;
        const char* id = nullptr;
        size_t start = 0, end = 0;
    };
    std::vector<Head> m_headSlots;
    size_t m_headCount = 0;
    /** The records' shapes: their texts (by address: the type, the "id", then each child's type and "id")
        and their children's kinds, the bytes of a record of the shape (a range of m_records) and where in
        them each child's value goes. Documents have a few; at most maxRecordShapes are kept. */
    struct RecordShape
    {
        std::vector<const char*> texts;
        std::vector<Value::Kind> kinds;
        std::vector<size_t> places;
        size_t start = 0, end = 0;
    };
    static constexpr size_t maxRecordShapes = 64;
    /** Writes a record of the shape with these children's values. */
    void writeRecord (const RecordShape& shape, const ValueChild* children);
    /** The shape of the record, made on its first use; null when the writer already keeps the most. */
    const RecordShape* shapeOf (const juce::String& type, const juce::String* id, const ValueChild* children,
                                size_t count);
    std::vector<RecordShape> m_recordShapes;
    size_t m_lastRecordShape = 0;
    Bytes m_records;
    /** Child counts in the order of the room kept for them in the body. */
    struct Count
    {
        size_t position;
        int children;
    };
    std::vector<Count> m_counts;
    /** For each open element, its entry in m_counts once its header is written. */
    std::vector<size_t> m_open;
    bool m_finished = false;
    bool m_failed = false;
    bool m_countsFilled = false;
};
} // namespace wr
