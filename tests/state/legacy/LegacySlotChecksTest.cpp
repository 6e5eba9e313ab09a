// What the legacy checks hold a program to: the points in use, with the parameters' margin where the format
// stored a level; what the slots out of use were left holding loads, and so does every factory wave that a
// program can select.

#include "LegacyTestSupport.h"

#include "resources/EmbeddedResourceList.h"
#include "state/plugin/wave/WaveTransferFormats.h"
#include "support/QuietBoundTransmitter.h"

#include <iterator>
#include <limits>

namespace wr
{
using namespace legacyTest;

namespace
{
    namespace slotChecks
    {
        /** A chunk of the format as a fresh program holds it: zero but its name and its wave blocks' kind
            words (-1). */
        Bytes freshProgram (int32_t format)
        {
            auto chunk = Bytes::chunk (format, "Slots");
            const bool oldest = format <= 1;
            const size_t first = oldest ? 3404 : format < 13 ? 61964 : 94828;
            const size_t stride = oldest ? 484 : 1204;
            const size_t count = oldest ? 10 : format <= 3 ? 8 : 9;
            for (size_t k = 0; k < count; ++k)
                chunk.setWord (first + stride * k, -1);
            return chunk;
        }

        /** The offset of the level of slot k of user wave u, as the format lays it out: formats 0 and 1 hold
            each of x, y and factor in a run of 40, the later ones point after point. */
        size_t userLevelAt (int32_t format, size_t u, size_t k)
        {
            if (format <= 1)
                return 2924 + 484 * u + 160 + 4 * k;
            return (format < 13 ? 60764 : 93628) + 1204 * u + 12 * k + 4;
        }

        /** Slot k of user wave u with a position, a level as the format stores it, and a factor. */
        void setUserPoint (Bytes& chunk, int32_t format, size_t u, size_t k, int32_t x, float stored,
                           int32_t factor)
        {
            const size_t level = userLevelAt (format, u, k);
            const size_t run = format <= 1 ? 160 : 4;
            chunk.setWord (level - run, x).setReal (level, stored).setWord (level + run, factor);
        }

        PluginStateTransmitter::Result load (const Bytes& bytes, const LegacyBuiltInWaves& waves)
        {
            wr::test::QuietBoundTransmitter loader;
            loader.context.legacyWaves = &waves;
            return loader.transmitter.runLoaders (
                wr::test::QuietBoundTransmitter::request (bytes.data(), bytes.size()));
        }

        std::vector<WavePoint> userWavePoints (const PluginStateTransmitter::Result& result, int u)
        {
            std::vector<WavePoint> points;
            for (const auto& point : result.m_state->getUserWave (u)->waveStateModel.getPoints())
                points.push_back (*point);
            return points;
        }

        /** Entry e of every group is shipped factory wave `first + e`, decoded as the product decodes it. */
        class ShippedWaves final : public LegacyBuiltInWaves
        {
        public:
            ShippedWaves()
            {
                for (const auto* resource : EmbeddedResourceList::wave)
                {
                    auto wave = std::unique_ptr<WaveStateModel> (WaveStateModel::createEmpty());
                    juce::MemoryInputStream input (resource->data, static_cast<size_t> (resource->size),
                                                   false);
                    EXPECT_TRUE (readWaveFromGzipStream (*wave, input)) << resource->name;
                    auto& points = m_waves.emplace_back();
                    for (const auto& point : wave->getPoints())
                        points.push_back ({point->x, point->y, point->factor});
                }
            }

            bool getWave (int, int entry, std::vector<LegacyWavePoint>& points) const override
            {
                const auto index = first + static_cast<size_t> (entry);
                if (entry < 0 || index >= m_waves.size())
                    return false;
                points = m_waves[index];
                ++served;
                return true;
            }

            size_t count() const { return m_waves.size(); }

            size_t first = 0;
            mutable size_t served = 0;

        private:
            std::vector<std::vector<LegacyWavePoint>> m_waves;
        };
    } // namespace slotChecks
} // namespace

TEST (LegacySlotChecks, StaleLevelsInSlotsOutOfUseLoadAndThePointsInUseStayAsStored)
{
    using namespace slotChecks;
    struct Case
    {
        const char* what;
        int32_t format;
        size_t offset;
        float stale;
    };
    const Case cases[] = {
        {"format 13, in the user wave", 13, userLevelAt (13, 2, 1), 1.5f},
        {"format 13, in a section's wave", 13, 31228 + 1600 * 7 + 16 * 3 + 4, -40.0f},
        {"format 4, in the user wave", 4, userLevelAt (4, 2, 1), 250.0f},
        // Mapped by 2y - 1 on the way: 3 in the converted record.
        {"format 0, in the user wave", 0, userLevelAt (0, 2, 1), 2.0f},
    };
    TestBuiltInWaves waves;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto program = freshProgram (c.format);
        // Slot 1 between two points in use, out of use with a position no point has either.
        const bool mapped = c.format == 0;
        setUserPoint (program, c.format, 2, 0, 0, mapped ? 0.25f : -0.5f, 3);
        setUserPoint (program, c.format, 2, 1, 1 << 30, 0.0f, 0);
        setUserPoint (program, c.format, 2, 2, 4096, mapped ? 0.625f : 0.25f, 1);
        program.setReal (c.offset, c.stale);
        for (const bool record : {false, true})
        {
            const auto result = load (record ? program.record() : program, waves);
            ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
            EXPECT_EQ (result.m_errors, juce::StringArray());
            EXPECT_EQ (userWavePoints (result, 2), (std::vector<WavePoint>{{0, -0.5f, 3}, {4096, 0.25f, 1}}));
        }
    }
}

