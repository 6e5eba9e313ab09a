#pragma once

#include "runtime/service/ServiceProvider.h"
#include "state/codec/FlatTree.h"
#include "state/codec/ValueTreeEncoder.h"
#include "state/persist/PluginStateLoader.h"
#include "state/types/TypeDescriptor.h"

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace wr
{
class TypeDescriptor;

/** Encodes and decodes a whole document through its (versioned) type descriptor, with the transcoder
    settings of one request registered in the request's services for the duration of the call. The
    document traits of the transmitter use it for every document built on the state framework. */
struct StateDocumentCodec
{
    /** The document's tree; a versioned root is stamped with its newest version. */
    static juce::ValueTree encode (void* document, const TypeDescriptor& type,
                                   const std::shared_ptr<ServiceProvider>& services);
    /** The same elements, handed to a sink instead of building the tree; members with a substitute are
        written with its value. */
    static void encode (void* document, const TypeDescriptor& type,
                        const std::shared_ptr<ServiceProvider>& services, TreeSink& sink,
                        const TreeEncoder::Substitutes* substitutes = nullptr);

    /** The substitutes that write a document as if its metadata (with string members "version",
        "productName" and "productVersion") held the stamp. */
    template <class MetaData>
    static TreeEncoder::Substitutes stampOf (MetaData& metaData, const DocumentStamp& stamp)
    {
        return {{toDescribedPointer (&metaData.version), stamp.version},
                {toDescribedPointer (&metaData.productName), stamp.productName},
                {toDescribedPointer (&metaData.productVersion), stamp.productVersion}};
    }

    /** Reads the tree into the document (upgrading an older version first) and answers the codec's
        messages (missing or unexpected elements). */
    static juce::StringArray decode (const juce::ValueTree& tree, const TypeDescriptor& type, void* document,
                                     const std::shared_ptr<ServiceProvider>& services);
    /** The same from a flat tree. A document of the newest version is decoded from it as it is; any other
        goes through its juce::ValueTree and the upgrade steps. */
    static juce::StringArray decode (const FlatTree::Node& tree, const TypeDescriptor& type, void* document,
                                     const std::shared_ptr<ServiceProvider>& services);
};
} // namespace wr
