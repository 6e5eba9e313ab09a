#pragma once

#include "state/codec/DocumentIds.h"

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

namespace wr
{
/** Receives a document tree in document order: an element begins, receives its properties, then its children
    (each begun and ended in turn), then ends. An element begun while none is open is the root; one begun
    after the root has ended becomes the root's last child, as appending to a finished tree would. */
class TreeSink
{
public:
    /** A primitive's value as its element's "value" holds it (an int, a double or a bool), or a var given as
        it is: what the encoder hands over without making a var for every number. */
    struct Value
    {
        enum class Kind
        {
            integer,
            real,
            boolean,
            var
        };

        static Value of (int number) noexcept { return {Kind::integer, {number}}; }
        static Value of (double number) noexcept
        {
            Value value{Kind::real, {}};
            value.content.real = number;
            return value;
        }
        static Value of (bool truth) noexcept
        {
            Value value{Kind::boolean, {}};
            value.content.boolean = truth;
            return value;
        }
        /** The var must outlive the value. */
        static Value of (const juce::var& var) noexcept
        {
            Value value{Kind::var, {}};
            value.content.var = &var;
            return value;
        }

        juce::var toVar() const
        {
            switch (kind)
            {
            case Kind::integer:
                return content.integer;
            case Kind::real:
                return content.real;
            case Kind::boolean:
                return content.boolean;
            case Kind::var:
            default:
                return *content.var;
            }
        }

        Kind kind;
        union
        {
            int integer;
            double real;
            bool boolean;
            const juce::var* var;
        } content;
    };

    virtual ~TreeSink() = default;

    virtual void beginElement (const juce::String& type) = 0;
    /** Begins an element of a kept one (see `admitsKept`), written as it was read. */
    virtual void beginKeptElement (const juce::String& type) { beginElement (type); }
    /** Sets a property of the innermost open element, replacing one of the same name in place. */
    virtual void setProperty (const juce::Identifier& name, const juce::var& value) = 0;
    virtual void endElement() = 0;

    /** Whether the element, kept from the document's load (see `UnreadElements`: the `index`th kept in the
        element at `path`), is to be written next, as a child of the innermost open element: a sink that sees
        a save through may leave out what would pass a reader's limit. */
    virtual bool admitsKept (const juce::String& /*path*/, size_t /*index*/,
                             const juce::ValueTree& /*element*/)
    {
        return true;
    }

    /** An element without children whose properties are "id" (the name, unless it is null or empty) and
        "value", in that order: what the three calls above give, and how a primitive value is written. A sink
        may remember what it derives from the type and the name by the addresses of their texts, so both
        texts must stay alive and unchanged while the sink is in use (descriptors' names live as long as the
        program). */
    virtual void valueElement (const juce::String& type, const juce::String* id, const juce::var& value)
    {
        beginElement (type);
        if (id != nullptr && id->isNotEmpty())
            setProperty (DocumentIds::id(), *id);
        setProperty (DocumentIds::value(), value);
        endElement();
    }

    /** The same with the value as it is held. */
    virtual void valueElement (const juce::String& type, const juce::String* id, const Value& value)
    {
        valueElement (type, id, value.toVar());
    }

    /** A value element as a child of a record. */
    struct ValueChild
    {
        const juce::String* type;
        const juce::String* id;
        Value value;
    };

    /** An element whose only property is "id" (the name, unless it is null or empty) and whose children are
        value elements: what beginElement, setProperty, a valueElement per child and endElement give, and how
        a record of primitives is written. Its texts are kept by address as valueElement's are. */
    virtual void recordElement (const juce::String& type, const juce::String* id, const ValueChild* children,
                                size_t count)
    {
        beginElement (type);
        if (id != nullptr && id->isNotEmpty())
            setProperty (DocumentIds::id(), *id);
        for (size_t i = 0; i < count; ++i)
            valueElement (*children[i].type, children[i].id, children[i].value);
        endElement();
    }

    /** Records without an "id" in a row (a list's elements), `count` children each: those of record r start
        at children[r * count], and every record's children have the types and names of the first one's. */
    virtual void recordElements (const juce::String& type, const ValueChild* children, size_t count,
                                 size_t records)
    {
        for (size_t r = 0; r < records; ++r)
            recordElement (type, nullptr, children + r * count, count);
    }
};
} // namespace wr
