#pragma once

#include "state/model/SimpleStateModel.h"
#include "state/types/DiverseTypeDescriptor.h"

namespace wr
{
/** What a record read from a document is held to before it is stored (see `RecordStateModelDescriptor`): a
    specialisation changes a field that names nothing any version writes and notes it for the load's warnings
    (`StoredRangeReadings::note`, with the field's name); by default the record is stored as read. */
template <class T> struct StoredRecordRule
{
    static void hold (T&, const StateModel&, ServiceProvider*) {}
};

/** The description of a simple node whose value is a small record (`SectionId`, `SectionBandId`): the node is
    written as the record's element, and read into a temporary that starts at the record's default before it
    is held by its `StoredRecordRule` and copied into the node. */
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
        if (!reading)
            return;
        StoredRecordRule<T>::hold (temporary, node, visitor.getServiceProvider());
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
