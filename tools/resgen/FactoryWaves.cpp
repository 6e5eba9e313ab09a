// The factory waves: one ".wave" resource per line of the descriptions in factory-waves/*.txt.
//
// A description line is
//     <name> <shape> [key=value ...]
// and makes the resource "<name>.wave". A name may hold one range "{a..b}" or list "{a,b,c}", which makes
// one wave per number; "$i" in the values stands for that number. Lines starting with "#" are comments.
//
// Levels are given as module values, 0 (bottom) to 1 (top). Shapes, each drawn over one cycle:
//     flat      level
//     sine      low high phase (in cycles)                  smooth points along a sine
//     sinelike  low high phase                              four smooth points, the spline rounds them
//     ramp      from to edge (1: a vertical return)         a straight line, then back
//     square    low high duty edge (0: softer corners)      two levels
//     triangle  low high peak (0..1, where the top is) soft
//     parabolic low high                                    an arch, top in the middle
//     curve     from to power soft                          from + (to - from) t^power
//     adsr      low high attack decay sustain release       corners at the stage ends
//     steps     levels (comma separated) soft               equal hard steps
//     gate      pattern (x high, . low, 0-9 tenths) low high soft
//     random    seed steps low high smooth                  seeded levels
//     rhythm    seed steps density low high soft            seeded on/off steps, the first one on
//     points    list (x:level:factor, comma separated; x 0..1)
// and for every shape: repeat (cycles per period), invert (1: levels upside down), reverse (1: mirrored in
// time). A wave keeps at most 500 points, all within the levels; the generator refuses anything else.

#include "GeneratedContent.h"
#include "SeededRandom.h"

#include <juce_data_structures/juce_data_structures.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#ifndef WR_FACTORY_WAVE_DESCRIPTIONS
#error "WR_FACTORY_WAVE_DESCRIPTIONS must name the folder of the factory-wave descriptions"
#endif

namespace wr
{
namespace
{
    constexpr int periodLength = 8192;
    constexpr int maxPoints = 500;
    constexpr double pi = 3.14159265358979323846;

    struct Point
    {
        double t;            // position in the cycle, 0 <= t <= 1
        double level;        // 0 bottom .. 1 top
        int factor;          // 3 a corner, 1 smooth
        bool before = false; // one unit before t: the end of a level that steps at t
    };

    using Shape = std::vector<Point>;
    using Values = std::map<juce::String, juce::String>;

    class Description
    {
    public:
        Description (const juce::String& name, Values values) : m_name (name), m_values (std::move (values))
        {
        }

        double number (const char* key, double fallback) const
        {
            const auto found = m_values.find (key);
            if (found == m_values.end())
                return fallback;
            if (!found->second.containsOnly ("-+.0123456789"))
                fail (juce::String ("\"") + key + "\" is not a number");
            return found->second.getDoubleValue();
        }

        juce::String text (const char* key) const
        {
            const auto found = m_values.find (key);
            if (found == m_values.end())
                fail (juce::String ("needs \"") + key + "\"");
            return found->second;
        }

        [[noreturn]] void fail (const juce::String& message) const
        {
            throw std::runtime_error ((m_name + ": " + message).toStdString());
        }

        const juce::String& name() const { return m_name; }

    private:
        juce::String m_name;
        Values m_values;
    };

    Shape sampled (int count, int factor, const std::function<double (double)>& level)
    {
        Shape shape;
        for (int i = 0; i < count; ++i)
        {
            const double t = static_cast<double> (i) / count;
            shape.push_back ({t, level (t), factor});
        }
        return shape;
    }

    /** Levels held for equal parts of the cycle, with a vertical step between parts. */
    Shape held (const std::vector<double>& levels, int factor)
    {
        Shape shape;
        const double width = 1.0 / static_cast<double> (levels.size());
        for (size_t i = 0; i < levels.size(); ++i)
        {
            const double start = width * static_cast<double> (i);
            if (i > 0 && levels[i] == levels[i - 1])
                continue; // the same level goes on
            shape.push_back ({start, levels[i], factor});
            // The end of this level: just before the next different one, or at the end of the cycle.
            size_t last = i;
            while (last + 1 < levels.size() && levels[last + 1] == levels[i])
                ++last;
            shape.push_back ({width * static_cast<double> (last + 1), levels[i], factor, true});
        }
        return shape;
    }

