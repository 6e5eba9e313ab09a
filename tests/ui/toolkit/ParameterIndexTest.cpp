/*
 * Checks how a control bound to plug-in state answers getParameterIndex(). The fixture builds a
 * real processor and a carrier holding its base context; each test wraps a state in a
 * ValueAdapter, hands it to a ReactiveControl on a carrier and compares the reported index. An
 * index set by hand overrides the lookup, and -1 means no host parameter.
 */
#include "ToolkitTestSupport.h"

#include "plugin/processor/AudioProcessor.h"
#include "support/TemporaryEnvironment.h"
#include "ui/toolkit/controls/CompositeControl.h"

namespace wr::test
{
/** Controls bound to the states of a real processor find their host parameters through its parameter map. */
class ParameterIndex : public ToolkitFixture
{
protected:
    PluginState& document() { return processor->getUserDocument(); }

    // Members are built in this order and destroyed in reverse, so this is in place before the
    // processor is constructed and outlasts it.
    TemporaryConfigHome preferences;
    std::unique_ptr<AudioProcessor> processor = std::make_unique<AudioProcessor>();
    // Must stay below processor, which its initialiser dereferences.
    UicCarrier pluginCarrier{&processor->getBaseContext(), context.get()};
};

TEST_F (ParameterIndex, BoundControlsReportTheirHostParameter)
{
    struct Case
    {
        const char* what;
        // A factory, because each control takes ownership of its adapter; document() is read only
        // when the loop calls it.
        std::function<std::unique_ptr<ValueAdapter>()> adapter;
        int expected;
    };
    const Case cases[] = {
        {"master mix (float)", [&] { return std::make_unique<ValueAdapter> (document().masterMix, nullptr); },
         3},
        {"bypass (bool)", [&] { return std::make_unique<ValueAdapter> (document().bypassed, nullptr); }, 2},
        {"Time module on",
         [&]
         { return std::make_unique<ValueAdapter> (document().getModuleState (WarpelId::Time)->on, nullptr); },
         16},
        {"a setting no host sees",
         [&] { return std::make_unique<ValueAdapter> (document().showFilteredSidechain, nullptr); }, -1},
        {"a local value", [] { return std::make_unique<ValueAdapter> (1, 3); }, -1},
    };
    for (auto& c : cases)
    {
        ReactiveControl control (&pluginCarrier, c.adapter());
        EXPECT_EQ (control.getParameterIndex(), c.expected) << c.what;
        if (auto* model = control.getValueAdapter()->getStateModel())
        {
            // The fixed numbers pin the parameter order, while this checks that control and
            // processor agree.
            EXPECT_EQ (control.getParameterIndex(),
                       processor->getParameterIndexForNode (model->getNodeIndex()))
                << c.what;
        }
    }
}

TEST_F (ParameterIndex, ExplicitIndexWinsAndNoPluginContextMeansNone)
{
    ReactiveControl bound (&pluginCarrier, std::make_unique<ValueAdapter> (document().masterMix, nullptr));
    // 40 differs from the 3 that masterMix yields by lookup, so the two sources cannot be
    // confused.
    bound.setParameterIndex (40);
    EXPECT_EQ (bound.getParameterIndex(), 40);

    // The same state seen from a UI without the plug-in's context has no parameter to name.
    ReactiveControl detached (&carrier, std::make_unique<ValueAdapter> (document().masterMix, nullptr));
    EXPECT_EQ (detached.getParameterIndex(), -1);
}
} // namespace wr::test
