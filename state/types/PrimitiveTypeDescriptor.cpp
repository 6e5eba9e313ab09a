#include "state/types/PrimitiveTypeDescriptor.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>

namespace wr
{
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
    namespace
    {
        // A text var of this library keeps its juce::String, made in place, in the value that follows the
        // var's type pointer; the library has no accessor that lends it out. The layout is that of the
        // library's version pinned here (a test checks it against the var's own copies).
        static_assert (JUCE_VERSION == 0x070005,
                       "check where this version of the library keeps a var's text");
        constexpr size_t varTextOffset = sizeof (void*);
        static_assert (sizeof (juce::String) == sizeof (void*) &&
                           sizeof (juce::var) == varTextOffset + sizeof (juce::String),
                       "a var is its type pointer followed by its value");
    } // namespace

    const juce::String* textOf (const juce::var& value) noexcept
    {
        if (!value.isString())
            return nullptr;
        return std::launder (
            reinterpret_cast<const juce::String*> (reinterpret_cast<const char*> (&value) + varTextOffset));
    }

    namespace
    {
        /** A whole number's text read as atoi reads it, its magnitude held just past the int range (so that
            a number beyond it is told from either end). */
        long long cappedWholeFromString (const juce::String& text)
        {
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
            return negative ? -value : value;
        }
    } // namespace

    int intFromString (const juce::String& text)
    {
        // Like atoi, but a number beyond the int range saturates instead of being undefined.
        const auto value = cappedWholeFromString (text);
        if (value > 2147483647LL)
            return 2147483647;
        if (value < -2147483648LL)
            return static_cast<int> (-2147483647LL - 1);
        return static_cast<int> (value);
    }

    namespace
    {
        bool isNonFinite (const juce::var& value)
        {
            return value.isDouble() && !std::isfinite (static_cast<double> (value));
        }

