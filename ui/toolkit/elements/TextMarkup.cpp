#include "ui/toolkit/elements/TextMarkup.h"

namespace wr
{
namespace
{
    class MarkupReader
    {
    public:
        std::vector<TextSegment> read (const juce::String& text)
        {
            for (auto p = text.getCharPointer(); !p.isEmpty();)
            {
                auto c = p.getAndAdvance();
                if (c == '^')
                {
                    if (p.isEmpty())
                        break;
                    current().append (juce::String::charToString (p.getAndAdvance()), 1);
                }
                else if (c == '[')
                {
                    pushPlain();
                    m_fields = {juce::String()};
                    m_inBracket = true;
                }
                else if (m_inBracket && c == '|')
                {
                    m_fields.add ({});
                }
                else if (m_inBracket && c == ']')
                {
                    closeBracket();
                }
                else if (c == '|' || c == ']')
                {
                    break;
                }
                else
                {
                    current().append (juce::String::charToString (c), 1);
                }
            }
            if (!m_inBracket)
                pushPlain();
            return std::move (m_segments);
        }

    private:
        juce::String& current()
        {
            return m_inBracket ? m_fields.getReference (m_fields.size() - 1) : m_plain;
        }

        void push (const juce::String& text, const juce::String& tag, juce::StringArray arguments)
        {
            const auto length = (int)text.length();
            m_segments.push_back ({m_position, m_position + length, text, tag, std::move (arguments)});
            m_position += length;
        }

        void pushPlain()
        {
            if (m_plain.isNotEmpty())
                push (m_plain, {}, {});
            m_plain.clear();
        }

        void closeBracket()
        {
            m_inBracket = false;
            if (m_fields[0].isEmpty())
                return;
            juce::StringArray arguments;
            for (int i = 2; i < m_fields.size(); ++i)
                arguments.add (m_fields[i]);
            push (m_fields[0], m_fields[1], std::move (arguments));
        }

        std::vector<TextSegment> m_segments;
        juce::String m_plain;
        juce::StringArray m_fields;
        bool m_inBracket = false;
        int m_position = 0;
    };
} // namespace

std::vector<TextSegment> parseTextMarkup (const juce::String& text)
{
    return MarkupReader().read (text);
}
} // namespace wr
