#include "modules/noise/MissingNoiseNotifier.h"

#include "plugin/context/ProductBaseContext.h"
#include "plugin/notifications/ProductNotifications.h"
#include "plugin/processor/StateListenerList.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/events/EventFactory.h"
#include "state/context/AudioPluginContext.h"
#include "state/context/PluginStateDocumentType.h"
#include "state/context/UserQueueContext.h"
#include "state/document/PluginState.h"

namespace wr
{
MissingNoiseNotifier::MissingNoiseNotifier (ProductBaseContext& context, AudioPluginContext& pluginContext)
    : m_context (context), m_pluginContext (pluginContext)
{
    auto* userSide = m_pluginContext.getUserSide();
    if (userSide == nullptr)
        return;
    auto& document = PluginStateDocumentType::documentOf (userSide->getDocument());
    for (int b = 0; b < Defs::kNumBands; ++b)
        listenTo (userSide->getListeners(), document.noise.getTypedBand (b)->file, false,
                  [this, &document] (StateUpdateContext) { check (document); });
    if (auto* dispatcher = m_context.getEventDispatcher())
        m_libraryOpened = EventResponder::callFunctionOn (
            *dispatcher, {libraryOpenedActionId}, [this, &document] (const Event&) { check (document); });
}

MissingNoiseNotifier::~MissingNoiseNotifier() = default;

void MissingNoiseNotifier::check (PluginState& document)
{
    const auto& provider = m_context.getWarpelRackContext().getNoiseFilePathProvider();
    // A host's load on the message thread does not wait for another instance's turn at the library: the
    // library's files are looked up when it has opened (the event brings this check back).
    if (provider.isLibraryOpening())
        return;
    auto missing = [&] (int band)
    { return !provider.isAvailable (document.noise.getTypedBand (band)->file); };
    int band = 3;
    if (document.noise.VISIBLE.m_value)
    {
        const auto& split = document.noise.split;
        if (split.lowFrequencyParameter.m_value > 0.0f && missing (0))
            band = 0;
        else if (missing (1))
            band = 1;
        else if (split.highFrequencyParameter.m_value < 1.0f && missing (2))
            band = 2;
    }
    if (auto* factory = m_pluginContext.getEventFactory())
        factory->postEvent (IntEvent (band == 3 ? removeNotificationActionId : showNotificationActionId,
                                      NotificationIds::missingNoise));
}

std::unique_ptr<WarpelDocumentServices> createMissingNoiseNotifier (ProductBaseContext& context,
                                                                    AudioPluginContext& pluginContext)
{
    return std::make_unique<MissingNoiseNotifier> (context, pluginContext);
}
} // namespace wr
