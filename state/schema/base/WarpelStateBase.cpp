/*
 * Registers each module state in the root's list during construction and builds the shared
 * description of the base members. It also supplies the document form of the wave group selection,
 * which `describeMembers` attaches to that member. On loading, that form reads into a temporary
 * integer, holds it to the permitted range and only then changes the node.
 */
#include "state/schema/base/WarpelStateBase.h"

#include "state/model/StoredRange.h"

namespace wr
{
WarpelStateBase::WarpelStateBase (WarpelStateList* rootModuleStates, WarpelId warpelId)
    : m_warpelId (warpelId)
{
    if (rootModuleStates != nullptr)
    {
        // The size is taken before the append, so it equals this state's own position: the first
        // module gets 0, the second 1.
        m_moduleListIndex = (int32_t)rootModuleStates->size();
        rootModuleStates->push_back (this);
    }
}

WarpelStateBase::~WarpelStateBase() = default;

const TypeDescriptor& WarpelStateBase::getStaticTypeDescriptor()
{
    using D = NonCreatingComplexStateModelDescriptor<WarpelStateBase>;
    static const auto descriptor = buildDescriptor<WarpelStateBase, D> ("WarpelState", [] (auto& builder)
                                                                        { describeMembers (builder); });
    return *descriptor;
}

namespace
{
    /** The document form of "selectedWaveGroup": a stored number outside the groups reads as 0, noted for the
        load's warnings as a value held to its range. */
    class SelectedWaveGroupDescriptor final : public ProjectionTypeDescriptor<SimpleStateModel<int>, int>
    {
    public:
        using Node = SimpleStateModel<int>;

        SelectedWaveGroupDescriptor()
            : ProjectionTypeDescriptor<Node, int> (
                  static_cast<const PrimitiveTypeDescriptor&> (wr::getTypeDescriptor<int>()),
                  [] (const Node& node) { return node.m_value; },
                  [] (Node& node, const int& value) { node.m_value = kept (value); })
        {
        }

        void visitContent (ValueVisitor& visitor, void* value) const override
        {
            auto& node = *static_cast<Node*> (value);
            // Starting from the node's value gives a writing visitor the current number, and a
            // visitor that only looks leaves the node untouched by returning below.
            int temporary = node.m_value;
            visitor.visitDiverse (getPrimitive(), &temporary);
            if (!visitor.writesValues() && !visitor.changesValues())
                return;
            // A stored value that was no number is named by the range check of the int itself.
            if (temporary == PrimitiveForms::noNumber)
            {
                // Returning before `kept` matters: the marker stays in the node unchanged and no
                // range note is made for it here.
                node.m_value = temporary;
                return;
            }
            const int held = kept (temporary);
            if (held != temporary)
                StoredRangeReadings::note (visitor.getServiceProvider(), node, temporary, held);
            node.m_value = held;
        }

        static int kept (int value) noexcept
        {
            // 1000 and 7 pass unchanged, while -1 and 1001 become 0. Numbers between 0 and 1000
            // are not compared with the groups that exist.
            return (value < 0 || value > WarpelStateBase::kFavouriteWaveGroup) ? 0 : value;
        }
    };
} // namespace

const TypeDescriptor& WarpelStateBase::getSelectedWaveGroupDescriptor()
{
    static const SelectedWaveGroupDescriptor descriptor;
    return descriptor;
}
} // namespace wr
