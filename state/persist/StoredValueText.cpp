#include "state/persist/StoredValueText.h"

#include "state/model/StoredRange.h"
#include "state/persist/BinaryTreeReader.h"
#include "state/types/PrimitiveTypeDescriptor.h"

#include <cstring>
#include <vector>

namespace wr::StoredValueText
{
namespace
{
    /** The characters as a quote shows them: a control character would break the report's lines (or, as a
        zero, cut it), and a quote mark would end the quote. */
    juce::String escaped (const juce::String& text)
    {
        juce::String shown;
        for (auto p = text.getCharPointer(); !p.isEmpty();)
        {
            const auto c = p.getAndAdvance();
            if (c == '"' || c == '\\')
                shown << '\\' << juce::String::charToString (c);
            else if (c == '\n')
                shown << "\\n";
            else if (c == '\r')
                shown << "\\r";
            else if (c == '\t')
                shown << "\\t";
            else if (c < 0x20 || c == 0x7f)
                shown << "\\x" << juce::String::toHexString (static_cast<int> (c)).paddedLeft ('0', 2);
            else
                shown << juce::String::charToString (c);
        }
        return shown;
    }

    /** The quote of a text of `length` characters whose first ones (up to `longestQuote`) show as `shown`. */
    juce::String framed (const juce::String& shown, int length)
    {
        if (length <= longestQuote)
            return "\"" + shown + "\"";
        return "\"" + shown + "\"... (" + juce::String (length) + " characters)";
    }

    /** The number a warning shows for the stored value of an element of the type, as the reader makes it;
       empty for an element of another type. */
    juce::String readAs (const juce::Identifier& type, const juce::var& stored)
    {
        static const juce::Identifier floatType ("float"), intType ("int");
        if (type == floatType)
        {
            float value = 0.0f;
            PrimitiveForms::readStoredValue (ConcretePrimitiveTypeDescriptor<float>::getInstance(), stored,
                                             &value);
            return StoredRange::numberText (value);
        }
        if (type == intType)
            return StoredRange::intText (PrimitiveForms::storedIntFromVar (stored));
        return {};
    }

    bool isNamed (const juce::ValueTree& element, const juce::Identifier& id, const juce::String& name)
    {
        return PrimitiveForms::isText (element[id], name);
    }

    bool isNamed (const FlatTree::Node& element, const juce::Identifier& id, const juce::String& name)
    {
        return element.isText (id, name);
    }

    /** The element at the path, found as the decoder finds members and list elements; invalid where there is
        none. */
    template <class Tree> Tree elementAt (const Tree& root, const juce::String& path)
    {
        static const juce::Identifier listType ("enumeration"), id ("id");
        auto names = juce::StringArray::fromTokens (path, "/", {});
        names.removeEmptyStrings (false);
        Tree element = root;
        for (const auto& name : names)
        {
            if (!element.isValid())
                return {};
            if (element.getType() == listType)
            {
                if (!name.containsOnly ("0123456789") || name.length() > 9)
                    return {};
                element = element.getChild (name.getIntValue());
                continue;
            }
            Tree found;
            for (int i = 0; i < element.getNumChildren() && !found.isValid(); ++i)
                if (auto child = element.getChild (i); isNamed (child, id, name))
                    found = child;
            element = found;
        }
        return element;
    }

    template <class Tree>
    juce::String nameIn (const Tree& root, const juce::String& path, const juce::String& found)
    {
        static const juce::Identifier value ("value");
        const auto element = elementAt (root, path);
        if (!element.isValid() || !element.hasProperty (value))
            return found;
        // The stored value is named only where it is what the reader read: the document's tree may no longer
        // be the one that was read (an upgrade reads a copy that it changed).
        const juce::var stored = element.getProperty (value);
        const auto described = describe (stored);
        return described.isNotEmpty() && readAs (element.getType(), stored) == found ? described : found;
    }
} // namespace

juce::String describe (const juce::var& stored)
{
    if (const auto* text = PrimitiveForms::textOf (stored))
        return quote (*text);
    if (stored.isBool())
        return static_cast<bool> (stored) ? "true" : "false";
    if (stored.isInt() || stored.isInt64())
        return juce::String (static_cast<juce::int64> (stored));
    if (stored.isDouble())
        return StoredRange::numberText (static_cast<double> (stored));
    return {};
}

juce::String quoted (const juce::String& text)
{
    return "\"" + escaped (text) + "\"";
}

juce::String describeBytes (const char* bytes, size_t size)
{
    // The texts between the zeros, each zero counted as one character. The reader checked only the bytes
    // before the first zero: a piece that is not well-formed UTF-8 is never made a text (the library's text
    // handling would step past its end), but shown byte by byte, each byte counted as one character.
    struct Piece
    {
        const char* start;
        size_t size;
        bool wellFormed;
        juce::String text;
    };
    std::vector<Piece> pieces;
    size_t start = 0;
    for (size_t i = 0; i <= size; ++i)
        if (i == size || bytes[i] == 0)
        {
            Piece piece{
                bytes + start, i - start, BinaryTreeReader::isValidUtf8 (bytes + start, i - start), {}};
            if (piece.wellFormed)
                piece.text = juce::String::fromUTF8 (piece.start, static_cast<int> (piece.size));
            pieces.push_back (std::move (piece));
            start = i + 1;
        }
    auto lengthOf = [] (const Piece& piece)
    { return piece.wellFormed ? piece.text.length() : static_cast<int> (piece.size); };
    int length = static_cast<int> (pieces.size()) - 1;
    for (const auto& piece : pieces)
        length += lengthOf (piece);
    juce::String shown;
    int left = longestQuote;
    for (size_t p = 0; p < pieces.size() && left > 0; ++p)
    {
        if (p > 0)
        {
            shown << "\\x00";
            --left;
        }
        const auto& piece = pieces[p];
        if (piece.wellFormed)
            shown << escaped (piece.text.substring (0, left));
        else
            for (size_t b = 0; b < piece.size && static_cast<int> (b) < left; ++b)
            {
                const auto byte = static_cast<unsigned char> (piece.start[b]);
                if (byte < 0x80)
                    shown << escaped (juce::String::charToString (static_cast<juce::juce_wchar> (byte)));
                else
                    shown << "\\x" << juce::String::toHexString (static_cast<int> (byte)).paddedLeft ('0', 2);
            }
        left -= juce::jmin (left, lengthOf (piece));
    }
    return framed (shown, length);
}

juce::String quote (const juce::String& text)
{
    // Quoted by its bytes: a text need not be UTF-8 (the library's text handling copies what it was given
    // as it stands).
    const auto* bytes = text.toRawUTF8();
    return describeBytes (bytes, std::strlen (bytes));
}

juce::String quotePath (const juce::String& start, int length)
{
    if (length <= longestPath && start.isNotEmpty() &&
        start.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_/"))
        return "\"" + start + "\"";
    return framed (escaped (start.substring (0, longestQuote)), length);
}

juce::String nameAt (const juce::ValueTree& root, const juce::String& path, const juce::String& found)
{
    return nameIn (root, path, found);
}

juce::String nameAt (const FlatTree::Node& root, const juce::String& path, const juce::String& found)
{
    return nameIn (root, path, found);
}
} // namespace wr::StoredValueText
