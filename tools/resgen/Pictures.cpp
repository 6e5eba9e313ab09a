// The editor's pictures: small SVG files written from the compact descriptions in resources/pictures/.
//
// A description file holds glyph lines and pictures (lines starting with "# " are comments):
//
//   glyph <letter> <path data>          one letter of the wordmark font: strokes on a grid 6 wide, 10 high
//   picture <file name> <width> <height>
//     [style...] <primitive> <arguments>
//   picture <file name> <width> <height> like <earlier picture>   the earlier drawing scaled to the new size
//
// Primitives: "path <d>" (filled), "line <stroke width> <d>" (stroked, round ends), "rect <x> <y> <w> <h>
// [<r>]", "circle <cx> <cy> <r>", "ring <cx> <cy> <r> <stroke width>", "text <x> <y> <cap height> <stroke
// width> <WORD>" (the word's glyphs as filled strokes with square ends, the top-left stroke centre at x, y).
// Styles before a primitive: "#rrggbb" its colour, "%<0..1>" its opacity, "@<0..7>" its colour index in an
// eight-colour picture (written into the low bits of red, green and blue, where the recolouring reads it).
//
// Every picture that the style sheet recolours gets a fully transparent frame as its first shape, so that the
// parsed picture's bounds are the described size whatever the drawing covers; recolouring joins alpha, so the
// frame stays invisible. Pictures in the single-colour space without joined alpha (".1") would show the
// frame, so they are described to fill their box themselves.

#include "GeneratedContent.h"

#include <cmath>
#include <map>
#include <stdexcept>

#ifndef WR_PICTURE_DESCRIPTIONS
#error "WR_PICTURE_DESCRIPTIONS must name the folder of the picture descriptions"
#endif

namespace wr
{
namespace
{
    constexpr double glyphWidth = 6.0;
    constexpr double glyphHeight = 10.0;
    constexpr double letterGap = 2.5; // between glyphs, in grid units

    [[noreturn]] void fail (const juce::String& where, const juce::String& message)
    {
        throw std::runtime_error ((where + ": " + message).toStdString());
    }

    juce::String number (double v)
    {
        auto text = juce::String (v, 3);

        if (text.containsChar ('.'))
            text = text.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");

        return text == "-0" ? juce::String ("0") : text;
    }

    /** The colour space a picture's name chooses: the text between the last inner dot and ".svg". */
    juce::String suffixOf (const juce::String& name)
    {
        const auto stem = name.dropLastCharacters (4);
        return stem.containsChar ('.') ? stem.fromLastOccurrenceOf (".", false, false).toLowerCase()
                                       : juce::String();
    }

    struct Point
    {
        double x = 0, y = 0;
        bool operator!= (const Point& o) const { return x != o.x || y != o.y; }
    };

    using Polyline = std::vector<Point>;

    /** The strokes of a glyph (absolute M, L, H and V only), scaled and moved to the letter's place. */
    std::vector<Polyline> placeGlyph (const juce::String& d, double x, double y, double scale,
                                      const juce::String& where)
    {
        std::vector<Polyline> lines;
        Point pen;
        std::vector<double> numbers;
        char command = 0;

        const auto apply = [&]
        {
            size_t i = 0;
            const auto next = [&] { return numbers.at (i++); };

            while (i < numbers.size())
            {
                if (command == 'M' || command == 'L')
                {
                    pen = {x + next() * scale, 0};
                    pen.y = y + next() * scale;

                    if (command == 'M')
                    {
                        lines.emplace_back();
                        command = 'L'; // further pairs after M are lines
                    }
                }
                else if (command == 'H')
                    pen.x = x + next() * scale;
                else if (command == 'V')
                    pen.y = y + next() * scale;
                else
                    fail (where, "a glyph starts with M");

                if (lines.empty())
                    fail (where, "a glyph starts with M");

                lines.back().push_back (pen);
            }

            numbers.clear();
        };

        for (auto& token : juce::StringArray::fromTokens (d.replace ("M", " M ")
                                                              .replace ("L", " L ")
                                                              .replace ("H", " H ")
                                                              .replace ("V", " V ")
                                                              .replace (",", " "),
                                                          " ", ""))
        {
            if (token.isEmpty())
                continue;

            if (token == "M" || token == "L" || token == "H" || token == "V")
            {
                apply();
                command = static_cast<char> (token[0]);
            }
            else if (token.containsOnly ("-0123456789."))
                numbers.push_back (token.getDoubleValue());
            else
                fail (where, "glyph paths use only absolute M, L, H and V");
        }

        apply();
        return lines;
    }

