#pragma once

#include "state/persist/LoadReport.h"
#include "state/persist/LoadingRequester.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

namespace wr
{
class UnreadElements;

/** What a save writes into the metadata of the document it stores: the newest document version and the
    product that wrote it. */
struct DocumentStamp
{
    juce::String version;
    juce::String productName;
    juce::String productVersion;
};

/** A loader recognises one stored container and turns it into a document.

    The loaders are written once for every document type the program stores; the type is described by a
    traits class with these members:

        using Document = ...;     // the document root (a complete default document on construction)
        using Services = ...;     // the per-request service provider handed to the codec
        using Environment = ...;  // the environment a loaded document is bound with
        static juce::Identifier getTypeName();            // root element type, e.g. "PluginState"
        static juce::StringArray getVersionTable();       // the document's version names
        static std::shared_ptr<Document> createDocument();
        static std::shared_ptr<Services> createServices();
        static void setRequester (Document&, LoadingRequester);
        static void setProgramName (Document&, const juce::String&);
        static juce::String getProgramName (const Document&);
        static void setProgramTag (Document&, const juce::String&);
        static juce::String getProgramTag (const Document&);
        static void setDirty (Document&, bool);
        static void setVersionInfo (Document&, const juce::String& version, const juce::String& productName,
                                    const juce::String& productVersion);
        static void assign (Document& destination, const Document& source);
        static juce::ValueTree encode (Document&, const std::shared_ptr<Services>&);
        // The same elements handed to a sink (properties before children), without building the tree.
        static void encode (Document&, const std::shared_ptr<Services>&, TreeSink&);
        // The same, written as if the document's metadata held the stamp (the document is left as it is).
        static void encode (Document&, const std::shared_ptr<Services>&, TreeSink&, const DocumentStamp&);
        // Decodes through the document's versioned description (running its upgrade steps) and answers the
        // codec's messages. Must not fail on document content; an exception refuses the load with its text.
        static juce::StringArray decode (const juce::ValueTree&, Document&, const std::shared_ptr<Services>&);
        // The same from a flat tree (binary containers are read into one).
        static juce::StringArray decode (const FlatTree::Node&, Document&, const std::shared_ptr<Services>&);

    StateDocumentCodec does the encoding and decoding for documents built on the state framework.
        static void applyEnvironment (Environment&, Document&);
        // Empty when a document of the version can be decoded, else the text that refuses it.
        static juce::String checkVersion (const juce::String& version);
*/
template <class Traits> class PluginStateLoaderOf
{
public:
    using Document = typename Traits::Document;
    using Services = typename Traits::Services;
    using Environment = typename Traits::Environment;

    /** What a load is given. Passed by reference; a loader never keeps it. */
    struct Request
    {
        /** The stored state, not owned; null loads the default document. */
        const void* m_data = nullptr;
        int32_t m_size = 0;
        /** Name for the loaded document; empty keeps the stored one. */
        juce::String m_programName;
        LoadingRequester m_requester = LoadingRequester::Default;
        /** Handed to the decoder; may be empty. */
        std::shared_ptr<Services> m_services;
        /** How many compressed containers were already opened around m_data. */
        int m_containerDepth = 0;
        /** What a refusal is told by, for a load that is no preset's; none tells a preset's. */
        LoadRefusalTexts m_refusalTexts;
    };

    /** What a load returns; copied by value between the steps of a load. */
    class Result
    {
    public:
        virtual ~Result() = default;

        bool m_success = false;
        /** One-line status text for the user. */
        juce::String m_message;
        juce::StringArray m_errors;
        juce::StringArray m_warnings;
        /** The loaded document: always a new instance, never the bound one. */
        std::shared_ptr<Document> m_state;
        std::shared_ptr<Environment> m_environment;
        std::shared_ptr<Services> m_services;
        /** Why the load was refused (read only when it failed): what the status tells the user. A refusal
            that names no reason is damage. */
        LoadRefusal m_refusal = LoadRefusal::damaged;
        /** A refusal's report headline and the paragraph under it, where the request named its own; empty
            for a preset's. The paragraph is also what a caller adds under the headline of a load with errors
            (where the Standalone kept its last session). */
        juce::String m_refusalHeadline;
        juce::String m_refusalNote;
        /** Whether the document was converted from a legacy program. Such a chunk is a run of plain numbers
            that nothing marks as a program, so a clean load of one is reported as no more than that. */
        bool m_legacy = false;
        /** What the document stored that no member of this version reads, kept for the saves of the
            document once it is applied; null for none. */
        std::shared_ptr<const UnreadElements> m_unread;
    };

    virtual ~PluginStateLoaderOf() = default;
    virtual bool canLoad (const Request& request) = 0;
    virtual Result load (const Request& request) = 0;
};
} // namespace wr
