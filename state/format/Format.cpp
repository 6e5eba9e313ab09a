/*
 * Fills a text pattern with arguments and writes the result to a stream. formatToStream copies
 * plain text and, at an opening brace, reads ahead for an argument number and a format field,
 * which readSpec parses. An argument with a field goes through writeFormatted, which sets up the
 * stream for it and then puts the old settings back; one without is written with the stream's
 * settings as they are. A malformed placeholder or one with no matching argument raises no error
 * but appears in the output as text.
 */
#include "state/format/Format.h"

namespace wr
{
namespace Internal
{
    void ArgumentBase::writeFormatted (std::ostream& stream, const FormatSpec& spec) const
    {
        const auto savedFlags = stream.flags();
        const auto savedPrecision = stream.precision();
        const auto savedWidth = stream.width();
        const auto savedFill = stream.fill();

        auto flags = spec.flags;
        // setf only adds bits, and a stream with both hex and dec set prints decimal, so the other
        // base bits are cleared on the stream and dec is dropped from the flags.
        if ((flags & (std::ios_base::hex | std::ios_base::oct)) != 0)
        {
            stream.unsetf (std::ios_base::basefield);
            flags &= ~std::ios_base::dec;
        }
        if ((flags & std::ios_base::adjustfield) != 0)
            stream.unsetf (std::ios_base::adjustfield);
        stream.setf (flags);
        stream.precision (static_cast<std::streamsize> (spec.precision));
        stream.width (static_cast<std::streamsize> (spec.width));
        stream.fill (spec.fill);

        write (stream);

        stream.fill (savedFill);
        stream.width (savedWidth);
        stream.precision (savedPrecision);
        stream.flags (savedFlags);
    }

    namespace
    {
        bool isDigit (char c)
        {
            return c >= '0' && c <= '9';
        }

        std::int64_t readNumber (const char*& p)
        {
            std::int64_t value = 0;
            while (isDigit (*p))
            {
                // Digits past the ninth are consumed but ignored, so the result fits an int:
                // 12345678901 reads as 123456789.
                if (value < 100000000)
                    value = value * 10 + (*p - '0');
                ++p;
            }
            return value;
        }

        /** Reads the format field after ":" up to (not including) the closing brace. */
        void readSpec (const char*& p, FormatSpec& spec)
        {
            // Each part is optional but their order is fixed: "x>0_8" sets hex, right alignment,
            // fill 0 and width 8. A part out of order stays unread, so the caller finds no closing
            // brace and prints the placeholder as text.
            if (*p == 'x' || *p == 'o' || *p == 'd')
            {
                const auto base =
                    *p == 'x' ? std::ios_base::hex : (*p == 'o' ? std::ios_base::oct : std::ios_base::dec);
                spec.flags = (spec.flags & ~std::ios_base::basefield) | base;
                ++p;
            }
            if (*p == '<' || *p == '>')
            {
                spec.flags = (spec.flags & ~std::ios_base::adjustfield) |
                             (*p == '<' ? std::ios_base::left : std::ios_base::right);
                ++p;
            }
            // Tested before the width because the fill may itself be a digit: the 0 of "0_8" would
            // otherwise be read as a width.
            if (*p != 0 && p[1] == '_')
            {
                spec.fill = *p;
                p += 2;
            }
            if (isDigit (*p))
                spec.width = readNumber (p);
            if (*p == '.' && isDigit (p[1]))
            {
                ++p;
                spec.precision = readNumber (p);
            }
            if (*p == 'e')
            {
                spec.flags = (spec.flags & ~std::ios_base::floatfield) | std::ios_base::scientific;
                ++p;
            }
            else if (*p == 'f')
            {
                ++p;
            }
        }
    } // namespace

    void formatToStream (std::ostream& stream, const char* pattern, const ArgumentBase* const* arguments,
                         int numArguments)
    {
        if (pattern == nullptr)
            return;

        int counter = 0;
        const char* p = pattern;
        while (*p != 0)
        {
            if (p[0] == '{' && p[1] == '{')
            {
                stream.put ('{');
                p += 2;
                continue;
            }
            if (p[0] == '}' && p[1] == '}')
            {
                stream.put ('}');
                p += 2;
                continue;
            }
            if (*p != '{')
            {
                stream.put (*p++);
                continue;
            }

            // q reads ahead while p stays on the brace, so a failed parse can resume from p and an
            // unmatched placeholder can be copied whole from start.
            const char* start = p;
            const char* q = p + 1;
            FormatSpec spec;
            if (isDigit (*q))
            {
                spec.index = static_cast<int> (readNumber (q));
                spec.hasIndex = true;
            }
            if (*q == ':')
            {
                ++q;
                readSpec (q, spec);
                spec.hasSpec = true;
            }
            if (*q != '}')
            {
                // Only the brace is written here; what follows it is scanned again as ordinary
                // pattern text, and counter has not moved.
                stream.put ('{');
                ++p;
                continue;
            }

            int number = spec.index;
            // Explicit numbers leave the counter alone: "{} {1} {}" uses arguments 0, 1 and 1.
            if (!spec.hasIndex)
                number = counter++;

            // With two arguments, "{5}" comes out unchanged.
            if (number < 0 || number >= numArguments)
                stream.write (start, static_cast<std::streamsize> (q + 1 - start));
            else if (spec.hasSpec)
                arguments[number]->writeFormatted (stream, spec);
            else
                arguments[number]->write (stream);
            p = q + 1;
        }
    }
} // namespace Internal
} // namespace wr
