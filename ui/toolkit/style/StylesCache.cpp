/*
 * Keeps one subcache per signature in a map and holds the shared empty set of wrappers that name
 * no function.
 */
#include "ui/toolkit/style/StylesCache.h"

namespace wr
{
StylesCache::StylesCache (const BaseStyles* styles) : m_styles (styles)
{
    m_subcaches.max_load_factor (1.0f);
}

StylesCache::~StylesCache() = default;

StylesSubcacheBase& StylesCache::addSubcache (StyleSignatureId signature,
                                              std::unique_ptr<StylesSubcacheBase> subcache)
{
    // A stored subcache is not replaced, because getSubcache remembers its address in m_last and
    // m_recent.
    auto found = m_subcaches.find (signature);
    if (found != m_subcaches.end())
        return *found->second; // the new subcache is destroyed on return
    std::shared_ptr<StylesSubcacheBase> shared (std::move (subcache));
    return *m_subcaches.emplace (signature, std::move (shared)).first->second;
}

const AttributeListSet& StyleWrapper::emptySet()
{
    static const AttributeListSet empty;
    return empty;
}
} // namespace wr
