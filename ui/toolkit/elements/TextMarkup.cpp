#include "ui/toolkit/elements/TextMarkup.h"

#include "ui/toolkit/elements/TextBytes.h"

#include <string>

namespace wr
{
namespace
{
    /** What one field of the text gathers: the UTF-8 bytes of its characters, copied as they stand in the
        text (never one juce::String append per character, which copies the whole field each time; a byte
        that is no UTF-8 as U+FFFD), and how many characters they are. A reader that only counts keeps no
        bytes. */
    class Field
    {
    public:
        explicit Field (bool keepsBytes) : m_keepsBytes (keepsBytes) {}

        /** One character: its bytes. */
        void add (std::string_view character)
        {
            if (m_keepsBytes)
                TextBytes::appendWellFormed (m_bytes, character);
            ++m_length;
        }

        bool isEmpty() const noexcept { return m_length == 0; }
        int length() const noexcept { return m_length; }
        juce::String toString() const { return TextBytes::wellFormedText (m_bytes); }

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
            one step) `stepEnded` is told the byte offset where the text stands and how many characters it
            has shown. The text is walked by its bytes, each that is no UTF-8 one character: it ends where
            its bytes do, whatever they are. */
        template <class StepEnded> void read (std::string_view text, StepEnded&& stepEnded)
        {
            for (size_t at = 0; at < text.size();)
            {
                const auto c = text[at];
                const auto character = text.substr (at, TextBytes::stepAt (text, at));
                at += character.size();
                if (c == '^')
                {
                    if (at >= text.size())
                        break;
                    const auto escaped = text.substr (at, TextBytes::stepAt (text, at));
                    at += escaped.size();
                    current().add (escaped);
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
                    current().add (character);
                }
                if (!m_inBracket)
                    stepEnded (at, m_position + m_plain.length());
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
    reader.read (TextBytes::of (text), [] (size_t, int) {});
    return reader.takeSegments();
}

TextMarkupCut cutTextMarkup (const juce::String& text, int limit)
{
    MarkupReader reader (false);
    const auto bytes = TextBytes::of (text);
    size_t fits = 0;
    reader.read (bytes,
                 [&fits, limit] (size_t at, int shown)
                 {
                     if (shown <= limit)
                         fits = at;
                 });
    TextMarkupCut cut;
    cut.total = reader.shownLength();
    cut.isCut = cut.total > limit;
    cut.shown = cut.isCut ? TextBytes::wellFormedText (bytes.substr (0, fits)) : TextBytes::wellFormed (text);
    return cut;
}
} // namespace wr
