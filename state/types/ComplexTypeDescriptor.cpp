/*
 * Lets a visitor walk a value member by member, or the type alone, between matching begin and end
 * calls.
 */
#include "state/types/ComplexTypeDescriptor.h"

namespace wr
{
void ComplexTypeDescriptor::visit (ValueVisitor& visitor, void* value) const
{
    ValueVisitor* sub = visitor.beginComplex (*this, value);
    // A null sub-visitor skips the members, yet endComplex still runs and receives that null.
    if (sub != nullptr)
        for (auto* member : getMembers())
            member->accept (*sub, value);
    visitor.endComplex (*this, value, sub);
}

void ComplexTypeDescriptor::visitType (TypeVisitor& visitor, void*) const
{
    visitor.beginComplex (*this);
    for (auto* member : getMembers())
        visitor.visitMember (*member);
    visitor.endComplex (*this);
}

void ComplexTypeDescriptor::addMember (VariableDescriptor* member)
{
    // Null is ignored, so it never reaches the member list.
    if (member == nullptr)
        return;
    m_members.push_back (member);
    m_membersByName.set (member->m_name, member);
}
} // namespace wr
