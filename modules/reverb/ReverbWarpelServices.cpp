/*
 * Keeps the reverb's rings and impulse responses in step with the module's visibility and runs the
 * background loaders that produce the responses. A listener on the visible flag creates missing
 * rings when the module is shown and drops rings and responses when it is hidden. Each band gets a
 * loader bound to its own state, while the file reference state, the fixed inputs and the response
 * processor are shared by all of them. One worker drives the loaders, so it starts last and stops
 * first.
 */
#include "modules/reverb/ReverbWarpelServices.h"

#include "dsp/delay/RingBuffer.h"
#include "dsp/ir/ImpulseResponseProcessor.h"
#include "plugin/context/DocumentServices.h"
#include "plugin/context/ProductBaseContext.h"
#include "state/context/FilePathManager.h"
#include "state/context/ThreadedValueProvider.h"
#include "state/document/PluginState.h"
#include "state/persist/LoadReport.h"
#include "state/schema/split/BandSplitEnums.h"
#include "state/sync/MultiStateModelEnvironment.h"
#include "texts/Texts.h"

namespace wr
{
namespace
{
    template <class T>
    void setTransfer (TransferState<T>& node, std::shared_ptr<T> value, StateUpdateContext context)
    {
        node.getTransferModifier().setValue (std::move (value), context);
    }

    /** Hides the Reverb's responses: every band falls back to the "Off" response and drops its response and
        ring. */
    void releaseReverb (ReverbWarpelState& reverb, StateUpdateContext context)
    {
        for (int band = 0; band < Defs::kNumBands; ++band)
        {
            auto& state = *reverb.getTypedBand (band);
            state.impulseResponseFile.getSimpleModifier()->setValue (
                DocumentServices::offResponse, context.resolved (state.impulseResponseFile.m_defaultKind));
            // The template argument is spelled out here because it cannot be deduced from a bare
            // nullptr; the ring call in the constructor passes a real shared pointer and needs
            // none.
            setTransfer<SegmentedImpulseResponseStereo> (state.impulseResponse, nullptr, context);
            setTransfer<RingBuffer> (state.delayBuffer, nullptr, context);
        }
    }
} // namespace

ReverbWarpelServices::ReverbWarpelServices (ProductBaseContext& context, PluginState& document)
    : m_context (context)
{
    auto& reverb = document.reverb;
    auto& visible = listen (
        reverb.VISIBLE,
        [&reverb] (StateUpdateContext update)
        {
            if (!reverb.VISIBLE.m_value)
            {
                releaseReverb (reverb, update);
                return;
            }
            for (int band = 0; band < Defs::kNumBands; ++band)
            {
                auto& ring = reverb.getTypedBand (band)->delayBuffer;
                // A ring that exists is kept, so a repeated update while shown does not swap the
                // buffer. After hiding, all of them are null and showing makes new ones.
                if (ring.m_value == nullptr)
                    setTransfer (ring, std::make_shared<RingBuffer> (DocumentServices::reverbRingFrames),
                                 update);
            }
        });
    // Runs the listener once by hand for the current value, so a document whose reverb is already
    // shown gets its rings now instead of at the next change.
    visible.stateChanged (reverb.VISIBLE.getDefaultContext(), reverb.VISIBLE);

    // The shared reference state resolves through the provider the file path manager holds for its id.
    StateModelEnvironment::applyToTree (*context.getFilePathManager(), m_file, "singleFileStateModel");

    m_processor = std::make_unique<ImpulseResponseProcessor> (context.getAudioMath());
    for (int index = 0; index < Defs::kNumBands; ++index)
    {
        auto& band = *reverb.getTypedBand (index);
        ThreadedImpulseResponseLoader::Settings settings;
        settings.band = &band;
        settings.impulseResponseFile = &band.impulseResponseFile;
        settings.stretchFactor = &band.stretchFactor;
        // Both fixed inputs are members shared by every loader, which keep plain pointers to them;
        // they must stay in place for as long as the loaders exist.
        settings.startCut = &m_fixedInputs[0];
        settings.fadeIn = &m_fixedInputs[1];
        settings.decayTime = &band.decayTime;
        settings.gatedMode = &band.gatedMode;
        settings.normalizeUserImpulseResponses = &reverb.normalizeUserImpulseResponses;
        settings.impulseResponse = &band.impulseResponse;
        // Runs on the worker, which calls the loaders one after another: the shared reference state is never
        // used by two threads at once.
        settings.source = [this] (const juce::String& reference)
        { return resolveImpulseResponse (reference); };
        settings.sampleRateRefused = [&context] (double rate)
        {
            context.postStringEvent (LoadReport::statusMessageEventId,
                                     Texts::get().warpelRackReverbSampleRateRefused.format (
                                         {{"rate", juce::String (rate, 0, false)}}));
        };
        m_loaders.add (new ThreadedImpulseResponseLoader (&context, *m_processor, std::move (settings)));
    }

    m_valueProvider = std::make_unique<ThreadedValueProvider> (context);
    // Every loader is added and initialised before the worker starts, so its thread does not meet
    // a half-prepared loader or a list that is still growing.
    for (auto* loader : m_loaders)
    {
        m_valueProvider->addContext (*loader);
        loader->init();
    }
    m_valueProvider->start();
}

ReverbWarpelServices::~ReverbWarpelServices()
{
    // The order matters: the worker thread uses the loaders, and the loaders were built on a
    // reference to the processor. Freeing either of those earlier would leave a running thread or
    // a loader with a dangling reference.
    m_valueProvider.reset();
    m_loaders.clear (true);
    m_processor.reset();
}

ThreadedImpulseResponseLoader::Source
ReverbWarpelServices::resolveImpulseResponse (const juce::String& reference)
{
    return DocumentServices::resolveImpulseResponse (
        reference, m_file, m_context.getWarpelRackContext().getImpulseResponseFilePathProvider());
}

// Takes the document as an argument because it works before that document is applied, so it tests
// the flag itself rather than relying on the constructor's listener. A shown reverb is left
// untouched here, and no rings are created.
void ReverbWarpelServices::prepareLoadedDocument (PluginState& document)
{
    if (!document.reverb.VISIBLE.m_value)
        releaseReverb (document.reverb, StateUpdateContext (0));
}

std::unique_ptr<WarpelDocumentServices> createReverbWarpelServices (ProductBaseContext& context,
                                                                    PluginState& document)
{
    return std::make_unique<ReverbWarpelServices> (context, document);
}
} // namespace wr
