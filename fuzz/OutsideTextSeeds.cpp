// Writes the seed corpus of the outside text's fuzzer: texts as reports quote them (plain, long, with quote
// marks and markup), the bytes that once made quotes break lines or read past a text (controls, C1 line
// breaks, separators, controls of direction, overlong forms, lead bytes at the end), and character references
// of every form and length.

#include "ByteSeeds.h"

#include <string>

int main (int argc, char** argv)
{
    const wr::ByteSeed seeds[] = {
        {"plain", "Volume"},
        {"long", std::string (100, 'a')},
        {"quotes-and-markup", "say \"hi\" \\ [More|link|https://x.invalid] ^"},
        {"controls", std::string ("a\nb\rc\td\x01\x1f\x7f\0e", 13)},
        {"c1-and-separators", "Plugin\xc2\x85State \xc2\x9b"
                              "2J \xe2\x80\xa8 \xe2\x80\xa9"},
        {"direction",
         "\xe2\x80\xae"
         "desrever\xe2\x80\xac \xe2\x81\xa6x\xe2\x81\xa9 \xd8\x9c \xe2\x80\x8e\xe2\x80\x8f \xef\xbb\xbf"},
        {"no-utf8", "\xc0\x80\xff\xed\xa0\x80\xf4\x90\x80\x80\xc3"},
        {"lead-byte-at-the-end", "abc\xf0"},
        {"invisible",
         "Plugin\xe2\x80\x8bState\xc2\xad\xcd\x8f\xe1\xa0\x8e\xe3\x85\xa4\xef\xbe\xa0\xe1\x85\x9f\xe1\x85\xa0"
         "\xef\xbf\xb9\xe2\x81\xa0\xe2\x81\xa4"},
        {"tags-and-noncharacters",
         "\xf3\xa0\x80\x81\xf3\xa0\x81\xbf\xef\xbf\xbe\xef\xbf\xbf\xef\xb7\x90\xef\xb7\xaf"
         "\xee\x80\x80\xf4\x8f\xbf\xbf\xcd\xb8"},
        {"wide", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
        {"references",
         "&amp;&lt;&gt;&quot;&apos;&#65;&#x41;&#X41;&#000000000065;&#x0010FFFF;&#0;&#;&#x;&nbsp;&"},
    };
    return wr::writeByteSeeds (argc, argv, seeds);
}
