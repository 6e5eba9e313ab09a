// A value a load held to its range is named in the load's report by the caption of its control in the
// module's panel, with what it was set to also in its unit: the reading that control shows for that value,
// which the module's description names for both.

#include "ui/modules/PanelGestures.h"

#include "ui/editor/EditorFixture.h"

#include "plugin/params/ChoiceReadings.h"
#include "plugin/params/ValueReadings.h"
#include "plugin/params/DawParameter.h"
#include "runtime/text/CappedList.h"
#include "state/model/FloatState.h"
#include "state/model/LimitedIntState.h"
#include "state/model/StoredRangeWalk.h"
#include "state/persist/StateContainer.h"
#include "support/EncodedDocument.h"

#include "ui/editor/line/WarpelLine.h"
#include "ui/panels/lfo/LfoPanelModel.h"
#include "ui/panels/lfo/WarpelLfoUi.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/ValueAdapter.h"
#include "ui/toolkit/elements/SvgElement.h"

#include <algorithm>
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

    class RepairedValueReadings : public PanelGestureFixture
    {
    protected:
        /** How many repairs a load's report names one by one. */
        static constexpr size_t repairsNamed = CappedList::named;

        /** The user document as the processor saves it, in its binary form. */
        juce::ValueTree savedDocument()
        {
            juce::MemoryBlock saved;
            PluginStateTransmitter::SaveRequest save (saved);
            save.m_format = PluginStateTransmitter::Format::Binary;
            processor->getTransmitter().saveState (save);
            return StateContainer::readBinary (saved.getData(), saved.getSize());
        }

        /** Every node of the user document by its number, with its path. */
        std::map<int, std::pair<juce::String, StateModel*>> nodesByIndex()
        {
            NodesByPath byPath;
            document().accept (byPath);
            std::map<int, std::pair<juce::String, StateModel*>> byIndex;
            for (const auto& [path, node] : byPath.nodes)
                byIndex.emplace (node->getNodeIndex(), std::pair{path, node});
            return byIndex;
        }

        /** Opens the panel that shows a value, as `panelShowing` names it, with its section selected. */
        void openPanelOf (const std::tuple<int, int, int>& panelOf)
        {
            const auto [module, band, section] = panelOf;
            openPanel (static_cast<WarpelId> (module), band);
            if (section >= 0)
                set (document().selectedSection, SectionId{static_cast<WarpelId> (module), section});
            tick();
        }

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
            auto& transmitter = processor->getTransmitter();
            auto tree = savedDocument();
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
                // A value or a choice, whose item's number it was set to.
                auto* value = dynamic_cast<FloatState*> (loaded.nodes[path]);
                auto* choice = dynamic_cast<LimitedIntState*> (loaded.nodes[path]);
                EXPECT_TRUE (value != nullptr || choice != nullptr) << path;
                repaired[path] = {{},
                                  value != nullptr    ? value->m_value
                                  : choice != nullptr ? static_cast<float> (choice->getValue())
                                                      : 0.0f};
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
        // And it is named by the caption the control shows.
        EXPECT_TRUE (warning.upToFirstOccurrenceOf (" (\"", false, false).contains (c.caption)) << warning;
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

    /** The panel that shows the value at `path`: its module, band and section (-1 for the module's own
        values; module -1 for a value of no module), the nodes named by `pathOf`. */
    template <class PathOf>
    std::tuple<int, int, int> panelShowing (PluginState& document, const juce::String& path,
                                            const PathOf& pathOf)
    {
        std::tuple<int, int, int> panelOf{-1, 0, -1};
        for (int id = 0; id < kNumWarpelIds; ++id)
        {
            auto* module = document.getModuleState (static_cast<WarpelId> (id));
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
        return panelOf;
    }

    /** What a repair line says a value was set to (or, for a value of another type, read as): the
        control's reading beside the number, or the number alone where the two read alike. */
    juce::String readingInReport (const juce::String& warning)
    {
        const auto setTo = warning.contains (" and was set to ")
                               ? warning.fromFirstOccurrenceOf (" and was set to ", false, false)
                                     .upToFirstOccurrenceOf (" (it held ", false, false)
                               : warning.fromFirstOccurrenceOf (", read as ", false, false)
                                     .upToLastOccurrenceOf (".", false, false);
        return setTo.contains (", shown as ") ? setTo.fromFirstOccurrenceOf (", shown as ", false, false)
                                              : setTo;
    }
} // namespace

// Every host parameter of the processor, from its layout of the module descriptions and of its own values:
// three loads hold every value to its lowest, its highest and (for no number) its default; where the value
// has a reading of its own, the line of each repair reads the value as the visible control of the panel shows
// it, and so does the report's namer at three values across the range. A value of the plug-in's own (the
// master mix) is shown by the editor's control, which reads it in a unit as every control with a text does.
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
    int floats = 0, editorValues = 0;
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
        const auto panelOf = panelShowing (document(), path, pathOf);
        const auto module = std::get<0> (panelOf);
        ++floats;
        editorValues += module < 0 ? 1 : 0;
        byPanel[panelOf].push_back ({path, node,
                                     module < 0 || static_cast<bool> (ValueReadings::of (
                                                       static_cast<WarpelId> (module), document(), *node))});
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

            // The editor shows the plug-in's own values, a module's panel the module's.
            std::unique_ptr<AudioEditor> editor;
            if (module < 0)
            {
                closePanel();
                editor = openEditorReady (*processor);
                editor->setVisible (true); // as its host shows it
            }
            else
            {
                openPanel (static_cast<WarpelId> (module), band);
                if (section >= 0)
                    set (document().selectedSection, SectionId{static_cast<WarpelId> (module), section});
                tick();
            }
            const juce::Component& shows = module < 0 ? static_cast<juce::Component&> (*editor) : *panel;
            std::vector<float> before;
            for (const auto& parameter : some)
                before.push_back (dynamic_cast<FloatState&> (*parameter.node).m_value);
            const auto setEach = [&some, this] (const auto& valueOf)
            {
                for (size_t i = 0; i < some.size(); ++i)
                    set (dynamic_cast<FloatState&> (*some[i].node), valueOf (i));
                tick();
            };
            for (const auto& parameter : some)
            {
                SCOPED_TRACE (parameter.path);
                auto* shown = dynamic_cast<FloatState*> (parameter.node);
                ASSERT_NE (shown, nullptr);
                described += parameter.described ? 1 : 0;
                for (const auto& load : loads)
                {
                    const auto& [warning, setTo] = load.at (parameter.path);
                    ASSERT_TRUE (warning.isNotEmpty());
                    // The panel shows the document as the load left it: each value it held set as it was
                    // (a reading may follow another of them).
                    setEach ([&] (size_t i) { return load.at (some[i].path).second; });
                    juce::StringArray texts;
                    shownTexts (shows, shows, *parameter.node, texts);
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
                setEach ([&before] (size_t i) { return before[i]; });
                // And across the range, as the report's namer reads a value.
                for (const float x : {0.2f, 0.5f, 0.8f})
                {
                    set (*shown, x);
                    tick();
                    juce::StringArray texts;
                    shownTexts (shows, shows, *parameter.node, texts);
                    texts.removeEmptyStrings();
                    const auto known = namer (parameter.path, x, document());
                    ASSERT_TRUE (known.has_value());
                    if (parameter.described)
                    {
                        // Blank where the settings it follows show no control of it.
                        EXPECT_TRUE (texts.contains (known->valueText) ||
                                     (known->valueText.isEmpty() && texts.isEmpty()))
                            << x << ": " << known->valueText << " | " << texts.joinIntoString (" / ");
                        ++compared;
                    }
                }
                setEach ([&before] (size_t i) { return before[i]; });
            }
        }
    }
    // Most values read in a unit of their own; each was compared at six values. The master mix is the
    // editor's.
    EXPECT_EQ (compared, 6 * described);
    EXPECT_GT (described, floats / 2);
    EXPECT_EQ (editorValues, 1);
}
} // namespace wr::test

