#include "state/persist/XmlTextWriter.h"

#include "state/codec/KeptKinds.h"

#include "runtime/text/Utf8.h"
#include "runtime/text/XmlNames.h"

namespace wr
{
static_assert (XmlTextWriter::libraryWritesAsItself ('a') && XmlTextWriter::libraryWritesAsItself ('\\') &&
               XmlTextWriter::libraryWritesAsItself ('\'') && !XmlTextWriter::libraryWritesAsItself ('^') &&
               !XmlTextWriter::libraryWritesAsItself ('&') && !XmlTextWriter::libraryWritesAsItself (0xe9));

namespace
{
    constexpr std::string_view newLine = "\r\n";
    /** The library's: a line of attributes longer than this many bytes goes on below. */
    constexpr size_t lineWrapLength = 60;
    constexpr std::string_view binaryPrefix = "base64:";

    std::string_view bytesOf (const juce::String& text)
    {
        return {text.toRawUTF8(), text.getNumBytesAsUTF8()};
    }

    void appendNumber (std::string& destination, uint32_t c)
    {
        destination += "&#";
        destination += std::to_string (c);
        destination += ';';
    }

    /** Whether the sequence of `length` bytes is U+FFFE or U+FFFF. */
    bool isNonCharacter (const uint8_t* s, size_t length)
    {
        return length == 3 && s[0] == 0xef && s[1] == 0xbf && (s[2] == 0xbe || s[2] == 0xbf);
    }

    /** Whether the text holds a character that XML cannot hold, neither as itself nor by reference. */
    bool holdsNoXmlCharacter (std::string_view text)
    {
        const auto* s = reinterpret_cast<const uint8_t*> (text.data());
        for (size_t i = 0; i < text.size(); ++i)
        {
            if (s[i] < 0x20 && !XmlNames::isXmlCharacter (s[i]))
                return true;
            if (s[i] == 0xef && isNonCharacter (s + i, Utf8::sequenceLength (s + i, text.size() - i)))
                return true;
        }
        return false;
    }

    /** The text with what XML holds only by reference written so: the four characters of markup, tab and the
        other control characters XML allows (line ends too inside an attribute), and, in text between
        elements, a character XML cannot hold, as the library wrote it. A malformed sequence (no text this
        program reads holds one) is written as U+FFFD. */
    void appendEscaped (std::string& destination, std::string_view text, bool attribute)
    {
        const auto* s = reinterpret_cast<const uint8_t*> (text.data());
        size_t i = 0;
        while (i < text.size())
        {
            // Runs of characters written as themselves are copied at once.
            const auto run = i;
            while (i < text.size() && s[i] >= 0x20 && s[i] < 0x7f && s[i] != '&' && s[i] != '<' &&
                   s[i] != '>' && s[i] != '"')
                ++i;
            destination.append (text.data() + run, i - run);
            if (i >= text.size())
                break;
            const auto c = s[i];
            if (c < 0x80)
            {
                switch (c)
                {
                case '&':
                    destination += "&amp;";
                    break;
                case '<':
                    destination += "&lt;";
                    break;
                case '>':
                    destination += "&gt;";
                    break;
                case '"':
                    destination += "&quot;";
                    break;
                case '\n':
                case '\r':
                    if (!attribute)
                    {
                        destination += static_cast<char> (c);
                        break;
                    }
                    [[fallthrough]];
                default:
                    appendNumber (destination, c);
                    break;
                }
                ++i;
                continue;
            }
            const auto length = Utf8::sequenceLength (s + i, text.size() - i);
            if (length == 0)
            {
                destination += "\xef\xbf\xbd";
                ++i;
                continue;
            }
            const auto character = Utf8::decode (s + i, length);
            // The C1 control characters are shown by number, as XML 1.1 asks.
            if (character < 0xa0 || isNonCharacter (s + i, length))
                appendNumber (destination, character);
            else
                destination.append (text.data() + i, length);
            i += length;
        }
    }

    void appendSpaces (std::string& destination, size_t count)
    {
        destination.append (count, ' ');
    }

    void appendAttribute (std::string& destination, const juce::String& name, const juce::var& value,
                          bool kept)
    {
        const auto nameBytes = bytesOf (name);
        destination += ' ';
        if (const auto kind = KeptKinds::prefixOf (value); kept && !kind.empty())
        {
            // A kept element's number, truth value or empty value, with its kind: no description reads it.
            destination += kind;
            destination += nameBytes;
            destination += "=\"";
            destination += KeptKinds::textOf (value);
            destination += '"';
            return;
        }
        if (const auto* data = value.getBinaryData())
        {
            destination += binaryPrefix;
            destination += nameBytes;
            destination += "=\"";
            appendEscaped (destination, bytesOf (data->toBase64Encoding()), true);
            destination += '"';
            return;
        }
        const auto text = value.toString();
        const auto textBytes = bytesOf (text);
        // A name that begins as an escaped or binary attribute's does would be read as one.
        const auto prefixed = [&nameBytes] (std::string_view prefix)
        { return nameBytes.substr (0, prefix.size()) == prefix; };
        if (holdsNoXmlCharacter (textBytes) || prefixed (XmlTextWriter::escapedTextPrefix) ||
            prefixed (binaryPrefix) || KeptKinds::beginsAsKind (nameBytes))
        {
            destination += XmlTextWriter::escapedTextPrefix;
            destination += nameBytes;
            destination += "=\"";
            destination +=
                bytesOf (juce::MemoryBlock (textBytes.data(), textBytes.size()).toBase64Encoding());
            destination += '"';
            return;
        }
        destination += nameBytes;
        destination += "=\"";
        appendEscaped (destination, textBytes, true);
        destination += '"';
    }

    void appendElement (std::string& destination, const juce::ValueTree& tree, size_t indentation)
    {
        appendSpaces (destination, indentation);
        const auto type = tree.getType().toString();
        destination += '<';
        destination += bytesOf (type);

        // Wrapped as the library wraps them: below the first, counted in characters of the name.
        const auto attributeIndentation = indentation + static_cast<size_t> (type.length()) + 1;
        size_t lineLength = 0;
        const bool kept = KeptKinds::isMarked (tree);
        for (int p = 0; p < tree.getNumProperties(); ++p)
        {
            const auto name = tree.getPropertyName (p);
            if (kept && name == KeptKinds::markName())
                continue;
            if (lineLength > lineWrapLength)
            {
                destination += newLine;
                appendSpaces (destination, attributeIndentation);
                lineLength = 0;
            }
            const auto start = destination.size();
            appendAttribute (destination, name.toString(), *tree.getPropertyPointer (name), kept);
            lineLength += destination.size() - start;
        }

        if (tree.getNumChildren() == 0)
        {
            destination += "/>";
            return;
        }
        destination += '>';
        for (const auto& child : tree)
        {
            destination += newLine;
            appendElement (destination, child, indentation + 2);
        }
        destination += newLine;
        appendSpaces (destination, indentation);
        destination += "</";
        destination += bytesOf (type);
        destination += '>';
    }
} // namespace

void XmlTextWriter::write (const juce::ValueTree& tree, std::string& destination)
{
    destination += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    destination += newLine;
    destination += newLine;
    appendElement (destination, tree, 0);
    destination += newLine;
}
} // namespace wr
