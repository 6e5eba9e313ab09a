#include "state/schema/base/WarpelStateBase.h"

namespace wr
{
WarpelStateBase::WarpelStateBase (WarpelStateList* rootModuleStates, WarpelId warpelId)
    : m_warpelId (warpelId)
{
    if (rootModuleStates != nullptr)
    {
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

const TypeDescriptor& WarpelStateBase::getSelectedWaveGroupDescriptor()
{
    using Node = SimpleStateModel<int>;
    static const ProjectionTypeDescriptor<Node, int> descriptor (
        static_cast<const PrimitiveTypeDescriptor&> (wr::getTypeDescriptor<int>()),
        [] (const Node& node) { return node.m_value; },
        [] (Node& node, const int& value)
        { node.m_value = (value < 0 || value > kFavouriteWaveGroup) ? 0 : value; });
    return descriptor;
}
} // namespace wr
