/*
 * Builds a document with five stored members, upgrades between its versions, and the traits
 * through which the transmitter template reaches it. The traits forward encoding and decoding to
 * StateDocumentCodec with the document's static descriptor, so member names, versions and upgrades
 * come from one place. Unstored fields on the document take what the traits' setters write and are
 * copied along with the content. A document posted as a root update waits in the recording target
 * and changes nothing until a test drains it into a document of its own. The recording context
 * answers with fixed or derived texts and keeps the events posted to it.
 */
#pragma once

// A small versioned document on the state framework, with its traits, a recording context and a side that
// applies root updates when drained: the transmitter, its containers and the codec path exercised without
// the plug-in's own document.

#include "state/codec/ValueTreeAccessor.h"
#include "state/model/ArrayModel.h"
#include "state/model/BoolState.h"
#include "state/model/ComplexStateModel.h"
#include "state/model/FloatState.h"
#include "state/model/SimpleStateModel.h"
#include "state/persist/LoadingRequester.h"
#include "state/persist/StateDocumentCodec.h"
#include "state/sync/StateModelEnvironment.h"
#include "state/types/VersionedTypeDescriptor.h"

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <memory>
#include <stdexcept>

namespace wr
{
/** The stored metadata: the three strings the version check reads. */
class TestMetaData : public DescribedComplexStateModel<TestMetaData>
{
public:
    SimpleStateModel<juce::String> version;
    SimpleStateModel<juce::String> productName;
    SimpleStateModel<juce::String> productVersion;

    // The descriptor is built at the first call and never deleted, so references to it stay valid
    // until the process ends.
    static const TypeDescriptor& getStaticTypeDescriptor()
    {
        static const auto* d =
            ClassDescriptorBuilder<TestMetaData, ComplexStateModelDescriptor<TestMetaData>> (
                "PluginStateMetaData")
                .member ("version", &TestMetaData::version)
                .member ("productName", &TestMetaData::productName)
                .member ("productVersion", &TestMetaData::productVersion)
                .build();
        return *d;
    }
};

/** A small versioned document of the root type "PluginState": versions "1" to "3"; "1" -> "2" renames
    "level" to "gain", "2" -> "3" adds "mode" (0) to old documents. */
class TestDocument : public DescribedComplexStateModel<TestDocument>
{
public:
    TestMetaData metaData;
    FloatState gain{0.5f};
    SimpleStateModel<juce::String> label{juce::String ("init")};
    // The default 2 differs from the 0 that upgrade2To3 writes, so the value tells an upgraded
    // document from one left at its defaults.
    SimpleStateModel<int> mode{2};
    ArrayModel<BoolState, 2> links;

    // Not stored: set by loads and saves, read by the tests.
    LoadingRequester requester = LoadingRequester::Default;
    // Starts true, so a setDirty with false leaves a change that can be seen.
    bool dirty = true;
    juce::String programName;
    juce::String programTag;
    juce::String environmentName;

    /** Version "0" has no upgrade: its step refuses the document, as a missing step does. */
    static void upgrade0To1 (ValueTreeAccessor&)
    {
        throw std::runtime_error ("Version 0 cannot be upgraded.");
    }

    // Only renames the member. A document of version "1" still has no "mode" after this step and
    // gets it from the next one.
    static void upgrade1To2 (ValueTreeAccessor& document) { document.renameMember ("level", "gain"); }

    static void upgrade2To3 (ValueTreeAccessor& document)
    {
        // The element is built by hand in the stored shape of an int: the type as the element's
        // name, with "id" and "value" as properties.
        juce::ValueTree mode ("int");
        mode.setProperty ("id", "mode", nullptr);
        mode.setProperty ("value", 0, nullptr);
        document.setMemberTree ("mode", mode);
    }

