#include "state/persist/BinaryTreeWriter.h"

#include <algorithm>

namespace wr
{
namespace
{
constexpr size_t noCount = static_cast<size_t> (-1);
}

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
    m_body.writeString (m_type);
    m_body.writeCompressedInt (static_cast<int> (m_properties.size()));
    for (const auto& property : m_properties)
    {
        m_body.writeString (property.first.toString());
        property.second.writeToStream (m_body);
    }
    if (leaf)
        m_body.writeCompressedInt (0);
    else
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