namespace wr::test
{
// A value whose reading follows the settings beside it reads in a load's report, and by the report's namer,
// as its control shows it in each of those settings: every follower's amount by mode and depth, its filter's
// frequencies set freely or by the band, and a band filter's low-pass above and below its high-pass.
TEST_F (RepairedValueReadings, AReadingThatFollowsOtherSettingsIsItsControlsInEachOfThem)
{
    NodesByPath byPath;
    document().accept (byPath);
    std::map<const StateModel*, juce::String> pathByNode;
    for (const auto& [path, node] : byPath.nodes)
        pathByNode.emplace (node, path);
    const auto pathOf = [&pathByNode] (const StateModel& node) { return pathByNode.at (&node); };

    // The settings each value's reading follows, by the value's name, and the values they are set to.
    using Settings = std::vector<std::pair<const char*, float>>;
    const std::map<juce::String, std::vector<Settings>> settingsOf{
        {"envelopeFollower/amount",
         {{{"mode", 0}, {"depth", 0}}, {{"mode", 0}, {"depth", 2}}, {{"mode", 1}, {"depth", 1}}}},
        {"envelopeFollower/hpCutoff", {{{"filterSetupIsFree", 1}}, {{"filterSetupIsFree", 0}}}},
        {"envelopeFollower/lpCutoff", {{{"filterSetupIsFree", 1}}, {{"filterSetupIsFree", 0}}}},
        {"delay/bands/1/feedbackLp", {{{"feedbackHp", 0.9f}}, {{"feedbackHp", 0.1f}}}},
        {"noise/bands/1/lpCutoff", {{{"hpCutoff", 0.9f}}, {{"hpCutoff", 0.1f}}}},
    };
    const auto& namer = processor->getTransmitter().getKnownValueNamer();
    ASSERT_TRUE (namer);
    int compared = 0;
    std::set<int> modules;
    for (const auto& [path, node] : byPath.nodes)
    {
        const auto rows =
            std::find_if (settingsOf.begin(), settingsOf.end(),
                          [&path = path] (const auto& row) { return path.endsWith (row.first); });
        auto* value = dynamic_cast<FloatState*> (node);
        // One band's: the others read alike.
        if (rows == settingsOf.end() || value == nullptr || !path.contains ("/bands/1/"))
            continue;
        const auto [module, band, section] = panelShowing (document(), path, pathOf);
        const auto described = module >= 0
                                   ? ValueReadings::of (static_cast<WarpelId> (module), document(), *node)
                                   : ValueReading();
        if (!described.followsSettings())
            continue;
        SCOPED_TRACE (path);
        modules.insert (module);
        // A module without host parameters (the delay) names its values by path alone in a report.
        const bool parameter = namer (path, 0.5, document()).has_value();
        const auto owner = path.upToLastOccurrenceOf ("/", true, false);
        for (const auto& settings : rows->second)
        {
            for (const auto& [name, setting] : settings)
            {
                auto* beside = byPath.nodes.at (owner + name);
                if (auto* number = dynamic_cast<FloatState*> (beside))
                    set (*number, setting);
                else
                    dynamic_cast<LimitedIntState&> (*beside).setValue (juce::roundToInt (setting),
                                                                       StateUpdateContext (0));
            }
            const auto before = value->m_value;
            const auto [warning, setTo] = loadHolding (path, 5.0);
            EXPECT_EQ (warning.contains (" (\"" + path + "\") "), parameter) << warning;
            openPanel (static_cast<WarpelId> (module), band);
            if (section >= 0)
                set (document().selectedSection, SectionId{static_cast<WarpelId> (module), section});
            for (const float x : {setTo, 0.3f, 0.7f})
            {
                set (*value, x);
                tick();
                juce::StringArray texts;
                shownTexts (*panel, *panel, *node, texts);
                texts.removeEmptyStrings();
                // What the load's line says it was set to, else the namer's reading (or, for no parameter,
                // the description's) with the settings as they stand.
                const auto known = namer (path, x, document());
                const auto expected = known.has_value()
                                          ? known->valueText
                                          : described.read (x, ValueReadings::SettingsAt (document(), path));
                const bool fromLoad = x == setTo && parameter;
                const auto reading = fromLoad ? readingInReport (warning) : expected;
                const bool shown = fromLoad ? warning.contains (", shown as ") : reading.isNotEmpty();
                EXPECT_TRUE (shown ? texts.contains (reading) : texts.isEmpty())
                    << x << ": " << warning << " | " << reading << " | " << texts.joinIntoString (" / ");
                ++compared;
            }
            set (*value, before);
        }
    }
    // The followers of most modules, and the two band filters.
    EXPECT_GE (modules.size(), 8u);
    EXPECT_GT (compared, 100);
}
namespace
{
    juce::String partText (const CompositeControl& control, const char* part)
    {
        auto* label = dynamic_cast<LabelElement*> (control.findElement (part));
        return label != nullptr ? label->getShownText() : juce::String();
    }

