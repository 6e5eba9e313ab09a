/*
 * Brackets a type's content hook between begin and end calls; a null visitor from `beginDiverse`
 * skips the content, but `endDiverse` still runs.
 */
#include "state/types/DiverseTypeDescriptor.h"

namespace wr
{
void DiverseTypeDescriptor::visit (ValueVisitor& visitor, void* value) const
{
    ValueVisitor* sub = visitor.beginDiverse (*this, value);
    if (sub != nullptr)
        visitContent (*sub, value);
    visitor.endDiverse (*this, value, sub);
}

void DiverseTypeDescriptor::visitType (TypeVisitor& visitor, void* value) const
{
    visitor.beginDiverse (*this);
    visitContentType (visitor, value);
    visitor.endDiverse (*this);
}
} // namespace wr
