#pragma once

#include "modulation/wave/WarpelWaveConfigs.h"
#include "state/plugin/wave/WaveTransferFormats.h"

#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace wr
{
/** Module configurations as the wave layer reads them, for tests: names, flags, and per section factory
    groups of waves held as embedded-style ".wave" resources (plain storage: a zero key byte, then the
    bytes). Every module has one section without groups until a test gives it more. */
class TestWaveConfigs final : public WarpelWaveConfigs
{
public:
    struct Module
    {
        juce::String name;
        bool enabled = true;
        bool favourites = true;
        std::vector<std::vector<WarpelFactoryWave>> sections{{}};
    };

    TestWaveConfigs()
    {
        static const char* const names[] = {"Time",     "Crush",  "Filter",       "Pan",   "Reverb",
                                            "Volume",   "Delay",  "Width",        "Noise", "Drive",
                                            "Dynamics", "Liquid", "Oscilloscope", "Shift"};
        for (int i = 0; i < kNumWarpelIds; ++i)
            modules[static_cast<size_t> (i)].name = names[i];
        modules[static_cast<size_t> (WarpelId::Delay)].enabled = false;
        modules[static_cast<size_t> (WarpelId::Shift)].enabled = false;
        modules[static_cast<size_t> (WarpelId::Dynamics)].favourites = false;
        modules[static_cast<size_t> (WarpelId::Oscilloscope)].favourites = false;
    }

    /** A resource holding the wave in the ".wave" format; lives as long as this object. */
    const BinaryObject* addResource (const WaveStateModel& wave)
    {
        juce::MemoryOutputStream bytes;
        writeWaveToGzipStream (wave, bytes);
        auto storage = std::make_unique<std::vector<unsigned char>> (1 + bytes.getDataSize(), 0);
        std::memcpy (storage->data() + 1, bytes.getData(), bytes.getDataSize());
        m_resources.push_back (std::make_unique<BinaryObject> ("test.wave", storage->data(),
                                                               static_cast<int> (bytes.getDataSize())));
        m_storage.push_back (std::move (storage));
        return m_resources.back().get();
    }

    Module& module (WarpelId id) { return modules[static_cast<size_t> (id)]; }

    const juce::String& getName (WarpelId id) const override { return get (id).name; }
    bool isEnabled (WarpelId id) const override { return get (id).enabled; }
    bool hasFavouriteWaves (WarpelId id) const override { return get (id).favourites; }
    int getNumSections (WarpelId id) const override { return static_cast<int> (get (id).sections.size()); }
    const std::vector<WarpelFactoryWave>& getFactoryWaves (WarpelId id, int section) const override
    {
        return get (id).sections[static_cast<size_t> (section)];
    }

    std::array<Module, kNumWarpelIds> modules;

private:
    const Module& get (WarpelId id) const { return modules[static_cast<size_t> (id)]; }

    std::vector<std::unique_ptr<std::vector<unsigned char>>> m_storage;
    std::vector<std::unique_ptr<BinaryObject>> m_resources;
};
} // namespace wr
