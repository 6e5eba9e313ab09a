#pragma once

// What the host test programs that play the host themselves share: the bundles' places as the test's
// environment names them, the URID map a host hands an LV2 plug-in, the LV2 bundle's description and library
// found as hosts find them, and its plug-in instantiated and run through the LV2 C interface.

#include "HeapCalls.h"
#include "Lv2Descriptor.h"

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

namespace wr::test
{
/** The environment variable `name` (the bundles' places, set by tests/host/CMakeLists.txt); empty where it is
    not set. */
inline std::string environment (const char* name)
{
    const char* value = std::getenv (name);
    return value != nullptr ? value : "";
}

/** Names no display for the process: the bundles' JUCE opens the display DISPLAY names as they load, and a
   name without ':' fails at once, so that no display server is needed or reached. For programs that show
   nothing, called before any bundle is loaded. */
inline bool nameNoDisplay()
{
    return ::setenv ("DISPLAY", "none", 1) == 0;
}

/** URIDs as a host maps them: the plug-in maps from its own threads too. */
class UridMap
{
public:
    UridMap() : m_feature{this, &UridMap::mapUri} {}

    UridMap (const UridMap&) = delete;
    UridMap& operator= (const UridMap&) = delete;

    LV2_URID map (const std::string& uri)
    {
        std::lock_guard<std::mutex> lock (m_lock);
        const auto found = m_ids.find (uri);
        if (found != m_ids.end())
            return found->second;
        const auto id = static_cast<LV2_URID> (m_ids.size() + 1);
        m_ids.emplace (uri, id);
        return id;
    }

    LV2_URID_Map* feature() noexcept { return &m_feature; }

private:
    static LV2_URID mapUri (LV2_URID_Map_Handle handle, const char* uri)
    {
        return static_cast<UridMap*> (handle)->map (uri);
    }

    std::mutex m_lock;
    std::map<std::string, LV2_URID> m_ids;
    LV2_URID_Map m_feature;
};

/** The LV2 bundle's description as hosts read it, with lilv: the bundle WR_LV2_BUNDLE names, loaded in a
   world of its own, and its plug-in WR_LV2_URI names (null where the description has no such plug-in). */
class Lv2BundleDescription
{
public:
    Lv2BundleDescription()
    {
        const auto bundlePath = environment ("WR_LV2_BUNDLE") + "/";
        m_bundle = lilv_new_file_uri (m_world, nullptr, bundlePath.c_str());
        lilv_world_load_bundle (m_world, m_bundle);
        m_pluginUri = lilv_new_uri (m_world, environment ("WR_LV2_URI").c_str());
        m_plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (m_world), m_pluginUri);
    }

    ~Lv2BundleDescription()
    {
        lilv_node_free (m_pluginUri);
        lilv_node_free (m_bundle);
        lilv_world_free (m_world);
    }

    Lv2BundleDescription (const Lv2BundleDescription&) = delete;
    Lv2BundleDescription& operator= (const Lv2BundleDescription&) = delete;

    LilvWorld* world() const noexcept { return m_world; }
    const LilvNode* pluginUri() const noexcept { return m_pluginUri; }
    const LilvPlugin* plugin() const noexcept { return m_plugin; }

    /** The plug-in's port indices by symbol; none where there is no plug-in. */
    std::map<std::string, std::uint32_t> portIndices() const
    {
        std::map<std::string, std::uint32_t> ports;
        if (m_plugin != nullptr)
            for (std::uint32_t i = 0; i < lilv_plugin_get_num_ports (m_plugin); ++i)
            {
                const LilvPort* port = lilv_plugin_get_port_by_index (m_plugin, i);
                ports[lilv_node_as_string (lilv_port_get_symbol (m_plugin, port))] = i;
            }
        return ports;
    }

private:
    LilvWorld* m_world = lilv_world_new();
    LilvNode* m_bundle = nullptr;
    LilvNode* m_pluginUri = nullptr;
    const LilvPlugin* m_plugin = nullptr;
};

/** The descriptor of the plug-in WR_LV2_URI names, in the one library of the bundle WR_LV2_BUNDLE names,
   found as a host finds them (Lv2Descriptor.h): null where the bundle holds no library or more than one, or
   the library no such plug-in. */
inline const LV2_Descriptor* lv2BundleDescriptor()
{
    std::vector<std::filesystem::path> libraries;
    std::error_code error;
    for (const auto& file : std::filesystem::directory_iterator (environment ("WR_LV2_BUNDLE"), error))
        if (file.is_regular_file (error) && file.path().extension() == ".so")
            libraries.push_back (file.path());
    if (libraries.size() != 1)
        return nullptr;
    return findLv2Descriptor (libraries[0].string(), environment ("WR_LV2_URI")).descriptor;
}

