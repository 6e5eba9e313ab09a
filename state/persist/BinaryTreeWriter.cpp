#include "state/persist/BinaryTreeWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace wr
{
namespace
{
constexpr size_t noCount = static_cast<size_t> (-1);

using Bytes = BinaryTreeWriter::Bytes;

void appendBytes (Bytes& out, const void* data, size_t size)
{
    out.append (data, size);
}

/** A length byte (its top bit the sign) and the magnitude's significant bytes, low first: the bytes of
    juce's writeCompressedInt. */
void appendCompressedInt (Bytes& out, int value)
{
    auto magnitude = value < 0 ? static_cast<unsigned int> (-static_cast<int64_t> (value))
                               : static_cast<unsigned int> (value);
    char data[5];
    uint8_t count = 0;
    while (magnitude > 0)
    {
        data[++count] = static_cast<char> (magnitude);
        magnitude >>= 8;
    }
    data[0] = static_cast<char> (count | (value < 0 ? 0x80 : 0));
    appendBytes (out, data, static_cast<size_t> (count) + 1);
}

/** The type markers of the stream form of a var. */
struct marker
{
    static constexpr char integer = 1, boolTrue = 2, boolFalse = 3, floating = 4, string = 5, integer64 = 6;
};

/** A fixed-size value in little-endian order after its size and marker. */
template <typename T> void appendNumber (Bytes& out, char type, T value)
{
    static_assert (sizeof (T) == 4 || sizeof (T) == 8);
    char data[3 + sizeof (T)];
    data[0] = 1;
    data[1] = static_cast<char> (sizeof (T) + 1);
    data[2] = type;
    std::memcpy (data + 3, &value, sizeof (T));
    if constexpr (juce::ByteOrder::isBigEndian())
        std::reverse (data + 3, data + 3 + sizeof (T));
    appendBytes (out, data, sizeof (data));
}

/** The bytes of var::writeToStream. */
void appendValue (Bytes& out, const juce::var& value)
{
    if (value.isInt())
        appendNumber (out, marker::integer, static_cast<int32_t> (static_cast<int> (value)));
    else if (value.isInt64())
        appendNumber (out, marker::integer64, static_cast<juce::int64> (value));
    else if (value.isDouble())
        appendNumber (out, marker::floating, static_cast<double> (value));
    else if (value.isBool())
    {
        const char data[] = {1, 1, static_cast<bool> (value) ? marker::boolTrue : marker::boolFalse};
        appendBytes (out, data, sizeof (data));
    }
    else if (value.isString())
    {
        const auto string = value.toString();
        const auto characters = string.toUTF8();
        const auto size = characters.sizeInBytes();
        appendCompressedInt (out, static_cast<int> (size) + 1);
        out.push (marker::string);
        appendBytes (out, characters.getAddress(), size);
    }
    else
    {
        // The rarer kinds (nothing, arrays, blocks, objects) keep the library's own writer.
        juce::MemoryOutputStream stream;
        value.writeToStream (stream);
        appendBytes (out, stream.getData(), stream.getDataSize());
    }
}
} // namespace

void BinaryTreeWriter::Bytes::grow (size_t more)
{
    m_capacity = std::max ({m_size + more, 2 * m_capacity, static_cast<size_t> (256)});
    std::unique_ptr<char[]> grown (new char[m_capacity]);
    if (m_size > 0)
        std::memcpy (grown.get(), m_data.get(), m_size);
    m_data = std::move (grown);
}

void BinaryTreeWriter::Bytes::replace (size_t from, size_t to, const Bytes& bytes)
{
    jassert (from <= to && to <= m_size);
    const auto tail = m_size - to;
    if (bytes.size() > to - from)
        grow (bytes.size() - (to - from));
    std::memmove (m_data.get() + from + bytes.size(), m_data.get() + to, tail);
    if (bytes.size() > 0)
        std::memcpy (m_data.get() + from, bytes.data(), bytes.size());
    m_size = from + bytes.size() + tail;
}

BinaryTreeWriter::BinaryTreeWriter()
{
    m_body.reserve (64 * 1024);
}

void BinaryTreeWriter::setPendingProperty (const juce::Identifier& name, const juce::var& value)
{
    const auto* key = name.getCharPointer().getAddress();
    for (size_t i = 0; i < m_pendingProperties.size(); ++i)
    {
        auto& property = m_pendingProperties[i];
        if (property.name != key)
            continue;
        // A property set again keeps its place with the new value (rare: the encoder sets each once).
        Bytes bytes;
        appendValue (bytes, value);
        const auto valueStart = property.start + std::strlen (key) + 1;
        const auto oldSize = property.end - valueStart;
        m_pending.replace (valueStart, property.end, bytes);
        const auto shift = static_cast<std::ptrdiff_t> (bytes.size()) - static_cast<std::ptrdiff_t> (oldSize);
        property.end += static_cast<size_t> (shift);
        for (size_t k = i + 1; k < m_pendingProperties.size(); ++k)
        {
            m_pendingProperties[k].start += static_cast<size_t> (shift);
            m_pendingProperties[k].end += static_cast<size_t> (shift);
        }
        return;
    }
    const auto start = m_pending.size();
    appendBytes (m_pending, key, std::strlen (key) + 1);
    appendValue (m_pending, value);
    m_pendingProperties.push_back ({key, start, m_pending.size()});
}

void BinaryTreeWriter::setRootProperty (const juce::Identifier& name, const juce::var& value)
{
    jassert (m_open.empty() && !m_finished);
    for (auto& property : m_rootProperties)
        if (property.first == name)
        {
            property.second = value;
            return;
        }
    m_rootProperties.emplace_back (name, value);
}

void BinaryTreeWriter::writeHeader (bool leaf)
{
    if (m_open.size() == 1)
        for (const auto& [name, value] : m_rootProperties)
            setPendingProperty (name, value);

    appendBytes (m_body, m_pending.data(), m_pendingTypeBytes);
    appendCompressedInt (m_body, static_cast<int> (m_pendingProperties.size()));
    appendBytes (m_body, m_pending.data() + m_pendingTypeBytes, m_pending.size() - m_pendingTypeBytes);
    if (leaf)
        m_body.push (0);
    else
    {
        m_open.back() = m_counts.size();
        m_counts.push_back ({m_body.size(), 0});
    }
    m_headerPending = false;
}

void BinaryTreeWriter::beginElement (const juce::String& type)
{
    if (m_failed)
        return;
    if (m_finished && m_open.empty())
    {
        // A second top-level element would join the finished root.
        m_failed = true;
        return;
    }
    if (m_headerPending)
        writeHeader (false);
    if (!m_open.empty())
        ++m_counts[m_open.back()].children;

    const auto characters = type.toUTF8();
    m_pending.clear();
    appendBytes (m_pending, characters.getAddress(), characters.sizeInBytes());
    m_pendingTypeBytes = m_pending.size();
    m_pendingProperties.clear();
    m_headerPending = true;
    m_open.push_back (noCount);
}

void BinaryTreeWriter::setProperty (const juce::Identifier& name, const juce::var& value)
{
    if (!m_headerPending)
    {
        // After the element's first child (or outside any element) its properties are already written.
        m_failed = true;
        return;
    }
    setPendingProperty (name, value);
}

void BinaryTreeWriter::endElement()
{
    if (m_failed)
        return;
    if (m_open.empty())
    {
        m_failed = true;
        return;
    }
    if (m_headerPending)
        writeHeader (true);
    m_open.pop_back();
    if (m_open.empty())
        m_finished = true;
}

void BinaryTreeWriter::writeTo (juce::OutputStream& output) const
{
    if (!isComplete())
        return;
    const auto* body = m_body.data();
    size_t written = 0;
    for (const auto& count : m_counts)
    {
        output.write (body + written, count.position - written);
        output.writeCompressedInt (count.children);
        written = count.position;
    }
    output.write (body + written, m_body.size() - written);
}
} // namespace wr
