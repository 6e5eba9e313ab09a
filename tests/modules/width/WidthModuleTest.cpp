/*
 * Checks how stereo width and gain change a signal, first on one processor with a hand-made
 * 64-sample block, then through the whole module. The direct test fills a block, lets the client
 * overwrite it and compares the result with a table of mixing factors. The module tests set the
 * section's LFO to a flat value, play blocks and compare output with input. Flat values of -1, 0
 * and 1 stand for widths 0 (mono), 0.5 (unchanged) and 1 (widest). The later tests add an envelope
 * follower that moves the width with the input level.
 */
#include "modules/framework/ModuleFixture.h"

#include "modules/width/WidthWarpelProcessor.h"
#include "state/schema/modules/WidthWarpelState.h"

namespace wr
{
using wr::test::ModuleTest;

namespace
{
    /** One band client on its own ports. */
    struct WidthBand
    {
        WidthBand (float widthValue, float gainValue)
        {
            width.setConstant (widthValue);
            gain.setValue (gainValue, StateUpdateContext (0));
        }

        // Left rises from l / 64 to l while right falls from r to r / 64, so each sample has its
        // own mix of the two. A result that reused one sample's values for the whole block would
        // miss the expected ones.
        void fill (float l, float r)
        {
            for (int i = 0; i < 64; ++i)
            {
                audio.left[i] = l * static_cast<float> (i + 1) / 64.0f;
                audio.right[i] = r * static_cast<float> (64 - i) / 64.0f;
            }
            // Marks the block as varying; a block left constant takes the other path, checked at
            // the end of the first test.
            audio.perSample = true;
        }

