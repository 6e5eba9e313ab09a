#pragma once

#include "state/types/TypeDescriptor.h"

#include <cstdint>
#include <type_traits>

namespace wr
{
/** A value stored as one element with a "value" property: int, bool, float, text and enumerations. */
class PrimitiveTypeDescriptor : public TypeDescriptor
{
public:
    using TypeDescriptor::TypeDescriptor;

    void visit (ValueVisitor& visitor, void* value) const override;
    void visitType (TypeVisitor& visitor, void* value) const override;

    virtual void fromString (const juce::String& text, void* value) const = 0;
    virtual juce::String toString (const void* value) const = 0;
    virtual void fromVar (const juce::var& var, void* value) const = 0;
    virtual juce::var toVar (const void* value) const = 0;
};

/** The text and var forms of the primitive types. */
namespace PrimitiveForms
{
    /** Leading blanks and a sign, then digits up to the first other character; 0 when there are none. */
    int intFromString (const juce::String& text);

    /** The one conversion of a real number into an int: truncated toward zero, limited to the int range
        (infinities included), NaN gives 0. Converting with a plain cast is undefined outside the range. */
    int saturatingToInt (double value) noexcept;

    /** Reading a stored var. Each form answers false, and leaves the result alone, when the var holds nothing
       its kind can use: a non-finite real (which no writer stores) or a text whose number would overflow the
        library's reader. The value then keeps what it held, as for an element without a value. Conversions
       the library leaves undefined are never reached, so these are safe for any tree. */
    bool intFromVar (const juce::var& value, int& result);
    bool boolFromVar (const juce::var& value, bool& result);
    bool floatFromVar (const juce::var& value, float& result);
    bool stringFromVar (const juce::var& value, juce::String& result);

    /** Whether a text is one whole real number: blanks, a sign, digits with at most one point, an exponent
        (or an infinity as the library writes it: "inf", "infinity", in any case), blanks, and nothing else. A
        text with more in it (a damaged byte) is no number to read. */
    bool isNumberText (const juce::String& text);

    /** What an int read from a document holds when its stored value is no number (a text that is not one
        whole number, a non-finite real, nothing): the loader replaces it by the setting's default and names
        it in its warnings, as a float's NaN. Stored numbers themselves saturate one above it, so that the
        mark is never a number a document held. */
    constexpr int noNumber = -2147483647 - 1;

    /** An int as a document stores it: an integer (text or number) saturated to -2147483647 .. 2147483647, a
        real number (an infinity too) truncated toward zero and saturated alike, `noNumber` for anything else
        (NaN among it). Texts are read
        by this code alone, so no text can reach the library's integer reader, which overflows. */
    int storedIntFromVar (const juce::var& stored);

    /** Whether `storedIntFromVar` reads the stored value as a number beyond the int range (an infinity too),
        which it saturates at an end of the range; not a number stored as that end itself. */
    bool storedIntIsBeyondTheRange (const juce::var& stored);

    /** How many stored numbers `storedIntFromVar` has saturated at an end of the int range on this thread
        (an exact end may count too). A load compares it before and after its reading to learn cheaply
        whether any of its ints can have been read beyond the range, which nothing else shows where the
        setting's range reaches that end. */
    unsigned intsSaturatedOnThisThread() noexcept;

    /** How a stored value was read. */
    enum class StoredReading : uint8_t
    {
        /** As the document stored it (or as no number, which the loader's range check names). */
        asStored,
        /** Stored as another type and read as the setting's own: a fraction dropped from an int, a truth
            value read from a number other than 0 and 1 or from a text other than "0", "1", "true" and
            "false", a number read from a truth value or from data that is no text. */
        otherType,
        /** The element holds no value: the setting keeps what it held. */
        absent
    };

    /** A stored value as a document's float reads it: a number (or the text of one) saturated to the float
        range, an infinity included; NaN for a NaN and for a text that is not one whole number. */
    float storedFloatFromVar (const juce::var& stored);

    /** How a document's reader stores a value: as the type reads a var, except that a float whose stored
        value is no number (NaN, or a text that is not one whole number) becomes NaN and an int `noNumber`,
        which the loader then replaces by the setting's default and names in its warnings; an infinity
        saturates, as a number beyond the type's range does, and is then held to the setting's range.
        Answers whether the value was read as stored or as another type (which the loader names). */
    StoredReading readStoredValue (const PrimitiveTypeDescriptor& type, const juce::var& stored, void* value);

    /** Whether the real number starting at p (signs, digits with at most one point, then an exponent) has
       more than nine significant exponent digits: the library's number reader sums the exponent in an int
       without a bound, so such a text is undefined to convert. */
    bool hasOversizedExponent (const char* p);

    /** The text that a var holds, where the var keeps it, or null when it holds no text; it lives as long as
       the var is left unchanged. The library gives a var's text only as a copy (a shared reference count
       taken and dropped): reading member names and stored values by the thousand needs no copy of them. */
    const juce::String* textOf (const juce::var& value) noexcept;

    /** Whether a var holds a text that is exactly the given one (a number or anything else never matches), as
       the library compares texts. */
    bool isText (const juce::var& value, const juce::String& text);
    /** The same for a text given as UTF-8 bytes. */
    bool isText (const juce::var& value, const char* text);
    /** A name written in the code as the UTF-8 text `isText` compares it by: its bytes read as
        `juce::String (name)` reads them. Made once for a lookup that compares it with many values; an ASCII
       name (every name in the code) is its own text, so no text is made of it. Refers to the name, which must
       outlive it. */
    class NameText
    {
    public:
        explicit NameText (const char* name);
        NameText (const NameText&) = delete;
        NameText& operator= (const NameText&) = delete;

        const char* get() const noexcept { return m_text; }

