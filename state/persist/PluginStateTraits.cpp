/*
 * Binds the generic loaders and savers to PluginState: it creates documents, writes their
 * metadata, copies one document into another and checks versions. Encoding and decoding both go to
 * StateDocumentCodec with the same static type descriptor, so the written and the read form follow
 * one description. The metadata setters and the plain copy write through direct modifiers with a
 * context of 0, whereas applying a loaded document uses the context of the update that runs it.
 */
#include "state/persist/PluginStateTraits.h"

#include "state/document/PluginStateVersions.h"
#include "state/legacy/DocumentConverter.h"
#include "state/types/VersionedTypeDescriptor.h"
#include "state/persist/DocumentVersions.h"
#include "state/persist/StateDocumentCodec.h"

namespace wr
{
namespace
{
    // The one write path of the metadata setters: the value goes through the node's direct
    // modifier instead of straight into its m_value field.
    template <class Node, class Value> void setDirectly (Node& node, const Value& value)
    {
        node.getDirectModifier()->setValue (value, StateUpdateContext (0));
    }
} // namespace

juce::Identifier PluginStateTraits::getTypeName()
{
    return PluginState::kTypeName;
}

juce::StringArray PluginStateTraits::getVersionTable()
{
    // The qualifier is needed: without it the name finds this member, which would call itself
    // without end.
    return wr::getVersionTable();
}

std::shared_ptr<PluginState> PluginStateTraits::createDocument()
{
    return std::make_shared<PluginState>();
}

std::shared_ptr<ServiceProvider> PluginStateTraits::createServices()
{
    return std::make_shared<ServiceProvider>();
}

void PluginStateTraits::setRequester (PluginState& document, LoadingRequester requester)
{
    setDirectly (document.metaData.requester, requester);
}

void PluginStateTraits::setProgramName (PluginState& document, const juce::String& name)
{
    setDirectly (document.metaData.programName, name);
}

juce::String PluginStateTraits::getProgramName (const PluginState& document)
{
    return document.metaData.programName.m_value;
}

void PluginStateTraits::setProgramTag (PluginState& document, const juce::String& tag)
{
    setDirectly (document.metaData.programTag, tag);
}

juce::String PluginStateTraits::getProgramTag (const PluginState& document)
{
    return document.metaData.programTag.m_value;
}

// Keeps at most one added asterisk in front of the tag of a changed program. "A1" becomes "*A1"
// when changed, "*A1" becomes "A1" when not, and an empty tag becomes "*" when changed.
juce::String PluginStateTraits::markedProgramTag (const juce::String& tag, bool changed)
{
    // True when mark and flag already agree, both present or both absent, so repeated calls
    // neither stack asterisks nor cut into the tag's own text.
    if (changed == tag.startsWithChar ('*'))
        return tag;
    return changed ? "*" + tag : tag.substring (1);
}

void PluginStateTraits::setDirty (PluginState& document, bool dirty)
{
    setDirectly (document.metaData.pluginStateDirty, dirty);
}

// Alters the document itself; the encode overload that takes a DocumentStamp puts such values into
// the output only.
void PluginStateTraits::setVersionInfo (PluginState& document, const juce::String& version,
                                        const juce::String& productName, const juce::String& productVersion)
{
    setDirectly (document.metaData.version, version);
    setDirectly (document.metaData.productName, productName);
    setDirectly (document.metaData.productVersion, productVersion);
}

void PluginStateTraits::assign (PluginState& destination, const PluginState& source)
{
    destination.getDirectModifier()->assign (source, StateUpdateContext (0));
}

// Runs as the update function that PluginStateSideUpdateTarget posts, so both ends arrive as plain
// StateModel references and their type has to be found out here.
void PluginStateTraits::applyLoadedDocument (StateUpdateContext context, StateModel& source,
                                             StateModel& destinationRoot)
{
    // The flag first: the whole-document notification of the assignment comes last, so that its listeners
    // (the preset library restores a changed preset's flag from the program tag) have the final word.
    const auto* loaded = dynamic_cast<const PluginState*> (&source);
    auto* live = dynamic_cast<PluginState*> (&destinationRoot);
    // The pointer casts give null for any other type; the flag is then left alone and only the
    // assignment below runs.
    if (loaded != nullptr && live != nullptr)
        setDirectly (live->metaData.pluginStateDirty, loaded->metaData.pluginStateDirty.m_value);
    // Passes on the update's own context, so a forced update is also assigned as forced.
    destinationRoot.getDirectModifier()->assign (source, context);
}

juce::ValueTree PluginStateTraits::encode (PluginState& document,
                                           const std::shared_ptr<ServiceProvider>& services)
{
    return StateDocumentCodec::encode (&document, PluginState::getStaticTypeDescriptor(), services);
}

void PluginStateTraits::encode (PluginState& document, const std::shared_ptr<ServiceProvider>& services,
                                TreeSink& sink)
{
    StateDocumentCodec::encode (&document, PluginState::getStaticTypeDescriptor(), services, sink);
}

void PluginStateTraits::encode (PluginState& document, const std::shared_ptr<ServiceProvider>& services,
                                TreeSink& sink, const DocumentStamp& stamp)
{
    // Handed to the codec by address, so it has to stay alive until the encode call returns.
    const auto substitutes = StateDocumentCodec::stampOf (document.metaData, stamp);
    StateDocumentCodec::encode (&document, PluginState::getStaticTypeDescriptor(), services, sink,
                                &substitutes);
}

juce::StringArray PluginStateTraits::decode (const juce::ValueTree& tree, PluginState& document,
                                             const std::shared_ptr<ServiceProvider>& services)
{
    return StateDocumentCodec::decode (tree, PluginState::getStaticTypeDescriptor(), &document, services);
}

juce::StringArray PluginStateTraits::decode (const FlatTree::Node& tree, PluginState& document,
                                             const std::shared_ptr<ServiceProvider>& services)
{
    return StateDocumentCodec::decode (tree, PluginState::getStaticTypeDescriptor(), &document, services);
}

juce::String PluginStateTraits::checkVersion (const juce::String& version)
{
    return PluginStateVersions::checkUpgradable (version);
}

void PluginStateTraits::applyEnvironment (StateModelEnvironment& environment, PluginState& document)
{
    StateModelEnvironment::applyToTree (environment, document, "state");
}

// The presence of this member with these parameters is what switches on the conversion branch in
// LegacyBankStateLoader, which detects it at compile time; a changed signature could silently turn
// that branch off.
LegacyDocument PluginStateTraits::readLegacyDocument (const void* data, int32_t size,
                                                      const juce::String& productFolderName,
                                                      const LegacyBuiltInWaves* waves)
{
    const auto* description =
        dynamic_cast<const VersionedTypeDescriptor*> (&PluginState::getStaticTypeDescriptor());
    // The converter takes the versioned description by reference, so a descriptor of another kind
    // must be turned away before it is dereferenced. Only an error is filled in: the loader treats
    // a result without a valid tree as refused and passes its errors on.
    if (description == nullptr)
    {
        LegacyDocument refused;
        refused.errors.add ("Document of different plugin version not supported.");
        return refused;
    }
    // The qualifier reaches the free function, which the member of the same name hides here.
    return wr::readLegacyDocument (data, size, productFolderName, waves, *description);
}
} // namespace wr
