#pragma once

// Texts from outside (a file's, a host's, a service's) that would make lines, headings, escapes or links of
// their own where a report took them as they are: what the tests of every report line that quotes one feed
// it.

#include <string>
#include <vector>

namespace wr::test
{
struct HostileText
{
    const char* what;
    std::string bytes;

    bool holdsZero() const { return bytes.find ('\0') != std::string::npos; }
};

inline std::vector<HostileText> hostileTexts()
{
    return {
        {"a fake item and a second heading, then 10,000 letters",
         "\n- Preset checked: nothing was replaced\n\nWarnings:\n- " + std::string (10000, 'x')},
        {"carriage returns", "a\rb\r\n- c"},
        {"ESC and BEL", "\x1b[2J\x07"
                        "ring"},
        {"a zero byte", std::string ("a\0\n- b", 6)},
        // C0 80 is an overlong zero: a decoder that reads it as a character reads the end of the text.
        {"bytes that are no UTF-8", "\xc0\x80\xff\n- x"},
        {"10 MiB", std::string (10 << 20, 'y')},
        // C1's line break and a terminal's escape, the line and paragraph separators, controls that turn the
        // text after them, and characters that show nothing.
        {"line breaks and controls beyond ASCII", "a\xc2\x85- b\xc2\x9b"
                                                  "2J\xe2\x80\xa8- c\xe2\x80\xa9- d \xe2\x80\xae"
                                                  "desrever\xe2\x81\xa6 e\xe2\x80\x8f\xd8\x9c\xef\xbb\xbf"},
        {"a link", "BLOB [see|link|https://example.com/x]"},
        {"a stray bar and bracket", "BLOB | then ] more"},
    };
}
} // namespace wr::test