    /** The text of a button of a row (or a selector of a stepped slider) that names its item. */
    juce::String itemText (const CompositeControl& button)
    {
        const auto front = partText (button, "FRONT");
        return front.isNotEmpty() ? front : partText (button, "VALUE");
    }

    /** What the visible controls of a choice show of its item: the texts that name it (a menu's value, the
        lit button of a row, a stepped slider's selector of the item), the lit state of each switch over it,
        and the pictures those switches show. */
    struct ShownItem
    {
        juce::StringArray texts;
        std::vector<bool> lit;
        std::vector<juce::Component*> pictures;
    };

    /** Collects what the visible controls under `component` show of `node` holding `item`. An LFO's length
        menu is no control of either value it shows: it is the control of the length while one of the
        lengths is chosen in it, and of the timing mode (at `timingMode`, its host parameter) otherwise. */
    void collectShown (juce::Component& component, const juce::Component& top, const StateModel& node,
                       int item, bool length, int timingMode, bool inBound, ShownItem& shown)
    {
        if (!visibleWithin (component, top))
            return;
        if (auto* lfo = dynamic_cast<WarpelLfoUi*> (&component))
            if (auto* menu = lfo->getLengthSelector();
                menu != nullptr && timingMode >= 0 && menu->getParameterIndex() == timingMode &&
                (menu->getValueAdapter()->getIndex() < LfoPanel::lengthCount) == length)
                shown.texts.add (partText (*menu, "LABEL"));
        auto* control = dynamic_cast<CompositeControl*> (&component);
        if (control != nullptr)
        {
            const auto* adapter = control->getValueAdapter();
            const bool own = adapter != nullptr && adapter->getStateModel() == &node;
            auto* set = dynamic_cast<SetControl*> (control);
            auto* flip = dynamic_cast<FlipControl*> (control);
            if (own && dynamic_cast<SelectControl*> (control) != nullptr)
                shown.texts.add (partText (*control, "VALUE"));
            else if (own && set != nullptr && set->isToggled())
                shown.texts.add (itemText (*set));
            else if (own && flip != nullptr && flip->isToggleable())
            {
                shown.lit.push_back (flip->isToggled());
                if (auto* picture = dynamic_cast<SvgElement*> (flip->findElement ("FRONT")))
                    shown.pictures.push_back (picture);
            }
            else if (inBound && set != nullptr && set->getIndex() == item)
                shown.texts.add (itemText (*set));
            inBound = inBound || own;
        }
        for (auto* child : component.getChildren())
            collectShown (*child, top, node, item, length, timingMode, inBound, shown);
    }

