/*
 * Walks an indexed collection for a visitor, which may resize it before its elements are visited.
 * The element type is bound on first use and shared by later walks.
 */
#include "state/types/EnumerationTypeDescriptor.h"

namespace wr
{
void EnumerationTypeDescriptor::visit (ValueVisitor& visitor, void* value) const
{
    const int size = getSize (value);
    int newSize = size;
    ValueVisitor* sub = visitor.beginEnumeration (*this, value, &newSize);
    // Resizing has to precede the walk: a vector of 2 that `beginEnumeration` sets to 5 is then
    // visited at indices 0 to 4.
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
    // A type given at construction is already stored, so the empty binding function is not called
    // then.
    if (type == nullptr)
    {
        // Walks on several threads may race to the first use: the binding runs exactly once.
        std::call_once (m_bindOnce, [this]
                        { m_elementType.store (&m_elementTypeFunction(), std::memory_order_release); });
        type = m_elementType.load (std::memory_order_acquire);
    }
    return *type;
}
} // namespace wr
