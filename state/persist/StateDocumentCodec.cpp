/*
 * Converts a whole document to and from its tree by pairing an encoder or decoder with transcoder
 * settings that live for one call. Both encoders run the same way, one returning a tree and the
 * other feeding a sink. Decoding a flat tree has two routes: a root naming the newest version is
 * read directly, and anything else is copied into a value tree and handed to the value-tree
 * overload. The settings gather the messages while decoding runs, so they are read only
 * afterwards.
 */
#include "state/persist/StateDocumentCodec.h"

#include "state/codec/ValueTreeDecoder.h"
#include "state/codec/ValueTreeEncoder.h"
#include "state/codec/ValueTreeTranscoderSettings.h"
#include "state/codec/DocumentIds.h"
#include "state/persist/StateContainer.h"
#include "state/types/PrimitiveTypeDescriptor.h"
#include "state/types/VersionedTypeDescriptor.h"

namespace wr
{
namespace
{
    /** Whether the root names the newest version of the type, which reads the tree as it is (no upgrade
     * step). */
    bool isNewestVersion (const FlatTree::Node& tree, const VersionedTypeDescriptor& type)
    {
        const auto* newest = type.getNewestVersion();
        // A root without a version property answers false and so takes the slower route through a
        // value tree.
        if (newest == nullptr || newest->getKind() != 0 || newest->getTarget() != nullptr ||
            !tree.hasProperty (DocumentIds::version()))
            return false;
        juce::String name;
        // Compares descriptors rather than names, so the stored name counts only if the type
        // resolves it to that same newest descriptor.
        return PrimitiveForms::stringFromVar (tree[DocumentIds::version()], name) &&
               type.findVersion (name) == newest;
    }
} // namespace

juce::ValueTree StateDocumentCodec::encode (void* document, const TypeDescriptor& type,
                                            const std::shared_ptr<ServiceProvider>& services)
{
    ValueTreeTranscoderSettings settings (services);
    ValueTreeEncoder encoder (&settings);
    return encoder.encode (document, type);
}

void StateDocumentCodec::encode (void* document, const TypeDescriptor& type,
                                 const std::shared_ptr<ServiceProvider>& services, TreeSink& sink,
                                 const TreeEncoder::Substitutes* substitutes)
{
    ValueTreeTranscoderSettings settings (services);
    TreeEncoder encoder (&settings, sink, substitutes);
    encoder.encode (document, type);
}

juce::StringArray StateDocumentCodec::decode (const juce::ValueTree& tree, const TypeDescriptor& type,
                                              void* document,
                                              const std::shared_ptr<ServiceProvider>& services)
{
    ValueTreeTranscoderSettings settings (services);
    ValueTreeDecoder decoder (&settings);
    decoder.decode (tree, type, document);
    return settings.getErrors();
}

juce::StringArray StateDocumentCodec::decode (const FlatTree::Node& tree, const TypeDescriptor& type,
                                              void* document,
                                              const std::shared_ptr<ServiceProvider>& services)
{
    const auto* versioned = dynamic_cast<const VersionedTypeDescriptor*> (&type);
    // The order matters: the cast result is tested before it is dereferenced, and the node's
    // validity before its properties are read.
    if (versioned == nullptr || !tree.isValid() || !isNewestVersion (tree, *versioned))
    {
        // An older version is upgraded in a tree of its own, which tells what was read as another as the flat
        // tree does.
        auto valueTree = tree.toValueTreeNotingReadAsOther();
        // The argument is a juce::ValueTree, so this picks the overload above and does not
        // recurse.
        auto errors = decode (valueTree, type, document, services);
        // Must follow the decoding, since it takes the copy apart; the messages are already held
        // separately.
        StateContainer::dismantle (valueTree);
        return errors;
    }
    ValueTreeTranscoderSettings settings (services);
    TreeDecoder<FlatTree::Node> decoder (&settings);
    decoder.decodeAs (tree, type, document);
    return settings.getErrors();
}
} // namespace wr
