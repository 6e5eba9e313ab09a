#include "ui/toolkit/elements/TextMarkup.h"

#include <string>

namespace wr
{
namespace
{
    /** What one field of the text gathers: the UTF-8 bytes of its characters, copied as they stand in the
        text (never one juce::String append per character, which copies the whole field each time), and how
        many characters they are. A reader that only counts keeps no bytes. */
    class Field
    {
    public:
        explicit Field (bool keepsBytes) : m_keepsBytes (keepsBytes) {}

        void add (const char* from, const char* to)
        {
            if (m_keepsBytes)
                m_bytes.append (from, to);
            ++m_length;
        }

        bool isEmpty() const noexcept { return m_length == 0; }
        int length() const noexcept { return m_length; }
        juce::String toString() const { return juce::String::fromUTF8 (m_bytes.data(), (int)m_bytes.size()); }

        void clear() noexcept
        {
            m_bytes.clear();
            m_length = 0;
        }

    private:
        bool m_keepsBytes;
        std::string m_bytes;
        int m_length = 0;
    };

    /** The markup's rules, once for the parser and the cut: one pass over the text, each character copied
        once. */
    class MarkupReader
    {
    public:
        explicit MarkupReader (bool keepsText) : m_keepsText (keepsText), m_plain (keepsText) {}

        /** Reads the text; after each character outside a bracket (an escape and a whole bracket count as
            one step) `stepEnded` is told where the text stands and how many characters it has shown. */
        template <class StepEnded> void read (const juce::String& text, StepEnded&& stepEnded)
        {
            for (auto p = text.getCharPointer(); !p.isEmpty();)
            {
                const auto* before = p.getAddress();
                const auto c = p.getAndAdvance();
                if (c == '^')
                {
                    if (p.isEmpty())
                        break;
                    const auto* from = p.getAddress();
                    ++p;
                    current().add (from, p.getAddress());
                }
                else if (c == '[')
                {
                    pushPlain();
                    m_fields.assign (1, Field (m_keepsText));
                    m_inBracket = true;
                }
                else if (m_inBracket && c == '|')
                {
                    m_fields.emplace_back (m_keepsText);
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
                    current().add (before, p.getAddress());
                }
                if (!m_inBracket)
                    stepEnded (p.getAddress(), m_position + m_plain.length());
            }
            if (!m_inBracket)
                pushPlain();
        }

        std::vector<TextSegment> takeSegments() { return std::move (m_segments); }
        /** The characters the text read shows. */
        int shownLength() const noexcept { return m_position; }

    private:
        Field& current() { return m_inBracket ? m_fields.back() : m_plain; }

        void push (const Field& text, const juce::String& tag, juce::StringArray arguments)
        {
            const auto length = text.length();
            if (m_keepsText)
                m_segments.push_back (
                    {m_position, m_position + length, text.toString(), tag, std::move (arguments)});
            m_position += length;
        }

        void pushPlain()
        {
            if (!m_plain.isEmpty())
                push (m_plain, {}, {});
            m_plain.clear();
        }

        void closeBracket()
        {
            m_inBracket = false;
            if (m_fields[0].isEmpty())
                return;
            juce::StringArray arguments;
            for (size_t i = 2; i < m_fields.size(); ++i)
                arguments.add (m_fields[i].toString());
            push (m_fields[0], m_fields.size() > 1 ? m_fields[1].toString() : juce::String(),
                  std::move (arguments));
        }

        bool m_keepsText;
        std::vector<TextSegment> m_segments;
        Field m_plain;
        std::vector<Field> m_fields;
        bool m_inBracket = false;
        int m_position = 0;
    };
} // namespace

std::vector<TextSegment> parseTextMarkup (const juce::String& text)
{
    MarkupReader reader (true);
    reader.read (text, [] (const char*, int) {});
    return reader.takeSegments();
}

TextMarkupCut cutTextMarkup (const juce::String& text, int limit)
{
    MarkupReader reader (false);
    const auto* start = text.getCharPointer().getAddress();
    const auto* fits = start;
    reader.read (text,
                 [&fits, limit] (const char* at, int shown)
                 {
                     if (shown <= limit)
                         fits = at;
                 });
    TextMarkupCut cut;
    cut.total = reader.shownLength();
    cut.isCut = cut.total > limit;
    cut.shown =
        cut.isCut ? juce::String (juce::CharPointer_UTF8 (start), juce::CharPointer_UTF8 (fits)) : text;
    return cut;
}
} // namespace wr
