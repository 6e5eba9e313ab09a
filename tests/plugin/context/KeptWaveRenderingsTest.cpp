#include "plugin/ProcessorFixture.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace wr
{
namespace
{
    constexpr WarpelId shown = WarpelId::Filter;

    /** An edit on the user side that the audio side hears of. */
    StateUpdateContext userEdit()
    {
        return StateUpdateContext::make (StateUpdateContext::Kind::user);
    }

    /** What the audio side plays for one section wave: its tables and the values beside them. */
    struct Rendering
    {
        const WaveData::FloatTable* floats = nullptr;
        const WaveData::CubicTable* cubics = nullptr;
        std::vector<float> samples;
        std::vector<float> segments;
        bool rendered = false;
        float firstSample = 0.0f, lastSample = 0.0f, constantValue = 0.0f, endValue = 0.0f;
        std::vector<int> jumps;

        /** Equal in every bit that reaches the oscillators (the table objects are not compared). */
        bool playsAs (const Rendering& other) const
        {
            auto same = [] (float a, float b) { return std::memcmp (&a, &b, sizeof (float)) == 0; };
            return rendered == other.rendered && same (firstSample, other.firstSample) &&
                   same (lastSample, other.lastSample) && same (constantValue, other.constantValue) &&
                   same (endValue, other.endValue) && jumps == other.jumps &&
                   (!rendered || (samples.size() == other.samples.size() &&
                                  std::memcmp (samples.data(), other.samples.data(),
                                               samples.size() * sizeof (float)) == 0 &&
                                  segments.size() == other.segments.size() &&
                                  std::memcmp (segments.data(), other.segments.data(),
                                               segments.size() * sizeof (float)) == 0));
        }
    };

    /** Every section wave of the shown module in every band, in band and section order. */
    std::vector<Rendering> renderingsOf (PluginState& document)
    {
        std::vector<Rendering> list;
        for (int band = 0; band < 3; ++band)
            for (auto* section : document.getModuleState (shown)->getBand (band)->m_sections)
            {
                const auto& data = section->lfo.waveData;
                Rendering r;
                r.floats = data.floatTable.get();
                r.cubics = data.cubicTable.get();
                r.rendered = data.rendered;
                r.firstSample = data.firstSample;
                r.lastSample = data.lastSample;
                r.constantValue = data.constantValue;
                r.endValue = data.endValue;
                if (data.jumpPositions != nullptr)
                    r.jumps = *data.jumpPositions;
                if (data.rendered && r.floats != nullptr && r.cubics != nullptr)
                {
                    r.samples.assign (r.floats->data, r.floats->data + WaveConstants::periodLength);
                    for (int k = 0; k < WaveConstants::periodLength; ++k)
                    {
                        const auto& s = r.cubics->data[k];
                        r.segments.insert (r.segments.end(), {s.c0, s.c1, s.c2, s.c3});
                    }
                }
                list.push_back (std::move (r));
            }
        return list;
    }

    /** A wave of `count` points whose shape `seed` sets. */
    void draw (WaveStateModel& wave, int count, float seed)
    {
        WaveStateModel scratch;
        for (int i = 0; i < count; ++i)
            scratch.getDirectWaveModifier().addPoint (i * (WaveConstants::periodLength / count),
                                                      std::sin (seed * static_cast<float> (i + 1)), 1 + i % 3,
                                                      0);
        wave.getWaveModifier().assign (scratch, userEdit());
    }

    /** Restores with the audio side's renderings kept where the document's waves are those the user side
        holds: what the audio side then plays must equal, bit for bit, what another instance plays that
        renders the same state afresh. */
    class KeptWaveRenderings : public test::ProcessorTest
    {
    protected:
        KeptWaveRenderings()
        {
            processor().prepareToPlay (48000.0, 512);
            // Through the user side's modifiers, so that the audio side shows the module too.
            for (auto id : WarpelSlotOrder::getDefaultModuleOrder())
            {
                auto* module = user().getModuleState (id);
                module->VISIBLE.getSimpleModifier()->setValue (id == shown, userEdit());
                module->on.getSimpleModifier()->setValue (id == shown, userEdit());
            }
            for (int band = 0; band < 3; ++band)
                for (auto* section : user().getModuleState (shown)->getBand (band)->m_sections)
                    draw (section->lfo.wave, 40 + 10 * band, 0.3f + 0.1f * static_cast<float> (band));
            drain();
            block();
        }

        void block()
        {
            auto buffer = test::ProcessorTest::block (512, 0.25f);
            run (buffer);
        }

        juce::MemoryBlock save()
        {
            juce::MemoryBlock state;
            processor().getStateInformation (state);
            return state;
        }

        void restore (const juce::MemoryBlock& state)
        {
            processor().setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        }

        /** What an instance that has never held the state plays once it restored it. */
        static std::vector<Rendering> freshlyRendered (const juce::MemoryBlock& state)
        {
            AudioProcessor other;
            other.prepareToPlay (44100.0, 256);
            other.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
            juce::AudioBuffer<float> buffer (2, 256);
            buffer.clear();
            juce::MidiBuffer midi;
            other.processBlock (buffer, midi);
            return renderingsOf (other.getAudioDocument());
        }

        static void expectPlaysAs (const std::vector<Rendering>& got, const std::vector<Rendering>& expected)
        {
            ASSERT_EQ (got.size(), expected.size());
            int rendered = 0;
            for (size_t i = 0; i < got.size(); ++i)
            {
                EXPECT_TRUE (got[i].playsAs (expected[i]))
                    << "section wave " << i << " rendered " << got[i].rendered << "/" << expected[i].rendered
                    << " first " << got[i].firstSample << "/" << expected[i].firstSample << " end "
                    << got[i].endValue << "/" << expected[i].endValue << " constant " << got[i].constantValue
                    << "/" << expected[i].constantValue << " jumps " << got[i].jumps.size() << "/"
                    << expected[i].jumps.size();
                rendered += got[i].rendered ? 1 : 0;
            }
            EXPECT_GT (rendered, 0);
        }

        static bool sameTables (const std::vector<Rendering>& a, const std::vector<Rendering>& b)
        {
            for (size_t i = 0; i < a.size() && i < b.size(); ++i)
                if (a[i].floats != b[i].floats || a[i].cubics != b[i].cubics)
                    return false;
            return a.size() == b.size();
        }
    };

    TEST_F (KeptWaveRenderings, AnUnchangedDocumentKeepsTheAudioSidesTables)
    {
        const auto state = save();
        const auto before = renderingsOf (audio());
        restore (state);
        countedBlock ("the block that takes the restored document");
        const auto after = renderingsOf (audio());
        EXPECT_TRUE (sameTables (after, before));
        expectPlaysAs (after, before);
        expectPlaysAs (after, freshlyRendered (state));
    }

    // One input of the rendering changes between two restores: what the audio side plays follows it.
    TEST_F (KeptWaveRenderings, ARestoreThatChangesAnInputRendersAnew)
    {
        struct Change
        {
            const char* what;
            std::function<void()> apply;
        };
        auto movePoint = [this] (std::function<WavePoint (WavePoint)> change)
        {
            auto& wave = test::lfoOf (user(), shown, 1, 0).wave;
            const auto* point = wave.getPoints()[7].get();
            wave.getWaveModifier().changePoint (point, change (*point), userEdit());
        };
        const std::vector<Change> changes = {
            {"a point's level by one step",
             [&]
             {
                 movePoint (
                     [] (WavePoint p)
                     {
                         p.y = std::nextafter (p.y, 2.0f);
                         return p;
                     });
             }},
            {"a point's place",
             [&]
             {
                 movePoint (
                     [] (WavePoint p)
                     {
                         p.x += 1;
                         return p;
                     });
             }},
            {"a point's corner",
             [&]
             {
                 movePoint (
                     [] (WavePoint p)
                     {
                         p.factor = p.factor == 3 ? 1 : 3;
                         return p;
                     });
             }},
            {"a point fewer",
             [this]
             {
                 auto& wave = test::lfoOf (user(), shown, 2, 0).wave;
                 wave.getWaveModifier().removePoint (wave.getPoints()[5].get(), userEdit());
             }},
            {"the sample rate", [this] { processor().prepareToPlay (96000.0, 512); }},
        };
        for (const auto& change : changes)
        {
            SCOPED_TRACE (change.what);
            const auto first = save();
            change.apply();
            drain();
            block();
            const auto second = save();

            // The first state over the changed one, and the changed one over the first.
            restore (first);
            block();
            expectPlaysAs (renderingsOf (audio()), freshlyRendered (first));
            restore (second);
            block();
            expectPlaysAs (renderingsOf (audio()), freshlyRendered (second));
        }
    }

    // The user side's copy was drawn without the audio side hearing of it: the restore still keeps the
    // audio side's renderings, whose renderer finds them made from other points and renders, in place.
    TEST_F (KeptWaveRenderings, AKeptRenderingMadeFromOtherPointsIsRenderedOnTheAudioSide)
    {
        for (int band = 0; band < 3; ++band)
        {
            WavePointList points;
            for (int i = 0; i < 30; ++i)
                points.push_back (std::make_shared<WavePoint> (
                    WavePoint{i * 270, std::cos (0.2f * static_cast<float> (i + band)), 1}));
            test::lfoOf (user(), shown, band, 0).wave.setPoints (std::move (points));
        }
        const auto state = save();
        const auto before = renderingsOf (audio());
        restore (state);
        countedBlock ("the block that renders the kept waves anew");
        const auto after = renderingsOf (audio());
        EXPECT_TRUE (sameTables (after, before));
        expectPlaysAs (after, freshlyRendered (state));
    }

    // After a restore that kept the renderings, an edit renders into the audio side's tables and leaves the
    // other waves' tables as they were.
    TEST_F (KeptWaveRenderings, AnEditAfterAKeptRestoreChangesOnlyTheEditedWave)
    {
        const auto state = save();
        restore (state);
        block();
        const auto kept = renderingsOf (audio());

        draw (test::lfoOf (user(), shown, 0, 0).wave, 25, 0.9f);
        drain();
        countedBlock ("the block that renders the edit");
        const auto edited = renderingsOf (audio());
        EXPECT_TRUE (sameTables (edited, kept));
        EXPECT_FALSE (edited[0].playsAs (kept[0]));
        for (size_t i = 1; i < edited.size(); ++i)
            EXPECT_TRUE (edited[i].playsAs (kept[i])) << "section wave " << i;
        expectPlaysAs (edited, freshlyRendered (save()));

        // Restoring the state from before the edit renders it again.
        restore (state);
        block();
        expectPlaysAs (renderingsOf (audio()), kept);
    }
} // namespace
} // namespace wr
