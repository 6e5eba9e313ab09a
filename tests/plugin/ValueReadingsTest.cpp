// A module's value reads by one reading, whoever asks: the panel's control through the module's description,
// a load's report through the host parameter bound to it.

#include "ProcessorFixture.h"

#include "plugin/params/DawParameter.h"
#include "plugin/params/ValueReadings.h"
#include "state/model/LimitedIntState.h"
#include "state/model/StoredRangeWalk.h"
#include "state/schema/lfo/LfoEnums.h"

#include <gtest/gtest.h>

#include <map>

namespace wr
{
namespace
{
    /** Every node of a document with its path, as a load's warnings name values. */
    class PathsOfNodes final : public StoredPathVisitor
    {
    public:
        std::map<StateModel*, juce::String> paths;

    protected:
        bool entered (StateModel& node) override
        {
            paths.emplace (&node, path());
            return true;
        }
    };

    using ModuleValueReadings = test::ProcessorTest;
} // namespace

// Every host parameter of every module, in LFO modes where the speed has a reading (a rate, a one-shot's
// period): the reading the description names for the parameter's value is the one the report's namer gives
// it, at the ends and inside the range.
TEST_F (ModuleValueReadings, EveryModuleParameterReadsByItsDescriptionAsTheReportReadsIt)
{
    auto& document = audio();
    PathsOfNodes walk;
    document.accept (walk);
    const auto& namer = processor().getTransmitter().getKnownValueNamer();
    ASSERT_TRUE (namer);
    std::map<juce::String, WarpelId> moduleByPath;
    for (int id = 0; id < kNumWarpelIds; ++id)
        if (auto* module = document.getModuleState (static_cast<WarpelId> (id)))
            moduleByPath.emplace (walk.paths.at (module) + "/", static_cast<WarpelId> (id));
    const auto moduleOf = [&moduleByPath] (const juce::String& path) -> std::optional<WarpelId>
    {
        for (const auto& [prefix, id] : moduleByPath)
            if (path.startsWith (prefix))
                return id;
        return std::nullopt;
    };
    const auto setEvery = [&walk] (const char* name, int value)
    {
        for (const auto& [node, path] : walk.paths)
            if (auto* setting = dynamic_cast<LimitedIntState*> (node);
                setting != nullptr && path.endsWith (juce::String ("/lfo/") + name))
                setting->setValue (value, StateUpdateContext (0));
    };

    int compared = 0, read = 0;
    for (const int trigger :
         {static_cast<int> (LfoTriggerMode::Sync), static_cast<int> (LfoTriggerMode::OneShot)})
    {
        setEvery ("timingMode", static_cast<int> (LfoTimingMode::Hz));
        setEvery ("triggerMode", trigger);
        for (auto* parameter : processor().getParameters())
        {
            const auto* bound = dynamic_cast<DawParameter*> (parameter);
            auto* node = bound != nullptr ? bound->getStateModel() : nullptr;
            if (node == nullptr)
                continue;
            const auto& path = walk.paths.at (node);
            const auto module = moduleOf (path);
            if (!module.has_value())
                continue; // the plug-in's own (bypass, master mix): the editor's controls read them
            SCOPED_TRACE (path + " " + juce::String (trigger));
            const auto described = ValueReadings::of (*module, document, *node);
            for (const float x : {0.0f, 0.3f, 1.0f})
            {
                const auto known = namer (path, x, document);
                ASSERT_TRUE (known.has_value());
                EXPECT_EQ (described.read (x, ValueReadings::SettingsAt (document, path)), known->valueText)
                    << x;
                ++compared;
                read += known->valueText.isNotEmpty() ? 1 : 0;
            }
        }
    }
    EXPECT_GT (compared, 1000);
    EXPECT_GT (read, compared / 2);
}
} // namespace wr
