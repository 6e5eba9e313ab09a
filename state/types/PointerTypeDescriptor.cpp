/*
 * Visits the object in a pointer slot under the descriptor of its concrete type, which the list's
 * detector picks.
 */
#include "state/types/PointerTypeDescriptor.h"

namespace wr
{
const SubtypeDescriptor& SubtypeDescriptorDetector::detect (const void* object,
                                                            const SubtypeDescriptorList& list) const
{
    if (object == nullptr)
        return list.getBase();
    // The first match wins, so a derived subtype has to be listed before its own base, whose
    // `dynamic_cast` would also succeed.
    for (auto* entry : list.getFurther())
        if (entry->isInstance (object))
            return *entry;
    return list.getBase();
}

const SubtypeDescriptorDetector& SubtypeDescriptorDetector::getDefault()
{
    static const SubtypeDescriptorDetector instance;
    return instance;
}

void PointerTypeDescriptor::visit (ValueVisitor& visitor, void* value) const
{
    ValueVisitor* sub = visitor.beginPointer (*this, value);
    if (sub != nullptr)
    {
        // The slot is read after `beginPointer`, so an object the visitor puts there is the one
        // visited.
        void* object = getPointee (value);
        const auto& list = getSubtypes();
        list.resolve();
        const SubtypeDescriptor& entry = list.getDetector().detect (object, list);
        // A null slot yields the base entry but visits no pointee.
        if (object != nullptr)
            sub->visitPointee (entry.getType(), entry.toTypeValue (object));
    }
    visitor.endPointer (*this, value, sub);
}

void PointerTypeDescriptor::visitType (TypeVisitor& visitor, void*) const
{
    const auto& list = getSubtypes();
    visitor.beginPointer (*this);
    visitor.visitSubtype (list.getBase().getType());
    for (auto* entry : list.getFurther())
        visitor.visitSubtype (entry->getType());
    visitor.endPointer (*this);
}
} // namespace wr