    private:
        juce::String m_converted; // empty unless the name is not ASCII
        const char* m_text;
    };

    juce::String intToString (int value);

    /** True exactly when the first character is t, T, y, Y or 1 (no blanks skipped). */
    bool boolFromString (const juce::String& text);
    juce::String boolToString (bool value);

    float floatFromString (const juce::String& text);

    /** General notation with at most six significant digits: 0.5, 1, 0.333333, 1e+06. */
    juce::String floatToString (float value);
} // namespace PrimitiveForms

template <class T> struct PrimitiveTraits;

template <> struct PrimitiveTraits<int>
{
    static const char* name() { return "int"; }
    static int fromString (const juce::String& t) { return PrimitiveForms::intFromString (t); }
    static juce::String toString (int v) { return PrimitiveForms::intToString (v); }
    static bool fromVar (const juce::var& v, int& r) { return PrimitiveForms::intFromVar (v, r); }
    static juce::var toVar (int v) { return juce::var (v); }
};

template <> struct PrimitiveTraits<bool>
{
    static const char* name() { return "bool"; }
    static bool fromString (const juce::String& t) { return PrimitiveForms::boolFromString (t); }
    static juce::String toString (bool v) { return PrimitiveForms::boolToString (v); }
    static bool fromVar (const juce::var& v, bool& r) { return PrimitiveForms::boolFromVar (v, r); }
    static juce::var toVar (bool v) { return juce::var (v); }
};

template <> struct PrimitiveTraits<float>
{
    static const char* name() { return "float"; }
    static float fromString (const juce::String& t) { return PrimitiveForms::floatFromString (t); }
    static juce::String toString (float v) { return PrimitiveForms::floatToString (v); }
    static bool fromVar (const juce::var& v, float& r) { return PrimitiveForms::floatFromVar (v, r); }
    static juce::var toVar (float v) { return juce::var (v); }
};

template <> struct PrimitiveTraits<juce::String>
{
    static const char* name() { return "string"; }
    static juce::String fromString (const juce::String& t) { return t; }
    static juce::String toString (const juce::String& v) { return v; }
    static bool fromVar (const juce::var& v, juce::String& r) { return PrimitiveForms::stringFromVar (v, r); }
    static juce::var toVar (const juce::String& v) { return juce::var (v); }
};

/** The process-wide descriptor of a primitive T (int, bool, float, juce::String). */
template <class T> class ConcretePrimitiveTypeDescriptor final : public PrimitiveTypeDescriptor
{
public:
    using Traits = PrimitiveTraits<T>;

    ConcretePrimitiveTypeDescriptor() : PrimitiveTypeDescriptor (Traits::name()) {}

    static const ConcretePrimitiveTypeDescriptor& getInstance()
    {
        static const ConcretePrimitiveTypeDescriptor instance;
        return instance;
    }

    void* create() const override { return new T(); }

    void fromString (const juce::String& text, void* value) const override
    {
        *static_cast<T*> (value) = Traits::fromString (text);
    }
    juce::String toString (const void* value) const override
    {
        return Traits::toString (*static_cast<const T*> (value));
    }
    void fromVar (const juce::var& var, void* value) const override
    {
        Traits::fromVar (var, *static_cast<T*> (value));
    }
    juce::var toVar (const void* value) const override
    {
        return Traits::toVar (*static_cast<const T*> (value));
    }
};

/** An enumeration held inside a compound value: stored through its integer, as "int". */
template <class E> class ConcreteEnumTypeDescriptor final : public PrimitiveTypeDescriptor
{
public:
    static_assert (std::is_enum_v<E>, "an enumeration type is needed");
    // Only an enumeration with a fixed underlying type holds every stored integer without undefined
    // behaviour; documents may hold any integer.
    template <class T, class = void> struct FixedUnderlying : std::false_type
    {
    };
    template <class T>
    struct FixedUnderlying<T, std::void_t<decltype (T{std::underlying_type_t<T>{}})>> : std::true_type
    {
    };
    static_assert (FixedUnderlying<E>::value, "the enumeration needs a fixed underlying type");
    using Int = PrimitiveTraits<int>;

    ConcreteEnumTypeDescriptor() : PrimitiveTypeDescriptor (Int::name()) {}

    static const ConcreteEnumTypeDescriptor& getInstance()
    {
        static const ConcreteEnumTypeDescriptor instance;
        return instance;
    }

    void* create() const override { return new E (static_cast<E> (0)); }

    void fromString (const juce::String& text, void* value) const override
    {
        *static_cast<E*> (value) = static_cast<E> (Int::fromString (text));
    }
    juce::String toString (const void* value) const override
    {
        return Int::toString (static_cast<int> (*static_cast<const E*> (value)));
    }
    void fromVar (const juce::var& var, void* value) const override
    {
        int number = 0;
        if (Int::fromVar (var, number))
            *static_cast<E*> (value) = static_cast<E> (number);
    }
    juce::var toVar (const void* value) const override
    {
        return Int::toVar (static_cast<int> (*static_cast<const E*> (value)));
    }
};

template <class T>
struct TypeDescriptorBindingProvider<
    T, std::enable_if_t<std::is_same_v<T, int> || std::is_same_v<T, bool> || std::is_same_v<T, float> ||
                        std::is_same_v<T, juce::String>>>
{
    static const TypeDescriptor& getTypeDescriptorBinding()
    {
        return ConcretePrimitiveTypeDescriptor<T>::getInstance();
    }
};

template <class E> struct TypeDescriptorBindingProvider<E, std::enable_if_t<std::is_enum_v<E>>>
{
    static const TypeDescriptor& getTypeDescriptorBinding()
    {
        return ConcreteEnumTypeDescriptor<E>::getInstance();
    }
};
} // namespace wr
