/*
 * Stores the first lines added and only counts later ones; the closing line is built from that
 * count when asked for.
 */
#include "runtime/text/CappedList.h"

namespace wr
{
CappedList::CappedList (juce::String one, juce::String many)
    : m_one (std::move (one)), m_many (std::move (many))
{
}

void CappedList::add (const juce::String& line)
{
    // Tested before the count grows: at 7 the eighth line is kept, at 8 the ninth is dropped.
    if (names())
        m_kept.add (line);
    ++m_count;
}

void CappedList::appendTo (juce::StringArray& lines) const
{
    lines.addArray (m_kept);
    if (m_count > named)
        lines.add (restLine());
}

juce::String CappedList::restLine() const
{
    // With 11 lines counted, 11 - 8 gives "And 3 more ...".
    return m_count > named ? restLine (m_count - named, m_one, m_many) : juce::String();
}

juce::String CappedList::more (int count, const juce::String& one, const juce::String& many)
{
    return juce::String (count) + " more " + (count == 1 ? one : many);
}

juce::String CappedList::restLine (int count, const juce::String& one, const juce::String& many)
{
    return "And " + more (count, one, many) + ".";
}
} // namespace wr
