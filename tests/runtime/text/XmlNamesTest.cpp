/*
 * Compares the answers of XmlNames with expectations written out here, from single bytes up to
 * whole names, characters and references. The byte test covers all 256 values, while the other
 * tests use chosen cases, many of them at the edge of a range. The byte predicates judge one byte
 * alone, so they let through bytes from 0x80 up that isName, which takes the string as UTF-8, may
 * still refuse. The tests share no state, so their order does not matter.
 */
#include "runtime/text/XmlNames.h"

#include <gtest/gtest.h>

#include <string>

namespace wr
{
TEST (XmlNames, SpaceAndTheBytesOfNames)
{
    // The counter is an int because a char could never reach 256 and the loop would not end. The
    // ranges are asked of b, since c is negative from 0x80 up where char is signed.
    for (int b = 0; b < 256; ++b)
    {
        const auto c = static_cast<char> (b);
        const bool letter = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
        const bool digit = b >= '0' && b <= '9';
        EXPECT_EQ (XmlNames::isSpace (c), b == ' ' || b == '\t' || b == '\r' || b == '\n') << b;
        EXPECT_EQ (XmlNames::isNameStart (c), letter || b == '_' || b == ':' || b >= 0x80) << b;
        EXPECT_EQ (XmlNames::isNameByte (c),
                   letter || digit || b == '_' || b == ':' || b == '-' || b == '.' || b >= 0x80)
            << b;
        // Differs from isNameByte only from 0x80 up: 0xc3 is a name byte there and none here.
        EXPECT_EQ (XmlNames::isAsciiNameByte (c),
                   letter || digit || b == '_' || b == ':' || b == '-' || b == '.')
            << b;
    }
}

// XML 1.0's names, in UTF-8: beyond ASCII a letter of any script starts one; a digit, '-', '.' and combining
// marks only follow; nothing that is no UTF-8, no space, no symbol.
TEST (XmlNames, NamesAsXmlHasThem)
{
    // A hex escape takes in every hex digit that follows, so a literal is split where "a" or "b"
    // comes next: "\x81a" would be one escape, not two bytes.
    const struct
    {
        const char* name;
        bool is;
    } cases[] = {
        {"gain", true},
        {"_a:b-c.9", true},
        {"Z\xc3\xa4hler", true},            // U+00E4 within
        {"\xe5\x90\x8d\xe5\x89\x8d", true}, // U+540D U+524D
        {"F\xf0\x9f\x98\x80", true},        // "F" and U+1F600
        {"a\xcc\x81", true},                // a combining mark after a letter
        {"\xcc\x81"
         "a",
         false}, // ... not first
        {"9a", false},
        {"-a", false},
        {"", false},
        {"a b", false},
        {"a\xc2\xa0"
         "b",
         false},                     // a no-break space
        {"\xc3\x97", false},         // the multiplication sign
        {"a\xff", false},            // no UTF-8
        {"a\xc3", false},            // cut short
        {"\xef\xbf\xbe", false},     // U+FFFE
        {"\xf3\xb0\x80\x80", false}, // U+F0000, past the names' last plane
    };
    for (const auto& c : cases)
        EXPECT_EQ (XmlNames::isName (c.name), c.is) << c.name;
}

TEST (XmlNames, TheCharactersADocumentMayHold)
{
    for (const uint64_t c :
         {0x9ull, 0xaull, 0xdull, 0x20ull, 0xd7ffull, 0xe000ull, 0xfffdull, 0x10000ull, 0x10ffffull})
        EXPECT_TRUE (XmlNames::isXmlCharacter (c)) << c;
    // 0x100000041 is 'A' (0x41) plus 2 to the 32nd: an argument narrowed to 32 bits would pass as
    // 'A'.
    for (const uint64_t c : {0x0ull, 0x1ull, 0x8ull, 0x1full, 0xd800ull, 0xdfffull, 0xfffeull, 0xffffull,
                             0x110000ull, 0x100000041ull})
        EXPECT_FALSE (XmlNames::isXmlCharacter (c)) << c;
    // The wider of the two sets: 0, 1 and 0xffff are scalar values although isXmlCharacter refuses
    // them.
    for (const uint64_t c : {0x0ull, 0x1ull, 0xd7ffull, 0xe000ull, 0xffffull, 0x10ffffull})
        EXPECT_TRUE (XmlNames::isScalarValue (c)) << c;
    for (const uint64_t c : {0xd800ull, 0xdfffull, 0x110000ull, 0x100000041ull})
        EXPECT_FALSE (XmlNames::isScalarValue (c)) << c;
}

// The limit depends on the form: twelve decimal digits are read (15 characters in all) and
// thirteen are not, while eight hex digits are read and ten are not. The value is not checked
// against Unicode's range, so 999999999999 comes back as a number.
TEST (XmlNames, AReferenceIsReadWithinItsLongestForm)
{
    using Kind = XmlNames::Reference::Kind;
    struct Case
    {
        const char* text;
        Kind kind;
        uint64_t value;
        size_t length;
    };
    const Case cases[] = {
        {"&amp;", Kind::entity, '&', 5},
        {"&lt;x", Kind::entity, '<', 4},
        {"&gt;", Kind::entity, '>', 4},
        {"&quot;", Kind::entity, '"', 6},
        {"&apos;", Kind::entity, '\'', 6},
        {"&nbsp;", Kind::none, 0, 0},
        {"&AMP;", Kind::none, 0, 0},
        {"&amp", Kind::none, 0, 0},
        {"&#65;", Kind::number, 65, 5},
        {"&#x41;", Kind::number, 0x41, 6},
        {"&#X41;", Kind::number, 0x41, 6},
        {"&#xfFfF;", Kind::number, 0xffff, 8},
        {"&#0;", Kind::number, 0, 4},
        {"&#000000000065;", Kind::number, 65, 15},
        {"&#0000000000065;", Kind::none, 0, 0},
        {"&#999999999999;", Kind::number, 999999999999ull, 15},
        {"&#x0010FFFF;", Kind::number, 0x10ffff, 12},
        {"&#x000010FFFF;", Kind::none, 0, 0},
        {"&#;", Kind::none, 0, 0},
        {"&#x;", Kind::none, 0, 0},
        {"&#12a;", Kind::none, 0, 0},
        {"&#xg;", Kind::none, 0, 0},
        {"&#-1;", Kind::none, 0, 0},
        {"&", Kind::none, 0, 0},
        {"&;", Kind::none, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto reference = XmlNames::readReference (c.text, 0);
        EXPECT_EQ (reference.kind, c.kind);
        EXPECT_EQ (reference.value, c.value);
        EXPECT_EQ (reference.length, c.length);
    }
    // Read where it stands, within the text.
    const std::string text = "ab&#66;";
    EXPECT_EQ (XmlNames::readReference (text, 2).value, 66u);
    // 7 is the size of the text, so a read at its very end has to give none.
    EXPECT_EQ (XmlNames::readReference (text, 7).kind, Kind::none);
}
} // namespace wr
