#include "state/codec/ValueTreeDecoder.h"
#include "state/codec/ValueTreeEncoder.h"
#include "state/model/ArrayModel.h"
#include "state/model/BoolState.h"
#include "state/model/ComplexStateModel.h"
#include "state/model/FloatState.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace wr
{
namespace
{
class BenchBand : public DescribedComplexStateModel<BenchBand>
{
public:
    FloatState mix{0.5f};
    BoolState on;
    ArrayModel<BoolState, 3> links;

    static const TypeDescriptor& getStaticTypeDescriptor()
    {
        static const auto* d =
            ClassDescriptorBuilder<BenchBand, ComplexStateModelDescriptor<BenchBand>> ("BenchBand")
                .member ("mix", &BenchBand::mix)
                .member ("on", &BenchBand::on)
                .member ("links", &BenchBand::links)
                .build();
        return *d;
    }
};

class BenchState : public DescribedComplexStateModel<BenchState>
{
public:
    ArrayModel<BenchBand, 64> bands;

    static const TypeDescriptor& getStaticTypeDescriptor()
    {
        static const auto* d =
            ClassDescriptorBuilder<BenchState, ComplexStateModelDescriptor<BenchState>> ("BenchState")
                .member ("bands", &BenchState::bands)
                .build();
        return *d;
    }
};
} // namespace

// The audio side sets values once per block: a comparison, a store and a broadcast.
static void BM_FloatStateSetValueWithListener (benchmark::State& state)
{
    FloatState node;
    float sum = 0.0f;
    std::unique_ptr<StateValueListener> listener (node.addValueListener (false, [&] (float v) { sum += v; }));
    float value = 0.0f;
    for (auto _ : state)
    {
        value += 1.0f;
        node.getSimpleModifier()->setValue (value, 2);
    }
    benchmark::DoNotOptimize (sum);
}
BENCHMARK (BM_FloatStateSetValueWithListener);

static void BM_UnchangedValue (benchmark::State& state)
{
    FloatState node (0.5f);
    for (auto _ : state)
        node.getSimpleModifier()->setValue (0.5f, 2);
}
BENCHMARK (BM_UnchangedValue);

static void BM_EncodeDocument (benchmark::State& state)
{
    BenchState document;
    ValueTreeTranscoderSettings settings;
    for (auto _ : state)
    {
        ValueTreeEncoder encoder (&settings);
        benchmark::DoNotOptimize (encoder.encode (&document, BenchState::getStaticTypeDescriptor()));
    }
}
BENCHMARK (BM_EncodeDocument);

static void BM_DecodeDocument (benchmark::State& state)
{
    BenchState document;
    ValueTreeTranscoderSettings settings;
    ValueTreeEncoder encoder (&settings);
    const auto tree = encoder.encode (&document, BenchState::getStaticTypeDescriptor());
    for (auto _ : state)
    {
        BenchState target;
        ValueTreeDecoder decoder (&settings);
        decoder.decode (tree, BenchState::getStaticTypeDescriptor(), &target);
    }
}
BENCHMARK (BM_DecodeDocument);
} // namespace wr
