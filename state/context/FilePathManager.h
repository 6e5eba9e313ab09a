#pragma once

#include "runtime/files/FilePathProvider.h"
#include "state/sync/StateModelEnvironment.h"

namespace wr
{
/** Connects every file state of a document to the provider it names.

    Providers are registered under their ids (`FilePathProvider::getName`) once they have been
    scanned, before documents are bound; the manager does not own them. Applied on the message
    thread to every document that is bound and to every loaded state.
*/
class FilePathManager : public StateModelEnvironment
{
public:
    FilePathManager() = default;
    ~FilePathManager() override = default;

    /** Sets a file state's provider to the one registered under its provider key, or to null. */
    void apply (StateModel& node, const juce::String& name, const Context& context) override;

    /** Registers a provider under its id, replacing any provider registered under the same id. */
    void registerProvider (FilePathProvider& provider);

    /** The provider registered under an id, or null. */
    FilePathProvider* getProvider (const juce::String& id) const;

private:
    juce::HashMap<juce::String, FilePathProvider*> m_providers;
};
} // namespace wr
