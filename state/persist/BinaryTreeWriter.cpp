#include "state/persist/BinaryTreeWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace wr
{
namespace
{
constexpr size_t noCount = static_cast<size_t> (-1);

/** Gathers an element header on the stack and hands it to the stream in a few large writes: the stream's
    own writers make one virtual call, with its size checks, for every count, marker and text. The bytes are
    the ones juce's writeString, writeCompressedInt and var::writeToStream write. */
class HeaderBytes
{
public:
    explicit HeaderBytes (juce::OutputStream& output) : m_output (output) {}
    ~HeaderBytes() { flush(); }

    HeaderBytes (const HeaderBytes&) = delete;
    HeaderBytes& operator= (const HeaderBytes&) = delete;

    void bytes (const void* data, size_t size)
    {
        if (size > capacity - m_used)
        {
            flush();
            if (size > capacity)
            {
                m_output.write (data, size);
                return;
            }
        }
        std::memcpy (m_buffer + m_used, data, size);
        m_used += size;
    }

    void byte (uint8_t value) { bytes (&value, 1); }

    /** A length byte (its top bit the sign) and the magnitude's significant bytes, low first. */
    void compressedInt (int value)
    {
        auto magnitude = value < 0 ? static_cast<unsigned int> (-static_cast<int64_t> (value))
                                   : static_cast<unsigned int> (value);
        uint8_t data[5];
        uint8_t count = 0;
        while (magnitude > 0)
        {
            data[++count] = static_cast<uint8_t> (magnitude);
            magnitude >>= 8;
        }
        data[0] = static_cast<uint8_t> (count | (value < 0 ? 0x80 : 0));
        bytes (data, static_cast<size_t> (count) + 1);
    }

    /** UTF-8 with its terminating zero. */
    void text (juce::CharPointer_UTF8 characters)
    {
        bytes (characters.getAddress(), characters.sizeInBytes());
    }

    void value (const juce::var& value)
    {
        if (value.isInt())
            number (marker::integer, static_cast<int32_t> (static_cast<int> (value)));
        else if (value.isInt64())
            number (marker::integer64, static_cast<juce::int64> (value));
        else if (value.isDouble())
            number (marker::floating, static_cast<double> (value));
        else if (value.isBool())
        {
            compressedInt (1);
            byte (static_cast<bool> (value) ? marker::boolTrue : marker::boolFalse);
        }
        else if (value.isString())
        {
            const auto string = value.toString();
            const auto characters = string.toUTF8();
            compressedInt (static_cast<int> (characters.sizeInBytes()) + 1);
            byte (marker::string);
            text (characters);
        }
        else
        {
            // The rarer kinds (nothing, arrays, blocks, objects) keep the library's own writer.
            flush();
            value.writeToStream (m_output);
        }
    }

private:
    /** The type markers of the stream form of a var. */
    struct marker
    {
        static constexpr uint8_t integer = 1, boolTrue = 2, boolFalse = 3, floating = 4, string = 5,
                                 integer64 = 6;
    };

    /** A fixed-size value in little-endian order after its size and marker. */
    template <typename T> void number (uint8_t type, T value)
    {
        static_assert (sizeof (T) == 4 || sizeof (T) == 8);
        uint8_t data[sizeof (T)];
        std::memcpy (data, &value, sizeof (T));
        if constexpr (juce::ByteOrder::isBigEndian())
            std::reverse (std::begin (data), std::end (data));
        compressedInt (static_cast<int> (sizeof (T)) + 1);
        byte (type);
        bytes (data, sizeof (T));
    }

    void flush()
    {
        if (m_used > 0)
            m_output.write (m_buffer, m_used);
        m_used = 0;
    }

    static constexpr size_t capacity = 1024;
    juce::OutputStream& m_output;
    char m_buffer[capacity];
    size_t m_used = 0;
};
} // namespace

void BinaryTreeWriter::set (Properties& properties, const juce::Identifier& name, const juce::var& value)
{
    for (auto& property : properties)
        if (property.first == name)
        {
            property.second = value;
            return;
        }
    properties.emplace_back (name, value);
}

void BinaryTreeWriter::setRootProperty (const juce::Identifier& name, const juce::var& value)
{
    jassert (m_open.empty() && !m_finished);
    set (m_rootProperties, name, value);
}

void BinaryTreeWriter::writeHeader (bool leaf)
{
    if (m_open.size() == 1)
        for (const auto& property : m_rootProperties)
            set (m_properties, property.first, property.second);

    // Room for the headers to come (a longer one still fits: the stream then grows by itself).
    constexpr size_t headroom = 64 * 1024;
    if (m_body.getDataSize() + headroom > m_reserved)
    {
        m_reserved = std::max<size_t> (2 * m_reserved, 2 * headroom);
        m_body.preallocate (m_reserved);
    }
    {
        HeaderBytes header (m_body);
        header.text (m_type.toUTF8());
        header.compressedInt (static_cast<int> (m_properties.size()));
        for (const auto& property : m_properties)
        {
            header.text (property.first.getCharPointer());
            header.value (property.second);
        }
        if (leaf)
            header.compressedInt (0);
    }
    if (!leaf)
    {
        m_open.back() = m_counts.size();
        m_counts.push_back ({m_body.getDataSize(), 0});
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

    m_type = type;
    m_properties.clear();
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
    set (m_properties, name, value);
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
    const auto* body = static_cast<const char*> (m_body.getData());
    size_t written = 0;
    for (const auto& count : m_counts)
    {
        output.write (body + written, count.position - written);
        output.writeCompressedInt (count.children);
        written = count.position;
    }
    output.write (body + written, m_body.getDataSize() - written);
}
} // namespace wr
