// Writes the seed corpus of the dialog text's fuzzer: reports as the program words them (a headline, blank
// lines, markup with links and escapes) and the bytes that once made the split or the parser read or write
// past a text (lone continuation bytes, lead bytes at the end, after an escape and before a line break).

#include "ByteSeeds.h"

#include <string>

int main (int argc, char** argv)
{
    const wr::ByteSeed seeds[] = {
        {"report", "Preset loaded with errors: some settings could not be read.\n\n- \"Volume\" held "
                   "^[x^]\n\n[More|link|https://x.invalid]"},
        {"blank-lines", "Title\n\n\n\na\n\nb\n"},
        {"continuation-bytes", "\x8a\x5e\x09\x80\x7c\x7c\x7c\x7c\x0a\x0a\x0a\x0a"},
        {"lead-byte-at-the-end", "T\n\xf0"},
        {"escaped-lead-byte", "^\xf0"},
        {"bracket-of-bad-bytes", "[\xc3|\xe2\x82|\xf0\x9f\x98]\xff"},
        {"wide", "\xc3\xa9t\xc3\xa9 [\xe2\x88\x9e|e] \xf0\x9f\x98\x80"},
        {"long", std::string (300, 'a') + "\n" + std::string (3000, 'b')},
    };
    return wr::writeByteSeeds (argc, argv, seeds);
}
