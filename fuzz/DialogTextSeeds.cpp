// Writes the seed corpus of the dialog text's fuzzer: reports as the program words them (a headline, blank
// lines, markup with links and escapes) and the bytes that once made the split or the parser read or write
// past a text (lone continuation bytes, lead bytes at the end, after an escape and before a line break).

#include <juce_core/juce_core.h>

#include <cstdio>
#include <string>
#include <utility>

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    if (!folder.createDirectory())
        return 2;

    const std::pair<const char*, std::string> seeds[] = {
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
    bool written = true;
    for (const auto& [name, bytes] : seeds)
        written = folder.getChildFile (name).replaceWithData (bytes.data(), bytes.size()) && written;
    std::printf ("seeds written to %s\n", folder.getFullPathName().toRawUTF8());
    return written ? 0 : 1;
}
