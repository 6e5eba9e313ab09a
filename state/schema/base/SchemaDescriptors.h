#pragma once

#include "state/model/ComplexStateModel.h"
#include "state/model/SimpleStateModel.h"
#include "state/types/ComplexTypeDescriptor.h"

#include <memory>

namespace wr
{
/** The class description of a composite node that exists only as a member of its owner (module states,
    the state bases, sections): its factory creates nothing. */
template <class T> class NonCreatingComplexStateModelDescriptor final : public ComplexStateModelDescriptor<T>
{
public:
    using ComplexStateModelDescriptor<T>::ComplexStateModelDescriptor;

    void* create() const override { return nullptr; }
};

/** Builds a class description once and keeps it for the rest of the program:
    @code
    static const auto descriptor = buildDescriptor<T, D> ("TypeName", [] (auto& builder) { ... });
    @endcode */
template <class T, class D, class Describe>
std::unique_ptr<D> buildDescriptor (const juce::String& typeName, Describe describe)
{
    ClassDescriptorBuilder<T, D> builder (typeName);
    describe (builder);
    return std::unique_ptr<D> (builder.build());
}
} // namespace wr
