/*
 * Keeps each Noise band's decoded sound in step with its file reference. On construction every
 * band gets a listener on its "file" value, which is then called once by hand, so the initial
 * reference and later changes take the same path: resolve, decode, store in the band's
 * `noiseDefinition`. A refusal for length also posts a status message.
 */
#include "modules/noise/NoiseWarpelServices.h"

#include "plugin/context/WarpelDocumentServices.h"
#include "plugin/context/ProductBaseContext.h"
#include "plugin/services/NoiseWarpelNoiseDefinition.h"
#include "state/document/PluginState.h"
#include "state/persist/LoadReport.h"
#include "state/schema/split/BandSplitEnums.h"
#include "texts/Texts.h"
#include "runtime/text/MarkupEscape.h"

namespace wr
{
namespace
{
    class NoiseWarpelServices final : public WarpelDocumentServices
    {
    public:
        NoiseWarpelServices (ProductBaseContext& context, NoiseWarpelState& noise)
        {
            auto& provider = context.getWarpelRackContext().getNoiseFilePathProvider();
            for (int index = 0; index < Defs::kNumBands; ++index)
            {
                auto& band = *noise.getTypedBand (index);
                // The lambda holds references to the context, the band and the provider, so all
                // three must outlive the listener.
                auto* listener = band.file.addSimpleStateListener (
                    [&context, &band, &provider] (const StateUpdateContext& update,
                                                  const juce::String& reference)
                    {
                        // A file menu's re-notification after a rescan names the same file: nothing to
                        // reload.
                        if (update.getDetail() == 7)
                            return;
                        // A provider set on the band's own file value wins over the rack's shared
                        // one. It is looked up in each call, so a provider set later counts from
                        // the next notification.
                        const FilePathProvider* resolver =
                            band.file.getProvider() != nullptr ? band.file.getProvider() : &provider;
                        auto refusal = NoiseWarpelNoiseDefinition::Refusal::none;
                        // The result is stored whatever the refusal says; the refusal decides only
                        // about the message below.
                        band.noiseDefinition.getTransferModifier().setValue (
                            NoiseWarpelNoiseDefinition::load (reference, resolver,
                                                              provider.getSettings().maxFileSize, &refusal),
                            update);
                        // Other refusals pass without a message. The text names the part after the
                        // last slash, so "Rain/Soft.wav" appears as "Soft.wav"; a reference
                        // without a slash appears whole.
                        if (refusal == NoiseWarpelNoiseDefinition::Refusal::tooLong)
                            context.postStringEvent (
                                LoadReport::statusMessageEventId,
                                Texts::get().warpelRackNoiseFileTooLong.format (
                                    {{"file", escapeTextMarkup (
                                                  reference.fromLastOccurrenceOf ("/", false, false))}}));
                    });
                keep (listener);
                listener->stateChanged (StateUpdateContext::make (band.file.m_defaultKind), band.file);
            }
        }
    };
} // namespace

std::unique_ptr<WarpelDocumentServices> createNoiseWarpelServices (ProductBaseContext& context,
                                                                   PluginState& document)
{
    return std::make_unique<NoiseWarpelServices> (context, document.noise);
}
} // namespace wr
