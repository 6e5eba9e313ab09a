#pragma once

#include "state/codec/AbstractQuantification.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>
#include <utility>
#include <vector>

namespace wr
{
class TypeDescriptor;
class ValueTreeTranscoderSettings;

/** Reads and writes the old host-parameter list ("parameters") of a stored document. */
class ParameterAccessor
{
public:
    class ParameterProvider
    {
    public:
        /** Sets the "value" of child `index`; does nothing when there is no such child. */
        virtual void setValue (int index, float value) const = 0;

        /** The float read from the "value" of child `index` (what an absent value reads as otherwise). */
        virtual float getValue (int index) const = 0;

        /** The number of children, 0 without a "parameters" node. */
        virtual int getCount() const = 0;

        virtual ~ParameterProvider() = default;
    };

    ParameterAccessor (std::shared_ptr<const ParameterProvider> provider,
                       AbstractQuantification& quantification)
        : m_provider (provider), m_quantification (&quantification), m_parameters (provider.get())
    {
    }

    void setValue (int index, float value) const { m_parameters->setValue (index, value); }
    float getValue (int index) const { return m_parameters->getValue (index); }
    int getCount() const { return m_parameters->getCount(); }
    AbstractQuantification& getQuantification() const noexcept { return *m_quantification; }

    /** The choice index among `steps` that entry `index` encodes, by this accessor's quantification. */
    int getIndex (int index, int steps) const { return m_quantification->toIndex (steps, getValue (index)); }

    /** Whether entry `index`, a setting of two choices, holds the second one. */
    bool getBool (int index) const { return getIndex (index, 2) == 1; }

private:
    std::shared_ptr<const ParameterProvider> m_provider;
    AbstractQuantification* m_quantification;
    const ParameterProvider* m_parameters;
};

/** The elements of a list that a converter holds as values of its own instead of as child nodes, carried by
    the list node while it has no children: a converted legacy document holds thousands of wave points that
    would otherwise each be four nodes. The decoder reads such a list one element at a time from a node that
    the holder fills, so the elements never become nodes of the document; an upgrade step that edits the list
    builds them as nodes first (`buildHeldElements`). */
class HeldElements : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<HeldElements>;

    virtual int getCount() const = 0;

    /** Makes `element` the node of element `index` exactly as the list would hold it as a child. An invalid
        `element` is built anew; one that an earlier call built is refilled in place, so that reading a list
        allocates nothing per element. */
    virtual void fillElement (int index, juce::ValueTree& element) const = 0;

    /** Those that the list node carries, or null. Stored documents cannot hold an object property: only a
        list made by a converter carries one. */
    static HeldElements* of (const juce::ValueTree& list);

    /** Lets the list node carry the elements (null: none). */
    static void hold (juce::ValueTree& list, Ptr elements);
};

/** Appends the elements that the list node holds as nodes, in order, and lets go of them; a list that holds
    none is left alone. */
void buildHeldElements (juce::ValueTree& list);

/** A fixed tree that a converter inserts many copies of, most of it left as it is by most documents: a legacy
    load inserts dozens of default bands and sections of hundreds of nodes each, and copying them whole was
    most of its allocations. A node made by `makeCopy` stands for a copy of the tree: it has the tree's type
    and properties and, instead of the tree's children, a reference to this object (one property, which
    stored documents cannot hold). The decoder reads such a node's content from the tree. `buildHeldTemplate`
    gives the node its children, each of them in turn standing for a copy of the tree's child, so that an
    edit deep in a band builds the nodes on its way and leaves the rest held. Every accessor operation that
    reads or edits the content of a node (all but `decode`, `isValid`, and putting the node in or taking it
    out as a member) builds the node first. The tree is never written once made, so that any thread may read
    it. */
class HeldTemplate : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<HeldTemplate>;

    /** Takes the tree, which nothing may write from then on, and makes the templates of its children. */
    explicit HeldTemplate (juce::ValueTree tree);

    /** The tree that the held nodes stand for copies of. Only to be read. */
    const juce::ValueTree& getTree() const noexcept { return m_tree; }

    /** A node that stands for a fresh copy of the tree. A tree without children is copied outright: a held
        node of it would read as empty where the copy, given an "id", would not. */
    juce::ValueTree makeCopy();

    /** The template that the node stands for a copy of, or null for a node that holds its own content. */
    static HeldTemplate* of (const juce::ValueTree& node);