    static const TypeDescriptor& getStaticTypeDescriptor()
    {
        // The lambda runs once, at the first call. It describes the members as version "3" has
        // them, then wraps that descriptor with the upgrades, so decoding sees old trees only in
        // their upgraded form.
        static const TypeDescriptor* d = []
        {
            auto* classDescriptor =
                ClassDescriptorBuilder<TestDocument, ComplexStateModelDescriptor<TestDocument>> (
                    "PluginState")
                    .member ("metaData", &TestDocument::metaData)
                    .member ("gain", &TestDocument::gain)
                    .member ("label", &TestDocument::label)
                    .member ("mode", &TestDocument::mode)
                    .member ("links", &TestDocument::links)
                    .build();
            VersionedTypeDescriptorBuilder builder (classDescriptor, "3");
            // Each entry gives the version a step starts from, the step, and the version it leads
            // to. A document of version "1" takes upgrade1To2 and then upgrade2To3; a new version
            // needs its own entry here, the new current version in the builder above and a place
            // in getVersionTable.
            builder.translatorVt ("2", &upgrade2To3, "3")
                .translatorVt ("1", &upgrade1To2, "2")
                .translatorVt ("0", &upgrade0To1, "1");
            return builder.build();
        }();
        return *d;
    }

    // Sets the first link only. links[1] keeps what it held, and sameContent compares it too, so
    // two documents given the same arguments can still differ there.
    void setContent (float newGain, const juce::String& newLabel, int newMode, bool firstLink)
    {
        gain.setValue (newGain, StateUpdateContext (0));
        label.getDirectModifier()->setValue (newLabel, StateUpdateContext (0));
        mode.getDirectModifier()->setValue (newMode, StateUpdateContext (0));
        links[0].setValue (firstLink ? 1 : 0, StateUpdateContext (0));
    }

    float getGain() const { return gain.getValue(); }
    juce::String getLabel() const { return label.m_value; }
    int getMode() const { return mode.m_value; }

    // Compares the stored settings exactly, the float without a tolerance. The metadata and the
    // unstored fields are left out, so documents saved under different version strings can still
    // count as equal.
    bool sameContent (const TestDocument& other) const
    {
        return gain.getValue() == other.gain.getValue() && label.m_value == other.label.m_value &&
               mode.m_value == other.mode.m_value && links[0].getValue() == other.links[0].getValue() &&
               links[1].getValue() == other.links[1].getValue();
    }

    /** The whole document, stored and unstored parts. */
    void copyFrom (const TestDocument& other)
    {
        // The assignment works on the state model; the unstored fields are plain members outside
        // the descriptor and are copied one by one below. A new unstored field needs its own line
        // here, or it is lost when an update is drained.
        getDirectModifier()->assign (other, StateUpdateContext (0));
        requester = other.requester;
        dirty = other.dirty;
        programName = other.programName;
        programTag = other.programTag;
        environmentName = other.environmentName;
    }
};

/** Records the requester name it was made for on every document it is applied to. */
class TestEnvironment : public StateModelEnvironment
{
public:
    explicit TestEnvironment (const juce::String& n) : name (n) {}

    // Counts each call, whatever the node. Only the node whose context has no parent is the root,
    // and only there is the name written; a root of another type is counted and otherwise left
    // alone.
    void apply (StateModel& node, const juce::String&, const Context& context) override
    {
        ++nodes;
        if (context.getParent() == nullptr)
            if (auto* document = dynamic_cast<TestDocument*> (&node))
                document->environmentName = name;
    }

    juce::String name;
    int nodes = 0;
};

struct TestDocumentTraits
{
    using Document = TestDocument;
    using Services = ServiceProvider;
    using Environment = TestEnvironment;

