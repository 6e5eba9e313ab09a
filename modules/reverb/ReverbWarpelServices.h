#pragma once

#include "dsp/ir/ThreadedImpulseResponseLoader.h"
#include "plugin/context/WarpelDocumentServices.h"
#include "state/model/FileStateModel.h"
#include "state/model/FloatState.h"

#include <juce_core/juce_core.h>

#include <array>
#include <memory>

namespace wr
{
class ImpulseResponseProcessor;
class PluginState;
class ProductBaseContext;
class StateUpdateContext;
class ThreadedValueProvider;

/** The Reverb module's services of the user document: the bands' delay rings, which live while the module
    is shown (a hidden module also drops its responses), and one background loader per band with the worker
    that runs them. Made on the message thread. */
class ReverbWarpelServices final : public WarpelDocumentServices
{
public:
    ReverbWarpelServices (ProductBaseContext& context, PluginState& document);
    /** Stops the worker (waiting for its thread) before the loaders it runs go. */
    ~ReverbWarpelServices() override;

    /** The number of band loaders. */
    int getNumLoaders() const noexcept { return m_loaders.size(); }

    /** A loaded document whose Reverb is hidden has its responses dropped before it is applied: every band
        falls back to the "Off" response and drops its response and ring. */
    static void prepareLoadedDocument (PluginState& document);

private:
    /** What an impulse-response reference names, for the bands' loaders: on their worker only, since the
        reference state it resolves through is shared by every call. */
    ThreadedImpulseResponseLoader::Source resolveImpulseResponse (const juce::String& reference);

    ProductBaseContext& m_context;
    /** Start offset and fade-in of every impulse response: fixed at 0. */
    std::array<FloatState, 2> m_fixedInputs;
    /** Resolves the loaders' references through the file path manager. Used by the worker only once the
        loaders run (one loader at a time). */
    FileStateModel m_file{"ReverbFilePathProviderId"};
    std::unique_ptr<ImpulseResponseProcessor> m_processor;
    juce::OwnedArray<ThreadedImpulseResponseLoader> m_loaders;
    /** Runs the loaders; stopped and deleted before them, since its thread uses them. */
    std::unique_ptr<ThreadedValueProvider> m_valueProvider;
};

/** The Reverb module's `createDocumentServices`. */
std::unique_ptr<WarpelDocumentServices> createReverbWarpelServices (ProductBaseContext& context,
                                                                    PluginState& document);
} // namespace wr
