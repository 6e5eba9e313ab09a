#include "state/codec/ValueTreeDecoder.h"
#include "state/codec/ValueTreeEncoder.h"
#include "state/model/ArrayModel.h"
#include "state/model/BoolState.h"
#include "state/model/ComplexStateModel.h"
#include "state/model/FloatState.h"
#include "state/persist/StateContainer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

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

namespace wr
{
namespace
{
    /** An XML document whose one attribute and one text hold as many references as a text may. */
    std::string referenceDocument (const std::string& reference)
    {
        std::string references;
        for (int i = 0; i < StateContainer::maxReferencesPerText; ++i)
            references += reference;
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<R a=\"" + references + "\">" + references +
               "</R>";
    }

    double secondsOf (const std::function<void()>& f, int calls)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < calls; ++i)
            f();
        return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count() / calls;
    }

    /** How many times the time of `first` is that of `second`, over five rounds of `calls` calls of each. */
    double ratioOf (const std::function<void()>& first, const std::function<void()>& second, int calls)
    {
        double withFirst = 0.0, withSecond = 0.0;
        for (int round = 0; round < 5; ++round)
        {
            withFirst += secondsOf (first, calls);
            withSecond += secondsOf (second, calls);
        }
        return withFirst / withSecond;
    }
} // namespace

// Reading an XML document dense with character references, against reading a document of the same size
// whose attribute and text are plain characters. The counter "references/plain" stays small and does not
// grow with the number of references: the reader's time is proportional to the document's size, whatever
// it holds. Arg 0: "&#x10FFFF;", arg 1: "&amp;".
static void BM_XmlReferencesAgainstPlainText (benchmark::State& state)
{
    const std::string reference = state.range (0) == 0 ? "&#x10FFFF;" : "&amp;";
    const auto dense = referenceDocument (reference);
    const auto plain = referenceDocument (std::string (reference.size(), 'x'));
    auto read = [] (const std::string& text)
    { benchmark::DoNotOptimize (StateContainer::readXml (text.data(), text.size())); };
    for (auto _ : state)
        read (dense);
    state.counters["references/plain"] = ratioOf ([&] { read (dense); }, [&] { read (plain); }, 5);
    state.SetBytesProcessed (state.iterations() * static_cast<int64_t> (dense.size()));
}
BENCHMARK (BM_XmlReferencesAgainstPlainText)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);

namespace
{
    /** An XML document of 2,000 values that each hold a reference to no character (each named in a line of
        the repairs), inside an element whose id, or else another attribute of it, holds 1 MiB of letters. */
    std::string repairedValuesDocument (bool longId)
    {
        const std::string letters (1 << 20, 'a');
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<R><E id=\"" +
                           (longId ? letters : "e\" pad=\"" + letters) + "\">";
        for (int i = 0; i < 2000; ++i)
            text += "<float id=\"v\" value=\"&#0;\"/>";
        return text + "</E></R>";
    }
} // namespace

// Reading an XML document whose repaired values lie below an element with an id of 1 MiB, against the same
// document with the megabyte in another attribute. Each repair line names its value by its path, ids and all:
// the counter "long id/short id" stays near 1, as naming a path costs the same however long its ids are.
static void BM_XmlRepairsBelowALongId (benchmark::State& state)
{
    const auto longId = repairedValuesDocument (true);
    const auto shortId = repairedValuesDocument (false);
    auto read = [] (const std::string& text)
    {
        FlatTree tree;
        juce::StringArray repairs;
        benchmark::DoNotOptimize (StateContainer::readXml (text.data(), text.size(), tree, &repairs));
    };
    for (auto _ : state)
        read (longId);
    state.counters["long id/short id"] = ratioOf ([&] { read (longId); }, [&] { read (shortId); }, 3);
}
BENCHMARK (BM_XmlRepairsBelowALongId)->Unit (benchmark::kMillisecond);
} // namespace wr