        StereoBlock audio;
        MonoPort width;
        FloatState gain{0.5f};
        // Declared last because members are initialised in order, and the client is built from the
        // three above it.
        WidthWarpelModulation client{nullptr, audio, width, gain};
    };
} // namespace

TEST (WidthWarpelModulation, WidthAndGainPerSample)
{
    struct Case
    {
        float width, gain;
        float ll, lr, rl, rr; // L' = ll L + lr R, R' = rl L + rr R
    };
    // Gains of 0, 0.5 and 1 scale by 0.25, 1 and 4, on top of the width's mix. Width 0 with gain 1
    // thus gives 4 * 0.5 = 2 for each factor. Width 2 expects the same factors as width 1, since
    // the width is held at 1.
    for (const auto& c :
         {Case{0.5f, 0.5f, 1, 0, 0, 1}, Case{0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
          Case{1.0f, 0.5f, 1.5f, -0.5f, -0.5f, 1.5f}, Case{2.0f, 0.5f, 1.5f, -0.5f, -0.5f, 1.5f},
          Case{0.5f, 0.0f, 0.25f, 0, 0, 0.25f}, Case{0.5f, 1.0f, 4, 0, 0, 4}, Case{0.0f, 1.0f, 2, 2, 2, 2}})
    {
        WidthBand band (c.width, c.gain);
        band.fill (0.8f, -0.3f);
        // The client works in place, so the input has to be copied before it runs.
        StereoBlock in = band.audio;
        band.client.process (64);
        for (int i = 0; i < 64; ++i)
        {
            const float l = in.left[i], r = in.right[i];
            EXPECT_NEAR (band.audio.left[i], c.ll * l + c.lr * r, 1e-6f) << c.width << " " << c.gain;
            EXPECT_NEAR (band.audio.right[i], c.rl * l + c.rr * r, 1e-6f) << c.width << " " << c.gain;
        }
    }
    // The neutral setting is bit for bit; a constant block stays constant and unscaled.
    WidthBand neutral (0.5f, 0.5f);
    neutral.fill (0.7f, 0.1f);
    const StereoBlock before = neutral.audio;
    neutral.client.process (64);
    // Compares bytes, not values within a tolerance: even a rounding error in the last bit fails
    // here.
    EXPECT_EQ (std::memcmp (before.left, neutral.audio.left, sizeof (float) * 64), 0);
    EXPECT_EQ (std::memcmp (before.right, neutral.audio.right, sizeof (float) * 64), 0);

    // These settings would turn 0.25 and -0.25 into 2 * 0.25 - 2 * 0.25 = 0 if they were applied,
    // so the unchanged values below show that they were not.
    WidthBand constant (0.0f, 1.0f);
    constant.audio.setConstant (0.25f, -0.25f);
    constant.client.process (64);
    EXPECT_FALSE (constant.audio.perSample);
    EXPECT_EQ (constant.audio.left[0], 0.25f);
    EXPECT_EQ (constant.audio.right[0], -0.25f);
}

TEST_F (ModuleTest, WidthModuleMakesMonoAtTheBottomOfItsWave)
{
    only ({WarpelId::Width});
    setFlat (lfo (WarpelId::Width, 1), -1.0f);
    // The second block shows that the mono image also holds across a block boundary.
    for (int block = 0; block < 2; ++block)
    {
        auto [in, out] = play();
        for (int i = 0; i < 512; ++i)
        {
            const float mid = (in.getSample (0, i) + in.getSample (1, i)) * 0.5f;
            EXPECT_NEAR (out.getSample (0, i), mid, 1e-6f);
            EXPECT_NEAR (out.getSample (1, i), mid, 1e-6f);
        }
    }
}

TEST_F (ModuleTest, WidthFeedsTheVectorScopeOnlyWhileOneOfItsSectionsIsShown)
{
    only ({WarpelId::Width});
    auto& grid = processor().getPorts().getVectorScope();
    // Counts the grid cells that hold a mark. The last check expects 0 after an earlier count
    // above 10, so marks must not linger from one count to the next.
    const auto marked = [&grid]
    {
        int n = 0;
        for (int y = 0; y < VectorScopeGrid::height; ++y)
            for (int x = 0; x < VectorScopeGrid::width; ++x)
                n += grid.take (x, y) != 0 ? 1 : 0;
        return n;
    };
    audio().selectedSection.getSimpleModifier()->setValue (SectionId{WarpelId::Width, 0},
                                                           StateUpdateContext (0));
    play();
    EXPECT_EQ (marked(), 0); // editor closed
    // The section was already selected during the first block, so opening the editor is the only
    // change that can bring the marks.
    audio().metaData.editorOpen.setValue (1, StateUpdateContext (0));
    play();
    EXPECT_GT (marked(), 10);
    // The editor stays open here; only the selection moves to another module's section.
    audio().selectedSection.getSimpleModifier()->setValue (SectionId{WarpelId::Pan, 0},
                                                           StateUpdateContext (0));
    play();
    EXPECT_EQ (marked(), 0);
}

TEST_F (ModuleTest, WidthEnvelopeFollowerPushesTheWidthWithTheInputLevel)
{
    only ({WarpelId::Width});
    auto& section = *audio().width.getBand (1)->m_sections[0];
    setFlat (section.lfo, 0.0f); // unchanged image
    section.lfo.smoothing.setValue (0.0f, StateUpdateContext (0));
    // With the follower not yet switched on, output must equal input. This baseline ties any later
    // difference to the follower.
    for (int block = 0; block < 3; ++block)
    {
        auto [in, out] = play();
        EXPECT_LE (maxError (in, out), 1e-6f);
    }
    auto& follower = *section.getEnvelopeFollowerState();
    follower.active.setValue (1, StateUpdateContext (0));
    follower.amount.setValue (1.0f, StateUpdateContext (0));
    // Keeps the largest difference over all blocks, so one block in which the follower moves the
    // width is enough.
    float moved = 0.0f;
    for (int block = 0; block < 20; ++block)
    {
        auto [in, out] = play();
        moved = std::max (moved, maxError (in, out));
    }
    EXPECT_GT (moved, 0.01f);
}

} // namespace wr

namespace wr
{
TEST_F (ModuleTest, AFollowerPushingTheWidthAboveOneIsHeldAtFullWidthEverySample)
{
    // The wave sits at full width (1) and a follower in multiply mode scales it up and down with the input
    // level, sample by sample. Above 1 the width is held at 1: the output never widens beyond
    // L' = 1.5 L - 0.5 R, R' = 1.5 R - 0.5 L, however far the follower pushes.
    only ({WarpelId::Width});
    auto& section = *audio().width.getBand (1)->m_sections[0];
    setFlat (section.lfo, 1.0f);
    section.lfo.smoothing.setValue (0.0f, StateUpdateContext (0));
    auto& follower = *section.getEnvelopeFollowerState();
    follower.active.setValue (1, StateUpdateContext (0));
    // The wave's width of 1 is the value being multiplied, so any factor above 1 asks for more
    // than full width.
    follower.mode.setValue (static_cast<int> (EnvelopeFollowerWarpelRackMode::Multiply),
                            StateUpdateContext (0));
    follower.amount.setValue (1.0f, StateUpdateContext (0));
    follower.depth.setValue (static_cast<int> (EnvelopeFollowerWarpelRackDepth::Depth1),
                             StateUpdateContext (0));

    int heldAtOne = 0, checked = 0;
    for (int block = 0; block < 20; ++block)
    {
        auto [in, out] = play();
        for (int i = 0; i < 512; ++i)
        {
            const float l = in.getSample (0, i), r = in.getSample (1, i);
            const float side = l - r;
            // The division below magnifies rounding: an output error of 1e-6 over a side of 0.05
            // shifts m by 2e-5, still well under the 1e-4 allowed.
            if (std::abs (side) < 0.05f)
                continue; // too little difference to read the width from
            // L' = L + (L - R) m with m = min (width, 1) - 0.5, read back from the output.
            const float m = (out.getSample (0, i) - l) / side;
            ASSERT_LE (m, 0.5f + 1e-4f) << "block " << block << " sample " << i;
            // The right channel must move by the same m the other way, which keeps the sum of both
            // channels unchanged.
            ASSERT_NEAR (out.getSample (1, i), r - side * m, 1e-5f) << "block " << block << " sample " << i;
            ++checked;
            heldAtOne += m > 0.5f - 1e-4f ? 1 : 0;
        }
    }
    // The follower did push above 1 (held samples) and also moved the width elsewhere.
    EXPECT_GT (heldAtOne, 100);
    // If all samples were held, the follower could be doing nothing, as the wave alone already
    // gives full width.
    EXPECT_LT (heldAtOne, checked);
}
} // namespace wr
