#pragma once

#include "state/model/StateModel.h"
#include "state/types/ComplexTypeDescriptor.h"

#include <type_traits>
#include <vector>

namespace wr
{
class ComplexStateModel;

/** Where one state member lies inside its composite node. */
class ComplexStateModelMemberProvider
{
public:
    virtual ~ComplexStateModelMemberProvider() = default;
    virtual const VariableDescriptor& getVariable() const = 0;
    virtual StateModel* getMember (ComplexStateModel& owner) const = 0;
};

/** What a composite node reads from its class descriptor: its member providers in declaration order. */
class ComplexStateModelDescriptorBase
{
public:
    virtual ~ComplexStateModelDescriptorBase() = default;
    virtual const std::vector<const ComplexStateModelMemberProvider*>& getMemberProviders() const = 0;
};

/** The embedded direct modifier of every composite node: assigns child by child through the children's
    direct modifiers (in member order), then notifies the composite node. */
class DirectComplexStateModifier final : public DirectStateModelModifier
{
public:
    explicit DirectComplexStateModifier (ComplexStateModel& node);

    void assign (const StateModel& source, StateUpdateContext context) override;
};

/** A node made of named member nodes, described by a `ComplexStateModelDescriptor<T>`.

    A concrete class declares its state members as fields, implements `createNew` and `getTypeDescriptor`
    (`DescribedComplexStateModel` does both), and provides `static const TypeDescriptor&
   getStaticTypeDescriptor()` built with a `ClassDescriptorBuilder<T, ComplexStateModelDescriptor<T>>`. The
   children are the state members in declaration order. */
class ComplexStateModel : public StateModel
{
public:
    ComplexStateModel();
    ~ComplexStateModel() override;

    /** The node and its whole subtree as a half-open range of numbers. */
    StateModelIndexRange getIndexRange() const override;
    StateModelModifier* getDirectModifier() override { return &m_directModifier; }

    /** `createNew`, then assign this node into it with context 0; null when `createNew` gives null. */
    StateModel* clone() const override;

    /** Enters every child in member order (named by its key) and walks into those the visitor accepts. */
    void accept (StateModelVisitor& visitor) override;

    virtual StateModel* createNew() const = 0;

    /** The class descriptor (unwrapped from a versioned one) seen as the member-provider list. */
    virtual const ComplexStateModelDescriptorBase* getComplexDescriptor() const;

    /** The child nodes in member order, built on the first call. */
    const std::vector<StateModel*>& getChildren() const;

private:
    mutable const ComplexStateModelDescriptorBase* m_complexDescriptor = nullptr;
    mutable bool m_childrenBuilt = false;
    mutable std::vector<StateModel*> m_children;
    DirectComplexStateModifier m_directModifier;
};

/** The class descriptor of a composite node class T: a class descriptor plus one member provider per state
    member, in declaration order. */
template <class T>
class ComplexStateModelDescriptor : public ClassDescriptor<T>, public ComplexStateModelDescriptorBase
{
public:
    template <class M> class MemberProvider final : public ComplexStateModelMemberProvider
    {
    public:
        MemberProvider (M T::*member, const VariableDescriptor& variable)
            : m_member (member), m_variable (&variable)
        {
        }

        const VariableDescriptor& getVariable() const override { return *m_variable; }

        StateModel* getMember (ComplexStateModel& owner) const override
        {
            return &(static_cast<T&> (owner).*m_member);
        }

    private:
        M T::*m_member;
        const VariableDescriptor* m_variable;
    };

    explicit ComplexStateModelDescriptor (const juce::String& name) : ClassDescriptor<T> (name) {}

    ~ComplexStateModelDescriptor() override
    {
        for (auto it = m_providers.rbegin(); it != m_providers.rend(); ++it)
            delete *it;
    }

    const std::vector<const ComplexStateModelMemberProvider*>& getMemberProviders() const override
    {
        return m_providers;
    }

    /** Declares a member; a state member also becomes a child of the node. */
    template <class M>
    typename ClassDescriptor<T>::template Member<M>*
    declareMember (const juce::String& name, M T::*member, const TypeDescriptor& type,
                   std::initializer_list<const TypeDescriptor::Flag*> flags = {})
    {
        auto* variable = ClassDescriptor<T>::declareMember (name, member, type, flags);
        if constexpr (std::is_base_of_v<StateModel, M>)
            m_providers.push_back (new MemberProvider<M> (member, *variable));
        return variable;
    }

private:
    std::vector<const ComplexStateModelMemberProvider*> m_providers;
};

/** Implements the boilerplate of a concrete composite class D deriving from Base. */
template <class D, class Base = ComplexStateModel> class DescribedComplexStateModel : public Base
{
public:
    using Base::Base;

    StateModel* createNew() const override { return new D(); }
    const TypeDescriptor& getTypeDescriptor() const override { return D::getStaticTypeDescriptor(); }
};
} // namespace wr
