// Writes the table of the code points a quote shows by their number, from Unicode's own data: every code
// point of the general categories Cc, Cf, Zl, Zp, Co, Cs and Cn, every Default_Ignorable_Code_Point and every
// noncharacter, as a table of two levels: for each block of 256 code points the index of its bits, and each
// distinct block's bits once. Beside it, the list of the space separators (Zs) other than the space itself,
// which a quote of a name shows by their number too: each looks like a space and is none.
//
//     wr_unicodegen <UnicodeData.txt> <DerivedCoreProperties.txt> <output.cpp>
//
// A host tool of the build: it depends on nothing but the standard library, and it refuses data it cannot
// read rather than write a table that lets characters pass.

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t codePoints = 0x110000;

/** The code points of a block of the table, and its words of 64 bits: as runtime/text/ShownByNumberTable.h
    reads them. */
constexpr uint32_t blockSize = 256;
constexpr uint32_t blockWords = blockSize / 64;

std::vector<std::string> fieldsOf (const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in (line);
    while (std::getline (in, field, ';'))
        fields.push_back (field);
    return fields;
}

std::string trimmed (const std::string& text)
{
    const auto first = text.find_first_not_of (" \t");
    if (first == std::string::npos)
        return {};
    return text.substr (first, text.find_last_not_of (" \t") - first + 1);
}

uint32_t codePointOf (const std::string& hex)
{
    size_t used = 0;
    const auto value = std::stoul (hex, &used, 16);
    if (used != hex.size() || value >= codePoints)
        throw std::runtime_error ("not a code point: \"" + hex + "\"");
    return static_cast<uint32_t> (value);
}

std::ifstream opened (const char* path)
{
    std::ifstream in (path);
    if (!in)
        throw std::runtime_error (std::string ("cannot read ") + path);
    return in;
}

bool shownCategory (const std::string& category)
{
    for (const char* shown : {"Cc", "Cf", "Zl", "Zp", "Co", "Cs"})
        if (category == shown)
            return true;
    return false;
}

/** Marks the code points of the shown categories; every code point the file does not list is Cn. The
    file gives a large range as two lines, "<..., First>" and "<..., Last>". Adds each space separator but
    U+0020 to `spaces`. */
void readCategories (const char* path, std::vector<bool>& shown, std::vector<uint32_t>& spaces)
{
    std::vector<bool> listed (codePoints, false);
    auto in = opened (path);
    std::string line;
    uint32_t rangeStart = 0;
    bool inRange = false;
    size_t lines = 0;
    while (std::getline (in, line))
    {
        if (line.empty())
            continue;
        const auto fields = fieldsOf (line);
        if (fields.size() < 3)
            throw std::runtime_error ("a line of " + std::string (path) +
                                      " has fewer than 3 fields: " + line);
        const auto c = codePointOf (fields[0]);
        const auto& name = fields[1];
        const bool first = name.size() > 8 && name.compare (name.size() - 8, 8, ", First>") == 0;
        const bool last = name.size() > 7 && name.compare (name.size() - 7, 7, ", Last>") == 0;
        if (first)
        {
            rangeStart = c;
            inRange = true;
            continue;
        }
        const auto from = last && inRange ? rangeStart : c;
        inRange = false;
        for (auto k = from; k <= c; ++k)
        {
            listed[k] = true;
            if (shownCategory (fields[2]))
                shown[k] = true;
            if (fields[2] == "Zs" && k != 0x20)
                spaces.push_back (k);
        }
        ++lines;
    }
    if (lines < 30000)
        throw std::runtime_error (std::string (path) + " lists too few characters to be Unicode's data");
    // U+00A0, U+1680, U+2000 to U+200A, U+202F, U+205F and U+3000 since Unicode 6.3.
    if (spaces.size() < 16)
        throw std::runtime_error (std::string (path) +
                                  " lists too few space separators to be Unicode's data");
    for (uint32_t c = 0; c < codePoints; ++c)
        if (!listed[c])
            shown[c] = true;
}

