#pragma once

#include "state/types/TypeDescriptor.h"

#include <type_traits>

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

/** The var as int; numbers beyond the int range (a corrupt document) saturate instead of overflowing. */
int intFromVar (const juce::var& value);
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
    static int fromVar (const juce::var& v) { return PrimitiveForms::intFromVar (v); }
    static juce::var toVar (int v) { return juce::var (v); }
};

template <> struct PrimitiveTraits<bool>
{
    static const char* name() { return "bool"; }
    static bool fromString (const juce::String& t) { return PrimitiveForms::boolFromString (t); }
    static juce::String toString (bool v) { return PrimitiveForms::boolToString (v); }
    static bool fromVar (const juce::var& v) { return static_cast<bool> (v); }
    static juce::var toVar (bool v) { return juce::var (v); }
};

template <> struct PrimitiveTraits<float>
{
    static const char* name() { return "float"; }
    static float fromString (const juce::String& t) { return PrimitiveForms::floatFromString (t); }
    static juce::String toString (float v) { return PrimitiveForms::floatToString (v); }
    static float fromVar (const juce::var& v) { return static_cast<float> (v); }
    static juce::var toVar (float v) { return juce::var (v); }
};

template <> struct PrimitiveTraits<juce::String>
{
    static const char* name() { return "string"; }
    static juce::String fromString (const juce::String& t) { return t; }
    static juce::String toString (const juce::String& v) { return v; }
    static juce::String fromVar (const juce::var& v) { return v.toString(); }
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
        *static_cast<T*> (value) = Traits::fromVar (var);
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
        *static_cast<E*> (value) = static_cast<E> (Int::fromVar (var));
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
