#pragma once

#include "state/persist/StateContainer.h"
#include "support/QuietPluginStateContext.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace wr::test
{
/** The plug-in document's transmitter over a quiet context, bound to a document of its own and to a user side
    that keeps every document posted to it: what a load test feeds its bytes to. */
struct QuietBoundTransmitter
{
    class Side : public PluginStateUpdateTarget<PluginStateTraits>
    {
    public:
        void postRootUpdate (std::shared_ptr<PluginState> document) override { posted.push_back (document); }
        std::vector<std::shared_ptr<PluginState>> posted;
    };

    QuietBoundTransmitter()
    {
        auto binding = std::make_unique<PluginStateTransmitter::Binding>();
        binding->m_updateTarget = &side;
        binding->m_document = &bound;
        transmitter.bind (std::move (binding));
    }

    /** A request from the host to load `size` bytes. */
    static PluginStateTransmitter::Request request (const void* data, size_t size,
                                                    const juce::String& programName = {})
    {
        PluginStateTransmitter::Request request;
        request.m_data = data;
        request.m_size = static_cast<int32_t> (size);
        request.m_programName = programName;
        request.m_requester = LoadingRequester::Daw;
        return request;
    }

    /** A host's load of `bytes`. */
    PluginStateTransmitter::Result load (const juce::MemoryBlock& bytes)
    {
        return transmitter.runLoaders (request (bytes.getData(), bytes.getSize()));
    }

    /** The bound document as the transmitter saves it, read back as the binary tree it is stored as: what a
        test edits into the document a crafted file would hold. */
    juce::ValueTree savedTree()
    {
        juce::MemoryBlock saved;
        PluginStateTransmitter::SaveRequest save (saved);
        save.m_format = PluginStateTransmitter::Format::Binary;
        transmitter.saveState (save);
        return StateContainer::readBinary (saved.getData(), saved.getSize());
    }

    QuietPluginStateContext context;
    Side side;
    PluginState bound;
    PluginStateTransmitter transmitter{context};
};
} // namespace wr::test
