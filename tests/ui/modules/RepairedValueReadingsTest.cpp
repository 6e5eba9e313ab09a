// A value a load held to its range is named in the load's report with what it was set to also in its unit:
// the reading its control in the module's panel shows for that value, which the module's description and the
// panel each name a formatter for.

#include "ui/modules/PanelGestures.h"

#include "state/model/FloatState.h"
#include "state/model/StoredRangeWalk.h"
#include "state/persist/StateContainer.h"

#include <map>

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
        /** A load of the user document with the value at `path` holding `stored`: its warning of that value,
            and the value it was set to. */
        std::pair<juce::String, float> loadHolding (const juce::String& path, double stored)
        {
            juce::MemoryBlock saved;
            PluginStateTransmitter::SaveRequest save (saved);
            save.m_format = PluginStateTransmitter::Format::Binary;
            auto& transmitter = processor->getTransmitter();
            transmitter.saveState (save);
            auto tree = StateContainer::readBinary (saved.getData(), saved.getSize());
            auto element = elementAt (tree, path);
            EXPECT_TRUE (element.isValid()) << path;
            element.setProperty ("value", stored, nullptr);
            juce::MemoryBlock bytes;
            StateContainer::appendBinary (tree, bytes);
            PluginStateTransmitter::Request request;
            request.m_data = bytes.getData();
            request.m_size = static_cast<int32_t> (bytes.getSize());
            request.m_requester = LoadingRequester::Daw;
            auto result = transmitter.runLoaders (request);
            EXPECT_TRUE (result.m_success) << result.m_errors.joinIntoString ("\n");
            juce::String warning;
            for (const auto& line : result.m_warnings)
                if (line.contains ("(\"" + path + "\")"))
                    warning = line;
            auto* loaded = result.m_state != nullptr ? floatAt (*result.m_state, path) : nullptr;
            EXPECT_NE (loaded, nullptr) << path;
            return {warning, loaded != nullptr ? loaded->m_value : -1.0f};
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
} // namespace wr::test
