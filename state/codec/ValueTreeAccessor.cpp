#include "state/codec/ValueTreeAccessor.h"

#include "state/codec/DocumentIds.h"
#include "state/codec/UpgradeTrail.h"
#include "state/codec/ValueTreeDecoder.h"
#include "state/codec/ValueTreeTranscoderSettings.h"
#include "state/types/PrimitiveTypeDescriptor.h"

#include <utility>

namespace wr
{
namespace
{
    /** A child found by its "id", with its place; an invalid node and -1 when there is none. */
    struct FoundMember
    {
        juce::ValueTree node;
        int index = -1;
    };

    /** The first child whose "id" is the text (UTF-8). The walk takes a handle of each child it looks at; the
        one found is handed on rather than taken again. */
    FoundMember findMemberOfText (const juce::ValueTree& tree, const char* text)
    {
        const auto& id = DocumentIds::id();
        const int count = tree.getNumChildren(); // 0 for an invalid tree
        for (int i = 0; i < count; ++i)
        {
            auto child = tree.getChild (i);
            if (PrimitiveForms::isText (child[id], text))
                return {std::move (child), i};
        }
        return {};
    }

    FoundMember findMember (const juce::ValueTree& tree, const juce::String& name)
    {
        return findMemberOfText (tree, name.toRawUTF8());
    }

    /** A name of the code is turned into its text once for the walk, not once for each child it is compared
        with. */
    FoundMember findMember (const juce::ValueTree& tree, const char* name)
    {
        const PrimitiveForms::NameText text (name);
        return findMemberOfText (tree, text.get());
    }

    /** Tells the upgrade's trail that a step reached the stored node (so it is no unknown of the document).
     */
    void noteReached (ValueTreeTranscoderSettings* settings, const juce::ValueTree& node)
    {
        if (settings == nullptr || !node.isValid())
            return;
        if (auto* trail = settings->getUpgradeTrail())
            trail->noteLookedUp (node);
    }

    template <class Name> ValueTreeAccessor memberOf (const ValueTreeAccessor& accessor, const Name& name)
    {
        auto found = findMember (accessor.getTree(), name).node;
        noteReached (accessor.getSettings(), found);
        return {std::move (found), accessor.getSettings()};
    }

    /** Takes the member out of the tree and strips its "id". A child that nothing else holds goes with its
       "id": stripping it first would only make the library shrink the child's properties. */
    void detachMember (juce::ValueTree& tree, FoundMember& member)
    {
        tree.removeChild (member.index, nullptr);
        if (member.node.getReferenceCount() > 1)
            member.node.removeProperty (DocumentIds::id(), nullptr);
    }

    template <class Name>
    void removeMemberOf (ValueTreeTranscoderSettings* settings, juce::ValueTree& tree, const Name& name)
    {
        auto member = findMember (tree, name);
        noteReached (settings, member.node);
        if (member.index >= 0)
            detachMember (tree, member);
    }

    template <class Name>
    ValueTreeAccessor renameMemberOf (const ValueTreeAccessor& accessor, const Name& oldName,
                                      const juce::String& newName)
    {
        auto member = memberOf (accessor, oldName);
        if (member.isValid())
            member.m_tree.setProperty (DocumentIds::id(), newName, nullptr);
        return member;
    }

    class TreeParameterProvider final : public ParameterAccessor::ParameterProvider
    {
    public:
        explicit TreeParameterProvider (const juce::ValueTree& parameters) : m_parameters (parameters) {}

        void setValue (int index, float value) const override
        {
            auto child = m_parameters.getChild (index);
            if (!child.isValid())
                return;
            child.setProperty (DocumentIds::value(), floatType().toVar (&value), nullptr);
        }

        float getValue (int index) const override
        {
            float value = 0.0f;
            floatType().fromVar (m_parameters.getChild (index)[DocumentIds::value()], &value);
            return value;
        }

        int getCount() const override { return m_parameters.isValid() ? m_parameters.getNumChildren() : 0; }

