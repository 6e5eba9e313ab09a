#include "app/SettingsFile.h"

#include "runtime/text/OutsideText.h"
#include "runtime/text/Utf8.h"
#include "runtime/text/XmlNames.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace wr::SettingsFile
{
namespace
{
    /** White space as JUCE's parser takes it in any locale: around a value's element, and in the character of
       a reference (of which it looks at the first byte only). */
    bool isAsciiSpace (char c)
    {
        return c == ' ' || (c >= '\t' && c <= '\r');
    }

    juce::String textOf (std::string_view bytes)
    {
        return juce::String::fromUTF8 (bytes.data(), static_cast<int> (bytes.size()));
    }

    /** Why the bytes are no text: the first zero byte or malformed UTF-8 sequence, named by its offset; empty
        when they are well-formed UTF-8 without zeros. */
    juce::String checkText (std::string_view text)
    {
        const auto* s = reinterpret_cast<const std::uint8_t*> (text.data());
        for (std::size_t i = 0; i < text.size();)
        {
            if (s[i] == 0)
                return "it holds a zero byte at offset " + juce::String (static_cast<juce::int64> (i));
            const auto length = Utf8::sequenceLength (s + i, text.size() - i);
            if (length == 0)
                return "its bytes at offset " + juce::String (static_cast<juce::int64> (i)) + " are no UTF-8";
            i += length;
        }
        return {};
    }

    /** The characters JUCE's XML writer writes as they are. */
    bool isWrittenAsItIs (juce::juce_wchar c)
    {
        constexpr std::string_view others = " .,;:-()_+=?!$#@[]/|*%~{}'\\";
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               (c > 0 && c < 0x80 && others.find (static_cast<char> (c)) != std::string_view::npos);
    }

    /** The text escaped as JUCE's XML writer escapes it: in an attribute, line breaks too. */
    void appendEscaped (std::string& out, const juce::String& text, bool inAttribute)
    {
        for (auto p = text.getCharPointer(); !p.isEmpty();)
        {
            const auto c = p.getAndAdvance();
            if (isWrittenAsItIs (c))
                out += static_cast<char> (c);
            else if (c == '&')
                out += "&amp;";
            else if (c == '"')
                out += "&quot;";
            else if (c == '>')
                out += "&gt;";
            else if (c == '<')
                out += "&lt;";
            else if ((c == '\n' || c == '\r') && !inAttribute)
                out += static_cast<char> (c);
            else
                out += "&#" + std::to_string (static_cast<std::uint32_t> (c)) + ";";
        }
    }

    /** The element as JUCE writes it on one line (XmlElement::toString with TextFormat().singleLine()), which
        is how JUCE's reader hands on a value held as an element. JUCE's own writer is not called: an element
        after a text of the same parent is written as if on lines of its own, and writing the line break that
        its attributes or children then take reads a null text. That writer gives this text wherever it does
        not fail. */
    void appendSingleLine (std::string& out, const juce::XmlElement& element)
    {
        if (element.isTextElement())
        {
            appendEscaped (out, element.getText(), false);
            return;
        }
        out += '<';
        out += element.getTagName().toStdString();
        for (int i = 0; i < element.getNumAttributes(); ++i)
        {
            out += ' ';
            out += element.getAttributeName (i).toStdString();
            out += "=\"";
            appendEscaped (out, element.getAttributeValue (i), true);
            out += '"';
        }
        const auto* child = element.getFirstChildElement();
        if (child == nullptr)
        {
            out += "/>";
            return;
        }
        out += '>';
        for (; child != nullptr; child = child->getNextElement())
            appendSingleLine (out, *child);
        out += "</";
        out += element.getTagName().toStdString();
        out += '>';
    }

    /** Reads elements from text checked by `checkText`, as JUCE's XML parser builds them. */
    class ElementReader
    {
    public:
        ElementReader (std::string_view text, std::size_t start) : m_text (text), m_at (start) {}

        const juce::String& getProblem() const noexcept { return m_problem; }
        bool isAtEnd() const noexcept { return m_at >= m_text.size(); }
        char current() const noexcept { return isAtEnd() ? '\0' : m_text[m_at]; }
        bool startsWith (std::string_view bytes) const { return m_text.substr (m_at, bytes.size()) == bytes; }

        void skipSpace()
        {
            while (!isAtEnd() && XmlNames::isSpace (m_text[m_at]))
                ++m_at;
        }

        void skipAsciiSpace()
        {
            while (!isAtEnd() && isAsciiSpace (m_text[m_at]))
                ++m_at;
        }

        /** Past the XML declaration, when the text begins with one. */
        bool skipDeclaration()
        {
            if (!startsWith ("<?xml"))
                return true;
            const auto end = m_text.find ("?>", m_at);
            if (end == std::string_view::npos)
                return fail ("its XML declaration does not end");
            m_at = end + 2;
            return true;
        }

        /** The element at the '<' here, with its attributes, texts and child elements; nothing (the problem
            said) where the text is not of the form. */
        std::unique_ptr<juce::XmlElement> readElement (int depth)
        {
            if (startsWith ("<!") || startsWith ("<?"))
                return failed (
                    "a document type, comment, section or instruction, which the file's form never "
                    "holds,");
            ++m_at;
            const auto name = readName();
            if (name.empty())
                return failed ("a '<' that begins no element");
            if (!count())
                return nullptr;
            if (depth >= maxDepth)
                return failed ("its elements are nested more than " + juce::String (maxDepth) + " deep");
            auto element = std::make_unique<juce::XmlElement> (textOf (name));
            std::vector<std::string_view> attributeNames;
            bool empty = false;
            for (;;)
            {
                skipSpace();
                if (isAtEnd())
                    return failed ("it ends inside a tag");
                if (current() == '/' || current() == '>')
                {
                    empty = current() == '/';
                    if (empty && (++m_at >= m_text.size() || current() != '>'))
                        return failed ("a '/' inside a tag");
                    ++m_at;
                    break;
                }
                const auto attribute = readName();
                if (attribute.empty())
                    return failed ("a character that belongs to no attribute inside a tag");
                if (!count())
                    return nullptr;
                if (static_cast<int> (attributeNames.size()) >= maxAttributesPerElement)
                    return failed ("an element holds more than " + juce::String (maxAttributesPerElement) +
                                   " attributes");
                skipSpace();
                if (current() != '=')
                    return failed ("an attribute without '='");
                ++m_at;
                skipSpace();
                const auto quote = current();
                if (quote != '"' && quote != '\'')
                    return failed ("an attribute's value without quotes");
                ++m_at;
                std::string value;
                bool used = false;
                if (!readText (quote, value, used))
                    return nullptr;
                ++m_at;
                attributeNames.push_back (attribute);
                element->setAttribute (juce::Identifier (textOf (attribute)), textOf (value));
            }
            std::sort (attributeNames.begin(), attributeNames.end());
            if (std::adjacent_find (attributeNames.begin(), attributeNames.end()) != attributeNames.end())
                return failed ("an element holds an attribute twice");
            if (empty)
                return element;

            // Children are put in front of each other, last first: appending walks the list each time.
            std::vector<std::unique_ptr<juce::XmlElement>> children;
            for (;;)
            {
                std::string content;
                bool used = false;
                if (!readText ('<', content, used))
                    return nullptr;
                if (used)
                {
                    if (!count())
                        return nullptr;
                    children.emplace_back (juce::XmlElement::createTextElement (textOf (content)));
                }
                if (startsWith ("</"))
                {
                    m_at += 2;
                    if (readName() != name)
                        return failed ("a close tag that does not match its element");
                    skipSpace();
                    if (current() != '>')
                        return failed ("a close tag that does not end");
                    ++m_at;
                    break;
                }
                auto child = readElement (depth + 1);
                if (child == nullptr)
                    return nullptr;
                children.push_back (std::move (child));
            }
            for (auto k = children.size(); k-- > 0;)
                element->insertChildElement (children[k].release(), 0);
            return element;
        }

        bool fail (const juce::String& what)
        {
            if (m_problem.isEmpty())
                m_problem = what + " at offset " + juce::String (static_cast<juce::int64> (m_at));
            return false;
        }

    private:
        std::nullptr_t failed (const juce::String& what)
        {
            fail (what);
            return nullptr;
        }

        bool count()
        {
            if (++m_items <= maxItems)
                return true;
            return fail ("it holds more than " + juce::String (maxItems) + " elements, attributes and texts");
        }

        std::string_view readName()
        {
            const auto start = m_at;
            while (!isAtEnd() && XmlNames::isAsciiNameByte (m_text[m_at]))
                ++m_at;
            return m_text.substr (start, m_at - start);
        }

        /** The character the reference here ('&') stands for, as JUCE's parser reads it, with the reference
            passed; 0 where it is none of those JUCE's writer writes (one of the five predefined entities, a
            decimal reference of up to 12 digits or a hexadecimal one of up to 8 to a character other than
            U+0000 or a surrogate). */
        std::uint32_t readReference()
        {
            using Reference = XmlNames::Reference;
            const auto reference = XmlNames::readReference (m_text, m_at);
            const bool isCharacter = reference.kind == Reference::Kind::entity ||
                                     (reference.kind == Reference::Kind::number && reference.value != 0 &&
                                      XmlNames::isScalarValue (reference.value));
            if (!isCharacter)
                return 0;
            m_at += reference.length;
            return static_cast<std::uint32_t> (reference.value);
        }

        /** The text up to `stop` (an attribute's closing quote, or '<' for an element's content) decoded, as
            JUCE's parser decodes it: each reference replaced by its character and, in content, a carriage
            return (alone or before a line feed) read as a line feed. `used` is set where JUCE keeps the text
            as a text element: when it holds a character other than white space (of a reference, JUCE looks
            at the first byte of its character only). */
        bool readText (char stop, std::string& decoded, bool& used)
        {
            const bool content = stop == '<';
            const auto* s = reinterpret_cast<const std::uint8_t*> (m_text.data());
            while (!isAtEnd() && m_text[m_at] != stop)
            {
                const auto c = m_text[m_at];
                if (c == '&')
                {
                    const auto character = readReference();
                    if (character == 0)
                        return fail ("an entity that is neither predefined nor a reference to a character");
                    Utf8::append (decoded, character);
                    used = used || !(character < 0x80 && isAsciiSpace (static_cast<char> (character)));
                    continue;
                }
                if (content && c == '\r')
                {
                    decoded += '\n';
                    m_at += m_at + 1 < m_text.size() && m_text[m_at + 1] == '\n' ? 2 : 1;
                    continue;
                }
                const auto length = Utf8::sequenceLength (s + m_at, m_text.size() - m_at);
                used = used || !juce::CharacterFunctions::isWhitespace (
                                   static_cast<juce::juce_wchar> (Utf8::decode (s + m_at, length)));
                decoded.append (m_text.data() + m_at, length);
                m_at += length;
            }
            if (isAtEnd())
                return fail (content ? "it ends inside an element" : "it ends inside an attribute's value");
            return true;
        }

        std::string_view m_text;
        std::size_t m_at;
        int m_items = 0;
        juce::String m_problem;
    };
} // namespace

Reading read (const void* data, std::size_t size)
{
    Reading reading;
    if (size > maxBytes)
    {
        reading.problem =
            "it is larger than " + juce::String (static_cast<juce::int64> (maxBytes >> 20)) + " MiB";
        return reading;
    }
    const std::string_view text (static_cast<const char*> (data), data == nullptr ? 0 : size);
    if (text.empty())
    {
        reading.problem = "it is empty";
        return reading;
    }
    reading.problem = checkText (text);
    if (!reading.isRead())
        return reading;

    ElementReader reader (text, text.substr (0, Utf8::byteOrderMark.size()) == Utf8::byteOrderMark
                                    ? Utf8::byteOrderMark.size()
                                    : 0);
    // The reader's problems name where in the file they are; those of the values' shape do not.
    const auto fail = [&] (const juce::String& what)
    {
        reading.problem = what.isNotEmpty() ? what : reader.getProblem();
        reading.values.clear();
        return reading;
    };
    if (!reader.skipDeclaration())
        return fail ({});
    reader.skipSpace();
    if (reader.current() != '<')
    {
        reader.fail ("it holds no element");
        return fail ({});
    }
    const auto root = reader.readElement (0);
    if (root == nullptr)
        return fail ({});
    reader.skipSpace();
    if (!reader.isAtEnd())
    {
        reader.fail ("more follows its root element");
        return fail ({});
    }
    if (!root->hasTagName ("PROPERTIES"))
        return fail ("its root element is no PROPERTIES");

    int count = 0;
    for (const auto* value : root->getChildIterator())
    {
        if (!value->hasTagName ("VALUE"))
            return fail (value->isTextElement() ? "it holds text between its values"
                                                : "it holds an element other than VALUE");
        // As JUCE's reader: a value without a name is passed over; one held as an element is that element's
        // text.
        const auto name = value->getStringAttribute ("name");
        if (name.isEmpty())
            continue;
        if (++count > maxValues)
            return fail ("it holds more than " + juce::String (maxValues) + " values");
        juce::String text;
        if (const auto* element = value->getFirstChildElement())
        {
            if (element->isTextElement() || element->getNextElement() != nullptr)
                return fail ("the setting " + OutsideText::quote (name) +
                             " holds text or more than one element");
            std::string line;
            appendSingleLine (line, *element);
            text = textOf (line);
        }
        else
            text = value->getStringAttribute ("val");
        reading.values.set (name, text);
    }
    return reading;
}

std::unique_ptr<juce::XmlElement> readElement (const juce::String& text)
{
    const char* bytes = text.toRawUTF8();
    const std::string_view view (bytes, std::strlen (bytes));
    if (checkText (view).isNotEmpty())
        return nullptr;
    ElementReader reader (view, 0);
    reader.skipAsciiSpace();
    if (reader.current() != '<')
        return nullptr;
    auto element = reader.readElement (0);
    reader.skipAsciiSpace();
    return reader.isAtEnd() ? std::move (element) : nullptr;
}

juce::MemoryBlock write (const juce::StringPairArray& values)
{
    juce::XmlElement document ("PROPERTIES");
    const auto& names = values.getAllKeys();
    const auto& texts = values.getAllValues();
    std::vector<std::unique_ptr<juce::XmlElement>> elements;
    for (int i = 0; i < names.size(); ++i)
    {
        auto& value = elements.emplace_back (std::make_unique<juce::XmlElement> ("VALUE"));
        value->setAttribute ("name", names[i]);
        if (auto element = readElement (texts[i]))
            value->addChildElement (element.release());
        else
            value->setAttribute ("val", texts[i]);
    }
    for (auto k = elements.size(); k-- > 0;)
        document.insertChildElement (elements[k].release(), 0);

    juce::MemoryBlock bytes;
    juce::MemoryOutputStream out (bytes, false);
    document.writeTo (out, {});
    out.flush();
    return bytes;
}
} // namespace wr::SettingsFile
