#pragma once

namespace wr
{
class AudioPluginContext;
class PluginState;
class ProductBaseContext;

/** Shows the "missing noise" notification while a band of the shown Noise module that exists plays a file
    that cannot be found, and removes it once none does; checked whenever a Noise band's file changes.

    Looking a file up is a call into the file system (and the provider is the message thread's), so it
    listens to the user side, where every change of a file arrives on the message thread, instead of the
    audio side, whose listeners may run on the audio thread. */
class MissingNoiseNotifier
{
public:
    MissingNoiseNotifier (ProductBaseContext& context, AudioPluginContext& pluginContext) noexcept
        : m_context (context), m_pluginContext (pluginContext)
    {
    }

    /** Listens to the user side's Noise files (nothing without a user side); the user side owns the
        listeners and deletes them before its document. */
    void listenToUserSide();

private:
    void check (PluginState& document);

    ProductBaseContext& m_context;
    AudioPluginContext& m_pluginContext;
};
} // namespace wr
