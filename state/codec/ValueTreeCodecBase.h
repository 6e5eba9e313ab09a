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

/** The writing side of a codec whose documents are of type D. */
template <class D> class Encoder : public TransientVersionedValueVisitor
{
};

/** The reading side of a codec whose documents are of type D. */
template <class D> class Decoder : public TransientVersionedValueVisitor
{
};
} // namespace wr
