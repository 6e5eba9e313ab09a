/*
 * Checks the embedded resources as a set and one impulse response in detail. The list tests walk
 * the full list and the lists per kind, and compare them by name, extension and count, so that a
 * resource missing from its group shows up. The last test decodes the hall response from memory
 * and measures its level, decay and stereo width.
 */
#include <gtest/gtest.h>

#include "resources/EmbeddedResourceList.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <set>

namespace wr
{
namespace
{
    // Takes the text after the last dot, without the dot: "dot.1a.svg" gives "svg", not "1a.svg".
    juce::String kindOf (const BinaryObject& r)
    {
        return r.name.fromLastOccurrenceOf (".", false, false);
    }

    // The set keeps equal names once, so its size falls below the list's size as soon as two
    // resources share a name.
    std::set<juce::String> allNames()
    {
        std::set<juce::String> names;

        for (auto* r : EmbeddedResourceList::all)
            names.insert (r->name);

        return names;
    }
} // namespace

TEST (EmbeddedResources, NamesAreUniqueAndEveryResourceIsRestored)
{
    EXPECT_EQ (allNames().size(), EmbeddedResourceList::all.size());

    for (auto* r : EmbeddedResourceList::all)
    {
        SCOPED_TRACE (r->name);
        // Stops here on a null pointer, because the check below reads the byte in front of the
        // data.
        ASSERT_NE (r->data, nullptr);
        EXPECT_GE (r->size, 0);
        // The key sits directly before the content, and zero there means the content has been
        // restored.
        EXPECT_EQ (static_cast<unsigned char> (r->data[-1]), 0) << "key byte left after start-up";
    }
}

TEST (EmbeddedResources, KindComesFromTheExtension)
{
    const std::pair<const char*, const BinaryObject* const*> groups[] = {
        {"wave", EmbeddedResourceList::wave.data()}, {"svg", EmbeddedResourceList::svg.data()},
        {"png", EmbeddedResourceList::png.data()},   {"fxb", EmbeddedResourceList::fxb.data()},
        {"wav", EmbeddedResourceList::wav.data()},   {"zip", EmbeddedResourceList::zip.data()},
        {"txt", EmbeddedResourceList::txt.data()},
    };
    // Runs parallel to groups: entry g must describe the same list in both arrays, or the loop
    // below reads past the end of a shorter list.
    const size_t sizes[] = {EmbeddedResourceList::wave.size(), EmbeddedResourceList::svg.size(),
                            EmbeddedResourceList::png.size(),  EmbeddedResourceList::fxb.size(),
                            EmbeddedResourceList::wav.size(),  EmbeddedResourceList::zip.size(),
                            EmbeddedResourceList::txt.size()};

    size_t total = 0;

    for (size_t g = 0; g < std::size (groups); ++g)
    {
        for (size_t i = 0; i < sizes[g]; ++i)
            EXPECT_EQ (kindOf (*groups[g].second[i]), groups[g].first) << groups[g].second[i]->name;

        total += sizes[g];
    }

    // The group sizes must add up to the full list. With the extension checks above, a resource
    // left out of its group makes the total too small.
    EXPECT_EQ (total, EmbeddedResourceList::all.size()) << "a resource of an unknown kind";
}

TEST (EmbeddedResources, NamingRulesHoldForWhatExists)
{
    const auto names = allNames();
    const juce::StringArray colourSpaces{"1", "1a", "8", "8a"};

    for (auto& name : names)
    {
        SCOPED_TRACE (name);
        EXPECT_TRUE (name.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_."));

        if (name.endsWith (".svg"))
        {
            // Removes ".svg", which is four characters.
            const auto base = name.dropLastCharacters (4);

            // A dot left in the base introduces a colour space: "dot.1a" yields "1a", which is in
            // the list. A base such as "help" has no dot and needs no check.
            if (base.containsChar ('.'))
            {
                EXPECT_TRUE (colourSpaces.contains (base.fromLastOccurrenceOf (".", false, false)));
            }
        }

        // Every library picture but "empty.png" has its "_large" partner.
        if (name.endsWith (".png") && name != "empty.png")
        {
            const auto base = name.dropLastCharacters (4);
            // Works in both directions: "x_large.png" looks for "x.png", and "x.png" looks for
            // "x_large.png". Six characters are the length of "_large".
            const auto partner =
                base.endsWith ("_large") ? base.dropLastCharacters (6) + ".png" : base + "_large.png";
            EXPECT_EQ (names.count (partner), 1u) << partner;
        }
    }
}

TEST (EmbeddedResources, StandardHallIsADecayingStereoWav)
{
    const auto& ir = Resources::ir_standard_hall_1_wav;
    EXPECT_EQ (ir.name, "ir_standard_hall_1.wav");
    EXPECT_NEAR (ir.size, 883894, 2000) << "the size class of the standard hall";

    // The reader takes over the stream, and the final true deletes the stream if no reader can be
    // made. The stream's own false means that it reads the resource bytes in place instead of
    // copying them.
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatReader> reader (format.createReaderFor (
        new juce::MemoryInputStream (ir.data, static_cast<size_t> (ir.size), false), true));
    // The reader is used from here on, so the test cannot go on without one.
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->numChannels, 2u);
    EXPECT_GT (reader->sampleRate, 0.0);

    const auto length = static_cast<int> (reader->lengthInSamples);
    EXPECT_GT (length, static_cast<int> (reader->sampleRate * 2.5)) << "a hall rings for seconds";

    juce::AudioBuffer<float> samples (2, length);
    ASSERT_TRUE (reader->read (&samples, 0, length, 0, true, true));

    // Levels are taken over a tenth of the length each, starting at 0, 40 and 80 percent. The
    // starts are equally far apart, so an exponential decay loses about the same number of
    // decibels in both steps.
    const auto tenth = length / 10;

    for (int ch = 0; ch < 2; ++ch)
    {
        SCOPED_TRACE (ch);
        const auto early = samples.getRMSLevel (ch, 0, tenth);
        const auto middle = samples.getRMSLevel (ch, 4 * tenth, tenth);
        const auto late = samples.getRMSLevel (ch, 8 * tenth, tenth);

        EXPECT_GT (early, 0.005f);
        EXPECT_LT (samples.getMagnitude (ch, 0, length), 1.0f) << "no clipping";
        // The level of a normalised response: at most unit energy, so that white noise passes no louder.
        double energy = 0.0;
        // The sum is kept in double, since a float total would lose the small squares of the quiet
        // tail.
        for (int i = 0; i < length; ++i)
            energy += static_cast<double> (samples.getSample (ch, i)) * samples.getSample (ch, i);
        EXPECT_LE (energy, 1.0 + 1e-3) << "energy";
        EXPECT_GT (energy, 0.5) << "energy";
        // A difference of 15 dB is a ratio of about 5.6 between the two levels.
        EXPECT_GT (juce::Decibels::gainToDecibels (early / middle), 15.0f) << "decays";
        EXPECT_GT (juce::Decibels::gainToDecibels (middle / late), 15.0f) << "decays exponentially";
        EXPECT_LT (std::abs (samples.getSample (ch, length - 1)), 1.0e-4f) << "ends in silence";
    }

    // Two channels of independent noise: a wide stereo image, not a copy.
    double product = 0.0, left = 0.0, right = 0.0;

    for (int i = 0; i < length; ++i)
    {
        product += samples.getSample (0, i) * samples.getSample (1, i);
        left += samples.getSample (0, i) * samples.getSample (0, i);
        right += samples.getSample (1, i) * samples.getSample (1, i);
    }

    // This is the normalised correlation: 1 for identical channels, -1 for an inverted copy and
    // near 0 for independent noise. The absolute value rejects the inverted copy too.
    EXPECT_LT (std::abs (product / std::sqrt (left * right)), 0.5);
}
} // namespace wr
