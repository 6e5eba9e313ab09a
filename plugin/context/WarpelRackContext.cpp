#include "plugin/context/WarpelRackContext.h"

#include "modulation/wave/WaveStateModelCache.h"
#include "plugin/registry/WarpelRegistry.h"
#include "runtime/files/ProductFolders.h"
#include "texts/Texts.h"

namespace wr
{
namespace
{
    WarpelRackContext::DialogSettings makeDialog (WarpelRackFilePathProvider& provider,
                                                  const TextEntry& title, const TextEntry& confirm,
                                                  const TextEntry& text, const TextEntry& errorTitle,
                                                  const TextEntry& errorText, const char* label)
    {
        WarpelRackContext::DialogSettings dialog;
        dialog.provider = &provider;
        dialog.title = title.text;
        dialog.confirmButtonText = confirm.text;
        dialog.text = text.text;
        dialog.cannotCreateFolderTitle = errorTitle.text;
        dialog.cannotCreateFolderText = errorText.text;
        dialog.tag = 0;
        dialog.label = label;
        return dialog;
    }

    /** Whether an enabled module plays the user's sound files of the kind: their source scans for files. */
    bool isPlayedByEnabledModule (UserSoundFiles kind)
    {
        for (const auto* config : initWarpelConfigs())
            if (config->enabled && config->userSoundFiles == kind)
                return true;
        return false;
    }
} // namespace

WarpelRackContext::WarpelRackContext (BaseContext* baseContext, WarpelRackStateTransmitter* transmitter,
                                      const WarpelRackFilePathProvider::LibraryFiles* library)
    : BaseContextCarrier (baseContext), m_transmitter (transmitter)
{
    const auto& configs = getWarpelWaveConfigs();
    const bool noiseEnabled = isPlayedByEnabledModule (UserSoundFiles::noises);
    const bool reverbEnabled = isPlayedByEnabledModule (UserSoundFiles::impulseResponses);
    // Readers keep references to the groups: reserve them all so that appending never moves them.
    m_quickPresets.reserve (numModules);

    // The providers are scanned by the product context after construction (impulse responses first).
    m_noiseProvider = std::make_unique<WarpelRackFilePathProvider> (
        library, WarpelRackFilePathProvider::makeNoiseSettings (noiseEnabled));
    auto& texts = Texts::get();
    m_noiseDialog =
        makeDialog (*m_noiseProvider, texts.warpelRackCustomNoiseDialogTitle,
                    texts.warpelRackCustomNoiseDialogConfirmButtonText, texts.warpelRackCustomNoiseDialogText,
                    texts.warpelRackCannotCreateCustomNoiseFolderErrorTitle,
                    texts.warpelRackCannotCreateCustomNoiseFolderErrorText, "NOISES");
    m_impulseResponseProvider = std::make_unique<WarpelRackFilePathProvider> (
        library, WarpelRackFilePathProvider::makeReverbSettings (reverbEnabled));
    m_impulseResponseDialog = makeDialog (
        *m_impulseResponseProvider, texts.warpelRackCustomReverbDialogTitle,
        texts.warpelRackCustomReverbDialogConfirmButtonText, texts.warpelRackCustomReverbDialogText,
        texts.warpelRackCannotCreateCustomReverbFolderErrorTitle,
        texts.warpelRackCannotCreateCustomReverbFolderErrorText, "IMPULSE RESPONSES");

    // The factory waves are decoded once per process (the cache), the favourites read from the user's folder.
    m_factoryWaveProvider =
        std::make_unique<DefaultFactoryWaveProvider> (configs, WaveStateModelCache::getInstance());
    m_favoriteWaves = std::make_unique<WarpelFavoriteWaveHandler> (getProductDataFolder(), configs);
}

WarpelRackContext::~WarpelRackContext()
{
    m_favoriteWaves.reset();
    m_impulseResponseDialog = {};
    m_impulseResponseProvider.reset();
    m_noiseDialog = {};
    m_noiseProvider.reset();
    m_factoryWaveProvider.reset();
}

void WarpelRackContext::addQuickPresets (std::int32_t moduleId, const std::vector<QuickPresetEntry>& entries)
{
    // A call out of order would file the presets under another module's id.
    jassert (moduleId == getNumGroups());
    if (moduleId != getNumGroups())
        return;

    m_quickPresets.emplace_back();
    auto& group = m_quickPresets.back();
    group.reserve (entries.size());
    for (const auto& entry : entries)
        group.emplace_back (m_transmitter, moduleId, entry.m_name, &entry.m_bank, entry.m_text);
}
} // namespace wr
