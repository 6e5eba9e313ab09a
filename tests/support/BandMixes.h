#pragma once

// The nodes edit floods go through: one per band of every module, each a plain value of its own.

#include "state/document/PluginState.h"

#include <vector>

namespace wr::test
{
/** Every band's mix of every module of a document, module by module, band by band. */
inline std::vector<FloatState*> bandMixesOf (PluginState& document)
{
    std::vector<FloatState*> mixes;
    for (auto* module : document.m_moduleStates)
        for (int band = 0; module->getBand (band) != nullptr; ++band)
            mixes.push_back (&module->getBand (band)->mix);
    return mixes;
}
} // namespace wr::test
