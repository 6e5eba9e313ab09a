// Every code point a quote shows by its number, checked against Unicode's own data read here, apart from the
// generator that made the table: the general categories Cc, Cf, Zl, Zp, Co, Cs and Cn (UnicodeData.txt),
// Default_Ignorable_Code_Point (DerivedCoreProperties.txt) and Noncharacter_Code_Point (PropList.txt).

#include "runtime/text/OutsideText.h"
#include "runtime/text/Utf8.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace wr
{
namespace
{
    constexpr uint32_t codePoints = 0x110000;

    std::string dataFile (const char* name)
    {
        return std::string (WR_UNICODE_DATA) + "/" + name;
    }

    /** The code points of "XXXX..YYYY ; Property" lines that name the property. */
    void markProperty (const std::string& path, const std::string& property, std::vector<bool>& marked)
    {
        std::ifstream in (path);
        ASSERT_TRUE (in) << path;
        std::string line;
        size_t count = 0;
        while (std::getline (in, line))
        {
            const auto semicolon = line.find (';');
            if (line.empty() || line[0] == '#' || semicolon == std::string::npos)
                continue;
            std::istringstream rest (line.substr (semicolon + 1));
            std::string name;
            rest >> name;
            if (name != property)
                continue;
            unsigned first = 0, last = 0;
            const auto range = line.substr (0, semicolon);
            if (std::sscanf (range.c_str(), "%x..%x", &first, &last) != 2)
                last = first;
            ASSERT_LT (last, codePoints) << line;
            for (auto c = first; c <= last; ++c, ++count)
                marked[c] = true;
        }
        EXPECT_GT (count, 60u) << property;
    }

    /** Whether Unicode's data says a quote must show each code point by its number. */
    std::vector<bool> shownByUnicode()
    {
        std::vector<bool> shown (codePoints, true); // a code point the data does not list is Cn
        std::ifstream in (dataFile ("UnicodeData.txt"));
        EXPECT_TRUE (in) << dataFile ("UnicodeData.txt");
        std::string line;
        unsigned start = 0;
        while (std::getline (in, line))
        {
            std::vector<std::string> fields;
            std::istringstream split (line);
            for (std::string field; std::getline (split, field, ';');)
                fields.push_back (field);
            if (fields.size() < 3)
                continue;
            const auto c = static_cast<unsigned> (std::stoul (fields[0], nullptr, 16));
            if (fields[1].find (", First>") != std::string::npos)
            {
                start = c;
                continue;
            }
            const auto from = fields[1].find (", Last>") != std::string::npos ? start : c;
            const auto& category = fields[2];
            const bool byNumber = category == "Cc" || category == "Cf" || category == "Zl" ||
                                  category == "Zp" || category == "Co" || category == "Cs";
            for (auto k = from; k <= c; ++k)
                shown[k] = byNumber;
        }
        markProperty (dataFile ("DerivedCoreProperties.txt"), "Default_Ignorable_Code_Point", shown);
        markProperty (dataFile ("PropList.txt"), "Noncharacter_Code_Point", shown);
        return shown;
    }

    std::string hex (uint32_t c, int digits)
    {
        char text[16];
        std::snprintf (text, sizeof (text), "%0*x", digits, c);
        return text;
    }

    /** How a quote shows the code point between "a" and "b". */
    std::string expectedQuote (uint32_t c, bool byNumber)
    {
        std::string shown;
        if (c == '"' || c == '\\')
            shown = std::string ("\\") + static_cast<char> (c);
        else if (c == '\n' || c == '\r' || c == '\t')
            shown = c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
        else if (c < 0x20 || c == 0x7f)
            shown = "\\x" + hex (c, 2);
        else if (!byNumber)
            Utf8::append (shown, c);
        else
            shown = c <= 0xffff ? "\\u" + hex (c, 4) : "\\U" + hex (c, 8);
        return "\"a" + shown + "b\"";
    }
} // namespace

TEST (ShownByNumber, EveryCodePointIsShownAsUnicodesDataSays)
{
    const auto shown = shownByUnicode();
    size_t byNumber = 0, wrong = 0;
    for (uint32_t c = 0; c < codePoints; ++c)
    {
        byNumber += shown[c] ? 1 : 0;
        if (OutsideText::isShownByNumber (c) != shown[c] && ++wrong <= 10)
            ADD_FAILURE() << "U+" << hex (c, 4) << (shown[c] ? " is shown as it is" : " is shown by number");
        // A surrogate is no UTF-8: its bytes are shown one by one.
        if (c >= 0xd800 && c <= 0xdfff)
            continue;
        std::string text = "a";
        Utf8::append (text, c);
        text += "b";
        const auto quoted = OutsideText::describeBytes (text.data(), text.size()).toStdString();
        if (quoted != expectedQuote (c, shown[c]) && ++wrong <= 10)
            ADD_FAILURE() << "U+" << hex (c, 4) << " is quoted " << quoted;
    }
    EXPECT_EQ (wrong, 0u);
    // Most of the code space is unassigned or private: a table that lost them would not pass.
    EXPECT_GT (byNumber, 800000u);
    EXPECT_TRUE (OutsideText::isShownByNumber (codePoints));
}

TEST (ShownByNumber, TheCharactersThatShowNothingAreShownByNumber)
{
    struct Case
    {
        const char* what;
        uint32_t first, last;
    };
    const Case cases[] = {
        {"the zero-width space and joiners", 0x200b, 0x200d},
        {"the word joiner and invisible operators", 0x2060, 0x2064},
        {"the soft hyphen", 0xad, 0xad},
        {"the combining grapheme joiner", 0x34f, 0x34f},
        {"the Mongolian vowel separator", 0x180e, 0x180e},
        {"the Hangul fillers", 0x3164, 0x3164},
        {"the halfwidth Hangul filler", 0xffa0, 0xffa0},
        {"the Hangul choseong and jungseong fillers", 0x115f, 0x1160},
        {"the interlinear annotation marks", 0xfff9, 0xfffb},
        {"the tags", 0xe0000, 0xe007f},
        {"the noncharacters of plane 0", 0xfdd0, 0xfdef},
        {"U+FFFE and U+FFFF", 0xfffe, 0xffff},
        {"the last of plane 16", 0x10fffe, 0x10ffff},
        {"private use", 0xe000, 0xe000},
    };
    for (const auto& c : cases)
        for (auto k = c.first; k <= c.last; ++k)
        {
            SCOPED_TRACE (std::string (c.what) + " U+" + hex (k, 4));
            std::string text = "Plugin";
            Utf8::append (text, k);
            text += "State";
            const auto number = k <= 0xffff ? "\\u" + hex (k, 4) : "\\U" + hex (k, 8);
            const auto expected = juce::String ("\"Plugin" + number + "State\"");
            EXPECT_TRUE (OutsideText::isShownByNumber (k));
            EXPECT_EQ (
                OutsideText::quote (juce::String::fromUTF8 (text.data(), static_cast<int> (text.size()))),
                expected);
            EXPECT_EQ (
                OutsideText::quoted (juce::String::fromUTF8 (text.data(), static_cast<int> (text.size()))),
                expected);
        }
}
} // namespace wr

