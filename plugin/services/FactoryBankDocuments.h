#pragma once

#include "state/document/PluginState.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <vector>

namespace wr
{
/** The documents behind the embedded banks: the standard "Init" bank "DefaultWarpels.fxb" (every module of
    the rack shown and set up to be heard, the first quick preset of each module) and the quick-preset banks,
    each a default document with one module set up for its purpose.
    The resource generator encodes them into program-file banks at build time; tests load the banks back and
    compare them with these documents. Depends on the state layer only. */
namespace FactoryBankDocuments
{
    struct Bank
    {
        /** The resource name, e.g. "quick_preset_volume_trim.fxb". */
        juce::String resourceName;
        /** The program name stored in the bank. */
        juce::String programName;
        std::function<std::unique_ptr<PluginState>()> build;
    };

    /** Every bank, in a fixed order: "DefaultWarpels.fxb" first, then the quick presets of Time, Reverb and
        Volume in the order the product context lists them. */
    const std::vector<Bank>& getBanks();
} // namespace FactoryBankDocuments
} // namespace wr