    /** A filled outline of strokes of the given width: a rectangle along every segment and a square on every
        point, all turning the same way so that their union is filled. Filled outlines look the same in every
        colour space, where a stroked path would get its fill slot recoloured in a space that ignores alpha.
     */
    juce::String outline (const std::vector<Polyline>& lines, double width)
    {
        const auto h = width / 2;
        juce::String d;

        const auto quad = [&] (Point a, Point b, Point n)
        {
            d << "M" << number (a.x + n.x) << " " << number (a.y + n.y) << "L" << number (b.x + n.x) << " "
              << number (b.y + n.y) << " " << number (b.x - n.x) << " " << number (b.y - n.y) << " "
              << number (a.x - n.x) << " " << number (a.y - n.y) << "Z";
        };

        for (auto& line : lines)
            for (size_t i = 0; i < line.size(); ++i)
            {
                const auto p = line[i];
                quad ({p.x - h, p.y}, {p.x + h, p.y}, {0, h});

                if (i + 1 < line.size() && p != line[i + 1])
                {
                    const auto q = line[i + 1];
                    const auto length = std::hypot (q.x - p.x, q.y - p.y);
                    quad (p, q, {-(q.y - p.y) / length * h, (q.x - p.x) / length * h});
                }
            }

        return d;
    }

    class PictureWriter
    {
    public:
        explicit PictureWriter (const juce::File& file) : m_file (file) {}

        void read (GeneratedContent& content)
        {
            juce::StringArray lines;
            lines.addLines (m_file.loadFileAsString());

            for (int i = 0; i < lines.size(); ++i)
            {
                m_where = m_file.getFileName() + ":" + juce::String (i + 1);
                const auto line = lines[i].trim();

                if (line.isEmpty() || line == "#" || line.startsWith ("# "))
                    continue;

                auto tokens = juce::StringArray::fromTokens (line, " ", "");
                tokens.removeEmptyStrings();

                if (tokens[0] == "glyph")
                    addGlyph (tokens);
                else if (tokens[0] == "picture")
                    startPicture (tokens, content);
                else if (m_picture == nullptr)
                    fail (m_where, "a shape outside a picture");
                else
                    addShape (tokens);
            }

            finishPicture();
        }

    private:
        struct Picture
        {
            juce::String name;
            juce::String space;
            juce::String body;
            juce::MemoryBlock* target = nullptr;
            double width = 0, height = 0;
        };

        void addGlyph (const juce::StringArray& tokens)
        {
            if (tokens.size() < 3 || tokens[1].length() != 1)
                fail (m_where, "a glyph is one letter and its path");

            m_glyphs[tokens[1][0]] = tokens.joinIntoString (" ", 2);
        }

