#pragma once

#include "state/model/EnumState.h"
#include "state/model/SimpleStateModel.h"
#include "state/model/StoredRange.h"
#include "state/types/PrimitiveTypeDescriptor.h"

#include <juce_core/juce_core.h>

namespace wr
{
/** The document form of an enumeration node: the enumerator's integer as an "int" element.

    Values read from a document are outside input, and every reader indexes tables with them, so a number
    outside 0 .. count - 1 is clamped into that range on reading (and noted in the reading's
    `StoredRangeReadings`, when its services hold one, for the load's warnings). Writing stores the value
    unchanged. */
template <class E>
class ClampedEnumerationDescriptor final : public ProjectionTypeDescriptor<SimpleStateModel<E>, int>
{
public:
    using Node = SimpleStateModel<E>;

    ClampedEnumerationDescriptor()
        : ProjectionTypeDescriptor<Node, int> (
              static_cast<const PrimitiveTypeDescriptor&> (getTypeDescriptor<int>()),
              [] (const Node& node) { return static_cast<int> (node.m_value); },
              [] (Node& node, const int& value) { node.m_value = clampStored (value); })
    {
    }

    /** As the projection reads and writes, and a clamped value is noted for the loader's warnings. */
    void visitContent (ValueVisitor& visitor, void* value) const override
    {
        Node& node = *static_cast<Node*> (value);
        int temporary = static_cast<int> (node.m_value);
        visitor.visitDiverse (this->getPrimitive(), &temporary);
        if (!visitor.writesValues() && !visitor.changesValues())
            return;
        // A stored value that was no number leaves the enumerator the node held (its default, when read into
        // a new document).
        const auto kept = temporary == PrimitiveForms::noNumber ? node.m_value : clampStored (temporary);
        if (static_cast<int> (kept) != temporary)
            StoredRangeReadings::note (visitor.getServiceProvider(), node, temporary,
                                       static_cast<int> (kept));
        node.m_value = kept;
    }

    static E clampStored (int value) noexcept
    {
        return static_cast<E> (juce::jlimit (0, EnumLimit<E>::value - 1, value));
    }

    static const ClampedEnumerationDescriptor& getInstance()
    {
        static const ClampedEnumerationDescriptor instance;
        return instance;
    }
};
} // namespace wr

/** Declares an enumeration stored in documents: its number of values (what its `EnumState` reports as
    limit) and its clamping document form. Use at global scope, right after the enumeration. */
#define WR_STORED_ENUMERATION(E, count)                                                                      \
    template <> struct EnumLimit<E>                                                                          \
    {                                                                                                        \
        static constexpr int value = (count);                                                                \
    };                                                                                                       \
    template <> struct SimpleStateModelDescriptorProvider<E>                                                 \
    {                                                                                                        \
        static const TypeDescriptor& get() { return ClampedEnumerationDescriptor<E>::getInstance(); }        \
    };
