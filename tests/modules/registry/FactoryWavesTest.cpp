/*
 * Checks the built-in waves from both ends: the section configurations that offer them by name and
 * the embedded resources that hold their points. Resources go through decode to become a wave
 * model, and levels strips a model down to its y values for the shape checks. The first tests
 * compare names and resources with the configurations; the later ones walk the embedded list and
 * judge the decoded points. The last two hold the provider, the favourites folder and the cache to
 * those same configurations and to decode, so a wrong entry tends to show in more than one test.
 */
#include "modulation/wave/FactoryWaveProvider.h"
#include "modulation/wave/WarpelFavoriteWaveHandler.h"
#include "modulation/wave/WaveStateModelCache.h"
#include "plugin/registry/WarpelRegistry.h"
#include "resources/EmbeddedResourceList.h"
#include "state/plugin/wave/WaveTransferFormats.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace wr
{
namespace
{
    // Unpacks one gzip-compressed resource into a new model that the caller owns. A null result
    // means the reader refused the stream, so callers assert on it before touching the points. The
    // input stream is told not to copy, so it reads straight from the resource's memory.
    std::unique_ptr<WaveStateModel> decode (const BinaryObject& resource)
    {
        auto wave = std::unique_ptr<WaveStateModel> (WaveStateModel::createEmpty());
        juce::MemoryInputStream input (resource.data, static_cast<size_t> (resource.size), false);
        if (!readWaveFromGzipStream (*wave, input))
            return nullptr;
        return wave;
    }

    // Keeps the order of the points: entry i belongs to point i. The x positions and factors are
    // dropped, so a check that needs those has to take the model as well.
    std::vector<float> levels (const WaveStateModel& wave)
    {
        std::vector<float> ys;
        for (const auto& p : wave.getPoints())
            ys.push_back (p->y);
        return ys;
    }

    // Expected content of one section. An empty groups list demands that the section offers no
    // factory waves, as for Dynamics. A null firstResource leaves out the check of the opening
    // wave, name included, as in the rows of Delay's first two sections.
    struct SectionRow
    {
        SectionId section;
        std::vector<const char*> groups;
        const char* firstResource; // of every group
        const char* firstName;
    };
} // namespace

// The order of the rows' group names is part of the check, since groups are compared index by
// index. Sections of one module can open with the same resource and still name it differently:
// flat_bottom.wave reads "1 Bit" in Crush section 0 and "8.82Hz" in section 1.
TEST (FactoryWaves, EverySectionListsItsGroupsInOrder)
{
    // clang-format off
    const SectionRow rows[]{
        {{WarpelId::Time, 0}, {"Basic", "Stutter 1", "Stutter 2", "Scratch", "Tape", "Pitch", "Rev", "Pattern 1", "Pattern 2"}, "flat_top.wave", "No time offset"},
        {{WarpelId::Crush, 0}, {"Basic", "Rhythm 1", "Rhythm 2", "Hit", "Sweep", "Pump"}, "flat_bottom.wave", "1 Bit"},
        {{WarpelId::Crush, 1}, {"Basic", "Rhythm 1", "Rhythm 2", "Hit", "Sweep", "Pump"}, "flat_bottom.wave", "8.82Hz"},
        {{WarpelId::Filter, 0}, {"Basic", "Edge", "Rhythm 1", "Rhythm 2", "Sweep", "Creative"}, "flat_bottom.wave", "20.6Hz"},
        {{WarpelId::Filter, 1}, {"Basic", "Edge", "Rhythm 1", "Rhythm 2", "Sweep", "Creative"}, "flat_bottom.wave", "0%"},
        {{WarpelId::Pan, 0}, {"Basic", "Edge", "Rhythm 1", "Rhythm 2", "Creative"}, "flat_center.wave", "Center"},
        {{WarpelId::Reverb, 0}, {"Basic", "Hit", "Pump", "Sweep", "Rhythm 1", "Rhythm 2"}, "flat_bottom.wave", "0%"},
        {{WarpelId::Reverb, 1}, {"Basic", "Hit", "Pump", "Sweep", "Rhythm 1", "Rhythm 2"}, "flat_bottom.wave", "0%"},
        {{WarpelId::Volume, 0}, {"Basic", "Sidechain", "Trim", "Rhythm 1", "Rhythm 2"}, "flat_bottom.wave", "-Inf"},
        {{WarpelId::Delay, 0}, {"Basic", "Pattern"}, nullptr, nullptr},
        {{WarpelId::Delay, 1}, {"Basic", "Pattern"}, nullptr, nullptr},
        {{WarpelId::Delay, 2}, {"Basic"}, "flat_center.wave", ""},
        {{WarpelId::Width, 0}, {"Basic", "Accent 1", "Accent 2", "Rhythm 1", "Rhythm 2", "Creative"}, "flat_bottom.wave", "Mono"},
        {{WarpelId::Noise, 0}, {"Basic", "Hit", "Pump", "Sweep", "Rhythm 1", "Rhythm 2"}, "flat_bottom.wave", "-Inf"},
        {{WarpelId::Noise, 1}, {"Basic", "Accent", "Subtle", "Riser", "Sweep", "Rhythm 1", "Rhythm 2"}, "flat_center.wave", "Center"},
        {{WarpelId::Drive, 0}, {"Basic", "Sweep 1", "Sweep 2", "1-Beat", "Hit 1", "Hit 2", "Rhythm 1", "Rhythm 2"}, "flat_bottom.wave", "0%"},
        {{WarpelId::Dynamics, 0}, {}, nullptr, nullptr},
        {{WarpelId::Liquid, 0}, {"Basic", "Sweep 1", "Sweep 2", "Steps", "Rhythm", "Creative"}, "flat_center.wave", "659Hz"},
        {{WarpelId::Liquid, 1}, {"Basic", "Sweep 1", "Sweep 2", "Steps", "Rhythm", "Creative"}, "flat_center.wave", "50%"},
        {{WarpelId::Oscilloscope, 0}, {}, nullptr, nullptr},
        {{WarpelId::Shift, 0}, {"Basic", "Sidechain", "Trim", "Rhythm 1", "Rhythm 2"}, "flat_bottom.wave", "Bottom"},
        {{WarpelId::Shift, 1}, {"Basic", "Sidechain", "Trim", "Rhythm 1", "Rhythm 2"}, "flat_bottom.wave", "Bottom"},
    };
    // clang-format on

    for (const auto& row : rows)
    {
        const auto& groups = getSectionConfig (row.section).factoryWaves;
        SCOPED_TRACE (getWarpelConfig (row.section.warpelId).name + " " +
                      juce::String (row.section.localSectionIndex));
        // Has to stop the test on a mismatch, because the loop below uses the configuration's
        // index on row.groups and would read past its end if the configuration had more groups.
        ASSERT_EQ (groups.size(), row.groups.size());
        for (size_t g = 0; g < groups.size(); ++g)
        {
            EXPECT_EQ (groups[g].name, row.groups[g]);
            // Asserted for all waves of the group before the resource of wave 0 is dereferenced
            // below.
            for (const auto& entry : groups[g].waves)
                ASSERT_NE (entry.resource, nullptr) << groups[g].name;
            if (row.firstResource != nullptr)
            {
                // Index 0 is looked at in each group, not only the first, so the neutral wave
                // keeps the same slot whichever group is open.
                EXPECT_EQ (groups[g].waves[0].resource->name, row.firstResource);
                EXPECT_EQ (groups[g].waves[0].name, row.firstName);
            }
        }
    }
}

// The note is appended to the names of one group only, and the comparison works both ways: a Basic
// wave without it fails, and so does a wave of another group that has it.
TEST (FactoryWaves, TimeGroupsCarryTheBasicNoteOnlyInBasic)
{
    const auto& groups = getSectionConfig ({WarpelId::Time, 0}).factoryWaves;
    const juce::String note =
        " (This wave is especially useful when Time Range is set to very short timings for "
        "vinyl/tape wow/flutter and chorus/flanger effects).";
    for (const auto& group : groups)
        for (int i = 1; i < WarpelFactoryWave::numWaves; ++i)
            EXPECT_EQ (group.waves[static_cast<size_t> (i)].name.endsWith (note), group.name == "Basic")
                << group.waves[static_cast<size_t> (i)].name;
    EXPECT_EQ (groups[0].waves[1].name, "Sine" + note);
    EXPECT_EQ (groups[1].waves[3].name, "Repeat 1 2 4 8");
    // Slot, display name and resource number are independent of each other: slot 3 shows "Repeat 1
    // 2 4 8" but is stored as time_stutter_b1.wave.
    EXPECT_EQ (groups[1].waves[3].resource->name, "time_stutter_b1.wave");
    EXPECT_EQ (groups[5].waves[5].resource->name, "time_pattern_6.wave");
    // Slot 0 is the flat wave, so numbered waves start at slot 1. The second pattern group
    // continues after the eight of the first: slot 8 gives 8 + 8 = 16.
    EXPECT_EQ (groups[8].waves[8].name, "Pattern 16");
}

// Pins entries where a name or a resource does not follow from the section's own pattern, which
// makes them easy to break when a configuration is edited or tidied up.
TEST (FactoryWaves, NamesThatOtherModulesShare)
{
    const auto& pan = getSectionConfig ({WarpelId::Pan, 0}).factoryWaves;
    EXPECT_EQ (pan[0].waves[3].name, "Right to left");
    EXPECT_EQ (pan[0].waves[3].resource->name, "basics_ramp_up.wave");
    // Group 3 is "Rhythm 2", so slot 2 carries number 8 + 2 = 10 although its resource is numbered
    // 0 and belongs to another module's set.
    EXPECT_EQ (pan[3].waves[2].resource->name, "width_rhythm_0.wave") << "Rhythm 10 is a Width wave";
    EXPECT_EQ (pan[3].waves[8].name, "Rhythm 16");
    EXPECT_EQ (pan[3].waves[8].resource->name, "filter_rhythm_2.wave");

    const auto& crush = getSectionConfig ({WarpelId::Crush, 1}).factoryWaves;
    // The top level is named by its value in the section's unit. This is the text
    // formatResampleRate gives for 1.0, just as "21.1kHz" and "+24.00st" below are the texts of
    // formatNormalisedFrequency and formatPitchSemitones for 1.0.
    EXPECT_EQ (crush[0].waves[1].name, "44.1kHz");
    EXPECT_EQ (crush[3].waves[2].name, "Hit 1 (works best with LFO Length at 1/4 or 1/2)");
    // Both Crush sections have the same group names, yet their lists cannot be merged into one:
    // slot 6 of "Sweep" points to a different resource in each.
    EXPECT_EQ (crush[4].waves[6].resource->name, "resample_edge_2.wave")
        << "Sweep 5 differs between the sections";
    EXPECT_EQ (getSectionConfig ({WarpelId::Crush, 0}).factoryWaves[4].waves[6].resource->name,
               "crush_bits_sweep_5.wave");

    const auto& pitch = getSectionConfig ({WarpelId::Noise, 1}).factoryWaves;
    EXPECT_EQ (pitch[0].waves[1].name, "+24.00st");
    EXPECT_EQ (pitch[0].waves[1].resource->name, "flat_top.wave");
    EXPECT_EQ (getSectionConfig ({WarpelId::Filter, 0}).factoryWaves[0].waves[1].name, "21.1kHz");
    EXPECT_EQ (getSectionConfig ({WarpelId::Liquid, 0}).factoryWaves[0].waves[8].resource->name,
               "basics_adsr_flipped.wave");

    const auto& delay = getSectionConfig ({WarpelId::Delay, 0}).factoryWaves;
    // A wave may go without a display name, but its resource still has to be the right one.
    EXPECT_TRUE (delay[1].waves[4].name.isEmpty());
    EXPECT_EQ (delay[1].waves[4].resource->name, "delay_send_4.wave");
    EXPECT_EQ (getSectionConfig ({WarpelId::Delay, 1}).factoryWaves[1].waves[0].resource->name,
               "delay_volume_0.wave");
}

// Coverage is checked in both directions, embedded against offered and offered against embedded,
// so neither a forgotten configuration entry nor a forgotten resource gets through.
TEST (FactoryWaves, EveryEmbeddedWaveDecodesWithinItsLimitsAndIsOffered)
{
    // A set, because several sections may offer the same resource; flat_bottom.wave counts once
    // however often it is listed.
    std::set<juce::String> offered;
    for (const auto* config : initWarpelConfigs())
        for (const auto& section : config->sections)
            for (const auto& group : section.factoryWaves)
                for (const auto& entry : group.waves)
                    offered.insert (entry.resource->name);

    // With an empty list the loop below would run zero times and check nothing.
    ASSERT_FALSE (EmbeddedResourceList::wave.empty());
    std::set<juce::String> embedded;
    for (const auto* resource : EmbeddedResourceList::wave)
    {
        SCOPED_TRACE (resource->name.toStdString());
        embedded.insert (resource->name);
        EXPECT_EQ (offered.count (resource->name), 1u) << "generated but never offered";

        const auto wave = decode (*resource);
        ASSERT_NE (wave, nullptr);
        const auto& points = wave->getPoints();
        // Two points are the least a wave may have; the upper limit below is the model's own.
        ASSERT_GE (points.size(), 2u);
        EXPECT_LE (points.size(), static_cast<size_t> (WaveConstants::maxPoints));
        // Starting at -1 lets the first point sit at x = 0 while a negative x fails. Each later x
        // must be strictly greater than the one before: 0, 5, 5 fails at the third point because 5
        // is not greater than 5.
        int lastX = -1;
        for (const auto& p : points)
        {
            EXPECT_GT (p->x, lastX);
            // The end of the period is excluded, so the last point has to lie before periodLength.
            EXPECT_LT (p->x, WaveConstants::periodLength);
            EXPECT_GE (p->y, -1.0f);
            EXPECT_LE (p->y, 1.0f);
            EXPECT_GE (p->factor, 1);
            lastX = p->x;
        }
    }
    for (const auto& name : offered)
        EXPECT_EQ (embedded.count (name), 1u) << name;
}

// Maps a resource name to a check of its decoded shape, then runs the checks while walking the
// embedded list. A check receives the y values and the model, since some shapes are judged by the
// factors of their points as well as by their levels.
TEST (FactoryWaves, ShapesFitTheirNames)
{
    using Check = std::function<void (const std::vector<float>&, const WaveStateModel&)>;

    // Returns a check that holds its own copy of level, so it stays valid after this call has
    // ended. The comparison is exact: a flat wave has to store precisely 1, -1 or 0.
    const auto constantAt = [] (float level) -> Check
    {
        return [level] (const std::vector<float>& ys, const WaveStateModel&)
        {
            for (auto y : ys)
                EXPECT_EQ (y, level);
        };
    };
    // Counts changes of sign around the closed cycle; the modulo pairs the last point with the
    // first. Zero counts as the upper side. For 0, 1, 0, -1 the changes are 0 to -1 and, across
    // the wrap, -1 to 0, which makes 2: one full oscillation per period.
    const auto crossingsOfTheMiddle = [] (const std::vector<float>& ys)
    {
        int crossings = 0;
        for (size_t i = 0; i < ys.size(); ++i)
            crossings += (ys[i] >= 0.0f) != (ys[(i + 1) % ys.size()] >= 0.0f);
        return crossings;
    };
    // Direction is 1 for rising and -1 for falling. Equal neighbours pass either way, so a flat
    // wave is monotonic in both directions; the ramp checks therefore compare the first and last
    // level too. With direction -1, a step from 0.2 to 0.5 gives 0.3 * -1 = -0.3 and fails.
    const auto monotonic = [] (const std::vector<float>& ys, int direction)
    {
        for (size_t i = 1; i < ys.size(); ++i)
            if ((ys[i] - ys[i - 1]) * static_cast<float> (direction) < 0.0f)
                return false;
        return true;
    };
    // Counts levels by exact float equality, so two values that differ only by rounding count as
    // two levels.
    const auto distinct = [] (const std::vector<float>& ys)
    { return std::set<float> (ys.begin(), ys.end()).size(); };

    // Keys are resource names without their extension. The lambdas refer to the helpers above by
    // reference, so the map must not outlive this test body. Each key has to match an embedded
    // wave, or the count at the end fails.
    const std::map<juce::String, Check> checks{
        {"flat_top", constantAt (1.0f)},
        {"flat_bottom", constantAt (-1.0f)},
        {"flat_center", constantAt (0.0f)},
        {"basics_sine",
         [&] (auto& ys, auto&)
         {
             EXPECT_EQ (crossingsOfTheMiddle (ys), 2);
             EXPECT_FLOAT_EQ (*std::max_element (ys.begin(), ys.end()), 1.0f);
             EXPECT_FLOAT_EQ (*std::min_element (ys.begin(), ys.end()), -1.0f);
         }},
        {"basics_sine_full",
         [&] (auto& ys, auto& wave)
         {
             EXPECT_EQ (crossingsOfTheMiddle (ys), 2);
             // What sets this wave apart from the stepped ones is the factor: 1 on every point
             // here, 3 on every point of a step.
             for (const auto& p : wave.getPoints())
                 EXPECT_EQ (p->factor, 1) << "smooth points";
         }},
        {"basics_ramp_up",
         [&] (auto& ys, auto&)
         {
             EXPECT_TRUE (monotonic (ys, 1));
             EXPECT_LT (ys.front(), ys.back());
         }},
        {"basics_ramp_up_edge",
         [&] (auto& ys, auto&)
         {
             EXPECT_TRUE (monotonic (ys, 1));
             EXPECT_LT (ys.front(), ys.back());
         }},
        {"basics_ramp_down",
         [&] (auto& ys, auto&)
         {
             EXPECT_TRUE (monotonic (ys, -1));
             EXPECT_GT (ys.front(), ys.back());
         }},
        {"basics_ramp_down_edge",
         [&] (auto& ys, auto&)
         {
             EXPECT_TRUE (monotonic (ys, -1));
             EXPECT_GT (ys.front(), ys.back());
         }},
        {"basics_square", [&] (auto& ys, auto&) { EXPECT_EQ (distinct (ys), 2u); }},
        {"basics_square_edge", [&] (auto& ys, auto&) { EXPECT_EQ (distinct (ys), 2u); }},
        {"basics_triangle",
         [&] (auto& ys, auto&)
         {
             // Splits the wave at its highest point, which belongs to both halves. For -1, 1, -1
             // the rising half is -1, 1 and the falling half is 1, -1. With several equal maxima
             // the first is taken, and the falling half tolerates the plateau that follows.
             const auto top = std::max_element (ys.begin(), ys.end());
             EXPECT_TRUE (monotonic ({ys.begin(), top + 1}, 1));
             EXPECT_TRUE (monotonic ({top, ys.end()}, -1));
             // Without this a plain falling ramp would pass, because its rising half would be a
             // single value.
             EXPECT_NE (top, ys.begin());
         }},
        {"basics_adsr",
         [&] (auto& ys, auto&)
         {
             // Begins and ends exactly at the bottom, so that the envelope closes when the period
             // repeats.
             EXPECT_EQ (ys.front(), -1.0f);
             EXPECT_EQ (ys.back(), -1.0f);
             EXPECT_EQ (*std::max_element (ys.begin(), ys.end()), 1.0f);
         }},
        {"time_tapestop_1",
         [&] (auto& ys, auto&)
         {
             // Slowing down: the offset falls ever faster, not along a straight line.
             EXPECT_TRUE (monotonic (ys, -1));
             // Compares the middle entry of the list with the mean of both ends. Levels of 1, 0.8,
             // -1 pass because 0.8 is above 0, while a straight 1, 0, -1 fails.
             EXPECT_GT (ys[ys.size() / 2], 0.5f * (ys.front() + ys.back()));
         }},
        {"time_tapestop_2",
         [&] (auto& ys, auto&)
         {
             EXPECT_TRUE (monotonic (ys, -1));
             EXPECT_GT (ys[ys.size() / 2], 0.5f * (ys.front() + ys.back()));
         }},
    };

    // Repeats, stutters and rhythms are steps: hard corners in pairs that hold a level.
    const auto isStepped = [] (const juce::String& name)
    {
        // Decides by name alone. A new stepped wave is checked only if its name fits one of these
        // patterns, and a smooth wave that happens to fit one will fail.
        return name.startsWith ("time_repeat") || name.startsWith ("time_stutter_b") ||
               name.startsWith ("time_syncopes") || name.contains ("_rhythm_") ||
               name.startsWith ("time_triplet");
    };

    // Both counters guard against a run that passes because no name matched.
    int checked = 0, stepped = 0;
    for (const auto* resource : EmbeddedResourceList::wave)
    {
        // Cuts from the last dot on: "flat_top.wave" becomes "flat_top", the form the map and the
        // name patterns use.
        const auto name = resource->name.upToLastOccurrenceOf (".", false, false);
        SCOPED_TRACE (name.toStdString());
        const auto wave = decode (*resource);
        ASSERT_NE (wave, nullptr);
        const auto ys = levels (*wave);

        if (const auto found = checks.find (name); found != checks.end())
        {
            found->second (ys, *wave);
            ++checked;
        }
        if (isStepped (name))
        {
            ++stepped;
            // A rhythm needs at least two levels; a flat wave would otherwise pass the pair check
            // below.
            EXPECT_GE (distinct (ys), 2u);
            // An even count keeps ys[i + 1] inside the list. Levels 1, 1, -1, -1 form two held
            // steps, whereas 1, -1, -1, 1 fails at its first pair.
            ASSERT_EQ (ys.size() % 2, 0u);
            for (size_t i = 0; i < ys.size(); i += 2)
                EXPECT_EQ (ys[i], ys[i + 1]) << "a step holds its level";
            for (const auto& p : wave->getPoints())
                EXPECT_EQ (p->factor, 3);
        }
    }
    // Falls short as soon as a wave named in the map is renamed or dropped from the embedded list.
    EXPECT_EQ (checked, static_cast<int> (checks.size()));
    EXPECT_GT (stepped, 100);
}

TEST (FactoryWaves, TheProductProviderAndFavouritesFollowTheConfigurations)
{
    // Declared before the provider that is given it, hence destroyed after it.
    WaveStateModelCache cache;
    DefaultFactoryWaveProvider provider (getWarpelWaveConfigs(), cache);
    for (const auto* config : initWarpelConfigs())
        for (const auto& section : config->sections)
        {
            const SectionId id{config->warpelId, section.sectionIndex};
            // Asserted, since the loop below would otherwise go through groups the configuration
            // does not have.
            ASSERT_EQ (provider.getNumGroups (id), static_cast<int> (section.factoryWaves.size()));
            for (int g = 0; g < provider.getNumGroups (id); ++g)
                EXPECT_EQ (provider.getNumWaves (id, g), WarpelFactoryWave::numWaves);
        }

    // Every group of Time starts with the same decoded wave: flat at the top.
    const auto* noOffset = provider.getWave ({WarpelId::Time, 0}, 0, 0);
    ASSERT_NE (noOffset, nullptr);
    // Compares addresses, not contents: the same resource must lead to one shared decoded model,
    // whichever group it is asked for through.
    for (int g = 0; g < provider.getNumGroups ({WarpelId::Time, 0}); ++g)
        EXPECT_EQ (provider.getWave ({WarpelId::Time, 0}, g, 0), noOffset);
    for (auto y : levels (*noOffset))
        EXPECT_EQ (y, 1.0f);
    EXPECT_EQ (provider.getWaveName ({WarpelId::Liquid, 1}, 5, 8), "Creative 8");

    juce::MessageManager::getInstance();
    // Only picks an unused path in the temporary folder; nothing exists there yet.
    const auto product = juce::File::createTempFile ("product");
    {
        // The inner scope ends the handler's life before its folder is deleted.
        WarpelFavoriteWaveHandler favourites (product, getWarpelWaveConfigs());
        const auto folder = product.getChildFile ("favoriteWaves");
        // A missing folder fails, and so does a superfluous one: a module has a folder exactly
        // when it is enabled and keeps favourites.
        for (const auto* config : initWarpelConfigs())
            EXPECT_EQ (folder.getChildFile (config->name).isDirectory(),
                       config->enabled && config->hasFavouriteWaves)
                << config->name;
        // Ties slot number 13 to Shift, so a change in the order of the slots shows up here.
        EXPECT_EQ (favourites.getSlots (13)->folderPath, folder.getChildFile ("Shift").getFullPathName());
    }
    product.deleteRecursively();
}

// The cache reads every embedded wave in room it keeps from one wave to the next: each decodes to what the
// general reader of a ".wave" stream makes of it, whatever the waves read before it left in that room.
TEST (FactoryWaves, TheCacheDecodesEveryEmbeddedWaveAsTheStreamReaderDoes)
{
    // One cache serves the whole loop. A new one for each wave would never show values left behind
    // by the wave before.
    WaveStateModelCache cache;
    int compared = 0;
    for (const auto* resource : EmbeddedResourceList::wave)
    {
        SCOPED_TRACE (resource->name.toStdString());
        const auto expected = decode (*resource);
        ASSERT_NE (expected, nullptr);
        const auto& cached = cache.getWave (resource->data, static_cast<size_t> (resource->size));
        // Every stored value of the wave, numbers bit for bit.
        EXPECT_TRUE (encodeWave (cached).isEquivalentTo (encodeWave (*expected)));
        ++compared;
    }
    EXPECT_GT (compared, 300);
    // Each resource must add exactly one entry; a mix-up of two waves under one key would leave
    // the cache with fewer.
    EXPECT_EQ (cache.getNumWaves(), compared);
}
} // namespace wr
