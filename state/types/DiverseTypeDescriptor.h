#pragma once

#include "state/types/PrimitiveTypeDescriptor.h"
#include "state/types/TypeDescriptor.h"

#include <functional>

namespace wr
{
/** A type that visits itself in a way of its own, through two hooks (both do nothing here). */
class DiverseTypeDescriptor : public TypeDescriptor
{
public:
    using TypeDescriptor::TypeDescriptor;

    void visit (ValueVisitor& visitor, void* value) const override;
    void visitType (TypeVisitor& visitor, void* value) const override;

    virtual void visitContent (ValueVisitor& visitor, void* value) const {}
    virtual void visitContentType (TypeVisitor& visitor, void* value) const {}
};

/** A diverse type that writes and reads nothing. */
class EmptyTypeDescriptor : public DiverseTypeDescriptor
{
public:
    explicit EmptyTypeDescriptor (const juce::String& name = {}) : DiverseTypeDescriptor (name) {}
    void* create() const override { return nullptr; }
};

/** Describes a value that is never stored: creates nothing, visits nothing. */
class NullDescriptor : public TypeDescriptor
{
public:
    explicit NullDescriptor (const juce::String& name = {}) : TypeDescriptor (name) {}

    void* create() const override { return nullptr; }
    void visit (ValueVisitor&, void*) const override {}
    void visitType (TypeVisitor&, void*) const override {}
};

/** A null descriptor that claims the transient flag for all its values. */
class TransientNullDescriptor : public NullDescriptor
{
public:
    TransientNullDescriptor() = default;
    bool hasFlag (const Flag& flag) const override { return &flag == &TransientFlag::instance(); }

    static const TransientNullDescriptor& getInstance()
    {
        static const TransientNullDescriptor instance;
        return instance;
    }
};

/** A node S stored as one primitive value U: a getter copies the value out of the node, a setter writes it
    back directly (no modifier, no notification). The temporary is always filled from the node first, so a
    decoded node whose element is missing or unusable keeps its value. */
template <class S, class U> class ProjectionTypeDescriptor : public DiverseTypeDescriptor
{
public:
    using Getter = std::function<U (const S&)>;
    using Setter = std::function<void (S&, const U&)>;

    ProjectionTypeDescriptor (const PrimitiveTypeDescriptor& primitive, Getter getter, Setter setter)
        : DiverseTypeDescriptor (primitive.m_name), m_primitive (&primitive), m_getter (std::move (getter)),
          m_setter (std::move (setter))
    {
    }

    void* create() const override { return new S(); }

    void visitContent (ValueVisitor& visitor, void* value) const override
    {
        S& node = *static_cast<S*> (value);
        U temporary = m_getter (node);
        visitor.visitDiverse (*m_primitive, &temporary);
        if (visitor.writesValues() || visitor.changesValues())
            m_setter (node, temporary);
    }

    void visitContentType (TypeVisitor& visitor, void*) const override
    {
        visitor.visitDiverseContent (*m_primitive);
    }

    const PrimitiveTypeDescriptor& getPrimitive() const noexcept { return *m_primitive; }

private:
    const PrimitiveTypeDescriptor* m_primitive;
    Getter m_getter;
    Setter m_setter;
};
} // namespace wr
