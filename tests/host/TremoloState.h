#pragma once

// The state the host tests play a tempo-synced LFO with: a Volume tremolo whose LFO runs in beats, made from
// the document of an instance of the built VST3 bundle (WR_VST3_BUNDLE), so that a plug-in that loses the
// host's position barely moves the level.

#include "HostHarness.h"
#include "HostKit.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <tuple>
#include <utility>

namespace wr::test
{
/** A sub-tree of `tree` by its type and "id". */
inline juce::ValueTree child (const juce::ValueTree& tree, const juce::String& type, const juce::String& id)
{
    for (const auto& c : tree)
        if (c.getType().toString() == type && c.getProperty ("id").toString() == id)
            return c;
    return {};
}

inline void setValue (const juce::ValueTree& tree, const juce::String& type, const juce::String& id,
                      const juce::var& value)
{
    auto c = child (tree, type, id);
    ASSERT_TRUE (c.isValid()) << type << " " << id;
    c.setProperty ("value", value, nullptr);
}

/** The instance's document with the Volume module on, each band's LFO drawn as a tremolo (full level,
    down to a fifth below silence, full again) over half a bar, timed in beats. */
inline juce::MemoryBlock tremolo (juce::AudioPluginInstance& instance)
{
    auto tree = wr::host::readChunk (wr::host::savedChunk (instance));
    EXPECT_TRUE (tree.isValid());
    auto volume = child (tree, "VolumeState", "volume");
    EXPECT_TRUE (volume.isValid());
    setValue (volume, "bool", "on", 1);
    setValue (volume, "bool", "VISIBLE", 1);
    int bands = 0;
    for (auto band : child (volume, "enumeration", "bands"))
    {
        auto lfo = child (child (band, "SectionState", "volume"), "LfoState", "lfo");
        setValue (lfo, "int", "timingMode", 0);
        setValue (lfo, "int", "length", 13);
        auto points = child (child (lfo, "WaveStateModel", "wave"), "enumeration", "points");
        EXPECT_TRUE (points.isValid());
        for (const auto& [x, y] : {std::pair{0, 1.0f}, {4096, -0.2f}, {8192, 1.0f}})
        {
            juce::ValueTree point ("Point");
            for (const auto& [type, id, value] :
                 {std::tuple<const char*, const char*, juce::var>{"int", "x", x},
                  {"float", "y", static_cast<double> (y)},
                  {"int", "factor", 3}})
            {
                juce::ValueTree member (type);
                member.setProperty ("id", id, nullptr);
                member.setProperty ("value", value, nullptr);
                point.appendChild (member, nullptr);
            }
            points.appendChild (point, nullptr);
        }
        ++bands;
    }
    EXPECT_EQ (bands, 3);
    return wr::host::writeChunk (tree);
}

/** An instance of the VST3 bundle, loaded by `loader` as a host loads it. */
inline std::unique_ptr<juce::AudioPluginInstance> loadVst3 (wr::host::PluginLoader& loader, double rate,
                                                            int maxBlockSize)
{
    juce::String error;
    auto instance = loader.load (wr::host::Format::vst3, juce::File (test::environment ("WR_VST3_BUNDLE")),
                                 {}, rate, maxBlockSize, error);
    EXPECT_NE (instance, nullptr) << error;
    return instance;
}

/** The tremolo's state, made from the document of an instance of the VST3 bundle. */
inline juce::MemoryBlock tremoloState (double rate, int maxBlockSize)
{
    wr::host::PluginLoader loader;
    auto instance = loadVst3 (loader, rate, maxBlockSize);
    if (instance == nullptr)
        return {};
    instance->prepareToPlay (rate, maxBlockSize);
    return tremolo (*instance);
}
} // namespace wr::test
