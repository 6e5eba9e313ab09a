#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <ostream>
#include <sstream>
#include <tuple>
#include <type_traits>

namespace wr
{
/** A small text formatter: writes a template and replaces each "{}"-style placeholder by one argument.

    "{}" and "{:}" take the next argument; "{1}" a numbered one (explicit numbers do not move the automatic
    counter); "{{" and "}}" are literal braces. After ":" come, all optional and in this order: a base ("x",
    "o", "d"), an alignment ("<", ">"), a fill character followed by "_", a width, "." and a precision, and a
    notation ("f", "e"). A malformed placeholder is written as text; a placeholder whose argument number is
   out of range is written unchanged. Arguments are juce::String and int.

    This is a text formatter only: it does not quote or escape anything, so it must never be used to put
    outside text into a statement of another language (use that language's own parameter binding).
*/
namespace Internal
{
    struct FormatSpec
    {
        int index = 0;
        std::int64_t precision = 6;
        std::int64_t width = 0;
        char fill = ' ';
        std::ios_base::fmtflags flags = std::ios_base::skipws | std::ios_base::dec | std::ios_base::boolalpha;
        bool hasIndex = false;
        bool hasSpec = false;
    };

    class ArgumentBase
    {
    public:
        virtual ~ArgumentBase() = default;
        virtual void write (std::ostream& stream) const = 0;

        /** Writes with the format field's flags, precision, width and fill, restoring the stream's own
         * afterwards. */
        virtual void writeFormatted (std::ostream& stream, const FormatSpec& spec) const;
    };

    template <class T> class Argument;

    template <> class Argument<juce::String> final : public ArgumentBase
    {
    public:
        explicit Argument (const juce::String& value) : m_value (&value) {}
        void write (std::ostream& stream) const override { stream << m_value->toRawUTF8(); }

        const juce::String* m_value;
    };

    template <> class Argument<int> final : public ArgumentBase
    {
    public:
        explicit Argument (const int& value) : m_value (&value) {}
        void write (std::ostream& stream) const override { stream << *m_value; }

        const int* m_value;
    };

    /** The walk over the pattern with the given argument holders. */
    void formatToStream (std::ostream& stream, const char* pattern, const ArgumentBase* const* arguments,
                         int numArguments);
} // namespace Internal

template <class... Args> void formatToStream (std::ostream& stream, const char* pattern, const Args&... args)
{
    if constexpr (sizeof...(Args) == 0)
    {
        Internal::formatToStream (stream, pattern, nullptr, 0);
    }
    else
    {
        static_assert (((std::is_same_v<Args, juce::String> || std::is_same_v<Args, int>)&&...),
                       "arguments are juce::String or int");
        const std::tuple<Internal::Argument<Args>...> holders{Internal::Argument<Args> (args)...};
        const Internal::ArgumentBase* pointers[sizeof...(Args)];
        std::apply (
            [&pointers] (const auto&... holder)
            {
                int i = 0;
                ((pointers[i++] = &holder), ...);
            },
            holders);
        Internal::formatToStream (stream, pattern, pointers, static_cast<int> (sizeof...(Args)));
    }
}

/** Formats into a string (UTF-8). */
template <class... Args> juce::String formatString (const char* pattern, Args... args)
{
    std::ostringstream stream;
    formatToStream (stream, pattern, args...);
    const std::string bytes = stream.str();
    return juce::String::fromUTF8 (bytes.data(), static_cast<int> (bytes.size()));
}
} // namespace wr