/** The LV2 bundle's plug-in instantiated through the LV2 C interface as a host instantiates it
    (lv2BundleDescriptor, instantiateLv2), with a URID map of its own; `connect` hands it the host's buffers
    and activates it. Deactivated and cleaned up when destroyed. */
class Lv2Instance
{
public:
    /** `freeWheeling`: whether the host runs it offline, as a render does; `hostFeatures`: the features by
        which a host is known, offered beside those the plug-in needs (instantiateLv2). */
    Lv2Instance (double rate, std::int32_t maxBlockSize, bool freeWheeling,
                 const std::vector<const char*>& hostFeatures = {})
        : m_maxBlockSize (maxBlockSize), m_freeWheeling (freeWheeling ? 1.0f : 0.0f)
    {
        m_descriptor = lv2BundleDescriptor();
        if (m_descriptor != nullptr)
            m_handle = instantiateLv2 (*m_descriptor, rate, environment ("WR_LV2_BUNDLE"), *m_map.feature(),
                                       m_options, m_maxBlockSize, hostFeatures);
    }

    ~Lv2Instance()
    {
        if (m_handle == nullptr)
            return;
        if (m_active && m_descriptor->deactivate != nullptr)
            m_descriptor->deactivate (m_handle);
        m_descriptor->cleanup (m_handle);
    }

    Lv2Instance (const Lv2Instance&) = delete;
    Lv2Instance& operator= (const Lv2Instance&) = delete;

    /** Whether the plug-in was found and instantiated. */
    bool isValid() const noexcept { return m_handle != nullptr; }

    const LV2_Descriptor& descriptor() const noexcept { return *m_descriptor; }
    LV2_Handle handle() const noexcept { return m_handle; }
    UridMap& map() noexcept { return m_map; }

    /** Connects the ports the description lists (`ports`, by symbol): the control port to `control`, the
        notify port to `notify`, the port that takes positions only to `time` (where it is not null), each
        audio port to what `audio` gives for its symbol (none where it gives null), and the free-wheeling,
        enabled and latency ports to values of the instance's own; then activates the plug-in. */
    void connect (const std::map<std::string, std::uint32_t>& ports, void* control, void* notify,
                  const std::function<float*(const std::string& symbol)>& audio, void* time = nullptr)
    {
        for (const auto& [symbol, index] : ports)
        {
            if (symbol.rfind ("audio_", 0) == 0)
            {
                if (float* buffer = audio (symbol))
                    m_descriptor->connect_port (m_handle, index, buffer);
            }
            else if (symbol == "in")
                m_descriptor->connect_port (m_handle, index, control);
            else if (symbol == "out")
                m_descriptor->connect_port (m_handle, index, notify);
            else if (symbol == "time" && time != nullptr)
                m_descriptor->connect_port (m_handle, index, time);
            else if (symbol == "freeWheeling")
                m_descriptor->connect_port (m_handle, index, &m_freeWheeling);
            else if (symbol == "enabled")
                m_descriptor->connect_port (m_handle, index, &m_enabled);
            else if (symbol == "latency")
                m_descriptor->connect_port (m_handle, index, &m_latency);
        }
        if (m_descriptor->activate != nullptr)
            m_descriptor->activate (m_handle);
        m_active = true;
    }

    /** Readies an output sequence port of `capacity` bytes as hosts hand one to a block: a chunk of its
        capacity, which the plug-in replaces by what it wrote. */
    void handOutputSequence (void* port, size_t capacity)
    {
        auto* sequence = static_cast<LV2_Atom_Sequence*> (port);
        sequence->atom.type = m_map.map (LV2_ATOM__Chunk);
        sequence->atom.size = static_cast<std::uint32_t> (capacity - sizeof (LV2_Atom));
    }

    /** Runs one block of `frames`; returns the heap calls the plug-in's code made in it (HeapCalls.h: in the
        programs built with HeapCalls.cpp). */
    std::int64_t run (std::uint32_t frames)
    {
        const host::HeapCalls calls;
        m_descriptor->run (m_handle, frames);
        return calls.pluginAllocations() + calls.pluginReleases();
    }

private:
    UridMap m_map;
    /** What the options tell the plug-in of the largest block, for as long as it lives. */
    const std::int32_t m_maxBlockSize;
    LV2_Options_Option m_options[2] = {};
    const LV2_Descriptor* m_descriptor = nullptr;
    LV2_Handle m_handle = nullptr;
    bool m_active = false;
    float m_freeWheeling;
    float m_enabled = 1.0f;
    float m_latency = 0.0f;
};
} // namespace wr::test