    Shape makeShape (const juce::String& kind, const Description& d)
    {
        const double low = d.number ("low", 0.0), high = d.number ("high", 1.0);
        const int soft = d.number ("soft", 0.0) != 0.0 ? 1 : 3;

        if (kind == "flat")
        {
            const double level = d.number ("level", 0.5);
            return {{0.0, level, 1}, {0.5, level, 1}};
        }
        if (kind == "sine" || kind == "sinelike")
        {
            const double phase = d.number ("phase", 0.0);
            const auto level = [=] (double t)
            { return low + (high - low) * (0.5 + 0.5 * std::sin (2.0 * pi * (t + phase))); };
            return kind == "sine" ? sampled (16, 1, level) : sampled (4, 1, level);
        }
        if (kind == "ramp")
        {
            const double from = d.number ("from", 0.0), to = d.number ("to", 1.0);
            if (d.number ("edge", 1.0) != 0.0)
                return {{0.0, from, 3}, {1.0, to, 3, true}};
            // A short slope back instead of a vertical return.
            return {{0.0, from, 3}, {0.96875, to, 3}};
        }
        if (kind == "square")
        {
            const double duty = d.number ("duty", 0.5);
            const int factor = d.number ("edge", 1.0) != 0.0 ? 3 : 2;
            return {{0.0, high, factor},
                    {duty, high, factor, true},
                    {duty, low, factor},
                    {1.0, low, factor, true}};
        }
        if (kind == "triangle")
        {
            const double peak = d.number ("peak", 0.5);
            return {{0.0, low, soft}, {peak, high, soft}};
        }
        if (kind == "parabolic")
            return sampled (
                16, 1, [=] (double t) { return high - (high - low) * (2.0 * t - 1.0) * (2.0 * t - 1.0); });
        if (kind == "curve")
        {
            const double from = d.number ("from", 0.0), to = d.number ("to", 1.0),
                         power = d.number ("power", 2.0);
            auto shape = sampled (24, 1, [=] (double t) { return from + (to - from) * std::pow (t, power); });
            shape.push_back ({1.0, to, 3, true});
            return shape;
        }
        if (kind == "adsr")
        {
            const double a = d.number ("attack", 0.05), dec = d.number ("decay", 0.2);
            const double s = d.number ("sustain", 0.6), r = d.number ("release", 0.3);
            if (a + dec + r >= 1.0)
                d.fail ("the stages take the whole cycle");
            return {{0.0, low, 3}, {a, high, 3}, {a + dec, s, 3}, {1.0 - r, s, 3}, {1.0, low, 3, true}};
        }
        if (kind == "steps")
        {
            std::vector<double> levels;
            for (auto& item : juce::StringArray::fromTokens (d.text ("levels"), ",", ""))
                levels.push_back (item.trim().getDoubleValue());
            return held (levels, soft);
        }
        if (kind == "gate")
        {
            std::vector<double> levels;
            for (auto c : d.text ("pattern"))
            {
                if (c == 'x')
                    levels.push_back (high);
                else if (c == '.')
                    levels.push_back (low);
                else if (c >= '0' && c <= '9')
                    levels.push_back (low + (high - low) * (c - '0') / 9.0);
                else
                    d.fail ("a gate pattern holds x, . and digits");
            }
            return held (levels, soft);
        }
        if (kind == "random")
        {
            SeededRandom random (static_cast<std::uint64_t> (d.number ("seed", 1.0)) * 0x9E3779B97F4A7C15ull +
                                 7u);
            const int steps = static_cast<int> (d.number ("steps", 8.0));
            std::vector<double> levels;
            for (int i = 0; i < steps; ++i)
                levels.push_back (low + (high - low) * random.nextUnit());
            if (d.number ("smooth", 0.0) != 0.0)
                return sampled (steps, 1,
                                [&] (double t)
                                { return levels[static_cast<size_t> (t * steps + 0.5) % levels.size()]; });
            return held (levels, 3);
        }
        if (kind == "rhythm")
        {
            // Seeded on/off steps: the first step on, at least one step off.
            SeededRandom random (static_cast<std::uint64_t> (d.number ("seed", 1.0)) * 0xD1B54A32D192ED03ull +
                                 11u);
            const int steps = static_cast<int> (d.number ("steps", 16.0));
            const double density = d.number ("density", 0.5);
            std::vector<double> levels{high};
            for (int i = 1; i < steps; ++i)
                levels.push_back (random.nextUnit() < density ? high : low);
            if (std::find (levels.begin(), levels.end(), low) == levels.end())
                levels.back() = low;
            return held (levels, soft);
        }
        if (kind == "points")
        {
            Shape shape;
            for (auto& item : juce::StringArray::fromTokens (d.text ("list"), ",", ""))
            {
                const auto parts = juce::StringArray::fromTokens (item.trim(), ":", "");
                if (parts.size() != 3)
                    d.fail ("a point is x:level:factor");
                shape.push_back (
                    {parts[0].getDoubleValue(), parts[1].getDoubleValue(), parts[2].getIntValue()});
            }
            return shape;
        }
        d.fail ("unknown shape \"" + kind + "\"");
    }

    struct WavePoint
    {
        int x;
        double level;
        int factor;
    };

