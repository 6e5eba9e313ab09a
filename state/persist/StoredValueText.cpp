#include "state/persist/StoredValueText.h"

#include "runtime/text/OutsideText.h"
#include "state/model/StoredRange.h"
#include "state/types/PrimitiveTypeDescriptor.h"

#include <charconv>
#include <cmath>

namespace wr::StoredValueText
{
namespace
{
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
        const auto described = describe (storedValueOf (element, value));
        return described.isNotEmpty() && readAs (element.getType(), stored) == found ? described : found;
    }

    template <class Tree> bool intBeyondItsRangeIn (const Tree& root, const juce::String& path)
    {
        static const juce::Identifier value ("value"), intType ("int");
        const auto element = elementAt (root, path);
        return element.isValid() && element.getType() == intType && element.hasProperty (value) &&
               PrimitiveForms::storedIntIsBeyondTheRange (element.getProperty (value));
    }
} // namespace

juce::String describe (const juce::var& stored)
{
    if (const auto* text = PrimitiveForms::textOf (stored))
        return OutsideText::quote (*text);
    if (stored.isBool())
        return static_cast<bool> (stored) ? "true" : "false";
    if (stored.isInt() || stored.isInt64())
        return juce::String (static_cast<juce::int64> (stored));
    if (stored.isDouble())
    {
        // Nine digits, as a warning shows a number, cannot show the whole part of one from a billion on: the
        // document's number is written as it reads back (2147483647, not 2.14748365e+09).
        const auto number = static_cast<double> (stored);
        if (!std::isfinite (number) || std::abs (number) < 1.0e9)
            return StoredRange::numberText (number);
        char text[32];
        const auto end = std::to_chars (text, text + sizeof (text), number).ptr;
        return juce::String (text, static_cast<size_t> (end - text));
    }
    return {};
}

juce::String nameAt (const juce::ValueTree& root, const juce::String& path, const juce::String& found)
{
    return nameIn (root, path, found);
}

juce::String nameAt (const FlatTree::Node& root, const juce::String& path, const juce::String& found)
{
    return nameIn (root, path, found);
}

bool holdsAnIntBeyondItsRange (const juce::ValueTree& root, const juce::String& path)
{
    return intBeyondItsRangeIn (root, path);
}

bool holdsAnIntBeyondItsRange (const FlatTree::Node& root, const juce::String& path)
{
    return intBeyondItsRangeIn (root, path);
}
} // namespace wr::StoredValueText