    private:
        static const PrimitiveTypeDescriptor& floatType()
        {
            return ConcretePrimitiveTypeDescriptor<float>::getInstance();
        }

        juce::ValueTree m_parameters;
    };

    /** What a list made by `createParameterList` holds: its provider, kept alive by the node. */
    struct ProvidedParameters final : juce::ReferenceCountedObject
    {
        explicit ProvidedParameters (std::shared_ptr<const ParameterAccessor::ParameterProvider> p)
            : provider (std::move (p))
        {
        }
        const std::shared_ptr<const ParameterAccessor::ParameterProvider> provider;
    };

    const juce::Identifier& providerProperty()
    {
        static const juce::Identifier id ("provider");
        return id;
    }
} // namespace

ValueTreeAccessor ValueTreeAccessor::getMember (const juce::String& name) const
{
    return memberOf (*this, name);
}

ValueTreeAccessor ValueTreeAccessor::getMember (const char* name) const
{
    return memberOf (*this, name);
}

const juce::ValueTree& ValueTreeAccessor::getTree() const
{
    // The handle is shared with the node: building through a copy of it builds this node.
    if (HeldTemplate::of (m_tree) != nullptr)
    {
        juce::ValueTree node (m_tree);
        buildHeldTemplate (node);
    }
    return m_tree;
}

ValueTreeAccessor ValueTreeAccessor::getChild (int index) const
{
    const auto& tree = getTree();
    if (!tree.isValid() || index < 0 || index >= tree.getNumChildren())
        return {juce::ValueTree(), m_settings};
    auto child = tree.getChild (index);
    noteReached (m_settings, child);
    return {std::move (child), m_settings};
}

void ValueTreeAccessor::removeMember (const juce::String& name)
{
    getTree();
    removeMemberOf (m_settings, m_tree, name);
}

void ValueTreeAccessor::removeMember (const char* name)
{
    getTree();
    removeMemberOf (m_settings, m_tree, name);
}

void ValueTreeAccessor::setMember (const juce::String& name, const ValueTreeAccessor& accessor)
{
    // The node put in keeps what it holds: only its "id" changes.
    auto node = accessor.m_tree;
    getTree();
    auto existing = findMember (m_tree, name);
    noteReached (m_settings, existing.node);
    if (existing.index >= 0)
        detachMember (m_tree, existing);
    if (!node.isValid())
        return;

    auto parent = node.getParent();
    if (parent.isValid())
        parent.removeChild (node, nullptr);
    node.setProperty (DocumentIds::id(), name, nullptr);
    if (m_tree.isValid())
        m_tree.addChild (node, existing.index, nullptr);
}

void ValueTreeAccessor::setMemberTree (const juce::String& name, const juce::ValueTree& tree)
{
    setMember (name, ValueTreeAccessor (tree, m_settings));
}

ValueTreeAccessor ValueTreeAccessor::renameMember (const juce::String& oldName, const juce::String& newName)
{
    return renameMemberOf (*this, oldName, newName);
}

ValueTreeAccessor ValueTreeAccessor::renameMember (const char* oldName, const juce::String& newName)
{
    return renameMemberOf (*this, oldName, newName);
}

void ValueTreeAccessor::changeType (const juce::Identifier& type)
{
    // A held node would pass its template on under another type.
    getTree();
    juce::ValueTree replacement (type);
    if (m_tree.isValid())
    {
        while (m_tree.getNumChildren() > 0)
        {
            auto child = m_tree.getChild (0);
            m_tree.removeChild (0, nullptr);
            replacement.addChild (child, -1, nullptr);
        }
        replacement.copyPropertiesFrom (m_tree, nullptr);

        auto parent = m_tree.getParent();
        if (parent.isValid())
        {
            const int index = parent.indexOf (m_tree);
            parent.removeChild (index, nullptr);
            parent.addChild (replacement, index, nullptr);
        }
    }
    m_tree = replacement;
}

ParameterAccessor ValueTreeAccessor::getParameterAccessor (AbstractQuantification& quantification) const
{
    const auto parameters = getMember ("parameters").m_tree;
    // Stored documents cannot hold an object property: only a list made here carries one.
    if (const auto* provided =
            dynamic_cast<const ProvidedParameters*> (parameters[providerProperty()].getObject()))
        return ParameterAccessor (provided->provider, quantification);
    return ParameterAccessor (std::make_shared<const TreeParameterProvider> (parameters), quantification);
}

juce::ValueTree
ValueTreeAccessor::createParameterList (std::shared_ptr<const ParameterAccessor::ParameterProvider> provider)
{
    auto list = createMemberNode ("enumeration", "parameters");
    list.setProperty (providerProperty(), new ProvidedParameters (std::move (provider)), nullptr);
    return list;
}

namespace
{
    const juce::Identifier& heldElementsProperty()
    {
        static const juce::Identifier name ("heldElements");
        return name;
    }
} // namespace

HeldElements* HeldElements::of (const juce::ValueTree& list)
{
    const auto* stored = list.getPropertyPointer (heldElementsProperty());
    return stored != nullptr ? dynamic_cast<HeldElements*> (stored->getObject()) : nullptr;
}

void HeldElements::hold (juce::ValueTree& list, Ptr elements)
{
    if (elements != nullptr)
        list.setProperty (heldElementsProperty(), elements.get(), nullptr);
    else
        list.removeProperty (heldElementsProperty(), nullptr);
}

void buildHeldElements (juce::ValueTree& list)
{
    const HeldElements::Ptr held (HeldElements::of (list));
    if (held == nullptr)
        return;
    HeldElements::hold (list, nullptr);
    for (int i = 0; i < held->getCount(); ++i)
    {
        juce::ValueTree element;
        held->fillElement (i, element);
        list.appendChild (element, nullptr);
    }
}

namespace
{
    const juce::Identifier& heldTemplateProperty()
    {
        static const juce::Identifier name ("heldTemplate");
        return name;
    }
} // namespace

HeldTemplate::HeldTemplate (juce::ValueTree tree) : m_tree (std::move (tree))
{
    m_children.reserve (static_cast<size_t> (m_tree.getNumChildren()));
    for (int i = 0; i < m_tree.getNumChildren(); ++i)
        m_children.push_back (new HeldTemplate (m_tree.getChild (i)));
}

juce::ValueTree HeldTemplate::makeCopy()
{
    if (m_tree.getNumChildren() == 0)
        return m_tree.createCopy();
    juce::ValueTree node (m_tree.getType());
    node.copyPropertiesFrom (m_tree, nullptr);
    node.setProperty (heldTemplateProperty(), this, nullptr);
    return node;
}

HeldTemplate* HeldTemplate::of (const juce::ValueTree& node)
{
    const auto* stored = node.getPropertyPointer (heldTemplateProperty());
    return stored != nullptr ? dynamic_cast<HeldTemplate*> (stored->getObject()) : nullptr;
}

void buildHeldTemplate (juce::ValueTree& node)
{
    const HeldTemplate::Ptr held (HeldTemplate::of (node));
    if (held == nullptr)
        return;
    // The other properties keep their order, as they would have in the copy.
    node.removeProperty (heldTemplateProperty(), nullptr);
    for (const auto& child : held->m_children)
        node.appendChild (child->makeCopy(), nullptr);
}

void ValueTreeAccessor::decode (const TypeDescriptor& type, void* value) const
{
    ValueTreeDecoder decoder (m_settings);
    decoder.decode (m_tree, type, value);
}

juce::ValueTree createMemberNode (const juce::Identifier& type, const juce::String& id,
                                  const std::vector<juce::ValueTree>& children)
{
    juce::ValueTree node (type);
    if (id.isNotEmpty())
        node.setProperty (DocumentIds::id(), id, nullptr);
    for (const auto& child : children)
        node.addChild (child, -1, nullptr);
    return node;
}
} // namespace wr
