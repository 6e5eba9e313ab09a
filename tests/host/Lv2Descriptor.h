#pragma once

#include <lv2/core/lv2.h>

#include <dlfcn.h>

#include <cstdint>
#include <string>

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
} // namespace wr::test