TEST (LegacySlotChecks, LevelsInUseHaveTheParametersMarginWhereTheirFormatStoredThem)
{
    using namespace slotChecks;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Format 0 stored levels within 0 to 1, as its parameters; the later formats within -1 to 1. The level
    // is that of slot 0 of user wave 0, which is in use; the parameter is format 0's sixth, which becomes
    // parameter 12.
    struct Case
    {
        const char* what;
        int32_t format;
        float level;
        float parameter;
        bool loads;
        float loadedLevel;
    };
    const Case cases[] = {
        {"format-0 level just above 1", 0, 1.0006f, 0.5f, true, 1.0f},
        {"format-0 level just below 0", 0, -0.0006f, 0.5f, true, -1.0f},
        {"format-0 parameter just above 1", 0, 0.5f, 1.0006f, true, 0.0f},
        {"format-0 level beyond the margin", 0, 1.0015f, 0.5f, false, 0.0f},
        {"format-0 parameter beyond the margin", 0, 0.5f, 1.0015f, false, 0.0f},
        {"format-0 level far above", 0, 7.5f, 0.5f, false, 0.0f},
        {"format-0 level that is no number", 0, nan, 0.5f, false, 0.0f},
        {"format-13 level just above 1", 13, 1.0006f, 0.5f, true, 1.0f},
        {"format-13 level just below -1", 13, -1.0006f, 0.5f, true, -1.0f},
        {"format-13 level beyond the margin", 13, 1.0015f, 0.5f, false, 0.0f},
        {"format-4 level beyond the margin", 4, -1.0015f, 0.5f, false, 0.0f},
    };
    TestBuiltInWaves waves;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto program = freshProgram (c.format);
        setUserPoint (program, c.format, 0, 0, 100, c.level, 3);
        program.setReal (c.format == 0 ? 176 : entry (12), c.parameter);
        const auto result = load (program.record(), waves);
        ASSERT_EQ (result.m_success, c.loads) << result.m_errors.joinIntoString ("|");
        if (c.loads)
        {
            EXPECT_EQ (result.m_errors, juce::StringArray());
            EXPECT_EQ (userWavePoints (result, 0), (std::vector<WavePoint>{{100, c.loadedLevel, 3}}));
            continue;
        }
        EXPECT_EQ (result.m_state, nullptr);
        EXPECT_EQ (result.m_refusal, LoadRefusal::damaged);
        ASSERT_EQ (result.m_errors.size(), 1);
        EXPECT_TRUE (result.m_errors[0].startsWith (c.parameter == 0.5f
                                                        ? "A point of legacy user wave 0 has the level"
                                                        : "Legacy parameter 12 holds"))
            << result.m_errors[0];
    }
}

TEST (LegacySlotChecks, EveryShippedFactoryWaveThatAProgramSelectsLoads)
{
    using namespace slotChecks;
    // The format-12 selections that step 12 to 13 turns into waves, one per row of its table; the value
    // (w + 0.5) / 110 selects built-in entry w - 10.
    const size_t selections[] = {1120, 1136, 1152, 3184, 3248, 4192, 4208,
                                 4224, 6240, 6256, 6272, 8288, 8304, 8320};
    ShippedWaves waves;
    ASSERT_EQ (waves.count(), EmbeddedResourceList::wave.size());
    for (waves.first = 0; waves.first < waves.count(); waves.first += std::size (selections))
    {
        SCOPED_TRACE (waves.first);
        auto program = freshProgram (12);
        for (size_t e = 0; e < std::size (selections) && waves.first + e < waves.count(); ++e)
            program.setReal (selections[e], (static_cast<float> (e + 10) + 0.5f) / 110.0f);
        const auto result = load (program, waves);
        ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
        EXPECT_EQ (result.m_errors, juce::StringArray());
        EXPECT_EQ (result.m_warnings, juce::StringArray()) << result.m_warnings.joinIntoString ("\n");
    }
    EXPECT_EQ (waves.served, waves.count());
    EXPECT_GT (waves.count(), 400u);
}
} // namespace wr
