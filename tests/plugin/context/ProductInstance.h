#pragma once

// One plug-in instance's contexts as the processor builds them (product context, plug-in context with both
// document sides), in temporary user folders: preferences, application data and documents.

#include "support/TemporaryEnvironment.h"

#include "plugin/context/HostParameterConnector.h"
#include "plugin/context/ProductBaseContext.h"
#include "state/context/AudioPluginContext.h"
#include "state/context/PluginStateDocumentType.h"
#include "runtime/events/CollectingEventFactory.h"
#include "runtime/events/Event.h"
#include "runtime/events/EventDispatcher.h"
#include "state/document/PluginState.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace wr::test
{
/** Records the host parameter connections band linking makes. */
class RecordingConnector : public HostParameterConnector
{
public:
    void setParameterConnected (int index, bool connected) override { calls.emplace_back (index, connected); }
    std::vector<std::pair<int, bool>> calls;
};

struct UserFolders
{
    UserFolders()
    {
        documents = config.getFolder().getSiblingFile ("wr-test-documents-" + juce::Uuid().toString());
        documents.createDirectory();
        config.getFolder()
            .getChildFile ("user-dirs.dirs")
            .replaceWithText ("XDG_DOCUMENTS_DIR=\"" + documents.getFullPathName() + "\"\n");
        environment.set ("XDG_DATA_HOME", data.getFolder().getFullPathName());
    }

    ~UserFolders() { documents.deleteRecursively(); }

    TemporaryConfigHome config;
    TemporaryFolder data{"data"};
    juce::File documents;
    ScopedEnvironment environment;
};

struct ProductInstance
{
    /** `prepare` runs in the temporary folders before anything of the instance is built. */
    explicit ProductInstance (juce::PluginHostType::HostType host = juce::PluginHostType::UnknownHost,
                              const std::function<void()>& prepare = {})
    {
        if (prepare)
            prepare();

        // A plug-in instance always has a message thread, where its workers post their results: this thread
        // becomes it unless a message manager exists already.
        juce::MessageManager::getInstance();
        context =
            std::make_unique<ProductBaseContext> (std::make_unique<ProductBaseContextData> (host), connector);
        plugin = std::make_unique<AudioPluginContext> (
            std::make_unique<AudioPluginContextData> (context.get(), PluginStateDocumentType::get()));
        responder = EventResponder::callFunctionOn (
            *context->getEventDispatcher(), {tipActionId, reportActionId},
            [this] (const Event& event)
            {
                if (auto* text = dynamic_cast<const StringEvent*> (&event))
                    reports.emplace_back (static_cast<int> (text->getId()), text->m_text);
            });
        context->getCollectingEventFactory()->releaseCollected();
    }

    /** Delivers what was posted to the message thread and hands over the string events (id, text). */
    std::vector<std::pair<int, juce::String>> takeReports()
    {
        plugin->executeUserQueue();
        return std::exchange (reports, {});
    }

    /** Drains both sides: the user side's queue, then the audio side's. */
    void drain()
    {
        plugin->executeUserQueue();
        plugin->executeAudioQueue();
        plugin->executeUserQueue();
    }

    ~ProductInstance()
    {
        responder.reset();
        plugin.reset();
        context.reset();
    }

    PluginState& audio() const { return PluginStateDocumentType::documentOf (*plugin->getDocument()); }
    PluginState& user() const
    {
        return PluginStateDocumentType::documentOf (plugin->getUserSide()->getDocument());
    }
    WarpelRackStateTransmitter& transmitter() const { return context->getStateTransmitter(); }

    UserFolders folders;
    RecordingConnector connector;
    std::unique_ptr<ProductBaseContext> context;
    std::unique_ptr<AudioPluginContext> plugin;
    std::unique_ptr<EventResponder> responder;
    std::vector<std::pair<int, juce::String>> reports;
};
} // namespace wr::test
