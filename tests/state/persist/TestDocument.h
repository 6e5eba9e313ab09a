#pragma once

// A small versioned document with a hand-written codec in the document layout (members as elements with an
// "id", primitives with a "value", a "version" on the root), so that the transmitter and its containers can
// be exercised on their own. Versions "1" to "3"; "1" -> "2" renames "level" to "gain", "2" -> "3" adds
// "mode" (0) to old documents.

#include "state/persist/LoadingRequester.h"

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <memory>

struct TestDocument
{
    // Metadata
    juce::String version;
    juce::String productName;
    juce::String productVersion;
    LoadingRequester requester = LoadingRequester::Default;
    bool dirty = true;
    juce::String programName;
    juce::String programTag;

    // Content
    float gain = 0.5f;
    juce::String label = "init";
    int mode = 2;
    bool links[2] = { true, true };

    // Set by the environment
    juce::String environmentName;

    bool sameContent (const TestDocument& other) const
    {
        return gain == other.gain && label == other.label && mode == other.mode && links[0] == other.links[0]
               && links[1] == other.links[1];
    }
};

struct TestServices
{
    int prepared = 0;
};

struct TestEnvironment
{
    juce::String name;
};

struct TestDocumentTraits
{
    using Document = TestDocument;
    using Services = TestServices;
    using Environment = TestEnvironment;

    static juce::Identifier getTypeName() { return "PluginState"; }
    static juce::StringArray getVersionTable() { return { "2", "3", "1" }; }
    static std::shared_ptr<Document> createDocument() { return std::make_shared<Document>(); }
    static std::shared_ptr<Services> createServices() { return std::make_shared<Services>(); }
    static void setRequester (Document& d, LoadingRequester r) { d.requester = r; }
    static void setProgramName (Document& d, const juce::String& n) { d.programName = n; }
    static juce::String getProgramName (const Document& d) { return d.programName; }
    static void setProgramTag (Document& d, const juce::String& t) { d.programTag = t; }
    static juce::String getProgramTag (const Document& d) { return d.programTag; }
    static void setDirty (Document& d, bool dirty) { d.dirty = dirty; }
    static void setVersionInfo (Document& d, const juce::String& version, const juce::String& productName,
                                const juce::String& productVersion)
    {
        d.version = version;
        d.productName = productName;
        d.productVersion = productVersion;
    }
    static void assign (Document& destination, const Document& source) { destination = source; }
    static void applyEnvironment (Environment& e, Document& d) { d.environmentName = e.name; }

    static juce::ValueTree valueNode (const char* type, const juce::String& id, const juce::var& value)
    {
        juce::ValueTree node (type);
        if (id.isNotEmpty())
            node.setProperty ("id", id, nullptr);
        node.setProperty ("value", value, nullptr);
        return node;
    }

    static juce::ValueTree encode (Document& d, Services&)
    {
        juce::ValueTree root ("PluginState");
        root.setProperty ("version", "3", nullptr);
        juce::ValueTree meta ("PluginStateMetaData");
        meta.setProperty ("id", "metaData", nullptr);
        meta.appendChild (valueNode ("string", "version", d.version), nullptr);
        meta.appendChild (valueNode ("string", "productName", d.productName), nullptr);
        meta.appendChild (valueNode ("string", "productVersion", d.productVersion), nullptr);
        meta.appendChild (valueNode ("int", "requester", static_cast<int> (d.requester)), nullptr);
        root.appendChild (meta, nullptr);
        root.appendChild (valueNode ("float", "gain", static_cast<double> (d.gain)), nullptr);
        root.appendChild (valueNode ("string", "label", d.label), nullptr);
        root.appendChild (valueNode ("int", "mode", d.mode), nullptr);
        juce::ValueTree links ("enumeration");
        links.setProperty ("id", "links", nullptr);
        for (bool link : d.links)
            links.appendChild (valueNode ("bool", {}, link), nullptr);
        root.appendChild (links, nullptr);
        return root;
    }

    static juce::ValueTree member (const juce::ValueTree& node, const juce::String& id)
    {
        for (int i = 0; i < node.getNumChildren(); ++i)
            if (node.getChild (i).getProperty ("id") == juce::var (id))
                return node.getChild (i);
        return {};
    }

    static juce::StringArray decode (const juce::ValueTree& tree, Document& d, Services&)
    {
        juce::StringArray messages;
        auto version = tree.getProperty ("version", "3").toString();
        if (version == "1")
        {
            auto level = member (tree, "level");
            if (level.isValid())
                level.setProperty ("id", "gain", nullptr);
            version = "2";
        }
        if (version == "2")
        {
            juce::ValueTree copy (tree);
            copy.appendChild (valueNode ("int", "mode", 0), nullptr);
            version = "3";
        }
        juce::ValueTree (tree).setProperty ("version", version, nullptr);

        auto read = [&] (const char* id, const char* type, auto apply) {
            const auto node = member (tree, id);
            if (! node.isValid())
                messages.add (juce::String ("PluginState expects field ") + id);
            else if (node.getType().toString() != type)
                messages.add (juce::String ("Element ") + type + " expected, but found " + node.getType().toString());
            else if (node.hasProperty ("value"))
                apply (node.getProperty ("value"));
        };
        read ("gain", "float", [&] (const juce::var& v) { d.gain = static_cast<float> (static_cast<double> (v)); });
        read ("label", "string", [&] (const juce::var& v) { d.label = v.toString(); });
        read ("mode", "int", [&] (const juce::var& v) { d.mode = static_cast<int> (v); });
        const auto links = member (tree, "links");
        if (! links.isValid())
            messages.add ("PluginState expects field links");
        else
            for (int i = 0; i < 2 && i < links.getNumChildren(); ++i)
                d.links[i] = static_cast<bool> (links.getChild (i).getProperty ("value"));

        const auto meta = member (tree, "metaData");
        d.version = member (meta, "version").getProperty ("value").toString();
        d.productName = member (meta, "productName").getProperty ("value").toString();
        d.productVersion = member (meta, "productVersion").getProperty ("value").toString();
        return messages;
    }
};

#include "state/persist/PluginStateTransmitter.h"

#include <utility>
#include <vector>

using TestTransmitter = PluginStateTransmitterOf<TestDocumentTraits>;

/** A context that answers each catalogue key with a text of its own and records the events it is asked to
    post. */
class RecordingTransmitterContext : public PluginStateTransmitterContext<TestDocumentTraits>
{
public:
    juce::String getText (const juce::String& key) override { return "<" + key + ">"; }
    void postStringEvent (int id, const juce::String& text) override { events.emplace_back (id, text); }
    std::shared_ptr<TestEnvironment> createStateModelEnvironment (const juce::String& name) override
    {
        auto environment = std::make_shared<TestEnvironment>();
        environment->name = name;
        return environment;
    }
    juce::String getProductFolderName() const override { return "WarpelRack3"; }
    juce::String getProductVersion() const override { return "3.5.2"; }

    std::vector<std::pair<int, juce::String>> events;
};

/** A side whose root updates are applied when the test drains it, as a side's queue would. */
class RecordingUpdateTarget : public PluginStateUpdateTarget<TestDocumentTraits>
{
public:
    void postRootUpdate (std::shared_ptr<TestDocument> source) override { pending.push_back (std::move (source)); }

    void drainInto (TestDocument& document)
    {
        for (auto& source : pending)
            document = *source;
        pending.clear();
    }

    std::vector<std::shared_ptr<TestDocument>> pending;
};
