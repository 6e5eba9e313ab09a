#include "plugin/context/WarpelRackContext.h"

#include "plugin/context/ProductTexts.h"

namespace
{
WarpelRackContext::DialogSettings makeDialog (WarpelRackFilePathProvider& provider, const char* textPrefix,
                                              const char* errorPrefix, const char* label)
{
    WarpelRackContext::DialogSettings dialog;
    dialog.provider = &provider;
    const juce::String prefix (textPrefix), error (errorPrefix);
    dialog.title = ProductTexts::get (prefix + "DialogTitle");
    dialog.confirmButtonText = ProductTexts::get (prefix + "DialogConfirmButtonText");
    dialog.text = ProductTexts::get (prefix + "DialogText");
    dialog.cannotCreateFolderTitle = ProductTexts::get (error + "ErrorTitle");
    dialog.cannotCreateFolderText = ProductTexts::get (error + "ErrorText");
    dialog.tag = 0;
    dialog.label = label;
    return dialog;
}
} // namespace

WarpelRackContext::WarpelRackContext (BaseContext* baseContext, WarpelRackStateTransmitter* transmitter,
                                      const WarpelRackFilePathProvider::LibraryFiles* library, bool noiseEnabled,
                                      bool reverbEnabled)
    : BaseContextCarrier (baseContext), m_transmitter (transmitter)
{
    // Readers keep references to the groups: reserve them all so that appending never moves them.
    m_quickPresets.reserve (numModules);

    // The providers are scanned by the product context after construction (impulse responses first).
    m_noiseProvider = std::make_unique<WarpelRackFilePathProvider> (
        library, WarpelRackFilePathProvider::makeNoiseSettings (noiseEnabled));
    m_noiseDialog = makeDialog (*m_noiseProvider, "warpelRackCustomNoise", "warpelRackCannotCreateCustomNoiseFolder",
                                "NOISES");
    m_impulseResponseProvider = std::make_unique<WarpelRackFilePathProvider> (
        library, WarpelRackFilePathProvider::makeReverbSettings (reverbEnabled));
    m_impulseResponseDialog = makeDialog (*m_impulseResponseProvider, "warpelRackCustomReverb",
                                          "warpelRackCannotCreateCustomReverbFolder", "IMPULSE RESPONSES");
}

WarpelRackContext::~WarpelRackContext()
{
    m_impulseResponseDialog = {};
    m_impulseResponseProvider.reset();
    m_noiseDialog = {};
    m_noiseProvider.reset();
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
