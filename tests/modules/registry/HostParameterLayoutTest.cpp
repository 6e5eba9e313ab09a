/*
 * Rebuilds the host's parameter list as plain records and checks it against fixed indices, names
 * and state bindings. RecordingCreator takes the place of the real creator: its passes common,
 * section and module append entries to one vector, where the position of an entry is its host
 * index. Layout runs those passes over the modules in the host's order. One entry too many or too
 * few therefore shifts everything behind it. setModule has to come before any pass, and module
 * relies on the section call before it.
 */
#include "plugin/registry/WarpelParameterCreator.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/document/PluginState.h"
#include "support/HostParameterCheckPoints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace wr
{
namespace
{
    /** Records what the module parameter creators ask for, and lays out the framework's blocks around them
       the way the processor does, so that the configurations can be checked against the host's fixed indices.
     */
    class RecordingCreator final : public WarpelParameterCreator
    {
    public:
        // One slot as the host sees it. The state is null for placeholders and for the framework's
        // own entries; only parameters added by a module's creator carry a model whose binding can
        // be checked.
        struct Parameter
        {
            juce::String name;
            char kind; // 'F' float, 'I' int, 'R' placeholder
            StateModel* state;
        };

        explicit RecordingCreator (PluginState& state) : m_state (state) {}

        // Keeps only the address, so the configuration has to outlive its use here. Nothing else
        // in the class may be called for a module before this, as m_config starts out null.
        void setModule (const WarpelConfig& config) { m_config = &config; }
        const WarpelConfig& getConfig() const override { return *m_config; }
        WarpelStateBase& getWarpelState() override { return *m_state.getModuleState (m_config->warpelId); }

        void addFloatParameter (const juce::String& name, GestureFloatState& state, ValueReading) override
        {
            parameters.push_back ({name, 'F', state.getModel()});
        }
        void addLimitedIntParameter (const juce::String& name, LimitedIntState& state, ValueReading) override
        {
            parameters.push_back ({name, 'I', state.getModel()});
        }
        void addReservedParameters (int count) override
        {
            // A count of zero or less adds nothing, which pad and module may rely on.
            for (int i = 0; i < count; ++i)
                parameters.push_back ({"X (Reserved)", 'R', nullptr});
        }
        // Stored apart from the parameters, because a smoothed value takes up no host index.
        void addSmoothedValue (int band, FloatState& value) override { smoothed.push_back ({band, &value}); }

        int count() const { return static_cast<int> (parameters.size()); }
        // Fills up to the next multiple. At 18 entries with a multiple of 4 it adds 4 - 2 = 2; at
        // 16 the inner result is 4, and the outer modulo turns it into 0.
        void pad (int multiple) { addReservedParameters ((multiple - count() % multiple) % multiple); }

        // The framework's passes, reduced to the names and counts the host sees.
        void common()
        {
            const auto flags = m_config->parameterFlags;
            // A module with this flag gets no entries from any of the three passes, so its start
            // index equals that of whatever follows.
            if (flags & WarpelParameterFlags::none)
                return;
            // After this the pass adds exactly eight entries whatever the flags say: one for the
            // switch, three for the bands, four for the crossover. Absent features become
            // placeholders, so switching a flag never moves later indices.
            pad (4);
            if (flags & WarpelParameterFlags::onOff)
                parameters.push_back ({m_config->hostName + " On", 'I', nullptr});
            else
                addReservedParameters (1);
            for (int b = 0; b < 3; ++b)
                if (flags & WarpelParameterFlags::bandMixes)
                    parameters.push_back ({m_config->name + " " + getBandName (b) + " Mix", 'F', nullptr});
                else
                    addReservedParameters (1);
            if (flags & WarpelParameterFlags::crossover)
            {
                parameters.push_back ({m_config->name + " Low Split", 'F', nullptr});
                parameters.push_back ({m_config->name + " High Split", 'F', nullptr});
                addReservedParameters (2);
            }
            else
                addReservedParameters (4);
        }

        void section (int s)
        {
            if (m_config->parameterFlags & WarpelParameterFlags::none)
                return;
            // Remembered for module, which needs the length of the section laid out last.
            m_sectionStart = count();
            const auto& section = m_config->sections[static_cast<size_t> (s)];
            for (int b = 0; b < 3; ++b)
            {
                // Nothing separates parameterName from the band name, so any space between them
                // must be part of parameterName.
                const auto prefix = m_config->name + " " + section.parameterName + getBandName (b) + " ";
                if (m_config->parameterFlags & WarpelParameterFlags::sectionLfos)
                {
                    // Five names and three placeholders make eight, the same as the branch without
                    // LFOs. The kind 'X' stands for a real parameter whose type is not recorded;
                    // it still counts as bound because only 'R' is left out.
                    for (auto* suffix : {"Length", "Speed", "Wave", "Smooth", "Timing Mode"})
                        parameters.push_back ({prefix + suffix, 'X', nullptr});
                    addReservedParameters (3);
                }
                else
                    addReservedParameters (8);
                // Unlike the LFO part, this one has no fixed size: 10 entries at least, two more
                // with filters and one each for shift and makeup, so up to 14. A section without a
                // follower reserves nothing for it.
                if (section.hasEnvelopeFollower)
                {
                    const auto env = prefix + "Env ";
                    auto add = [&] (const char* suffix) {
                        parameters.push_back ({env + suffix, 'X', nullptr});
                    };
                    add ("Active");
                    addReservedParameters (1);
                    if (section.envelopeFilters)
                    {
                        add ("HP");
                        add ("LP");
                    }
                    for (auto* suffix : {"Threshold", "Amount", "Depth", "Attack", "Hold", "Release"})
                        add (suffix);
                    if (section.envelopeShift)
                        add ("Shift");
                    // The trailing space is part of the recorded name and matters when names are
                    // compared.
                    if (section.hasMakeup)
                        add ("Makeup ");
                    addReservedParameters (2);
                }
                // Evens out an odd run. From an even start, 8 LFO entries and 11 envelope entries
                // make 19, and one placeholder brings the band to 20.
                pad (2);
            }
        }

        void module()
        {
            if (m_config->parameterFlags & WarpelParameterFlags::none)
                return;
            // Reserves as many slots again as the last section used: 24 entries for a section with
            // LFO slots only are followed by 24 placeholders. The difference is taken before
            // anything is appended. m_sectionStart is not reset between modules, so a section of
            // this module has to come first.
            addReservedParameters (count() - m_sectionStart);
            addReservedParameters (8);
            // The module's own parameters sit between two runs of eight placeholders.
            m_config->createParameters (*this);
            addReservedParameters (8);
            pad (4);
        }

        std::vector<Parameter> parameters;
        std::vector<std::pair<int, FloatState*>> smoothed;

    private:
        PluginState& m_state;
        const WarpelConfig* m_config = nullptr;
        int m_sectionStart = 0;
    };

    // Compares addresses among the band's direct children. An equal value in another band's state
    // does not count, which is what reveals a parameter bound to the wrong band.
    bool isMemberOf (const StateModel* node, const WarpelBandStateBase* band)
    {
        const auto& children = band->getChildren();
        return std::find (children.begin(), children.end(), node) != children.end();
    }

    // Builds the complete list on construction. The state is declared before the creator because
    // the creator is initialised with a reference to it.
    struct Layout
    {
        PluginState state;
        RecordingCreator creator{state};
        std::map<WarpelId, int> firstIndex;

        Layout()
        {
            // The opening block takes 2 + 1 + 1 + 12 = 16 entries, so the first module starts at
            // index 16.
            creator.addReservedParameters (2);
            creator.parameters.push_back ({"Bypass", 'I', nullptr});
            creator.parameters.push_back ({"Master Mix", 'F', nullptr});
            creator.addReservedParameters (12);

            // This order decides the indices. Swapping two modules moves every parameter from the
            // first of them on, even if the total stays the same.
            for (auto id : {WarpelId::Time, WarpelId::Drive, WarpelId::Noise, WarpelId::Filter,
                            WarpelId::Liquid, WarpelId::Crush, WarpelId::Volume, WarpelId::Pan,
                            WarpelId::Width, WarpelId::Dynamics, WarpelId::Oscilloscope})
            {
                const auto& config = getWarpelConfig (id);
                creator.setModule (config);
                // Taken before common pads, so any padding counts as part of the module's own
                // block.
                firstIndex[id] = creator.count();
                creator.common();
                // Noise lays out only its first section here. Its second is appended behind all
                // modules of this list, where it cannot move their indices.
                for (int s = 0; s < static_cast<int> (config.sections.size()); ++s)
                    if (id != WarpelId::Noise || s == 0)
                        creator.section (s);
                creator.module();
            }
            creator.setModule (getWarpelConfig (WarpelId::Noise));
            creator.section (1);

            creator.setModule (getWarpelConfig (WarpelId::Reverb));
            firstIndex[WarpelId::Reverb] = creator.count();
            creator.common();
            creator.section (0);
            creator.section (1);
            creator.module();
        }

        // Expects an index from 0 to count() - 1; it is not checked.
        const juce::String& name (int index) const
        {
            return creator.parameters[static_cast<size_t> (index)].name;
        }
    };
} // namespace

TEST (HostParameterLayout, ModuleBlocksStartAtTheirFixedIndices)
{
    Layout layout;
    // Indexing the map adds a 0 for a module that was never laid out, which then shows as a wrong
    // start.
    for (auto [id, index] : wr::test::moduleParameterBlockStarts)
        EXPECT_EQ (layout.firstIndex[id], index) << getWarpelConfig (id).name;
    EXPECT_EQ (layout.creator.count(), 1976);

    // Counts everything except placeholders. Of the 1976 slots 767 are real, which leaves 1209
    // reserved. Turning a placeholder into a parameter changes this number but not the total.
    int bound = 0;
    for (const auto& p : layout.creator.parameters)
        bound += p.kind != 'R';
    EXPECT_EQ (bound, 767);

    for (auto [index, name] : wr::test::moduleParameterCheckPoints)
        EXPECT_EQ (layout.name (index), name) << index;
}

// Runs each module's creator alone, without the framework's passes, so entry 0 is the first
// parameter the module itself adds.
TEST (HostParameterLayout, ModuleCreatorsAddTheirParametersInOrderBoundToTheirBands)
{
    struct Row
    {
        WarpelId id;
        // The first letter is the kind, the rest the host name. A placeholder is written as a bare
        // "R".
        std::vector<juce::String> lowBand; // kind and name; one band's run
        int bandLength;
        int smoothedPerBand;
    };
    // clang-format off
    const Row rows[]{
        {WarpelId::Drive, {"FDrive Low Push", "FDrive Low Grip", "FDrive Low Tone", "FDrive Low Accent",
                           "FDrive Low Input Gain", "FDrive Low Output Gain", "R", "R"}, 8, 6},
        {WarpelId::Noise, {"INoise Low Mono", "FNoise Low Gain", "INoise Low Solo", "FNoise Low HP", "FNoise Low LP", "R"}, 6, 3},
        {WarpelId::Filter, {"FFilter Low Stereo Offset", "FFilter Low Res. Dist"}, 2, 1},
        {WarpelId::Liquid, {"ILiquid Low Mode", "ILiquid Low Stages", "FLiquid Low Stereo Offset", "R"}, 4, 1},
        {WarpelId::Crush, {"FCrush Low Bits Push", "ICrush Low Bits Dither", "FCrush Low Resample Jitter",
                           "ICrush Low Resample Pre-Filter", "FCrush Low Treble", "R", "R", "R"}, 8, 3},
        {WarpelId::Volume, {"FVolume Low Gain"}, 1, 1},
        {WarpelId::Pan, {"FPan Low Haas Time", "FPan Low Haas Mix", "R", "R"}, 4, 1},
        {WarpelId::Width, {"FWidth Low Gain", "R"}, 2, 0},
        {WarpelId::Delay, {"IDelay Low Time", "FDelay Low Modulation", "FDelay Low Feedback", "FDelay Low LP", "FDelay Low HP"}, 5, 2},
        {WarpelId::Shift, {"R"}, 1, 1},
        {WarpelId::Reverb, {}, 0, 1},
        {WarpelId::Dynamics, {}, 0, 0},
        {WarpelId::Oscilloscope, {}, 0, 0},
    };
    // clang-format on

    for (const auto& row : rows)
    {
        SCOPED_TRACE (getWarpelConfig (row.id).name.toStdString());
        // Fresh for each row, so neither entries nor smoothed values of an earlier module are
        // counted.
        PluginState state;
        RecordingCreator creator (state);
        creator.setModule (getWarpelConfig (row.id));
        getWarpelConfig (row.id).createParameters (creator);

        // Both sizes are asserted because the loops below compute indices from them. A module
        // without band parameters, such as Reverb, has to add none at all.
        ASSERT_EQ (creator.count(), 3 * row.bandLength);
        ASSERT_EQ (creator.smoothed.size(), static_cast<size_t> (3 * row.smoothedPerBand));
        for (int b = 0; b < 3; ++b)
        {
            auto* band = state.getModuleState (row.id)->getBand (b);
            for (int i = 0; i < row.bandLength; ++i)
            {
                // The bands follow one another in equal runs. For Drive with 8 entries per band,
                // entry 2 of band 1 is at 1 * 8 + 2 = 10.
                const auto& p = creator.parameters[static_cast<size_t> (b * row.bandLength + i)];
                // The names of the other bands are derived from the low band by swapping the band
                // word between its spaces. A bare "R" does not contain it and stays as it is.
                const auto expected =
                    row.lowBand[static_cast<size_t> (i)].replace (" Low ", " " + getBandName (b) + " ");
                EXPECT_EQ (juce::String::charToString (p.kind) + (p.kind == 'R' ? "" : p.name), expected);
                if (p.kind != 'R')
                {
                    EXPECT_TRUE (isMemberOf (p.state, band)) << "bound to its own band";
                }
            }
            for (int k = 0; k < row.smoothedPerBand; ++k)
            {
                // Same arrangement as the parameters: with 6 values per band, those of band 2
                // start at 2 * 6 = 12.
                const auto& [smoothedBand, value] =
                    creator.smoothed[static_cast<size_t> (b * row.smoothedPerBand + k)];
                EXPECT_EQ (smoothedBand, b);
                EXPECT_TRUE (isMemberOf (value, band));
            }
        }
    }

    // Time stays out of the table because its 16 entries cannot be split into three equal band
    // runs; only the count is checked.
    PluginState state;
    RecordingCreator creator (state);
    creator.setModule (getWarpelConfig (WarpelId::Time));
    getWarpelConfig (WarpelId::Time).createParameters (creator);
    EXPECT_EQ (creator.count(), 16);
}
} // namespace wr