namespace wr
{
namespace
{
    /** The space separators of Unicode's data (general category Zs). */
    std::vector<uint32_t> spaceSeparators()
    {
        std::vector<uint32_t> found;
        std::ifstream in (dataFile ("UnicodeData.txt"));
        EXPECT_TRUE (in) << dataFile ("UnicodeData.txt");
        for (std::string line; std::getline (in, line);)
        {
            std::vector<std::string> fields;
            std::istringstream split (line);
            for (std::string field; std::getline (split, field, ';');)
                fields.push_back (field);
            if (fields.size() >= 3 && fields[2] == "Zs")
                found.push_back (static_cast<uint32_t> (std::stoul (fields[0], nullptr, 16)));
        }
        return found;
    }
} // namespace

// A name holds no space that looks like another: in a name, each space separator but the space itself is
// shown by its number as well (it looks like a space and is none); a text shows it as it is.
TEST (ShownByNumber, ANameShowsEverySpaceButTheSpaceByNumber)
{
    const auto shown = shownByUnicode();
    auto inName = shown;
    const auto spaces = spaceSeparators();
    ASSERT_GE (spaces.size(), 17u);
    for (const auto c : spaces)
        inName[c] = c != ' ';
    size_t wrong = 0;
    for (uint32_t c = 0; c < codePoints; ++c)
        if (OutsideText::isShownByNumberInName (c) != inName[c] && ++wrong <= 10)
            ADD_FAILURE() << "U+" << hex (c, 4) << (inName[c] ? " is shown as it is" : " is shown by number");
    EXPECT_EQ (wrong, 0u);
    for (const auto c : spaces)
    {
        SCOPED_TRACE ("U+" + hex (c, 4));
        std::string name = "a";
        Utf8::append (name, c);
        name += "b";
        EXPECT_EQ (OutsideText::describeNameBytes (name.data(), name.size()).toStdString(),
                   expectedQuote (c, c != ' '));
        EXPECT_EQ (
            OutsideText::quoteName (juce::String::fromUTF8 (name.data(), static_cast<int> (name.size())))
                .toStdString(),
            expectedQuote (c, c != ' '));
        EXPECT_EQ (OutsideText::describeBytes (name.data(), name.size()).toStdString(),
                   expectedQuote (c, false));
    }
}
} // namespace wr
