#pragma once

#include "runtime/service/ServiceProvider.h"
#include "state/document/PluginState.h"
#include "state/persist/PluginStateLoader.h"
#include "state/persist/PluginStateTransmitter.h"
#include "state/sync/StateModelEnvironment.h"

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace wr
{
class TreeSink;

/** The plug-in document as the transmitter stores it: `PluginState` read and written through its versioned
    description, its load and save facts kept in its metadata. */
struct PluginStateTraits
{
    using Document = PluginState;
    using Services = ServiceProvider;
    using Environment = StateModelEnvironment;

    static juce::Identifier getTypeName();
    static juce::StringArray getVersionTable();
    static std::shared_ptr<Document> createDocument();
    static std::shared_ptr<Services> createServices();
    static void setRequester (Document& document, LoadingRequester requester);
    static void setProgramName (Document& document, const juce::String& name);
    static juce::String getProgramName (const Document& document);
    static void setProgramTag (Document& document, const juce::String& tag);
    static juce::String getProgramTag (const Document& document);
    /** A program tag as it reads when the document holds changes not saved in its preset, or none: marked by
       a leading "*" while it does. */
    static juce::String markedProgramTag (const juce::String& tag, bool changed);
    static void setDirty (Document& document, bool dirty);
    static void setVersionInfo (Document& document, const juce::String& version,
                                const juce::String& productName, const juce::String& productVersion);
    /** Copies the source into the destination through the destination's direct modifier (context 0). */
    static void assign (Document& destination, const Document& source);
    /** The root update of a load: copies the loaded document into the side's document with the update's
        context, then sets the side's dirty flag to the loaded document's (the forced copy leaves the flag
        alone). Both roots are documents; any other root is only copied. */
    static void applyLoadedDocument (StateUpdateContext context, StateModel& source,
                                     StateModel& destinationRoot);
    static juce::ValueTree encode (Document& document, const std::shared_ptr<Services>& services);
    static void encode (Document& document, const std::shared_ptr<Services>& services, TreeSink& sink);
    static void encode (Document& document, const std::shared_ptr<Services>& services, TreeSink& sink,
                        const DocumentStamp& stamp);
    static juce::StringArray decode (const juce::ValueTree& tree, Document& document,
                                     const std::shared_ptr<Services>& services);
    static juce::StringArray decode (const FlatTree::Node& tree, Document& document,
                                     const std::shared_ptr<Services>& services);
    /** Empty when a document of the version can be upgraded by this build, else the text refusing it. */
    static juce::String checkVersion (const juce::String& version);
    /** Applies the environment to every node of the document under the root name "state". */
    static void applyEnvironment (Environment& environment, Document& document);
    /** A legacy chunk converted into a document tree through the description's "Legacy" version. */
    static LegacyDocument readLegacyDocument (const void* data, int32_t size,
                                              const juce::String& productFolderName,
                                              const LegacyBuiltInWaves* waves);
};

using PluginStateLoader = PluginStateLoaderOf<PluginStateTraits>;

/** The transmitter of the plug-in document. */
class PluginStateTransmitter : public PluginStateTransmitterOf<PluginStateTraits>
{
public:
    using PluginStateTransmitterOf<PluginStateTraits>::PluginStateTransmitterOf;
};
} // namespace wr