        void startPicture (const juce::StringArray& tokens, GeneratedContent& content)
        {
            finishPicture();

            const bool copied = tokens.size() == 6 && tokens[4] == "like";

            if (!(tokens.size() == 4 || copied) || !tokens[1].endsWith (".svg"))
                fail (m_where, "expected: picture <name>.svg <width> <height> [like <picture>]");

            m_picture = std::make_unique<Picture>();
            m_picture->name = tokens[1];
            m_picture->space = suffixOf (tokens[1]);
            m_picture->width = positive (tokens[2]);
            m_picture->height = positive (tokens[3]);

            if (content.count (tokens[1]) != 0)
                fail (m_where, tokens[1] + " is described twice");

            m_picture->target = &content[tokens[1]];

            if (copied)
            {
                const auto original = m_bodies.find (tokens[5]);

                if (original == m_bodies.end())
                    fail (m_where, "no earlier picture " + tokens[5]);

                // The original's frame comes along, scaled to the new size.
                m_picture->body << "  <g transform=\"scale("
                                << number (m_picture->width / original->second.width) << " "
                                << number (m_picture->height / original->second.height) << ")\">\n"
                                << original->second.body << "  </g>\n";
            }
            else if (m_picture->space.isNotEmpty() && m_picture->space != "1")
                m_picture->body << "  <rect width=\"" << number (m_picture->width) << "\" height=\""
                                << number (m_picture->height) << "\" fill=\"#000000\" fill-opacity=\"0\"/>\n";
        }

        void finishPicture()
        {
            if (m_picture == nullptr)
                return;

            if (m_picture->body.isEmpty())
                fail (m_where, m_picture->name + " draws nothing");

            const auto w = number (m_picture->width), h = number (m_picture->height);
            juce::String svg;
            svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
                << "\" viewBox=\"0 0 " << w << " " << h << "\">\n"
                << m_picture->body << "</svg>\n";
            m_picture->target->replaceAll (svg.toRawUTF8(), svg.getNumBytesAsUTF8());
            m_bodies[m_picture->name] = {m_picture->body, m_picture->width, m_picture->height};
            m_picture.reset();
        }

        double positive (const juce::String& token) const
        {
            const auto v = token.getDoubleValue();

            if (!(v > 0.0) || !token.containsOnly ("0123456789."))
                fail (m_where, "not a positive number: " + token);

            return v;
        }

        /** The attributes of one colour: the described colour, its index bits in an eight-colour picture. */
        juce::String paint (const char* kind, juce::uint32 rgb, int index, const juce::String& opacity) const
        {
            const bool eight = m_picture->space.startsWith ("8");

            if (index >= 0 && !eight)
                fail (m_where, "a colour index in a picture that has one colour");

            if (eight)
            {
                const auto k = static_cast<juce::uint32> (juce::jmax (0, index));
                rgb = (rgb & ~0x040201u) | ((k & 4u) << 16) | ((k & 2u) << 8) | (k & 1u);
            }

            juce::String text;
            text << kind << "=\"#" << juce::String::toHexString (static_cast<int> (rgb)).paddedLeft ('0', 6)
                 << "\"";

            if (opacity.isNotEmpty())
                text << " " << kind << "-opacity=\"" << opacity << "\"";

            return text;
        }

        juce::String args (const juce::StringArray& tokens, int first, int count) const
        {
            if (tokens.size() - first != count)
                fail (m_where, tokens[first - 1] + " takes " + juce::String (count) + " values");

            for (int i = first; i < first + count; ++i)
                if (!tokens[i].containsOnly ("-0123456789."))
                    fail (m_where, "not a number: " + tokens[i]);

            return {};
        }

