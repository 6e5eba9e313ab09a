#pragma once

#include "runtime/service/ServiceProvider.h"

#include <cstdint>

namespace wr
{
/** Registered in a load's service provider by a quick-preset load: the load then applies to one module only.
    Found by its type name. */
class QuickPresetService : public Service
{
public:
    static constexpr const char* typeName = "QuickPresetService";
    /** No module: the load is not restricted. */
    static constexpr std::int32_t noModule = 14;

    explicit QuickPresetService (std::int32_t moduleId = noModule) : m_moduleId (moduleId) {}

    std::int32_t m_moduleId = noModule;
};
} // namespace wr
