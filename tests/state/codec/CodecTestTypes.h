/*
 * Defines a small example document for codec tests, with a float, a bool, an enum, a fixed array
 * and a nested record as its members. Descriptors give the codec the stored names and their order,
 * so the classes hold no encoding code. One template yields two root types with equal members, and
 * only the versioned one wraps its descriptor with a version text. Each descriptor is built on the
 * first call and then shared.
 */
#pragma once

#include "state/model/ArrayModel.h"
#include "state/model/BoolState.h"
#include "state/model/ComplexStateModel.h"
#include "state/model/EnumState.h"
#include "state/model/FloatState.h"
#include "state/types/VersionedTypeDescriptor.h"

namespace wr
{
namespace codectest
{
    // Stored as its integer, so 2 stands for fast; inserting a mode ahead of another changes what
    // stored numbers mean.
    enum class Mode
    {
        off,
        slow,
        fast,
        count
    };

    class ExampleBand : public DescribedComplexStateModel<ExampleBand>
    {
    public:
        // Tests store 0.125 here, so reading 0.25 back shows that the member was not decoded.
        FloatState mix{0.25f};

        static const TypeDescriptor& getStaticTypeDescriptor()
        {
            static const auto* d =
                ClassDescriptorBuilder<ExampleBand, ComplexStateModelDescriptor<ExampleBand>> ("ExampleBand")
                    .member ("mix", &ExampleBand::mix)
                    .build();
            return *d;
        }
    };

    /** The members of the example document; `Versioned` selects a versioned root descriptor. */
    template <bool Versioned>
    class ExampleStateT : public DescribedComplexStateModel<ExampleStateT<Versioned>>
    {
    public:
        FloatState gain{0.5f};
        BoolState on;
        EnumState<Mode> mode;
        ArrayModel<BoolState, 2> links;
        ExampleBand band;

        static ClassDescriptorBuilder<ExampleStateT, ComplexStateModelDescriptor<ExampleStateT>> makeBuilder()
        {
            ClassDescriptorBuilder<ExampleStateT, ComplexStateModelDescriptor<ExampleStateT>> builder (
                "ExampleState");
            // The order of these calls is the order of the stored children, from gain at 0 to band
            // at 4, and tests address children by these indices.
            builder.member ("gain", &ExampleStateT::gain)
                .member ("on", &ExampleStateT::on)
                .member ("mode", &ExampleStateT::mode)
                .member ("links", &ExampleStateT::links)
                .member ("band", &ExampleStateT::band);
            return builder;
        }

        static const TypeDescriptor& getStaticTypeDescriptor()
        {
            if constexpr (Versioned)
            {
                static const TypeDescriptor* d =
                    VersionedTypeDescriptorBuilder (makeBuilder().build(), "71").build();
                return *d;
            }
            else
            {
                static const TypeDescriptor* d = makeBuilder().build();
                return *d;
            }
        }
    };

    using ExampleState = ExampleStateT<false>;
    using VersionedExampleState = ExampleStateT<true>;
} // namespace codectest
} // namespace wr
