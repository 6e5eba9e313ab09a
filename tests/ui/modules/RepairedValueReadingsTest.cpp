// A value a load held to its range is named in the load's report with what it was set to also in its unit:
// the reading its control in the module's panel shows for that value, which the module's description names
// for both.

#include "ui/modules/PanelGestures.h"

#include "plugin/params/ModuleParameters.h"
#include "plugin/params/DawParameter.h"
#include "runtime/text/CappedList.h"
#include "state/model/FloatState.h"
#include "state/model/StoredRangeWalk.h"
#include "state/persist/StateContainer.h"

#include "ui/toolkit/controls/ValueAdapter.h"

#include <limits>
#include <map>
#include <set>

namespace wr::test
{
namespace
{
    /** Every node of a document by its path, as a load's warnings name values. */
    class NodesByPath final : public StoredPathVisitor
    {
    public:
        std::map<juce::String, StateModel*> nodes;

    protected:
        bool entered (StateModel& node) override
        {
            nodes[path()] = &node;
            return true;
        }
    };

    FloatState* floatAt (StateModel& document, const juce::String& path)
    {
        NodesByPath paths;
        document.accept (paths);
        const auto found = paths.nodes.find (path);
        return found != paths.nodes.end() ? dynamic_cast<FloatState*> (found->second) : nullptr;
    }

    /** The element of an encoded document at a path as a load's warnings name it. */
    juce::ValueTree elementAt (juce::ValueTree tree, const juce::String& path)
    {
        for (const auto& name : juce::StringArray::fromTokens (path, "/", {}))
            tree = tree.hasType ("enumeration") ? tree.getChild (name.getIntValue())
                                                : tree.getChildWithProperty ("id", name);
        return tree;
    }

    class RepairedValueReadings : public PanelGestureFixture
    {
    protected:
        /** How many repairs a load's report names one by one. */
        static constexpr size_t repairsNamed = CappedList::named;

        /** A load of the user document with the value at `path` holding `stored`: its warning of that value,
            and the value it was set to. */
        std::pair<juce::String, float> loadHolding (const juce::String& path, double stored)
        {
            return loadHoldingEach ({path}, stored)[path];
        }

