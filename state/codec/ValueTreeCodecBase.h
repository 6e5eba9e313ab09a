#pragma once

#include "state/types/ComplexTypeDescriptor.h"
#include "state/types/TypeDescriptor.h"

namespace wr
{
/** Skips members that are never stored (transient by their own flag or their type's claim). */
class TransientVersionedValueVisitor : public ValueVisitor
{
public:
    void visitVariable (const VariableDescriptor& member, void* memberValue) override
    {
        if (member.isTransient())
            return;
        visitVariableValue (member, memberValue);
    }
};

/** A visitor of records whose members are all primitives, handed over by `visitVariable` alone: every other
    visit is empty. */
template <class Base> class PrimitiveRecordVisitor : public Base
{
public:
    void visitPrimitive (const PrimitiveTypeDescriptor&, void*) override {}
    ValueVisitor* beginComplex (const ComplexTypeDescriptor&, void*) override { return nullptr; }
    void endComplex (const ComplexTypeDescriptor&, void*, ValueVisitor*) override {}
    ValueVisitor* beginEnumeration (const EnumerationTypeDescriptor&, void*, int*) override
    {
        return nullptr;
    }
    void visitElement (int, const TypeDescriptor&, void*) override {}
    void endEnumeration (const EnumerationTypeDescriptor&, void*, ValueVisitor*) override {}
    ValueVisitor* beginPointer (const PointerTypeDescriptor&, void*) override { return nullptr; }
    void visitPointee (const TypeDescriptor&, void*) override {}
    void endPointer (const PointerTypeDescriptor&, void*, ValueVisitor*) override {}
    ValueVisitor* beginDiverse (const DiverseTypeDescriptor&, void*) override { return nullptr; }
    void visitDiverse (const TypeDescriptor&, void*) override {}
    void endDiverse (const DiverseTypeDescriptor&, void*, ValueVisitor*) override {}
};

/** The writing side of a codec whose documents are of type D. */
template <class D> class Encoder : public TransientVersionedValueVisitor
{
};

/** The reading side of a codec whose documents are of type D. */
template <class D> class Decoder : public TransientVersionedValueVisitor
{
};
} // namespace wr