/** Marks the Default_Ignorable_Code_Point lines ("0000..FFFF ; Property # comment"); the Unicode version. */
std::string readDefaultIgnorable (const char* path, std::vector<bool>& shown)
{
    auto in = opened (path);
    std::string line, version;
    size_t marked = 0;
    std::getline (in, version);
    while (std::getline (in, line))
    {
        const auto data = trimmed (line.substr (0, line.find ('#')));
        const auto semicolon = data.find (';');
        if (semicolon == std::string::npos ||
            trimmed (data.substr (semicolon + 1)) != "Default_Ignorable_Code_Point")
            continue;
        const auto range = trimmed (data.substr (0, semicolon));
        const auto dots = range.find ("..");
        const auto first = codePointOf (range.substr (0, dots));
        const auto last = dots == std::string::npos ? first : codePointOf (range.substr (dots + 2));
        for (auto c = first; c <= last; ++c, ++marked)
            shown[c] = true;
    }
    if (marked < 1000)
        throw std::runtime_error (std::string (path) + " names too few default ignorable code points");
    return version.size() > 2 ? version.substr (2) : version;
}

/** The table's bits of a block of code points (see runtime/text/ShownByNumberTable.h). */
using Block = std::array<uint64_t, blockWords>;

void write (const char* path, const std::vector<bool>& shown, const std::vector<uint32_t>& spaces,
            const std::string& source)
{
    // Each block's bits, and each distinct one kept once in the order first met.
    std::vector<Block> distinct;
    std::map<Block, size_t> indexOf;
    std::vector<size_t> blockOf;
    for (uint32_t first = 0; first < codePoints; first += blockSize)
    {
        Block block{};
        for (uint32_t k = 0; k < blockSize; ++k)
            if (shown[first + k])
                block[k / 64] |= uint64_t{1} << (k % 64);
        const auto [found, added] = indexOf.emplace (block, distinct.size());
        if (added)
            distinct.push_back (block);
        blockOf.push_back (found->second);
    }
    // The index is a byte per block: data that made more distinct blocks needs a wider one, not a wrong one.
    if (distinct.size() > 256)
        throw std::runtime_error ("the data makes " + std::to_string (distinct.size()) +
                                  " distinct blocks, more than a byte indexes");

    std::ostringstream out;
    out << "// Generated by wr_unicodegen from " << source << ": not to be edited.\n"
        << "#include \"runtime/text/ShownByNumberTable.h\"\n\n"
        << "namespace wr::ShownByNumberTable\n{\nconst uint8_t blockOf[blockCount] = {\n";
    for (size_t b = 0; b < blockOf.size(); ++b)
        out << (b % 16 == 0 ? "    " : " ") << blockOf[b] << "," << (b % 16 == 15 ? "\n" : "");
    out << "};\nconst Block blocks[] = {\n";
    for (const auto& block : distinct)
    {
        out << "    {{";
        for (size_t w = 0; w < block.size(); ++w)
        {
            char word[32];
            std::snprintf (word, sizeof (word), "%s0x%016llxull", w == 0 ? "" : ", ",
                           static_cast<unsigned long long> (block[w]));
            out << word;
        }
        out << "}},\n";
    }
    out << "};\nconst uint32_t spaceLookalikes[] = {";
    for (size_t i = 0; i < spaces.size(); ++i)
    {
        char number[16];
        std::snprintf (number, sizeof (number), "%s0x%04x", i == 0 ? "" : ", ", spaces[i]);
        out << number;
    }
    out << "};\nconst size_t spaceLookalikeCount = " << spaces.size()
        << ";\n} // namespace wr::ShownByNumberTable\n";

    // Written only when it changed, so that regenerating the same table compiles nothing again.
    {
        std::ifstream previous (path);
        std::ostringstream held;
        held << previous.rdbuf();
        if (previous && held.str() == out.str())
            return;
    }
    std::ofstream file (path, std::ios::trunc);
    file << out.str();
    if (!file)
        throw std::runtime_error (std::string ("cannot write ") + path);
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 4)
    {
        std::cerr << "usage: wr_unicodegen <UnicodeData.txt> <DerivedCoreProperties.txt> <output.cpp>\n";
        return 2;
    }
    try
    {
        std::vector<bool> shown (codePoints, false);
        std::vector<uint32_t> spaces;
        readCategories (argv[1], shown, spaces);
        const auto version = readDefaultIgnorable (argv[2], shown);
        // The noncharacters, which Unicode fixed for good: U+FDD0 to U+FDEF and the last two of each plane.
        // The data lists none of them, so they are Cn already; marked by their rule all the same.
        for (uint32_t c = 0xfdd0; c <= 0xfdef; ++c)
            shown[c] = true;
        for (uint32_t plane = 0; plane <= 0x10; ++plane)
            shown[(plane << 16) | 0xfffe] = shown[(plane << 16) | 0xffff] = true;
        write (argv[3], shown, spaces, "UnicodeData.txt and " + version);
    }
    catch (const std::exception& e)
    {
        std::cerr << "wr_unicodegen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
