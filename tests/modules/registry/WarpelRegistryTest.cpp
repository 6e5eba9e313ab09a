/*
 * Pins the module registry to values written out by hand, so a changed name, flag, colour or
 * section shows up as a failing row. Expected rows are compared with the configurations built from
 * one module table that is installed for the whole process, and the tests rely on that
 * installation having happened before they run. Lookups by module and by section are checked by
 * address as well as by content, because callers are meant to share the same records. The later
 * tests hold the configurations against the text catalogue, the document state and the wave view,
 * which have to agree with them.
 */
#include "modules/WarpelTable.h"
#include "plugin/registry/WarpelParameterCreator.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/document/PluginState.h"
#include "state/schema/base/WarpelSectionState.h"
#include "texts/Texts.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace wr
{
namespace
{
    // Rows are filled by position, so the field order here is the column order of the table below.
    // Neighbouring columns of 0 and 1 convert silently, and a swapped pair would still compile.
    // The Crush row reads: no dry/wet caption, no modulation or cubic smoothing, audio smoothing
    // on with value 0, favourites on, enabled, display section 1, flags 0x1e, not a tool.
    struct ModuleRow
    {
        // Also serves as the index into the configuration table, so the rows themselves could
        // stand in another order.
        WarpelId id;
        const char* key;
        // Kept apart from hostName because the two can differ: Filter has "FilterWarpel Core" here
        // and "FilterWarpel" for the host.
        const char* legacyName;
        const char* hostName;
        const char* name;
        // Differs from name only for Compressor ("Comp") and Oscilloscope ("Scope").
        const char* shortName;
        bool dryWet, modulationSmoothing, cubic, audioSmoothing;
        int audioValue;
        bool favourites, enabled;
        int displaySection;
        int flags;
        bool tool;
        // One entry per section, compared with parameterName including the trailing space. The
        // length doubles as the expected section count, so Delay with three words must have three
        // sections.
        std::vector<const char*> sectionWords;
        // Only the first colour of a configuration is pinned; the rest of its colours are not
        // compared.
        uint32_t firstColour;
    };

    // The rows are built on the first call and live until the program ends, so the returned
    // reference stays valid for every caller.
    const std::vector<ModuleRow>& moduleRows()
    {
        // clang-format off
    static const std::vector<ModuleRow> rows{
        {WarpelId::Time, "time", "TimeWarpel", "TimeWarpel", "Time", "Time", 0, 0, 0, 1, 0, 1, 1, 0, 0x1e, 0, {""}, 0xff679937},
        {WarpelId::Crush, "crush", "CrushWarpel", "CrushWarpel", "Crush", "Crush", 0, 0, 0, 1, 0, 1, 1, 1, 0x1e, 0, {"Bits ", "Resample "}, 0xff7f43dd},
        {WarpelId::Filter, "filter", "FilterWarpel Core", "FilterWarpel", "Filter", "Filter", 0, 0, 0, 1, 0, 1, 1, 0, 0x1e, 0, {"Cutoff ", "Resonance "}, 0xff3294c6},
        {WarpelId::Pan, "pan", "PanWarpel", "PanWarpel", "Pan", "Pan", 0, 0, 0, 1, 0, 1, 1, 0, 0x1e, 0, {""}, 0xffaf3b1c},
        {WarpelId::Reverb, "reverb", "ReverbWarpel", "ReverbWarpel", "Reverb", "Reverb", 1, 0, 0, 1, 0, 1, 1, 1, 0x1e, 0, {"In ", "Out "}, 0xff50a05c},
        {WarpelId::Volume, "volume", "VolumeWarpel", "VolumeWarpel", "Volume", "Volume", 0, 0, 1, 0, 0, 1, 1, 0, 0x1e, 0, {""}, 0xffbfa228},
        {WarpelId::Delay, "delay", "DelayWarpel", "DelayWarpel", "Delay", "Delay", 1, 0, 0, 1, 0, 1, 0, 0, 0x1e, 0, {"Send ", "Volume ", "Time "}, 0xff319985},
        {WarpelId::Width, "width", "WidthWarpel", "WidthWarpel", "Width", "Width", 0, 1, 0, 0, 0, 1, 1, 0, 0x1e, 0, {""}, 0xffb23b85},
        {WarpelId::Noise, "noise", "NoiseWarpel", "NoiseWarpel", "Noise", "Noise", 0, 1, 0, 0, 0, 1, 1, 0, 0x1e, 0, {"Volume ", "Pitch "}, 0xff5163af},
        {WarpelId::Drive, "drive", "DriveWarpel", "DriveWarpel", "Drive", "Drive", 0, 0, 0, 1, 0, 1, 1, 0, 0x1e, 0, {""}, 0xffb53030},
        {WarpelId::Dynamics, "compressor", "Compressor", "Compressor", "Compressor", "Comp", 0, 0, 0, 0, 0, 0, 1, 0, 0x0e, 1, {""}, 0xffb25510},
        {WarpelId::Liquid, "liquid", "LiquidWarpel", "LiquidWarpel", "Liquid", "Liquid", 0, 0, 0, 1, 0, 1, 1, 0, 0x1e, 0, {"Center ", "Feedback "}, 0xff319985},
        {WarpelId::Oscilloscope, "oscilloscope", "Oscilloscope", "Oscilloscope", "Oscilloscope", "Scope", 0, 0, 0, 0, 0, 0, 1, 0, 0x01, 1, {""}, 0xffb25510},
        {WarpelId::Shift, "shift", "ShiftWarpel", "ShiftWarpel", "Shift", "Shift", 0, 0, 0, 1, 1, 1, 0, 0, 0x1e, 0, {"Shift ", "Feedback "}, 0xff9e37b7},
    };
        // clang-format on
        return rows;
    }
} // namespace

TEST (WarpelRegistry, HoldsTheFourteenConfigurationsInIdOrderWithTheirNamesAndFlags)
{
    const auto& table = initWarpelConfigs();
    // Stops the test on a size mismatch before ids are used as indices. A new module therefore
    // needs a row here too.
    ASSERT_EQ (moduleRows().size(), table.size());

    for (const auto& row : moduleRows())
    {
        // Indexing by id and then comparing warpelId proves that position and id agree, which
        // direct lookups depend on.
        const auto& config = *table[static_cast<size_t> (row.id)];
        SCOPED_TRACE (row.key);
        EXPECT_EQ (config.warpelId, row.id);
        // Compares addresses: both ways of reaching a module must give the same object, not an
        // equal copy.
        EXPECT_EQ (&config, &getWarpelConfig (row.id)) << "one record per module";
        EXPECT_EQ (config.key, row.key);
        EXPECT_EQ (config.legacyName, row.legacyName);
        EXPECT_EQ (config.hostName, row.hostName);
        EXPECT_EQ (config.name, row.name);
        // The list name has no column of its own because it must equal the full name; the short
        // name is checked separately.
        EXPECT_EQ (config.listName, row.name);
        EXPECT_EQ (config.shortName, row.shortName);
        EXPECT_EQ (config.dryWetCaption, row.dryWet);
        EXPECT_EQ (config.modulationTriggerSmoothing, row.modulationSmoothing);
        EXPECT_EQ (config.cubicTriggerSmoothing, row.cubic);
        EXPECT_EQ (config.audioTriggerSmoothing, row.audioSmoothing);
        EXPECT_EQ (config.audioTriggerSmoothingValue, row.audioValue);
        EXPECT_EQ (config.hasFavouriteWaves, row.favourites);
        EXPECT_EQ (config.enabled, row.enabled);
        EXPECT_EQ (config.mainSectionIndex, row.displaySection);
        EXPECT_EQ (config.parameterFlags, row.flags);
        EXPECT_EQ (config.isTool, row.tool);
        EXPECT_EQ (config.colours[0], row.firstColour);
        // Only checks that a creator is set; it is not called here.
        EXPECT_TRUE (static_cast<bool> (config.createParameters));
        // Every module the browser lists shows its icons; Delay is never listed and has none.
        EXPECT_EQ (config.icon != nullptr, row.id != WarpelId::Delay);
        EXPECT_EQ (config.bigIcon != nullptr, row.id != WarpelId::Delay);

        // An assertion rather than an expectation, since the loop below indexes both lists with
        // the same counter. A mismatch ends the whole test, leaving later modules unchecked.
        ASSERT_EQ (config.sections.size(), row.sectionWords.size());
        for (size_t s = 0; s < config.sections.size(); ++s)
        {
            // A section carries its owner and its own position, so code holding just a section can
            // find its way back to the module.
            EXPECT_EQ (config.sections[s].warpelId, row.id);
            EXPECT_EQ (config.sections[s].sectionIndex, static_cast<int> (s));
            EXPECT_EQ (config.sections[s].parameterName, row.sectionWords[s]);
        }
    }
}

TEST (WarpelRegistry, TheProgramMustHandItAFittingModuleTable)
{
    // Without a table (nothing installed) the registry refuses to answer, naming what the program forgot.
    try
    {
        // A try block is used instead of EXPECT_THROW because the message is examined too. The
        // failure after the call is reached only if nothing was thrown.
        buildWarpelConfigs (nullptr);
        ADD_FAILURE() << "a registry without a module table answered";
    }
    catch (const std::logic_error& error)
    {
        EXPECT_NE (std::string (error.what()).find ("installWarpelTable"), std::string::npos);
    }

    // A description out of id order is refused, whichever place it is in.
    for (size_t i : {size_t{0}, size_t{5}, static_cast<size_t> (kNumWarpelIds) - 1})
    {
        // A fresh copy per round, so one swap does not carry over into the next and the installed
        // table stays untouched.
        auto swapped = getWarpelTable();
        // The modulo pairs the last place with the first: with fourteen entries, i = 13 swaps with
        // (13 + 1) % 14 = 0, while i = 5 swaps with 6.
        std::swap (swapped[i], swapped[(i + 1) % swapped.size()]);
        EXPECT_THROW (buildWarpelConfigs (&swapped), std::logic_error) << i;
    }

    // The program installed the modules' table; installing it again changes nothing, another one is refused.
    EXPECT_NO_THROW (installWarpelTable (getWarpelTable()));
    // Equal in content but at another address, so its refusal shows that identity decides, not
    // equality.
    static const WarpelTable other = getWarpelTable();
    EXPECT_THROW (installWarpelTable (other), std::logic_error);
    // Builds a second set directly from the installed table and compares it with the shared one,
    // showing that the failed attempts above left both usable.
    const auto rebuilt = buildWarpelConfigs (&getWarpelTable());
    for (size_t i = 0; i < rebuilt.size(); ++i)
        EXPECT_EQ (rebuilt[i]->hostName, initWarpelConfigs()[i]->hostName);
}

TEST (WarpelRegistry, SectionNamesAndLabels)
{
    // Name and label are separate from the parameter word: section 0 of Reverb has the word "In ",
    // the name "Send" and the label "Reverb Send".
    struct Row
    {
        SectionId id;
        const char* name;
        const char* label;
    };
    const Row rows[]{
        {{WarpelId::Noise, 0}, "Noise", "Volume"},
        {{WarpelId::Reverb, 0}, "Send", "Reverb Send"},
        {{WarpelId::Reverb, 1}, "Volume", "Reverb Volume"},
        {{WarpelId::Dynamics, 0}, "Compressor", "Volume"},
        {{WarpelId::Time, 0}, "Time", ""},
        {{WarpelId::Delay, 2}, "Time", ""},
        {{WarpelId::Pan, 0}, "Pan", "Pan"},
        {{WarpelId::Filter, 1}, "Resonance", "Resonance"},
        {{WarpelId::Drive, 0}, "Drive", "Drive"},
        {{WarpelId::Liquid, 0}, "Center", "Center"},
    };
    for (const auto& row : rows)
    {
        const auto& section = getSectionConfig (row.id);
        EXPECT_EQ (section.name, row.name);
        EXPECT_EQ (section.label, row.label);
    }
}

TEST (WarpelRegistry, SectionValuesAndFollowerFlags)
{
    // flags: follower mode shown, filters, shift, follow/duck modes, makeup, envelope follower
    const struct
    {
        SectionId section;
        float firstValue;
        bool smoothing, wrapped;
        // Compared exactly, without a tolerance, so the configuration must hold the same float as
        // the literal.
        float defaultSmoothing;
        int intValue;
        // One digit per flag in the order given above. "110101" for Reverb means mode shown,
        // filters, no shift, follow/duck modes, no makeup, envelope follower.
        const char* flags;
        int firstDepth;
        // clang-format off
    } rows[]{
        {{WarpelId::Time, 0}, 1.0f, false, false, 0.0f, 0, "111000", 2},
        {{WarpelId::Crush, 0}, 1.0f, true, false, 0.0f, 0, "111001", 2},
        {{WarpelId::Crush, 1}, 1.0f, true, false, 0.4f, 0, "111001", 2},
        {{WarpelId::Filter, 0}, 1.0f, true, false, 0.4f, 1, "111001", 2},
        {{WarpelId::Filter, 1}, -1.0f, true, false, 0.4f, 1, "111001", 2},
        {{WarpelId::Pan, 0}, 0.0f, true, false, 0.4f, 1, "011001", 2},
        {{WarpelId::Reverb, 0}, 1.0f, true, false, 0.0f, 0, "110101", 2},
        {{WarpelId::Reverb, 1}, 1.0f, true, true, 0.0f, 0, "110101", 2},
        {{WarpelId::Volume, 0}, 1.0f, true, false, 0.4f, 0, "111000", 2},
        {{WarpelId::Delay, 0}, 1.0f, true, false, 0.4f, 0, "110101", 2},
        {{WarpelId::Delay, 1}, 1.0f, true, false, 0.4f, 0, "110101", 2},
        {{WarpelId::Delay, 2}, 0.0f, true, false, 0.0f, 1, "111000", 2},
        {{WarpelId::Width, 0}, 0.0f, true, false, 0.4f, 1, "111001", 2},
        {{WarpelId::Noise, 0}, 1.0f, true, false, 0.4f, 0, "100101", 2},
        {{WarpelId::Noise, 1}, 0.0f, true, false, 0.4f, 0, "001001", 1},
        {{WarpelId::Drive, 0}, 0.0f, true, false, 0.4f, 2, "111001", 2},
        {{WarpelId::Dynamics, 0}, 1.0f, false, false, 0.0f, 0, "010011", 2},
        {{WarpelId::Liquid, 0}, 1.0f, true, false, 0.4f, 1, "111001", 2},
        {{WarpelId::Liquid, 1}, 1.0f, true, false, 0.4f, 1, "111001", 2},
        {{WarpelId::Oscilloscope, 0}, 1.0f, false, false, 0.0f, 0, "111000", 2},
        {{WarpelId::Shift, 0}, 1.0f, true, false, 0.4f, 0, "111001", 2},
        {{WarpelId::Shift, 1}, 1.0f, true, false, 0.4f, 0, "111001", 2},
    };
    // clang-format on
    for (const auto& row : rows)
    {
        const auto& s = getSectionConfig (row.section);
        // Names the module and section in failure output, since the rows carry no text of their
        // own.
        SCOPED_TRACE (getWarpelConfig (row.section.warpelId).name + " " +
                      juce::String (row.section.localSectionIndex));
        EXPECT_EQ (s.firstValue, row.firstValue);
        EXPECT_EQ (s.lfoSmoothing, row.smoothing);
        EXPECT_EQ (s.zeroBreakpointMarks, row.wrapped);
        EXPECT_EQ (s.defaultLfoSmoothing, row.defaultSmoothing);
        EXPECT_EQ (s.intValue, row.intValue);
        std::string flags;
        // The order of this list fixes the meaning of the digits and must match the strings in the
        // rows. Joining them lets one failure show the whole pattern.
        for (bool flag : {s.followerModeShown, s.envelopeFilters, s.envelopeShift, s.followDuckModes,
                          s.hasMakeup, s.hasEnvelopeFollower})
            flags += flag ? '1' : '0';
        EXPECT_EQ (flags, row.flags);
        EXPECT_EQ (s.followerDepthFactors[0], row.firstDepth);
        // The third factor is four times the first: 2 gives 8, and the pitch section of Noise with
        // 1 gives 4. The factor between them is not checked.
        EXPECT_EQ (s.followerDepthFactors[2], 4 * row.firstDepth);
    }
}

TEST (WarpelRegistry, TextsComeFromTheCatalogue)
{
    auto& texts = Texts::get();
    // Configurations point at catalogue entries, so the address is compared rather than the
    // wording; editing a text does not break this test.
    EXPECT_EQ (getWarpelConfig (WarpelId::Dynamics).description,
               &texts.warpelRackWarpelScreenTeaserCompressor);
    EXPECT_EQ (getWarpelConfig (WarpelId::Time).description, &texts.warpelRackWarpelScreenTeaserTime);
    EXPECT_EQ (getWarpelConfig (WarpelId::Delay).description, nullptr) << "Delay has no description";

    const struct
    {
        SectionId section;
        // Index into the section's tips. A tip without text points at the shared empty entry
        // instead of being null.
        size_t tip;
        const TextEntry* text;
    } rows[]{
        {{WarpelId::Time, 0}, 0, &texts.lfoLength},
        {{WarpelId::Time, 0}, 4, &texts.emptyText},
        {{WarpelId::Reverb, 1}, 4, &texts.envelopeFollowerThresholdWarpelRackReverbVolume},
        {{WarpelId::Delay, 1}, 5, &texts.envelopeFollowerAmountWarpelRackReverbSend},
        {{WarpelId::Crush, 1}, 5, &texts.envelopeFollowerAmountWarpelRackCrushDecimate},
        {{WarpelId::Shift, 0}, 4, &texts.envelopeFollowerThresholdWarpelRackShiftShift},
        {{WarpelId::Oscilloscope, 0}, 0, &texts.lfoLengthOscilloscope},
        {{WarpelId::Oscilloscope, 0}, 5, &texts.emptyText},
    };
    for (const auto& row : rows)
        EXPECT_EQ (getSectionConfig (row.section).tips[row.tip], row.text)
            << static_cast<int> (row.section.warpelId) << " " << row.section.localSectionIndex << " "
            << row.tip;

    // Walks every tip of every section, so code showing tips may dereference them without a null
    // check. Descriptions give no such promise, as Delay shows.
    for (const auto* config : initWarpelConfigs())
        for (const auto& section : config->sections)
            for (const auto* tip : section.tips)
                EXPECT_NE (tip, nullptr);
}

TEST (WarpelRegistry, SectionLookupFallsBackToTheFirstSectionAndToTime)
{
    EXPECT_EQ (&getSectionConfig ({WarpelId::None, 0}), &getWarpelConfig (WarpelId::Time).sections[0]);
    // An unknown module drops the section index as well: index 1 is not carried over to Time.
    EXPECT_EQ (&getSectionConfig ({static_cast<WarpelId> (-3), 1}),
               &getWarpelConfig (WarpelId::Time).sections[0]);
    // With a valid module only the index falls back, so the result stays within Crush, both above
    // the range and below zero.
    EXPECT_EQ (&getSectionConfig ({WarpelId::Crush, 5}), &getWarpelConfig (WarpelId::Crush).sections[0]);
    EXPECT_EQ (&getSectionConfig ({WarpelId::Crush, -1}), &getWarpelConfig (WarpelId::Crush).sections[0]);
    EXPECT_EQ (getSectionConfig ({WarpelId::Crush, 1}).parameterName, "Resample ");
    EXPECT_EQ (&getWarpelConfig (WarpelId::None), &getWarpelConfig (WarpelId::Time));
}

TEST (WarpelRegistry, NamesAndModuleOrders)
{
    // The names come back in id order, not in the order passed in.
    EXPECT_EQ (getWarpelNames ({WarpelId::Dynamics, WarpelId::Time}),
               juce::StringArray ({"Time", "Compressor"}));
    // None is skipped here, whereas getWarpelConfig answers it with Time.
    EXPECT_EQ (getWarpelNames ({WarpelId::None, WarpelId::Shift}), juce::StringArray ({"Shift"}));

    // Twelve of the fourteen ids; 6 and 13 are absent, the places of Delay and Shift, whose rows
    // are disabled.
    const std::vector<int> order{0, 9, 8, 2, 11, 1, 5, 3, 4, 7, 10, 12};
    ASSERT_EQ (getDefaultWarpelOrder().size(), order.size());
    for (size_t i = 0; i < order.size(); ++i)
    {
        EXPECT_EQ (static_cast<int> (getDefaultWarpelOrder()[i]), order[i]);
        EXPECT_TRUE (getWarpelConfig (getDefaultWarpelOrder()[i]).enabled);
    }

    // Works on a copy. The preset filter is the default order without its last entry, 12, and in
    // the same sequence.
    auto filter = getDefaultWarpelOrder();
    filter.pop_back();
    EXPECT_EQ (getPresetFilterWarpelIds(), filter);
}

TEST (WarpelRegistry, SectionsMatchTheModuleStates)
{
    // Ports and host parameters walk the configuration's sections over the state's sections: they must agree
    // on the count and on which sections carry an envelope follower.
    PluginState state;
    for (const auto* config : initWarpelConfigs())
    {
        SCOPED_TRACE (config->key.toStdString());
        // Only the first band of each module is compared with the configuration.
        auto* band = state.getModuleState (config->warpelId)->getBand (0);
        ASSERT_NE (band, nullptr);
        // Must hold before the loop, which uses one index for both section lists.
        ASSERT_EQ (band->m_sections.size(), config->sections.size());
        for (size_t s = 0; s < config->sections.size(); ++s)
            EXPECT_EQ (band->m_sections[s]->getEnvelopeFollowerState() != nullptr,
                       config->sections[s].hasEnvelopeFollower)
                << "section " << s;
    }
}

TEST (WarpelRegistry, WaveConfigsAnswerForEveryModule)
{
    const auto& waves = getWarpelWaveConfigs();
    EXPECT_EQ (waves.getName (WarpelId::Crush), "Crush");
    EXPECT_EQ (waves.getName (WarpelId::Dynamics), "Compressor");
    EXPECT_FALSE (waves.isEnabled (WarpelId::Delay));
    EXPECT_FALSE (waves.isEnabled (WarpelId::Shift));
    // Favourites and enabling are independent: Shift is disabled yet has favourite waves, while
    // Oscilloscope is enabled without them.
    EXPECT_TRUE (waves.hasFavouriteWaves (WarpelId::Shift));
    EXPECT_FALSE (waves.hasFavouriteWaves (WarpelId::Oscilloscope));
    EXPECT_EQ (waves.getNumSections (WarpelId::Delay), 3);
    // The wave view hands out the section's own factory waves by reference, not a copy.
    EXPECT_EQ (&waves.getFactoryWaves (WarpelId::Filter, 1),
               &getSectionConfig ({WarpelId::Filter, 1}).factoryWaves);
}
} // namespace wr
