#include "state/types/PrimitiveTypeDescriptor.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

void PrimitiveTypeDescriptor::visit (ValueVisitor& visitor, void* value) const
{
    visitor.visitPrimitive (*this, value);
}

void PrimitiveTypeDescriptor::visitType (TypeVisitor& visitor, void*) const
{
    visitor.visitPrimitive (*this);
}

namespace PrimitiveForms
{
int intFromString (const juce::String& text)
{
    // Like atoi, but a number beyond the int range saturates instead of being undefined.
    const char* s = text.toRawUTF8();
    while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r' || *s == '\f' || *s == '\v')
        ++s;
    bool negative = false;
    if (*s == '+' || *s == '-')
        negative = (*s++ == '-');
    long long value = 0;
    while (*s >= '0' && *s <= '9')
    {
        if (value <= 2147483648LL)
            value = value * 10 + (*s - '0');
        ++s;
    }
    if (negative)
        value = -value;
    if (value > 2147483647LL)
        return 2147483647;
    if (value < -2147483648LL)
        return static_cast<int> (-2147483647LL - 1);
    return static_cast<int> (value);
}

int intFromVar (const juce::var& value)
{
    if (value.isInt())
        return static_cast<int> (value);
    if (value.isInt64() || value.isDouble())
    {
        const double number = static_cast<double> (value);
        if (std::isnan (number))
            return 0;
        if (number >= 2147483647.0)
            return 2147483647;
        if (number <= -2147483648.0)
            return static_cast<int> (-2147483647LL - 1);
        return static_cast<int> (number);
    }
    if (value.isString())
        return intFromString (value.toString());
    return static_cast<int> (value);
}

juce::String intToString (int value)
{
    return juce::String (value);
}

bool boolFromString (const juce::String& text)
{
    const auto c = text[0];
    return c == 't' || c == 'T' || c == 'y' || c == 'Y' || c == '1';
}

juce::String boolToString (bool value)
{
    return value ? "t" : "f";
}

float floatFromString (const juce::String& text)
{
    return text.getFloatValue();
}

juce::String floatToString (float value)
{
    char buffer[48];
    std::snprintf (buffer, sizeof (buffer), "%g", static_cast<double> (value));
    return juce::String (buffer);
}
} // namespace PrimitiveForms
