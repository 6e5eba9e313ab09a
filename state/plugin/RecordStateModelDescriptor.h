#pragma once

#include "state/model/SimpleStateModel.h"
#include "state/types/DiverseTypeDescriptor.h"

namespace wr
{
/** The description of a simple node whose value is a small record (`SectionId`, `SectionBandId`): the node is
    written as the record's element, and read into a temporary that starts at the record's default before it
    is copied into the node unchanged (no range check). */
template <class T> class RecordStateModelDescriptor final : public DiverseTypeDescriptor
{
public:
    RecordStateModelDescriptor() : DiverseTypeDescriptor (getTypeDescriptor<T>().m_name) {}

    void* create() const override { return toDescribedPointer (new SimpleStateModel<T>()); }

    void visitContent (ValueVisitor& visitor, void* value) const override
    {
        auto& node = *fromDescribedPointer<SimpleStateModel<T>> (value);
        const bool reading = visitor.writesValues() || visitor.changesValues();
        T temporary = reading ? T{} : node.m_value;
        visitor.visitDiverse (getTypeDescriptor<T>(), &temporary);
        if (reading)
            node.m_value = temporary;
    }

    void visitContentType (TypeVisitor& visitor, void*) const override
    {
        visitor.visitDiverseContent (getTypeDescriptor<T>());
    }

    static const RecordStateModelDescriptor& getInstance()
    {
        static const RecordStateModelDescriptor instance;
        return instance;
    }
};
} // namespace wr
