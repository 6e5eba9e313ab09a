#pragma once

#include "state/codec/TreeSink.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace wr
{
/** Writes the elements it receives straight into the binary stream form of a tree, the bytes that
    juce::ValueTree::writeToStream writes for the tree the same elements build, without building it. An
    element's child count precedes its children in that form, so the counts are filled in when the bytes are
    handed out. */
class BinaryTreeWriter final : public TreeSink
{
public:
    BinaryTreeWriter();

    /** A property the root gets after its own ones, as setting it on the finished tree would (in the place of
        one of the same name, else last). Must be given before the root begins. */
    void setRootProperty (const juce::Identifier& name, const juce::var& value);

    void beginElement (const juce::String& type) override;
    void setProperty (const juce::Identifier& name, const juce::var& value) override;
    void endElement() override;

    /** True when the elements form one finished tree whose properties each came before the element's first
        child. Anything else (which the document encoder never produces) cannot be streamed: the caller then
        builds the tree instead. */
    bool isComplete() const noexcept { return !m_failed && m_finished; }

    /** Appends the tree's bytes; writes nothing unless complete. */
    void writeTo (juce::OutputStream& output) const;
    /** At least as many bytes as writeTo writes. */
    size_t getSizeBound() const noexcept { return m_body.size() + 5 * m_counts.size(); }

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
        const char* data() const noexcept { return m_data.get(); }
        size_t size() const noexcept { return m_size; }

    private:
        void grow (size_t more);

        std::unique_ptr<char[]> m_data;
        size_t m_size = 0, m_capacity = 0;
    };

private:
    /** The innermost element's property of that name takes the value, in its place or last. */
    void setPendingProperty (const juce::Identifier& name, const juce::var& value);
    /** Writes the type and properties of the innermost element; a leaf's child count (0) goes with them. */
    void writeHeader (bool leaf);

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
    /** Child counts in the order of their places in the body. */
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
};
} // namespace wr
