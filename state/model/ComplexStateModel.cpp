/*
 * Treats a node whose members are nodes as a tree, and copies, numbers and walks it. The class
 * descriptor supplies one provider per state member, which turns the owner into a pointer to that
 * member. Descriptor and child list are kept in mutable fields after the first lookup, so even
 * const calls may write to the node. Assignment and the index range use the kept list.
 */
#include "state/model/ComplexStateModel.h"

#include "state/types/VersionedTypeDescriptor.h"

#include <algorithm>

namespace wr
{
DirectComplexStateModifier::DirectComplexStateModifier (ComplexStateModel& node)
    : DirectStateModelModifier (node)
{
}

void DirectComplexStateModifier::assign (const StateModel& source, StateUpdateContext context)
{
    // Resolved once, so that the children and the final notification carry the same context.
    const StateUpdateContext resolved = m_node->resolve (context);
    auto& node = static_cast<ComplexStateModel&> (*m_node);
    if (auto* complexSource = dynamic_cast<const ComplexStateModel*> (&source))
    {
        const auto& children = node.getChildren();
        const auto& sourceChildren = complexSource->getChildren();
        // Children pair up by position: with 5 here and 3 in the source, the last 2 keep their
        // values.
        const size_t count = std::min (children.size(), sourceChildren.size());
        for (size_t i = 0; i < count; ++i)
            if (children[i] != nullptr && sourceChildren[i] != nullptr)
                children[i]->getDirectModifier()->assign (*sourceChildren[i], resolved);
    }
    // Comes after the children, so listeners on this node find them already assigned; it runs even
    // when no child changed.
    node.notifyListeners (resolved);
}

ComplexStateModel::ComplexStateModel() : m_directModifier (*this)
{
    initModifier (&m_directModifier);
}

ComplexStateModel::~ComplexStateModel() = default;

const ComplexStateModelDescriptorBase* ComplexStateModel::getComplexDescriptor() const
{
    if (m_complexDescriptor == nullptr)
    {
        const TypeDescriptor* type = &getTypeDescriptor();
        if (auto* versioned = dynamic_cast<const VersionedTypeDescriptor*> (type))
            type = versioned->getWrappedType();
        m_complexDescriptor = dynamic_cast<const ComplexStateModelDescriptorBase*> (type);
    }
    return m_complexDescriptor;
}

const std::vector<StateModel*>& ComplexStateModel::getChildren() const
{
    if (!m_childrenBuilt)
    {
        m_childrenBuilt = true;
        if (auto* descriptor = getComplexDescriptor())
        {
            const auto& providers = descriptor->getMemberProviders();
            m_children.reserve (providers.size());
            auto& self = const_cast<ComplexStateModel&> (*this);
            // A null member keeps its slot, so positions still match the providers.
            for (auto* provider : providers)
                m_children.push_back (provider->getMember (self));
        }
    }
    return m_children;
}

StateModelIndexRange ComplexStateModel::getIndexRange() const
{
    const auto& children = getChildren();
    if (children.empty() || children.back() == nullptr)
    {
        // The end is exclusive, and adding 1 to the largest int would overflow.
        if (m_index == 2147483647)
            return {m_index, m_index};
        return {m_index, m_index + 1};
    }
    // With index 5 and a last child ending at 9 the range is 5 to 9; the maximum keeps the end
    // from falling below the start.
    return {m_index, std::max (m_index, children.back()->getIndexRange().end)};
}

StateModel* ComplexStateModel::clone() const
{
    StateModel* copy = createNew();
    if (copy != nullptr)
        copy->getModifier()->assign (*this, StateUpdateContext (0));
    return copy;
}

void ComplexStateModel::accept (StateModelVisitor& visitor)
{
    // The children straight from their providers: a walk over a loaded document (applying its environment)
    // builds no child list in each of its nodes.
    const auto* descriptor = getComplexDescriptor();
    if (descriptor == nullptr)
        return;
    for (const auto* provider : descriptor->getMemberProviders())
    {
        StateModel* child = provider->getMember (*this);
        if (child == nullptr)
            continue;
        const VariableDescriptor& member = provider->getVariable();
        if (visitor.enter (*child, member.m_name, &member))
            child->accept (visitor);
        // Called even when the visitor declined to enter, so the two calls stay paired.
        visitor.leave (*child, member.m_name, &member);
    }
}
} // namespace wr