    /** The shape's points over the period: repeated, turned and checked. */
    std::vector<WavePoint> layOut (const Shape& shape, const Description& d)
    {
        const int repeat = static_cast<int> (d.number ("repeat", 1.0));
        const bool invert = d.number ("invert", 0.0) != 0.0;
        const bool reverse = d.number ("reverse", 0.0) != 0.0;
        if (repeat < 1 || repeat * static_cast<int> (shape.size()) > maxPoints)
            d.fail ("more than " + juce::String (maxPoints) + " points");

        std::vector<WavePoint> points;
        for (int r = 0; r < repeat; ++r)
            for (const auto& p : shape)
            {
                auto x =
                    static_cast<int> (std::lround ((static_cast<double> (r) + p.t) / repeat * periodLength));
                if (p.before)
                    --x;
                if (reverse)
                    x = periodLength - 1 - x;
                points.push_back ({x, invert ? 1.0 - p.level : p.level, p.factor});
            }
        if (reverse)
            std::reverse (points.begin(), points.end());

        int lastX = -1;
        for (const auto& p : points)
        {
            if (p.x <= lastX || p.x >= periodLength)
                d.fail ("points out of order (too many for the cycle?)");
            if (!(p.level >= 0.0 && p.level <= 1.0))
                d.fail ("a level outside 0 .. 1");
            lastX = p.x;
        }
        return points;
    }

    juce::MemoryBlock encodeWave (const std::vector<WavePoint>& points)
    {
        // The wave-file format: a value tree "WaveStateModel" whose "points" enumeration holds one "Point"
        // (x, y, factor) per point, x in 0 .. 8191 and y in -1 .. 1, written in binary and gzip-compressed.
        juce::ValueTree list ("enumeration");
        list.setProperty ("id", "points", nullptr);
        for (const auto& p : points)
        {
            juce::ValueTree point ("Point");
            const auto member = [&] (const char* type, const char* id, const juce::var& value)
            {
                juce::ValueTree v (type);
                v.setProperty ("id", id, nullptr);
                v.setProperty ("value", value, nullptr);
                point.appendChild (v, nullptr);
            };
            member ("int", "x", p.x);
            member ("float", "y", static_cast<double> (static_cast<float> (2.0 * p.level - 1.0)));
            member ("int", "factor", p.factor);
            list.appendChild (point, nullptr);
        }
        juce::ValueTree wave ("WaveStateModel");
        wave.appendChild (list, nullptr);

        juce::MemoryOutputStream tree;
        wave.writeToStream (tree);
        juce::MemoryBlock compressed;
        {
            juce::MemoryOutputStream out (compressed, false);
            juce::GZIPCompressorOutputStream zipper (out, 9, 0); // zlib format, as the wave reader expects
            zipper.write (tree.getData(), tree.getDataSize());
            zipper.flush();
        }
        return compressed;
    }

    /** One description per line, with its range expanded. */
    void readDescriptions (const juce::File& file, GeneratedContent& content)
    {
        juce::StringArray lines;
        file.readLines (lines);
        for (auto line : lines)
        {
            line = line.upToFirstOccurrenceOf ("#", false, false).trim();
            if (line.isEmpty())
                continue;

            auto tokens = juce::StringArray::fromTokens (line, " \t", "");
            tokens.removeEmptyStrings();
            if (tokens.size() < 2)
                throw std::runtime_error (
                    (file.getFileName() + ": \"" + line + "\" has no shape").toStdString());

            // "{a..b}" or "{a,b,c}": one wave per number.
            auto pattern = tokens[0];
            std::vector<int> numbers{0};
            const bool ranged = pattern.contains ("{");
            if (ranged)
            {
                const auto range = pattern.fromFirstOccurrenceOf ("{", false, false)
                                       .upToFirstOccurrenceOf ("}", false, false);
                numbers.clear();
                if (range.contains (".."))
                    for (int i = range.upToFirstOccurrenceOf ("..", false, false).getIntValue();
                         i <= range.fromFirstOccurrenceOf ("..", false, false).getIntValue(); ++i)
                        numbers.push_back (i);
                else
                    for (auto& item : juce::StringArray::fromTokens (range, ",", ""))
                        numbers.push_back (item.getIntValue());
            }

            for (const int i : numbers)
            {
                const auto number = juce::String (i);
                const auto name = ranged ? pattern.upToFirstOccurrenceOf ("{", false, false) + number +
                                               pattern.fromFirstOccurrenceOf ("}", false, false)
                                         : pattern;
                Values values;
                for (int k = 2; k < tokens.size(); ++k)
                    values[tokens[k].upToFirstOccurrenceOf ("=", false, false)] =
                        tokens[k].fromFirstOccurrenceOf ("=", false, false).replace ("$i", number);

                const Description description (name, std::move (values));
                const auto fileName = name + ".wave";
                if (content.count (fileName) != 0)
                    description.fail ("described twice");
                content[fileName] = encodeWave (layOut (makeShape (tokens[1], description), description));
            }
        }
    }
} // namespace

GeneratedContent generateFactoryWaves()
{
    GeneratedContent content;
    const juce::File folder (WR_FACTORY_WAVE_DESCRIPTIONS);
    auto files = folder.findChildFiles (juce::File::findFiles, false, "*.txt");
    std::sort (files.begin(), files.end()); // a fixed order, so that a name described twice always fails
    if (files.isEmpty())
        throw std::runtime_error ("no factory-wave descriptions in " +
                                  folder.getFullPathName().toStdString());
    for (const auto& file : files)
        readDescriptions (file, content);
    return content;
}
} // namespace wr
