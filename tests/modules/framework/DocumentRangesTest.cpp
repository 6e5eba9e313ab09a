// A document is outside input: whatever number it holds for a module's setting or a wave's point, the load
// holds it to the setting's range and names it in its warnings (a load names the first few and counts the
// rest, so the naming of each is checked in loads of a few damaged numbers), and the module then plays noise
// without a non-finite sample or a peak beyond the gain its settings can give.

#include "modules/framework/ModuleFixture.h"

#include "plugin/context/WarpelRackStateTransmitter.h"
#include "state/model/BoolState.h"
#include "state/model/FloatState.h"
#include "state/model/LimitedIntState.h"
#include "state/model/SimpleStateModel.h"
#include "state/model/StoredRangeWalk.h"
#include "state/persist/StateContainer.h"
#include "state/plugin/wave/WaveStateModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace wr
{
namespace
{
    /** A stored number of a document, named by its path ("volume/bands/1/mix", "…/wave/points/0/y"). */
    struct StoredNumber
    {
        juce::String path;
        juce::ValueTree element;
    };

    /** Every "float" and "int" element below a tree, with its path as the load's warnings name it: member
       ids, and element indices inside lists. */
    void collectNumbers (const juce::ValueTree& tree, const juce::String& path,
                         std::vector<StoredNumber>& found)
    {
        if (tree.hasType ("float") || tree.hasType ("int"))
        {
            found.push_back ({path, tree});
            return;
        }
        const bool list = tree.hasType ("enumeration");
        for (int i = 0; i < tree.getNumChildren(); ++i)
        {
            const auto child = tree.getChild (i);
            const auto name = list ? juce::String (i) : child["id"].toString();
            collectNumbers (child, path.isEmpty() ? name : path + "/" + name, found);
        }
    }

    /** Every node of a document by the same paths. */
    class NodesByPath final : public StateModelVisitor
    {
    public:
        bool enter (StateModel& node, const juce::String& name, const VariableDescriptor*) override
        {
            m_path.push_back (name);
            juce::String path;
            for (const auto& part : m_path)
                path << (path.isEmpty() ? "" : "/") << part;
            nodes[path] = &node;
            return true;
        }
        void leave (StateModel&, const juce::String&, const VariableDescriptor*) override
        {
            m_path.pop_back();
        }

        std::map<juce::String, StateModel*> nodes;

    private:
        std::vector<juce::String> m_path;
    };

    /** Whether a value lies in the range a path's setting declares; false for a path with no declared range
        (a plain int such as the selected wave group), which the table then leaves out. */
    bool hasRange (StateModel* node)
    {
        return dynamic_cast<FloatState*> (node) != nullptr ||
               (dynamic_cast<LimitedIntState*> (node) != nullptr &&
                dynamic_cast<BoolState*> (node) == nullptr);
    }

    bool inRange (StateModel* node, double stored, bool& outside)
    {
        if (auto* f = dynamic_cast<FloatState*> (node))
        {
            outside = !(stored >= f->getStoredMinimum() && stored <= f->getStoredMaximum());
            return f->m_value >= f->getStoredMinimum() && f->m_value <= f->getStoredMaximum();
        }
        auto* limited = dynamic_cast<LimitedIntState*> (node);
        const double limit = limited->getLimit();
        // A stored real reads as an int truncated toward zero, saturated; NaN keeps the default.
        outside = std::isnan (stored) || !(std::trunc (stored) >= 0.0 && std::trunc (stored) <= limit - 1.0);
        return limited->getValue() >= 0 && limited->getValue() < limited->getLimit();
    }

    /** The documented gain of each module at the ends of its settings' ranges, as a factor: Volume +24 dB
        make-up; Dynamics the same plus its automatic make-up, up to 0.75 * 0.99 * 60 units at a threshold of
        0 (a unit is a sixth of a doubling); Width +12 dB and a side doubled, Drive +36 dB into its curves and
        +12 dB out, Noise adds its noise at +12 dB, Pan +6 dB on the near side; the others (Time, Crush,
        Filter, Reverb, Liquid, Oscilloscope) shape the sound without a gain control, and their resonances and
        sums stay within +24 dB. */
    double documentedGain (WarpelId id)
    {
        if (id == WarpelId::Dynamics)
            return std::exp2 ((24.0 + 0.75 * 0.99 * 60.0) / 6.0);
        return std::pow (10.0, 24.0 / 20.0);
    }

    /** How much higher the peaks of the test noise may get through a filter that changes only phases, as the
        crossovers of every module's band split do (at the ends of their ranges they sit at 15 kHz with 24 dB
        slopes): the uniform noise, whose peak is sqrt 3 times its RMS, turns toward Gaussian noise of the
        same power, whose largest of n samples lies near sqrt (2 ln 2n) times it. Over 2 s that is 2.8 times
       the input's peak. */
    double phaseCrestGrowth (int samples)
    {
        return std::sqrt (2.0 * std::log (2.0 * samples)) / std::sqrt (3.0);
    }
} // namespace

class DocumentRanges : public test::ModuleTest
{
protected:
    /** The user document as the host saves it (the binary container), as a tree. */
    juce::ValueTree savedTree()
    {
        juce::MemoryBlock bytes;
        PluginStateTransmitter::SaveRequest request (bytes);
        request.m_format = PluginStateTransmitter::Format::Binary;
        processor().getTransmitter().saveState (request);
        return StateContainer::readBinary (bytes.getData(), bytes.getSize());
    }

    /** Gives every wave of a module's sections a few points, so that they have numbers to damage. */
    static void drawWaves (juce::ValueTree module)
    {
        std::vector<juce::ValueTree> pending{module};
        while (!pending.empty())
        {
            auto tree = pending.back();
            pending.pop_back();
            if (tree.hasType ("WaveStateModel"))
            {
                auto points = tree.getChildWithProperty ("id", "points");
                points.removeAllChildren (nullptr);
                for (const auto& [x, y, f] : {std::tuple{0, -0.5, 3}, std::tuple{4096, 0.75, 2}})
                {
                    juce::ValueTree point ("Point");
                    for (const auto& [name, value] : {std::pair<const char*, juce::var>{"x", x},
                                                      std::pair<const char*, juce::var>{"y", y},
                                                      std::pair<const char*, juce::var>{"factor", f}})
                    {
                        juce::ValueTree member (name[0] == 'y' ? "float" : "int");
                        member.setProperty ("id", name, nullptr);
                        member.setProperty ("value", value, nullptr);
                        point.appendChild (member, nullptr);
                    }
                    points.appendChild (point, nullptr);
                }
                continue;
            }
            for (int i = 0; i < tree.getNumChildren(); ++i)
                pending.push_back (tree.getChild (i));
        }
    }
};

/** One module a case: each loads its module's document eight times and plays each for two seconds, which on a
    machine busy with other work would take the whole rack's run past any timeout. */
class DocumentRangesOfModule : public DocumentRanges, public ::testing::WithParamInterface<WarpelId>
{
};

TEST_P (DocumentRangesOfModule, EveryNumberOfTheModuleAndItsWavesIsHeldToItsRangeNamedAndPlaysFinite)
{
    // Each number as a crafted document's text holds it: the writer never stores a non-finite number.
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, const char*> badValues[] = {
        {-1e38, "-1e38"}, {-1.0, "-1"},   {2.0, "2"},
        {1000.0, "1000"}, {1e38, "1e38"}, {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {inf, "inf"},     {-inf, "-inf"}};
    int checkedNumbers = 0;
    // Each round makes a new processor: the modules are taken by id and type name first.
    std::vector<std::pair<WarpelId, juce::String>> modules;
    for (auto* moduleState : user().m_moduleStates)
        if (moduleState->m_warpelId == GetParam())
            modules.emplace_back (moduleState->m_warpelId, moduleState->getTypeDescriptor().m_name);
    ASSERT_EQ (modules.size(), 1u);
    for (const auto& [id, typeName] : modules)
    {
        for (const auto& [bad, badText] : badValues)
        {
            make (44100.0);
            auto tree = savedTree();
            ASSERT_TRUE (tree.isValid());
            juce::String moduleName;
            juce::ValueTree module;
            for (int i = 0; i < tree.getNumChildren(); ++i)
                if (tree.getChild (i).hasType (typeName))
                    module = tree.getChild (i);
            ASSERT_TRUE (module.isValid()) << typeName;
            moduleName = module["id"].toString();
            drawWaves (module);

            // The module is shown and on.
            for (const char* flag : {"VISIBLE", "on"})
                module.getChildWithProperty ("id", flag).setProperty ("value", true, nullptr);
            const auto undamaged = tree.createCopy();
            const auto numbersOf = [&] (const juce::ValueTree& root)
            {
                std::vector<StoredNumber> found;
                collectNumbers (root.getChild (tree.indexOf (module)), moduleName, found);
                return found;
            };
            auto numbers = numbersOf (tree);
            for (auto& number : numbers)
                number.element.setProperty ("value", juce::String (badText), nullptr);

            const auto load = [&] (const juce::ValueTree& document, PluginStateTransmitter::Request& request,
                                   juce::MemoryBlock& bytes)
            {
                StateContainer::appendXml (document, bytes);
                request.m_data = bytes.getData();
                request.m_size = static_cast<int32_t> (bytes.getSize());
                request.m_requester = LoadingRequester::Daw;
                return processor().getTransmitter().runLoaders (request);
            };
            juce::MemoryBlock bytes;
            PluginStateTransmitter::Request request;
            auto result = load (tree, request, bytes);
            ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");

            NodesByPath loaded;
            result.m_state->accept (loaded);
            // Each number checked, and whether it lay outside its range: named in the warnings of a load of
            // it, and of a few others, damaged.
            std::vector<std::pair<size_t, bool>> named;
            for (size_t n = 0; n < numbers.size(); ++n)
            {
                const auto& number = numbers[n];
                auto found = loaded.nodes.find (number.path);
                const bool point = number.path.contains ("/points/");
                if (!point && (found == loaded.nodes.end() || !hasRange (found->second)))
                    continue;
                SCOPED_TRACE (number.path + " = " + juce::String (bad));
                ++checkedNumbers;
                bool outside = false;
                if (point)
                {
                    // x, y or factor of a point of the wave at the path before "/points/".
                    const auto wavePath = number.path.upToLastOccurrenceOf ("/points/", false, false);
                    auto* wave = dynamic_cast<WaveStateModel*> (loaded.nodes[wavePath]);
                    ASSERT_NE (wave, nullptr) << wavePath;
                    const int index =
                        number.path.fromLastOccurrenceOf ("/points/", false, false).getIntValue();
                    ASSERT_LT (index, wave->getNumPoints());
                    const auto member = number.path.fromLastOccurrenceOf ("/", false, false);
                    // The points are sorted by x after the load: every point is checked.
                    for (const auto& p : wave->getPoints())
                    {
                        EXPECT_TRUE (p->x >= 0 && p->x <= WaveConstants::periodLength);
                        EXPECT_TRUE (p->y >= -1.0f && p->y <= 1.0f);
                        EXPECT_TRUE (p->factor >= 0 && p->factor <= 3);
                    }
                    if (member == "y")
                        outside = !(bad >= -1.0 && bad <= 1.0);
                    else
                        outside = std::isnan (bad) ||
                                  !(std::trunc (bad) >= 0.0 &&
                                    std::trunc (bad) <= (member == "x" ? WaveConstants::periodLength : 3));
                }
                else
                {
                    EXPECT_TRUE (inRange (found->second, bad, outside));
                }
                named.emplace_back (n, outside);
            }
            // A host parameter's value is named as the host names it, its path beside the name.
            NodesByPath live;
            processor().getAudioDocument().accept (live);
            // A host parameter is named by the host's name, or by its panel's with the host's after; another
            // value by its path, or by the name its panel knows it by beside its path.
            const auto subjectsOf = [&] (const juce::String& path)
            {
                const auto quoted = "\"" + path + "\"";
                const auto node = live.nodes.find (path);
                const int index = node != live.nodes.end()
                                      ? processor().getParameterIndexForNode (node->second->m_index)
                                      : -1;
                if (index < 0)
                    return juce::StringArray{quoted, " (" + quoted + ")"};
                const auto host = processor().getDawParameter (index)->getFullName().trim();
                return juce::StringArray{host + " (" + quoted + ")",
                                         " (" + quoted + "), the host's \"" + host + "\","};
            };
            for (size_t first = 0; first < named.size();)
            {
                // As many outside their ranges as a load names.
                size_t end = first;
                for (int outside = 0; end < named.size(); ++end)
                    if (named[end].second && ++outside > CappedList::named)
                        break;
                auto few = undamaged.createCopy();
                auto fewNumbers = numbersOf (few);
                for (size_t k = first; k < end; ++k)
                    fewNumbers[named[k].first].element.setProperty ("value", juce::String (badText), nullptr);
                juce::MemoryBlock fewBytes;
                PluginStateTransmitter::Request fewRequest;
                const auto fewResult = load (few, fewRequest, fewBytes);
                ASSERT_TRUE (fewResult.m_success) << fewResult.m_errors.joinIntoString ("|");
                const auto warnings = fewResult.m_warnings.joinIntoString ("\n");
                for (size_t k = first; k < end; ++k)
                {
                    const auto& path = numbers[named[k].first].path;
                    SCOPED_TRACE (path + " = " + juce::String (bad));
                    // NaN is named as no number at all, every other value as outside the range.
                    const auto wording = std::isnan (bad) ? " held no number and was set to "
                                                          : " was outside its range and was set to ";
                    const auto subjects = subjectsOf (path);
                    EXPECT_EQ (std::any_of (subjects.begin(), subjects.end(),
                                            [&] (const juce::String& subject)
                                            { return warnings.contains (subject + wording); }),
                               named[k].second)
                        << warnings.substring (0, 2000);
                }
                first = end;
            }

            // The damaged document plays: 2 s of noise, every sample finite, no peak beyond the module's
            // gain.
            ASSERT_TRUE (processor().getTransmitter().loadState (request));
            float inputPeak = 0.0f, outputPeak = 0.0f;
            bool finite = true;
            for (int block = 0; block < 2 * 44100 / 512; ++block)
            {
                auto [in, out] = play();
                inputPeak = std::max (inputPeak, in.getMagnitude (0, in.getNumSamples()));
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < out.getNumSamples(); ++i)
                    {
                        const float s = out.getSample (c, i);
                        finite = finite && std::isfinite (s);
                        if (std::isfinite (s))
                            outputPeak = std::max (outputPeak, std::abs (s));
                    }
            }
            EXPECT_TRUE (finite) << moduleName << " " << bad;
            EXPECT_LE (outputPeak, inputPeak * documentedGain (id) * phaseCrestGrowth (2 * 44100))
                << moduleName << " " << bad;
            EXPECT_TRUE (audio().getModuleState (id)->on.m_value) << moduleName;
        }
    }
    // Every module holds ranged settings and waves of many points: at least fifty numbers for each of the
    // eight damaged values (the Oscilloscope has the fewest, 52; the rack over five thousand).
    EXPECT_GT (checkedNumbers, 8 * 50);
}

// Delay and Shift are registered but never processed.
INSTANTIATE_TEST_SUITE_P (EveryProcessedModule, DocumentRangesOfModule,
                          ::testing::Values (WarpelId::Time, WarpelId::Crush, WarpelId::Filter, WarpelId::Pan,
                                             WarpelId::Reverb, WarpelId::Volume, WarpelId::Width,
                                             WarpelId::Noise, WarpelId::Drive, WarpelId::Dynamics,
                                             WarpelId::Liquid, WarpelId::Oscilloscope),
                          [] (const ::testing::TestParamInfo<WarpelId>& info)
                          { return "Module" + std::to_string (static_cast<int> (info.param)); });
} // namespace wr
