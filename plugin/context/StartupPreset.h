#pragma once

#include "state/context/BaseContextCarrier.h"

#include <juce_core/juce_core.h>

namespace wr
{
/** Where the user's start-up program lives: "Startup.fxp" directly in the product data folder. Reads and
    writes nothing itself (the processor loads the file when it exists, the main menu stores and removes it).
 */
class StartupPreset : public BaseContextCarrier
{
public:
    StartupPreset (BaseContext* context, const juce::File& productDataFolder)
        : BaseContextCarrier (context), m_folder (productDataFolder),
          m_file (productDataFolder.getChildFile ("Startup.fxp"))
    {
    }

    const juce::File& getFolder() const noexcept { return m_folder; }
    const juce::File& getFile() const noexcept { return m_file; }

private:
    juce::File m_folder;
    juce::File m_file;
};
} // namespace wr
