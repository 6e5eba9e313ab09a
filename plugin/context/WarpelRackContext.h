#pragma once

#include "state/context/BaseContextCarrier.h"
#include "library/QuickPresetDescriptor.h"
#include "modulation/wave/FactoryWaveProvider.h"
#include "modulation/wave/WarpelFavoriteWaveHandler.h"
#include "state/context/WarpelRackFilePathProvider.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace wr
{
/** The product's file and wave context: the quick presets of every module, the user's folders of noise
    recordings and impulse responses with their file path providers and folder dialogs, the factory waves and
    the favourite waves. Built once with the product context on the message thread and read from there (the
    factory waves also from the audio thread); the quick-preset groups never move once added. */
class WarpelRackContext : public BaseContextCarrier
{
public:
    /** The number of registered modules: one group each, disabled modules included. */
    static constexpr int numModules = 14;

    /** What the user-folder dialog of one provider shows. */
    struct DialogSettings
    {
        WarpelRackFilePathProvider* provider = nullptr;
        juce::String title;
        juce::String confirmButtonText;
        juce::String text;
        juce::String cannotCreateFolderTitle;
        /** Holds the named parameter "folder". */
        juce::String cannotCreateFolderText;
        int tag = 0;
        juce::String label;
    };

    /** `transmitter`: the base context's state transmitter, carried by every descriptor (not owned).
        `library`: the library's table of downloaded files (may be null: user folders only).
        The factory waves, favourite waves and the providers' enabled flags come from the module
       configurations. */
    WarpelRackContext (BaseContext* baseContext, WarpelRackStateTransmitter* transmitter,
                       const WarpelRackFilePathProvider::LibraryFiles* library = nullptr);
    ~WarpelRackContext() override;

    /** Appends the group of module `moduleId`, which must be the next one (0, 1, ... 13 in this order);
        an empty list still appends a group so that later modules keep their indices. */
    void addQuickPresets (std::int32_t moduleId, const std::vector<QuickPresetEntry>& entries);

    const QuickPresetGroup& getQuickPresets (std::int32_t moduleId) const
    {
        return m_quickPresets[static_cast<size_t> (moduleId)];
    }

    int getNumGroups() const noexcept { return static_cast<int> (m_quickPresets.size()); }

    WarpelRackFilePathProvider& getNoiseFilePathProvider() noexcept { return *m_noiseProvider; }
    WarpelRackFilePathProvider& getImpulseResponseFilePathProvider() noexcept
    {
        return *m_impulseResponseProvider;
    }
    const DialogSettings& getNoiseDialogSettings() const noexcept { return m_noiseDialog; }
    const DialogSettings& getImpulseResponseDialogSettings() const noexcept
    {
        return m_impulseResponseDialog;
    }

    FactoryWaveProvider& getFactoryWaveProvider() const noexcept { return *m_factoryWaveProvider; }
    WarpelFavoriteWaveHandler& getFavoriteWaveHandler() const noexcept { return *m_favoriteWaves; }

    std::vector<QuickPresetGroup> m_quickPresets;

private:
    WarpelRackStateTransmitter* m_transmitter = nullptr;
    std::unique_ptr<WarpelRackFilePathProvider> m_noiseProvider;
    DialogSettings m_noiseDialog;
    std::unique_ptr<WarpelRackFilePathProvider> m_impulseResponseProvider;
    DialogSettings m_impulseResponseDialog;
    std::unique_ptr<DefaultFactoryWaveProvider> m_factoryWaveProvider;
    std::unique_ptr<WarpelFavoriteWaveHandler> m_favoriteWaves;
};
} // namespace wr
