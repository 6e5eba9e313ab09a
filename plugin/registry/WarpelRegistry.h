#pragma once

#include "plugin/registry/WarpelConfig.h"

#include <array>
#include <memory>
#include <set>
#include <vector>

namespace wr
{
/** The fourteen module configurations, indexed by `WarpelId`. */
using WarpelConfigTable = std::array<const WarpelConfig*, kNumWarpelIds>;

namespace WarpelConfigBuilding
{
    struct WarpelDescription;
}

using WarpelDescriber = WarpelConfigBuilding::WarpelDescription (*)();

/** One block of host parameters: a whole module (its common parameters, its sections from `firstSection` to
    `endSection`, its own parameters), or sections alone, added after the module's block was laid out. */
struct HostParameterBlock
{
    static constexpr int allSections = -1;

    WarpelId id;
    bool wholeModule = true;
    int firstSection = 0;
    int endSection = allSections;
};

/** The module table: every module's description, in registry (id) order, and beside it the facts that
    concern the modules' places among each other. */
struct WarpelTable
{
    std::array<WarpelDescriber, kNumWarpelIds> describers;

    /** The host parameter blocks in the order their indices were first given. Hosts save parameters by
        index, so a block is never moved or put between two others. */
    const HostParameterBlock* hostBlocks = nullptr;
    size_t numHostBlocks = 0;

    constexpr WarpelDescriber& operator[] (size_t i) { return describers[i]; }
    constexpr const WarpelDescriber& operator[] (size_t i) const { return describers[i]; }
    constexpr size_t size() const { return describers.size(); }
};

/** Hands the registry the module table. The registry knows no module of its own: whoever composes the program
    (the plug-in entry in app/, a test or benchmark program, a tool) installs the modules' table once at
    start-up, before anything asks the registry. The table is kept, not copied: it must have static storage
    duration. Installing it again is harmless; installing another one is a programming error (asserts, then
    throws std::logic_error). */
void installWarpelTable (const WarpelTable& modules);

/** Every module's configuration, built from its description, in id order. No table (nullptr: nothing was
    installed) or a description that is misplaced or has no section is a programming error (asserts, then
    throws std::logic_error). */
std::array<std::unique_ptr<const WarpelConfig>, kNumWarpelIds>
buildWarpelConfigs (const WarpelTable* modules);

/** The configurations, built on first use (from any thread; thread-safe) from the installed module table, and
    kept until exit, read-only. Asked before a table was installed, it asserts and throws std::logic_error. */
const WarpelConfigTable& initWarpelConfigs();

/** The configuration of a module; an id that names no module gives Time's. */
const WarpelConfig& getWarpelConfig (WarpelId id);

/** The configuration of a section. An id above 13 stands for module 0 (Time); a section index that is
    negative or not below the module's section count stands for the module's first section. Never fails. */
const WarpelSectionConfig& getSectionConfig (SectionId id);

/** The list names of the given modules, in ascending id order (ids naming no module are left out). */
juce::StringArray getWarpelNames (const std::set<WarpelId>& ids);

/** The modules' host parameter blocks, in host order (`WarpelTable::hostBlocks`). */
const std::vector<HostParameterBlock>& getHostParameterBlocks();

/** The twelve enabled modules in default rack order: Time, Drive, Noise, Filter, Liquid, Crush, Volume,
    Pan, Reverb, Width, Dynamics, Oscilloscope. */
const std::vector<WarpelId>& getDefaultWarpelOrder();

/** The modules of the default rack order that are listed in the preset browser's filter. */
const std::vector<WarpelId>& getPresetFilterWarpelIds();

/** The configurations as the factory-wave provider and the favourite-wave handler read them. */
const WarpelWaveConfigs& getWarpelWaveConfigs();

/** "Low", "Mid", "High" for bands 0, 1, 2. */
const juce::String& getBandName (int band);

/** A module-specific host parameter name: module name, band name and suffix, each joined by one space
    ("Crush Low Bits Push"). */
juce::String getBandParameterName (const WarpelConfig& config, int band, const juce::String& suffix);
} // namespace wr
