#pragma once

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <dlfcn.h>

#include <cstdint>
#include <string>
#include <vector>

namespace wr::test
{
struct Lv2Library
{
    void* handle = nullptr;
    const LV2_Descriptor* descriptor = nullptr;
};

/** The LV2 library at `library` and the descriptor of its plug-in `uri`, found as a host finds them (null
   where the library does not load or holds no such plug-in). The library is never closed: the bundle's
   message thread may outlive the instance. */
inline Lv2Library findLv2Descriptor (const std::string& library, const std::string& uri)
{
    Lv2Library found;
    found.handle = ::dlopen (library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (found.handle == nullptr)
        return found;
    using Entry = const LV2_Descriptor* (*)(std::uint32_t);
    const auto entry = reinterpret_cast<Entry> (::dlsym (found.handle, "lv2_descriptor"));
    if (entry == nullptr)
        return found;
    for (std::uint32_t i = 0; (found.descriptor = entry (i)) != nullptr; ++i)
        if (uri == found.descriptor->URI)
            break;
    return found;
}

/** An instance of `descriptor` made as a host makes one, with the features the plug-in needs: a URID map,
    the options (`options`, which must outlive the instance, filled with the largest block, `blockSize`) and
    bounded block lengths, and the features `hostFeatures` names (with no data) by which a host is known. */
inline LV2_Handle instantiateLv2 (const LV2_Descriptor& descriptor, double rate, const std::string& bundle,
                                  LV2_URID_Map& map, LV2_Options_Option (&options)[2],
                                  const std::int32_t& blockSize,
                                  const std::vector<const char*>& hostFeatures = {})
{
    options[0] = {LV2_OPTIONS_INSTANCE,
                  0,
                  map.map (map.handle, LV2_BUF_SIZE__maxBlockLength),
                  sizeof (blockSize),
                  map.map (map.handle, LV2_ATOM__Int),
                  &blockSize};
    options[1] = {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr};
    const LV2_Feature mapFeature{LV2_URID__map, &map};
    const LV2_Feature optionsFeature{LV2_OPTIONS__options, options};
    const LV2_Feature bounded{LV2_BUF_SIZE__boundedBlockLength, nullptr};
    std::vector<LV2_Feature> own;
    for (const auto* uri : hostFeatures)
        own.push_back ({uri, nullptr});
    std::vector<const LV2_Feature*> features{&mapFeature, &optionsFeature, &bounded};
    for (const auto& feature : own)
        features.push_back (&feature);
    features.push_back (nullptr);
    return descriptor.instantiate (&descriptor, rate, (bundle + "/").c_str(), features.data());
}
} // namespace wr::test
