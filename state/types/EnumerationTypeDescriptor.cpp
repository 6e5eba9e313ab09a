#include "state/types/EnumerationTypeDescriptor.h"

void EnumerationTypeDescriptor::visit (ValueVisitor& visitor, void* value) const
{
    const int size = getSize (value);
    int newSize = size;
    ValueVisitor* sub = visitor.beginEnumeration (*this, value, &newSize);
    if (newSize != size)
        setSize (value, newSize);
    if (sub != nullptr)
        forEachElement ([sub] (int index, const TypeDescriptor& type, void* element)
                        { sub->visitElement (index, type, element); },
                        value);
    visitor.endEnumeration (*this, value, sub);
}

void EnumerationTypeDescriptor::visitType (TypeVisitor& visitor, void*) const
{
    visitor.beginEnumeration (*this);
    visitor.visitElementType (getElementType());
    visitor.endEnumeration (*this);
}

const TypeDescriptor& EnumerationTypeDescriptor::getElementType() const
{
    const TypeDescriptor* type = m_elementType.load (std::memory_order_acquire);
    if (type == nullptr)
    {
        // Every racing walk computes the same process-wide descriptor, so whichever store wins is right.
        type = &m_elementTypeFunction();
        m_elementType.store (type, std::memory_order_release);
    }
    return *type;
}