    StateModel* nodeAt (const std::map<int, std::pair<juce::String, StateModel*>>& byIndex,
                        const juce::String& path)
    {
        for (const auto& [index, node] : byIndex)
            if (node.first == path)
                return node.second;
        return nullptr;
    }

    /** Where a picture is drawn, whatever its colours: a switch's lit state recolours it, another item's
        picture has another shape. */
    std::vector<bool> shapeOf (juce::Component& picture)
    {
        const auto image = picture.createComponentSnapshot (picture.getLocalBounds(), true, 1.0f);
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
        std::vector<bool> shape;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                shape.push_back (pixels.getPixelColour (x, y).getAlpha() > 128);
        return shape;
    }
} // namespace

// Every choice among the host parameters of the processor, from its layout: a load holding each to below its
// lowest and above its highest item names the item it was set to as the panel's visible control shows it: the
// text that names the item, a switch's lit state ("On", "Off"), or where a switch shows the item by its
// picture, a reading of each picture's own; the number alone where nothing shows it (an LFO's length while
// the LFO runs free). So does the report's namer at every item. A module's on switch is its tab's, in the
// module line; the plug-in's bypass is the editor's button.
TEST_F (RepairedValueReadings, EveryChoiceReadsAsItsControlShowsIt)
{
    const auto byIndex = nodesByIndex();
    const auto pathOf = [&byIndex] (const StateModel& node)
    { return byIndex.at (node.getNodeIndex()).first; };
    std::map<juce::String, int> hostIndexOf;
    for (auto* parameter : processor->getParameters())
        if (const auto* bound = dynamic_cast<DawParameter*> (parameter);
            bound != nullptr && bound->getStateModel() != nullptr)
            hostIndexOf.emplace (byIndex.at (bound->getStateModel()->getNodeIndex()).first,
                                 parameter->getParameterIndex());
    const auto saved = savedDocument();
    const auto& namer = processor->getTransmitter().getKnownValueNamer();
    ASSERT_TRUE (namer);
    RememberedSections remembered;
    WarpelLine line (carrier, document(), nullptr, nullptr, remembered, nullptr, StyleWrapper());

    // What each picture that shows an item stands for.
    const std::map<juce::String, juce::String> pictureMeanings{{"icon_plus.1a.svg", "Plus"},
                                                               {"icon_minus.1a.svg", "Minus"}};
    int choices = 0, unsaved = 0, editors = 0, named = 0, switches = 0, pictured = 0, byNumber = 0;
    std::set<juce::String> seen;
    for (auto* parameter : processor->getParameters())
    {
        const auto* bound = dynamic_cast<DawParameter*> (parameter);
        const auto* audioSide = bound != nullptr ? bound->getStateModel() : nullptr;
        if (dynamic_cast<const LimitedIntState*> (audioSide) == nullptr)
            continue;
        // The parameter is bound to the audio side; the panel shows the user side's node of that number.
        // (Not a structured binding: the lambdas below take the node, which clang 14 lets no lambda take.)
        const auto& entry = byIndex.at (audioSide->getNodeIndex());
        const auto& path = entry.first;
        auto* model = entry.second;
        auto* choice = dynamic_cast<LimitedIntState*> (model);
        if (!seen.insert (path).second)
            continue;
        const auto shows = panelShowing (document(), path, pathOf);
        const auto module = static_cast<WarpelId> (std::get<0> (shows));
        const bool editorsOwn = std::get<0> (shows) < 0; // the bypass, which the editor's header shows
        if (!elementAt (saved, path).isValid())
        {
            ++unsaved; // a value no saved document holds, which no load can hold out of its range
            continue;
        }
        SCOPED_TRACE (path);
        ++choices;
        editors += editorsOwn ? 1 : 0;
        // An LFO's length shows by its LFO's timing mode: it is checked under each.
        const auto timingPath = path.upToLastOccurrenceOf ("/", true, false) + "timingMode";
        const auto timing = hostIndexOf.find (timingPath);
        const bool isLength = timing != hostIndexOf.end() && timingPath != path;
        const int timingIndex = timing != hostIndexOf.end() ? timing->second : -1;
        auto* timingMode = isLength ? dynamic_cast<LimitedIntState*> (nodeAt (byIndex, timingPath)) : nullptr;
        const int timingBefore = timingMode != nullptr ? timingMode->getValue() : 0;
        for (int mode = 0; mode < (timingMode != nullptr ? timingMode->getLimit() : 1); ++mode)
        {
            SCOPED_TRACE (mode);
            if (timingMode != nullptr)
                timingMode->setValue (mode);
            std::vector<std::pair<juce::String, int>> repairs;
            std::map<int, std::set<juce::String>> pictureReadings;
            for (const double stored : {-5.0, static_cast<double> (choice->getLimit() + 4)})
            {
                const auto [warning, setTo] = loadHolding (path, stored);
                ASSERT_TRUE (warning.isNotEmpty()) << stored;
                repairs.emplace_back (warning, juce::roundToInt (setTo));
            }

            std::unique_ptr<AudioEditor> editor;
            if (editorsOwn)
            {
                closePanel();
                editor = openEditorReady (*processor);
                editor->setVisible (true); // as its host shows it
            }
            else
            {
                openPanelOf (shows);
            }
            juce::Component& area = editorsOwn ? static_cast<juce::Component&> (*editor) : *panel;
            line.setVisible (true);
            const auto before = choice->getValue();
            const auto shownAt = [&] (int item)
            {
                choice->setValue (item);
                tick();
                ShownItem shown;
                collectShown (area, area, *model, item, isLength, timingIndex, false, shown);
                if (auto* tab = editorsOwn ? nullptr : line.getTab (module))
                {
                    tab->setHovered (true); // its on switch shows while the pointer is over the tab
                    collectShown (line, line, *model, item, isLength, timingIndex, false, shown);
                }
                shown.texts.removeEmptyStrings();
                return shown;
            };
            // A switch whose picture takes another shape at another item shows the item by that picture.
            bool pictureShowsItem = false;
            {
                const auto first = shownAt (0);
                std::vector<std::vector<bool>> shapes;
                for (auto* picture : first.pictures)
                    shapes.push_back (shapeOf (*picture));
                const auto second = shownAt (1);
                for (size_t i = 0; i < second.pictures.size() && i < shapes.size(); ++i)
                    pictureShowsItem = pictureShowsItem || shapeOf (*second.pictures[i]) != shapes[i];
            }
            const auto expectShown =
                [&] (int item, const juce::String& reading, bool alone, const juce::String& what)
            {
                const auto shown = shownAt (item);
                if (!shown.texts.isEmpty())
                {
                    EXPECT_TRUE (!alone && shown.texts.contains (reading))
                        << what << " | " << shown.texts.joinIntoString (" / ");
                    ++named;
                }
                else if (!shown.lit.empty() && !pictureShowsItem)
                {
                    for (const bool lit : shown.lit)
                        EXPECT_TRUE (!alone && reading == (lit ? "On" : "Off")) << what << " | lit " << lit;
                    ++switches;
                }
                else if (pictureShowsItem)
                {
                    // What the picture stands for, in words of each picture's own: the words a person
                    // looking at it says.
                    EXPECT_FALSE (alone) << what << " | shown by a picture";
                    pictureReadings[item].insert (reading);
                    for (auto* picture : shown.pictures)
                    {
                        const auto* svg = dynamic_cast<SvgElement*> (picture);
                        const auto* resource = svg != nullptr ? svg->getShownResource() : nullptr;
                        ASSERT_NE (resource, nullptr) << what;
                        const auto meaning = pictureMeanings.find (resource->name);
                        ASSERT_NE (meaning, pictureMeanings.end()) << what << " | " << resource->name;
                        EXPECT_EQ (reading, meaning->second) << what << " | " << resource->name;
                    }
                    ++pictured;
                }
                else
                {
                    EXPECT_TRUE (alone) << what << " | shown by nothing";
                    ++byNumber;
                }
            };
            for (const auto& [warning, item] : repairs)
                expectShown (item, readingInReport (warning), !warning.contains (", shown as "), warning);
            for (int item = 0; item < choice->getLimit(); ++item)
            {
                const auto known = namer (path, static_cast<double> (item), document());
                ASSERT_TRUE (known.has_value());
                expectShown (item, known->valueText, known->valueText.isEmpty(),
                             "namer at " + juce::String (item) + ": " + known->valueText);
            }
            // One reading for each item's picture, another for another's.
            std::set<juce::String> readings;
            for (const auto& [item, read] : pictureReadings)
            {
                EXPECT_EQ (read.size(), 1u) << item;
                readings.insert (read.begin(), read.end());
            }
            EXPECT_EQ (readings.size(), pictureReadings.size());
            choice->setValue (before);
        }
        if (timingMode != nullptr)
            timingMode->setValue (timingBefore);
    }
    // Texts name the items of menus, rows and sliders, switches read by their lit state, the phaser's
    // polarity by what its picture shows, an LFO's length while its LFO runs free by nothing; the plug-in's
    // bypass is the editor's, and an LFO's automated wave is in no saved document.
    EXPECT_GT (named, 0);
    EXPECT_GT (switches, 0);
    EXPECT_GT (pictured, 0);
    EXPECT_GT (byNumber, 0);
    EXPECT_GT (choices, 0);
    EXPECT_EQ (editors, 1);
    EXPECT_GT (unsaved, 0);
}
} // namespace wr::test
