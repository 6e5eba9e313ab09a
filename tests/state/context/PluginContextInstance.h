#pragma once

#include "support/TemporaryEnvironment.h"

#include "state/context/AudioPluginContext.h"
#include "state/context/PluginStateDocumentType.h"
#include "state/document/PluginState.h"

#include <memory>

namespace wr
{
/** A plug-in instance's contexts over the plug-in document, built as the processor builds them; `hook`, when
    given, runs after every drain of the audio queue and must outlive the instance. */
struct PluginContextInstance
{
    explicit PluginContextInstance (AudioStateConsistencyHook* hook = nullptr)
    {
        base = std::make_unique<BaseContext> (std::make_unique<BaseContextData>());
        plugin = std::make_unique<AudioPluginContext> (
            std::make_unique<AudioPluginContextData> (base.get(), PluginStateDocumentType::get(), hook));
    }

    ~PluginContextInstance()
    {
        plugin.reset();
        base.reset();
    }

    PluginState& audio() const { return PluginStateDocumentType::documentOf (*plugin->getDocument()); }
    PluginState& user() const
    {
        return PluginStateDocumentType::documentOf (plugin->getUserSide()->getDocument());
    }

    wr::test::TemporaryConfigHome preferences; // the document reads its defaults from the preferences
    std::unique_ptr<BaseContext> base;
    std::unique_ptr<AudioPluginContext> plugin;
};
} // namespace wr