private:
    friend void buildHeldTemplate (juce::ValueTree& node);

    const juce::ValueTree m_tree;
    /** Those of the tree's children, in order: the children of a built node are their copies. */
    std::vector<Ptr> m_children;
};

/** Gives a node made by `HeldTemplate::makeCopy` children that stand for copies of the template's children,
    so that the node is then exactly as the copy it stands for would be; any other node is left alone. */
void buildHeldTemplate (juce::ValueTree& node);

/** A node of a stored document together with the settings of the running request, with the editing
    operations of the upgrade steps. A member of a node is a child whose "id" property holds the member's
    name. Every operation accepts an invalid node. Edits use no undo manager. */
class ValueTreeAccessor
{
public:
    ValueTreeAccessor() = default;
    ValueTreeAccessor (const juce::ValueTree& tree, ValueTreeTranscoderSettings* settings)
        : m_tree (tree), m_settings (settings)
    {
    }
    /** Takes the handle over: a node just looked up is not counted up and down once more. */
    ValueTreeAccessor (juce::ValueTree&& tree, ValueTreeTranscoderSettings* settings)
        : m_tree (std::move (tree)), m_settings (settings)
    {
    }

    bool isValid() const { return m_tree.isValid(); }
    /** The node, built first when it holds a template (`HeldTemplate`): raw reads and edits see the copy. */
    const juce::ValueTree& getTree() const;
    ValueTreeTranscoderSettings* getSettings() const noexcept { return m_settings; }

    /** The first child whose "id" equals the name, or an invalid accessor. */
    ValueTreeAccessor getMember (const juce::String& name) const;
    /** The same for a name written in the code, read as `juce::String (name)` reads it, without making that
        text (the upgrade steps look up thousands of members by literal names). */
    ValueTreeAccessor getMember (const char* name) const;

    /** The child at the index, or an invalid accessor when out of range. */
    ValueTreeAccessor getChild (int index) const;

    /** Removes the member and strips the removed child's "id". */
    void removeMember (const juce::String& name);
    void removeMember (const char* name);

    /** Puts the other node in as the member `name`, in the place of an existing member of that name
        (which is detached and loses its "id"), or at the end. The node leaves its former parent. */
    void setMember (const juce::String& name, const ValueTreeAccessor& accessor);
    void setMemberTree (const juce::String& name, const juce::ValueTree& tree);

    /** Renames the member, if there is one, and returns it (or an invalid accessor). */
    ValueTreeAccessor renameMember (const juce::String& oldName, const juce::String& newName);
    ValueTreeAccessor renameMember (const char* oldName, const juce::String& newName);

    /** Gives the node a new type, keeping its children, properties and place; this accessor then refers to
        the new node. */
    void changeType (const juce::Identifier& type);

    /** The provider over the member "parameters" (invalid when absent): the list's own provider when it was
        made by `createParameterList`, else one over its child nodes. */
    ParameterAccessor getParameterAccessor (AbstractQuantification& quantification) const;

    /** A member node "parameters" without children whose entries are read and written through the provider:
        a converter that holds the list in a form of its own spares the document a node per entry. */
    static juce::ValueTree
    createParameterList (std::shared_ptr<const ParameterAccessor::ParameterProvider> provider);

    /** Decodes the value from this node with the type, collecting texts into the settings. */
    void decode (const TypeDescriptor& type, void* value) const;

    /** The node as it stands, held template or not (`getTree` for its content). */
    juce::ValueTree m_tree;
    ValueTreeTranscoderSettings* m_settings = nullptr;
};

/** A new node of the type with the children in order and, when `id` is not empty, the "id" property. */
juce::ValueTree createMemberNode (const juce::Identifier& type, const juce::String& id,
                                  const std::vector<juce::ValueTree>& children = {});
} // namespace wr