        void addShape (juce::StringArray tokens)
        {
            juce::uint32 rgb = 0xffffff;
            int index = -1;
            juce::String opacity;

            while (tokens.size() > 0 && juce::String ("#%@").containsChar (tokens[0][0]))
            {
                const auto t = tokens[0];

                if (t[0] == '#' && t.length() == 7 && t.substring (1).containsOnly ("0123456789abcdef"))
                    rgb = static_cast<juce::uint32> (t.substring (1).getHexValue32());
                else if (t[0] == '%' && t.substring (1).getDoubleValue() >= 0 &&
                         t.substring (1).getDoubleValue() <= 1)
                    opacity = t.substring (1);
                else if (t[0] == '@' && t.length() == 2 && t[1] >= '0' && t[1] <= '7')
                    index = t[1] - '0';
                else
                    fail (m_where, "bad style " + t);

                tokens.remove (0);
            }

            const auto kind = tokens[0];

            if ((kind == "line" || kind == "ring") && m_picture->space == "1")
                fail (
                    m_where,
                    "a stroke in a picture whose colour space ignores alpha would be filled when recoloured");
            const auto fill = paint ("fill", rgb, index, opacity);
            const auto stroke = paint ("stroke", rgb, index, opacity);
            auto& body = m_picture->body;

            if (kind == "path" && tokens.size() >= 2)
                body << "  <path " << fill << " d=\"" << tokens.joinIntoString (" ", 1) << "\"/>\n";
            else if (kind == "line" && tokens.size() >= 3)
                body << "  <path fill=\"none\" " << stroke << " stroke-width=\"" << tokens[1]
                     << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" d=\""
                     << tokens.joinIntoString (" ", 2) << "\"/>\n";
            else if (kind == "rect")
            {
                const bool rounded = tokens.size() == 6;
                args (tokens, 1, rounded ? 5 : 4);
                body << "  <rect " << fill << " x=\"" << tokens[1] << "\" y=\"" << tokens[2] << "\" width=\""
                     << tokens[3] << "\" height=\"" << tokens[4] << "\"";

                if (rounded)
                    body << " rx=\"" << tokens[5] << "\"";

                body << "/>\n";
            }
            else if (kind == "circle")
            {
                args (tokens, 1, 3);
                body << "  <circle " << fill << " cx=\"" << tokens[1] << "\" cy=\"" << tokens[2] << "\" r=\""
                     << tokens[3] << "\"/>\n";
            }
            else if (kind == "ring")
            {
                args (tokens, 1, 4);
                body << "  <circle fill=\"none\" " << stroke << " stroke-width=\"" << tokens[4] << "\" cx=\""
                     << tokens[1] << "\" cy=\"" << tokens[2] << "\" r=\"" << tokens[3] << "\"/>\n";
            }
            else if (kind == "text" && tokens.size() == 6)
            {
                args (juce::StringArray (tokens.begin(), 5), 1, 4);
                body << "  <path " << fill << " d=\""
                     << wordPath (tokens[5], tokens[1].getDoubleValue(), tokens[2].getDoubleValue(),
                                  tokens[3].getDoubleValue(), tokens[4].getDoubleValue())
                     << "\"/>\n";
            }
            else
                fail (m_where, "unknown shape or missing values: " + kind);
        }

        juce::String wordPath (const juce::String& word, double x, double y, double capHeight,
                               double strokeWidth) const
        {
            const auto scale = capHeight / glyphHeight;
            std::vector<Polyline> lines;

            for (auto c : word)
            {
                const auto glyph = m_glyphs.find (c);

                if (glyph == m_glyphs.end())
                    fail (m_where, "no glyph for " + juce::String::charToString (c));

                for (auto& line : placeGlyph (glyph->second, x, y, scale, m_where))
                    lines.push_back (std::move (line));

                x += (glyphWidth + letterGap) * scale;
            }

            return outline (lines, strokeWidth);
        }

        juce::File m_file;
        juce::String m_where;
        std::map<juce::juce_wchar, juce::String> m_glyphs;
        std::unique_ptr<Picture> m_picture;

        struct Drawing
        {
            juce::String body;
            double width = 0, height = 0;
        };

        std::map<juce::String, Drawing> m_bodies;
    };
} // namespace

GeneratedContent generatePictures()
{
    GeneratedContent content;
    const juce::File folder (WR_PICTURE_DESCRIPTIONS);
    auto files = folder.findChildFiles (juce::File::findFiles, false, "*.txt");
    std::sort (files.begin(), files.end());

    if (files.isEmpty())
        throw std::runtime_error ("no picture descriptions in " + folder.getFullPathName().toStdString());

    for (const auto& file : files)
        PictureWriter (file).read (content);

    return content;
}
} // namespace wr