    // Must equal the name given to the document's class descriptor.
    static juce::Identifier getTypeName() { return "PluginState"; }
    // Holds the same four versions as the upgrade steps, out of order: the last entry is "1",
    // while the current version is "3".
    static juce::StringArray getVersionTable() { return {"2", "3", "0", "1"}; }
    static std::shared_ptr<Document> createDocument() { return std::make_shared<Document>(); }
    static std::shared_ptr<Services> createServices() { return std::make_shared<Services>(); }
    static void setRequester (Document& d, LoadingRequester r) { d.requester = r; }
    static void setProgramName (Document& d, const juce::String& n) { d.programName = n; }
    static juce::String getProgramName (const Document& d) { return d.programName; }
    static void setProgramTag (Document& d, const juce::String& t) { d.programTag = t; }
    static juce::String getProgramTag (const Document& d) { return d.programTag; }
    static void setDirty (Document& d, bool dirty) { d.dirty = dirty; }
    // Writes into the stored metadata, so these strings are part of the document and go along when
    // it is assigned.
    static void setVersionInfo (Document& d, const juce::String& version, const juce::String& productName,
                                const juce::String& productVersion)
    {
        d.metaData.version.getDirectModifier()->setValue (version, StateUpdateContext (0));
        d.metaData.productName.getDirectModifier()->setValue (productName, StateUpdateContext (0));
        d.metaData.productVersion.getDirectModifier()->setValue (productVersion, StateUpdateContext (0));
    }
    static void assign (Document& destination, const Document& source) { destination.copyFrom (source); }
    static void applyEnvironment (Environment& e, Document& d)
    {
        StateModelEnvironment::applyToTree (e, d, "state");
    }
    static juce::ValueTree encode (Document& d, const std::shared_ptr<Services>& services)
    {
        return StateDocumentCodec::encode (&d, Document::getStaticTypeDescriptor(), services);
    }
    static void encode (Document& d, const std::shared_ptr<Services>& services, TreeSink& sink)
    {
        StateDocumentCodec::encode (&d, Document::getStaticTypeDescriptor(), services, sink);
    }
    static void encode (Document& d, const std::shared_ptr<Services>& services, TreeSink& sink,
                        const DocumentStamp& stamp)
    {
        // The substitutes are a local handed over by address, so they must stay alive until the
        // encode call below has returned.
        const auto substitutes = StateDocumentCodec::stampOf (d.metaData, stamp);
        StateDocumentCodec::encode (&d, Document::getStaticTypeDescriptor(), services, sink, &substitutes);
    }
    static juce::StringArray decode (const juce::ValueTree& tree, Document& d,
                                     const std::shared_ptr<Services>& services)
    {
        return StateDocumentCodec::decode (tree, Document::getStaticTypeDescriptor(), &d, services);
    }

    // Differs from the overload above only in the kind of tree it reads; the descriptor, and with
    // it the upgrades, is the same.
    static juce::StringArray decode (const FlatTree::Node& tree, Document& d,
                                     const std::shared_ptr<Services>& services)
    {
        return StateDocumentCodec::decode (tree, Document::getStaticTypeDescriptor(), &d, services);
    }

    // Returns an empty text for every version, so this hook has no objection of its own to any
    // document.
    static juce::String checkVersion (const juce::String&) { return {}; }

    // Builds one stored element. The arguments "int", "mode" and 0 give the element that
    // upgrade2To3 adds; an empty id leaves the "id" property out altogether instead of storing an
    // empty one.
    static juce::ValueTree valueNode (const char* type, const juce::String& id, const juce::var& value)
    {
        juce::ValueTree node (type);
        if (id.isNotEmpty())
            node.setProperty ("id", id, nullptr);
        node.setProperty ("value", value, nullptr);
        return node;
    }
};
} // namespace wr

#include "state/persist/PluginStateTransmitter.h"

#include <utility>
#include <vector>

namespace wr
{
using TestTransmitter = PluginStateTransmitterOf<TestDocumentTraits>;

/** A context that answers each catalogue key with a text of its own and records the events it is asked to
    post. */
class RecordingTransmitterContext : public PluginStateTransmitterContext<TestDocumentTraits>
{
public:
    // Wraps the key, so "abc" gives "<abc>" and a test can see which key was asked for without
    // depending on catalogue wording.
    juce::String getText (const juce::String& key) override { return "<" + key + ">"; }
    void postStringEvent (int id, const juce::String& text) override { events.emplace_back (id, text); }
    std::shared_ptr<TestEnvironment> createStateModelEnvironment (const juce::String& name) override
    {
        return std::make_shared<TestEnvironment> (name);
    }
    juce::String getProductFolderName() const override { return "WarpelRack3"; }
    juce::String getProductVersion() const override { return "3.5.2"; }

    std::vector<std::pair<int, juce::String>> events;
};

/** A side whose root updates are applied when the test drains it, as a side's queue would. */
class RecordingUpdateTarget : public PluginStateUpdateTarget<TestDocumentTraits>
{
public:
    void postRootUpdate (std::shared_ptr<TestDocument> source) override
    {
        pending.push_back (std::move (source));
    }

    // Applies the updates in the order they were posted. Each one replaces the whole document, so
    // after two posts the second one's content stands. The list is emptied afterwards, and a
    // second drain without a new post changes nothing.
    void drainInto (TestDocument& document)
    {
        for (auto& source : pending)
            document.copyFrom (*source);
        pending.clear();
    }

    std::vector<std::shared_ptr<TestDocument>> pending;
};
} // namespace wr
