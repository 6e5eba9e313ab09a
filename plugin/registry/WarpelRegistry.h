#pragma once

#include "plugin/registry/WarpelConfig.h"

#include <array>
#include <set>
#include <vector>

namespace wr
{
/** The fourteen module configurations, indexed by `WarpelId`. */
using WarpelConfigTable = std::array<const WarpelConfig*, kNumWarpelIds>;

using WarpelConfigGetter = const WarpelConfig& (*)();
} // namespace wr

/** Every module's configuration getter, in registry (id) order; each module builds its record once. Declared
    here and defined by the module layer, which knows the modules (modules/WarpelConfigGetters.cpp), so
    that the registry needs no module of its own. C linkage keeps the symbol's name fixed for the linker
    option with which whatever links the modules pulls it in (modules/CMakeLists.txt). */
extern "C" const std::array<wr::WarpelConfigGetter, wr::kNumWarpelIds> wrWarpelConfigGetters;

namespace wr
{
/** The table, built on first use (from any thread; thread-safe) by asking every module for its
    configuration in id order, and read-only afterwards. */
const WarpelConfigTable& initWarpelConfigs();

/** The configuration of a module; an id that names no module gives Time's. */
const WarpelConfig& getWarpelConfig (WarpelId id);

/** The configuration of a section. An id above 13 stands for module 0 (Time); a section index that is
    negative or not below the module's section count stands for the module's first section. Never fails. */
const WarpelSectionConfig& getSectionConfig (SectionId id);

/** The list names of the given modules, in ascending id order (ids naming no module are left out). */
juce::StringArray getWarpelNames (const std::set<WarpelId>& ids);

/** The twelve enabled modules in default rack order: Time, Drive, Noise, Filter, Liquid, Crush, Volume,
    Pan, Reverb, Width, Dynamics, Oscilloscope. */
const std::vector<WarpelId>& getDefaultWarpelOrder();

/** The default rack order without Oscilloscope: the modules the preset browser filters by. */
const std::vector<WarpelId>& getPresetFilterWarpelIds();

/** The configurations as the factory-wave provider and the favourite-wave handler read them. */
const WarpelWaveConfigs& getWarpelWaveConfigs();

/** "Low", "Mid", "High" for bands 0, 1, 2. */
const juce::String& getBandName (int band);

/** A module-specific host parameter name: module name, band name and suffix, each joined by one space
    ("Crush Low Bits Push"). */
juce::String getBandParameterName (const WarpelConfig& config, int band, const juce::String& suffix);
} // namespace wr