        bool hasOversizedExponentText (const juce::String& text)
        {
            auto p = text.toRawUTF8();
            while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v' ||
                   *p == '+' || *p == '-')
                ++p;
            return hasOversizedExponent (p);
        }
    } // namespace

    bool hasOversizedExponent (const char* p)
    {
        while (*p == '+' || *p == '-')
            ++p;
        bool point = false;
        for (; (*p >= '0' && *p <= '9') || (*p == '.' && !point); ++p)
            if (*p == '.')
                point = true;
        if (*p != 'e' && *p != 'E')
            return false;
        ++p;
        if (*p == '+' || *p == '-')
            ++p;
        while (*p == '0')
            ++p;
        int digits = 0;
        for (; *p >= '0' && *p <= '9'; ++p)
            ++digits;
        return digits > 9;
    }

    int saturatingToInt (double value) noexcept
    {
        if (std::isnan (value))
            return 0;
        if (value >= 2147483647.0)
            return 2147483647;
        if (value <= -2147483648.0)
            return static_cast<int> (-2147483647LL - 1);
        return static_cast<int> (value);
    }

    bool intFromVar (const juce::var& value, int& result)
    {
        // A document stores almost every int setting as an int: asked first, it needs no other question.
        if (value.isInt())
        {
            result = static_cast<int> (value);
            return true;
        }
        if (isNonFinite (value))
            return false;
        if (value.isInt64() || value.isDouble())
        {
            // Beyond the int range (a corrupt document) the number saturates, as the text form does.
            const double number = value.isInt64() ? static_cast<double> (static_cast<juce::int64> (value))
                                                  : static_cast<double> (value);
            result = saturatingToInt (number);
            return true;
        }
        if (const auto* text = textOf (value))
        {
            result = intFromString (*text);
            return true;
        }
        result = static_cast<int> (value); // int and bool as they are; other kinds hold no number and give 0
        return true;
    }

    bool boolFromVar (const juce::var& value, bool& result)
    {
        if (isNonFinite (value))
            return false;
        if (const auto* held = textOf (value))
        {
            // As the library reads a text as a truth value, with the integer read that cannot overflow.
            const auto text = held->trim();
            result =
                intFromString (text) != 0 || text.equalsIgnoreCase ("true") || text.equalsIgnoreCase ("yes");
            return true;
        }
        result = static_cast<bool> (value);
        return true;
    }

    namespace
    {
        /** The real number a var holds as the float form reads it; false for a text that is no number. */
        bool realFromVar (const juce::var& value, double& number)
        {
            if (const auto* text = textOf (value))
            {
                if (hasOversizedExponentText (*text) || !isNumberText (*text))
                    return false;
                number = text->getDoubleValue();
                return true;
            }
            number = static_cast<double> (value);
            return true;
        }

        /** A double beyond the float range has no float; it saturates like an int beyond its range, an
            infinity included. */
        float saturatedFloat (double number)
        {
            const double largest = static_cast<double> (std::numeric_limits<float>::max());
            return static_cast<float> (juce::jlimit (-largest, largest, number));
        }

        /** Whether the text at p starts with the word, in any case; p is moved past it when it does. */
        bool skipWord (const char*& p, const char* word)
        {
            size_t n = 0;
            for (; word[n] != 0; ++n)
                if ((p[n] >= 'A' && p[n] <= 'Z' ? static_cast<char> (p[n] - 'A' + 'a') : p[n]) != word[n])
                    return false;
            p += n;
            return true;
        }
    } // namespace

    bool floatFromVar (const juce::var& value, float& result)
    {
        double number = 0.0;
        if (!realFromVar (value, number) || !std::isfinite (number))
            return false;
        result = saturatedFloat (number);
        return true;
    }

    float storedFloatFromVar (const juce::var& stored)
    {
        double number = 0.0;
        if (!realFromVar (stored, number) || std::isnan (number))
            return std::numeric_limits<float>::quiet_NaN();
        return saturatedFloat (number);
    }

    bool isNumberText (const juce::String& text)
    {
        auto p = text.toRawUTF8();
        const auto isBlank = [] (char c)
        { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
        while (isBlank (*p))
            ++p;
        if (*p == '+' || *p == '-')
            ++p;
        if (skipWord (p, "inf"))
        {
            // An infinity as the library writes and reads one ("inf", "-Infinity").
            skipWord (p, "inity");
        }
        else
        {
            int digits = 0;
            for (; *p >= '0' && *p <= '9'; ++p)
                ++digits;
            if (*p == '.')
                for (++p; *p >= '0' && *p <= '9'; ++p)
                    ++digits;
            if (digits == 0)
                return false;
            if (*p == 'e' || *p == 'E')
            {
                ++p;
                if (*p == '+' || *p == '-')
                    ++p;
                if (!(*p >= '0' && *p <= '9'))
                    return false;
                while (*p >= '0' && *p <= '9')
                    ++p;
            }
        }
        while (isBlank (*p))
            ++p;
        return *p == 0;
    }

    namespace
    {
        thread_local unsigned intsSaturated = 0;
    }

    unsigned intsSaturatedOnThisThread() noexcept
    {
        return intsSaturated;
    }

    bool storedIntIsBeyondTheRange (const juce::var& stored)
    {
        // The forms `storedIntFromVar` saturates, told apart from a number stored as an end itself; a real
        // is truncated toward zero first.
        constexpr long long largest = 2147483647;
        const auto beyond = [] (double number) {
            return !std::isnan (number) && !(std::abs (std::trunc (number)) <= static_cast<double> (largest));
        };
        if (stored.isInt())
            return static_cast<int> (stored) < -largest;
        if (stored.isInt64())
            return beyond (static_cast<double> (static_cast<juce::int64> (stored)));
        if (stored.isDouble())
            return beyond (static_cast<double> (stored));
        const auto* text = textOf (stored);
        if (text == nullptr || !isNumberText (*text) || hasOversizedExponentText (*text))
            return false;
        if (text->containsAnyOf (".eEiI"))
            return beyond (text->getDoubleValue());
        const auto whole = cappedWholeFromString (*text);
        return whole > largest || whole < -largest;
    }

    int storedIntFromVar (const juce::var& stored)
    {
        constexpr int largest = 2147483647;
        // An infinity saturates as a number beyond the range does; only NaN is no number.
        const auto saturated = [] (double number)
        {
            if (std::isnan (number))
                return noNumber;
            if (!(std::abs (number) <= static_cast<double> (largest)))
                ++intsSaturated;
            return juce::jlimit (-largest, largest, saturatingToInt (number));
        };
        if (stored.isInt())
        {
            if (static_cast<int> (stored) < -largest)
                ++intsSaturated;
            return juce::jmax (-largest, static_cast<int> (stored));
        }
        if (stored.isBool())
            return static_cast<bool> (stored) ? 1 : 0;
        if (stored.isInt64())
            return saturated (static_cast<double> (static_cast<juce::int64> (stored)));
        if (stored.isDouble())
            return saturated (static_cast<double> (stored));
        const auto* text = textOf (stored);
        if (text == nullptr || !isNumberText (*text) || hasOversizedExponentText (*text))
            return noNumber;
        // A whole number is read digit by digit (its 64-bit value saturates); one with a point or an
        // exponent, and an infinity, as a real.
        if (text->containsAnyOf (".eEiI"))
            return saturated (text->getDoubleValue());
        const int whole = juce::jmax (-largest, intFromString (*text));
        if (whole == largest || whole == -largest)
            ++intsSaturated;
        return whole;
    }

    namespace
    {
        /** An int read from what is not an int: a real number or a text of one whose fraction was dropped, or
            a truth value. (A text that is no number, or data, reads as no number, which the range check
            names.) */
        StoredReading intReading (const juce::var& stored)
        {
            if (stored.isBool())
                return StoredReading::otherType;
            double number = 0.0;
            if (stored.isDouble())
                number = static_cast<double> (stored);
            else if (const auto* text = textOf (stored); text != nullptr && text->containsAnyOf (".eE") &&
                                                         isNumberText (*text) &&
                                                         !hasOversizedExponentText (*text))
                number = text->getDoubleValue();
            return std::isfinite (number) && number != std::trunc (number) ? StoredReading::otherType
                                                                           : StoredReading::asStored;
        }

        /** A truth value read from what is not one: a number other than 0 and 1, a text other than the
            forms a truth value is written in, anything else. */
        StoredReading boolReading (const juce::var& stored)
        {
            if (stored.isInt() || stored.isInt64() || stored.isDouble())
            {
                const auto number = static_cast<double> (stored);
                return number == 0.0 || number == 1.0 ? StoredReading::asStored : StoredReading::otherType;
            }
            if (const auto* text = textOf (stored))
            {
                const auto trimmed = text->trim();
                return trimmed == "0" || trimmed == "1" || trimmed.equalsIgnoreCase ("true") ||
                               trimmed.equalsIgnoreCase ("false")
                           ? StoredReading::asStored
                           : StoredReading::otherType;
            }
            return StoredReading::otherType;
        }
    } // namespace

    StoredReading readStoredValue (const PrimitiveTypeDescriptor& type, const juce::var& stored, void* value)
    {
        // Each type's own form is asked first: a document stores almost every value so.
        if (&type == &ConcretePrimitiveTypeDescriptor<int>::getInstance())
        {
            *static_cast<int*> (value) = storedIntFromVar (stored);
            return stored.isInt() || stored.isInt64() ? StoredReading::asStored : intReading (stored);
        }
        if (&type != &ConcretePrimitiveTypeDescriptor<float>::getInstance())
        {
            // An enumeration is stored as an int too, and read from anything as an int setting reads it: a
            // text that is no number is marked for the loader's range check to name (read by its leading
            // digits it would be 0, unnamed), an infinity and a number beyond the range saturate, so that
            // the lowest int, the mark of no number, is never what a stored number reads as.
            if (type.m_name == "int")
            {
                type.fromVar (juce::var (storedIntFromVar (stored)), value);
                return stored.isInt() || stored.isInt64() ? StoredReading::asStored : intReading (stored);
            }
            type.fromVar (stored, value);
            if (&type == &ConcretePrimitiveTypeDescriptor<bool>::getInstance())
                return stored.isBool() ? StoredReading::asStored : boolReading (stored);
            if (&type == &ConcretePrimitiveTypeDescriptor<juce::String>::getInstance())
                return stored.isString() ? StoredReading::asStored : StoredReading::otherType;
            return StoredReading::asStored;
        }
        *static_cast<float*> (value) = storedFloatFromVar (stored);
        return stored.isDouble() || stored.isInt() || stored.isInt64() || stored.isString()
                   ? StoredReading::asStored
                   : StoredReading::otherType;
    }

    bool stringFromVar (const juce::var& value, juce::String& result)
    {
        if (isNonFinite (value))
            return false;
        result = value.toString();
        return true;
    }

    namespace
    {
        /** The library's verdict on two UTF-8 texts (it compares them character by character, decoding as
           leniently as it reads them), found from their bytes where that is sure: equal bytes decode alike,
           and where the first differing bytes are both ASCII each starts a character of its own (such a byte
           never continues a sequence), so the texts differ. Any other difference is left to the library's
           decoding. */
        bool sameText (const char* a, const char* b)
        {
            if (a == b)
                return true; // one text, as when a tree's name was made from the same text
            const auto* x = a;
            const auto* y = b;
            for (; *x == *y; ++x, ++y)
                if (*x == 0)
                    return true;
            if ((static_cast<unsigned char> (*x) | static_cast<unsigned char> (*y)) < 0x80)
                return false;
            return juce::CharPointer_UTF8 (a).compare (juce::CharPointer_UTF8 (b)) == 0;
        }

        bool isAscii (const char* text)
        {
            for (; *text != 0; ++text)
                if (static_cast<unsigned char> (*text) >= 0x80)
                    return false;
            return true;
        }
    } // namespace

    bool isText (const juce::var& value, const juce::String& text)
    {
        return isText (value, text.getCharPointer().getAddress());
    }

    bool isText (const juce::var& value, const char* text)
    {
        const auto* held = textOf (value);
        return held != nullptr && sameText (held->getCharPointer().getAddress(), text);
    }

    NameText::NameText (const char* name) : m_text (name)
    {
        // The library reads the bytes of such a name as Latin-1 characters, each of which becomes two bytes.
        if (!isAscii (name))
        {
            m_converted = juce::String (name);
            m_text = m_converted.toRawUTF8();
        }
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
} // namespace wr
