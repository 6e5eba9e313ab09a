#pragma once

#include "plugin/context/WarpelDocumentServices.h"

#include <memory>

namespace wr
{
class AudioPluginContext;
class EventResponder;
class PluginState;
class ProductBaseContext;

/** Shows the "missing noise" notification while a band of the shown Noise module that exists plays a file
    that cannot be found, and removes it once none does; checked whenever a Noise band's file changes.

    Looking a file up is a call into the file system (and the provider is the message thread's), so it
    listens to the user side, where every change of a file arrives on the message thread, instead of the
    audio side, whose listeners may run on the audio thread. Listens from construction (nothing without a
    user side); the user side owns the listeners and deletes them before its document, and the processor
    keeps the notifier as long as the instance lives. */
class MissingNoiseNotifier final : public WarpelDocumentServices
{
public:
    MissingNoiseNotifier (ProductBaseContext& context, AudioPluginContext& pluginContext);
    ~MissingNoiseNotifier() override;

private:
    void check (PluginState& document);

    ProductBaseContext& m_context;
    AudioPluginContext& m_pluginContext;
    /** The check again once a library that was opening has opened. */
    std::unique_ptr<EventResponder> m_libraryOpened;
};

/** The Noise module's `createUserSideServices`. */
std::unique_ptr<WarpelDocumentServices> createMissingNoiseNotifier (ProductBaseContext& context,
                                                                    AudioPluginContext& pluginContext);
} // namespace wr