        /** A load of the user document with the value at each of `paths` holding `stored`: by path, the
            warning of that value and the value it was set to. */
        std::map<juce::String, std::pair<juce::String, float>>
        loadHoldingEach (const std::vector<juce::String>& paths, double stored)
        {
            juce::MemoryBlock saved;
            PluginStateTransmitter::SaveRequest save (saved);
            save.m_format = PluginStateTransmitter::Format::Binary;
            auto& transmitter = processor->getTransmitter();
            transmitter.saveState (save);
            auto tree = StateContainer::readBinary (saved.getData(), saved.getSize());
            for (const auto& path : paths)
            {
                auto element = elementAt (tree, path);
                EXPECT_TRUE (element.isValid()) << path;
                element.setProperty ("value", stored, nullptr);
            }
            juce::MemoryBlock bytes;
            StateContainer::appendBinary (tree, bytes);
            PluginStateTransmitter::Request request;
            request.m_data = bytes.getData();
            request.m_size = static_cast<int32_t> (bytes.getSize());
            request.m_requester = LoadingRequester::Daw;
            auto result = transmitter.runLoaders (request);
            EXPECT_TRUE (result.m_success) << result.m_errors.joinIntoString ("\n");
            std::map<juce::String, std::pair<juce::String, float>> repaired;
            if (result.m_state == nullptr)
                return repaired;
            NodesByPath loaded;
            result.m_state->accept (loaded);
            for (const auto& path : paths)
            {
                auto* value = dynamic_cast<FloatState*> (loaded.nodes[path]);
                EXPECT_NE (value, nullptr) << path;
                repaired[path] = {{}, value != nullptr ? value->m_value : 0.0f};
            }
            for (const auto& line : result.m_warnings)
                if (const auto path = line.fromFirstOccurrenceOf ("(\"", false, false)
                                          .upToFirstOccurrenceOf ("\")", false, false);
                    repaired.count (path) != 0)
                    repaired[path].first = line;
            return repaired;
        }
    };
} // namespace

TEST_F (RepairedValueReadings, TheReportReadsAValueAsItsControlShowsIt)
{
    struct Case
    {
        WarpelId module;
        const char* caption;
        const char* path;
        double stored;
    };
    const Case cases[] = {
        {WarpelId::Volume, "Trim", "volume/bands/1/gain", 200.0},
        {WarpelId::Volume, "Mix", "volume/bands/1/mix", -3.0},
        {WarpelId::Reverb, "Dry/Wet", "reverb/bands/1/mix", -3.0},
        {WarpelId::Width, "Gain", "width/bands/1/gain", 5.0},
        {WarpelId::Drive, "Input", "drive/bands/1/inputGain", -1.0},
        {WarpelId::Drive, "Output", "drive/bands/1/outputGain", 9.0},
        {WarpelId::Drive, "Accent", "drive/bands/1/accent", 9.0},
        {WarpelId::Drive, "Tone", "drive/bands/1/tone", -9.0},
        {WarpelId::Drive, "Grip", "drive/bands/1/grip", -9.0},
        {WarpelId::Noise, "Trim", "noise/bands/1/gain", 4.0},
        {WarpelId::Filter, "Stereo", "filter/bands/1/stereoOffset", -4.0},
        {WarpelId::Filter, "Dist", "filter/bands/1/drive", 4.0},
        {WarpelId::Liquid, "Stereo", "liquid/bands/1/stereoOffset", 4.0},
        {WarpelId::Crush, "Treble", "crush/bands/1/treble", 4.0},
        {WarpelId::Pan, "Haas Range", "pan/bands/1/haasTime", 4.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        const auto [warning, setTo] = loadHolding (c.path, c.stored);
        openPanel (c.module);
        auto* shown = floatAt (document(), c.path);
        ASSERT_NE (shown, nullptr);
        set (*shown, setTo);
        tick();
        const auto reading = partText (control (c.caption), "VALUE");
        ASSERT_TRUE (reading.isNotEmpty());
        EXPECT_TRUE (warning.contains (", shown as " + reading + " (it held "))
            << warning << " | " << reading;
    }
}

namespace
{
    /** Whether a component and all that hold it up to `top` are visible. */
    bool visibleWithin (const juce::Component& component, const juce::Component& top)
    {
        for (const auto* c = &component; c != nullptr; c = c->getParentComponent())
        {
            if (!c->isVisible())
                return false;
            if (c == &top)
                return true;
        }
        return false;
    }

    /** The texts that the visible controls bound to `node` show for its value. */
    void shownTexts (const juce::Component& component, const juce::Component& top, const StateModel& node,
                     juce::StringArray& texts)
    {
        if (const auto* control = dynamic_cast<const CompositeControl*> (&component))
        {
            const auto* adapter = control->getValueAdapter();
            if (adapter != nullptr && adapter->getStateModel() == &node && visibleWithin (*control, top))
                if (auto* label = dynamic_cast<LabelElement*> (control->findElement ("VALUE")))
                    texts.addIfNotAlreadyThere (label->getShownText());
        }
        for (const auto* child : component.getChildren())
            shownTexts (*child, top, node, texts);
    }

    /** What a repair line says a value was set to: the control's reading beside the number, or the number
        alone where the two read alike. */
    juce::String readingInReport (const juce::String& warning)
    {
        const auto tail = warning.fromFirstOccurrenceOf (" and was set to ", false, false);
        const auto setTo = tail.upToFirstOccurrenceOf (" (it held ", false, false);
        return setTo.contains (", shown as ") ? setTo.fromFirstOccurrenceOf (", shown as ", false, false)
                                              : setTo;
    }
} // namespace

// Every host parameter of every module, from the processor's layout of the module descriptions: three loads
// hold every value to its lowest, its highest and (for no number) its default; where the value has a reading
// of its own, the line of each repair reads the value as the visible control of the panel shows it, and so
// does the report's namer at three values across the range.
TEST_F (RepairedValueReadings, EveryHostParametersReadingIsItsControls)
{
    NodesByPath byPath;
    document().accept (byPath);
    std::map<int, std::pair<juce::String, StateModel*>> byIndex;
    for (const auto& [path, node] : byPath.nodes)
        byIndex.emplace (node->getNodeIndex(), std::pair{path, node});

    struct Parameter
    {
        juce::String path;
        StateModel* node;
        bool described;
    };
    // By panel: module, band and section (-1 for the module's own).
    std::map<std::tuple<int, int, int>, std::vector<Parameter>> byPanel;
    std::set<juce::String> seen;
    int floats = 0;
    const auto pathOf = [&byIndex] (const StateModel& node)
    { return byIndex.at (node.getNodeIndex()).first; };
    for (auto* parameter : processor->getParameters())
    {
        const auto* bound = dynamic_cast<DawParameter*> (parameter);
        const auto* model = bound != nullptr ? bound->getStateModel() : nullptr;
        if (model == nullptr || dynamic_cast<const GestureFloatState*> (model) == nullptr)
            continue;
        const auto& [path, node] = byIndex.at (model->getNodeIndex());
        if (!seen.insert (path).second)
            continue;
        std::tuple<int, int, int> panelOf{-1, 0, -1};
        for (int id = 0; id < kNumWarpelIds; ++id)
        {
            auto* module = document().getModuleState (static_cast<WarpelId> (id));
            if (module == nullptr || !path.startsWith (pathOf (*module) + "/"))
                continue;
            panelOf = {id, 1, -1}; // the module's own values show in any band
            for (int b = 0; b < Defs::kNumBands; ++b)
                if (auto* band = module->getBand (b);
                    band != nullptr && path.startsWith (pathOf (*band) + "/"))
                {
                    panelOf = {id, b, -1};
                    for (int s = 0; band->getSection (s) != nullptr; ++s)
                        if (path.startsWith (pathOf (*band->getSection (s)) + "/"))
                            panelOf = {id, b, s};
                }
        }
        if (std::get<0> (panelOf) < 0)
            continue; // the editor's own: master mix and the like
        ++floats;
        byPanel[panelOf].push_back ({path, node,
                                     ValueReadings::of (static_cast<WarpelId> (std::get<0> (panelOf)),
                                                        document(), *node) != nullptr});
    }

    const auto& namer = processor->getTransmitter().getKnownValueNamer();
    ASSERT_TRUE (namer);
    int compared = 0, described = 0;
    for (const auto& [panelOf, parameters] : byPanel)
    {
        const auto [module, band, section] = panelOf;
        // A load's report names a few repairs one by one: as many values are held to their ranges at once.
        for (size_t first = 0; first < parameters.size(); first += repairsNamed)
        {
            const std::vector<Parameter> some (
                parameters.begin() + static_cast<std::ptrdiff_t> (first),
                parameters.begin() +
                    static_cast<std::ptrdiff_t> (std::min (parameters.size(), first + repairsNamed)));
            std::vector<juce::String> paths;
            for (const auto& parameter : some)
                paths.push_back (parameter.path);
            std::vector<std::map<juce::String, std::pair<juce::String, float>>> loads;
            for (const double stored : {-5.0, 5.0, std::numeric_limits<double>::quiet_NaN()})
                loads.push_back (loadHoldingEach (paths, stored));

            openPanel (static_cast<WarpelId> (module), band);
            if (section >= 0)
                set (document().selectedSection, SectionId{static_cast<WarpelId> (module), section});
            tick();
            for (const auto& parameter : some)
            {
                SCOPED_TRACE (parameter.path);
                auto* shown = dynamic_cast<FloatState*> (parameter.node);
                ASSERT_NE (shown, nullptr);
                const auto before = shown->m_value;
                described += parameter.described ? 1 : 0;
                for (const auto& load : loads)
                {
                    const auto& [warning, setTo] = load.at (parameter.path);
                    ASSERT_TRUE (warning.isNotEmpty());
                    set (*shown, setTo);
                    tick();
                    juce::StringArray texts;
                    shownTexts (*panel, *panel, *parameter.node, texts);
                    const auto reading = readingInReport (warning);
                    if (parameter.described)
                    {
                        // Where the reading is blank (a band split's handle at its end) or the number
                        // itself, the line gives the number alone, and the control may show nothing.
                        texts.removeEmptyStrings();
                        EXPECT_TRUE (texts.contains (reading) ||
                                     (!warning.contains (", shown as ") && texts.isEmpty()))
                            << warning << " | " << texts.joinIntoString (" / ");
                        ++compared;
                    }
                    else
                    {
                        // A value that reads by other settings is named by its number alone (an LFO's speed
                        // too, in the default document's beat mode; its other modes are the LFO panel's
                        // test).
                        EXPECT_FALSE (warning.contains (", shown as ")) << warning;
                    }
                }
                // And across the range, as the report's namer reads a value.
                for (const float x : {0.2f, 0.5f, 0.8f})
                {
                    set (*shown, x);
                    tick();
                    juce::StringArray texts;
                    shownTexts (*panel, *panel, *parameter.node, texts);
                    texts.removeEmptyStrings();
                    const auto known = namer (parameter.path, x, document());
                    ASSERT_TRUE (known.has_value());
                    if (parameter.described)
                    {
                        EXPECT_TRUE (texts.contains (known->valueText))
                            << x << ": " << known->valueText << " | " << texts.joinIntoString (" / ");
                        ++compared;
                    }
                }
                set (*shown, before);
            }
        }
    }
    // Most values read in a unit of their own; each was compared at six values.
    EXPECT_EQ (compared, 6 * described);
    EXPECT_GT (described, floats / 2);
}
} // namespace wr::test
