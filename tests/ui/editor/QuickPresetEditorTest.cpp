/*
 * Adds, removes and resets modules through the editor and checks the effect in the user state, and
 * for adding and removing also in the sound. The sound is judged by playing the same noise block
 * again and comparing the output with a block taken while the rack was unchanged. State changes
 * made directly by a test are drained before the code under test reads them. The fixture opens the
 * editor first and then prepares the processor for blocks of the size it plays.
 */
#include "EditorFixture.h"

#include "library/LibraryConstants.h"
#include "library/PresetManager.h"
#include "plugin/context/ProductBaseContext.h"
#include "plugin/context/WarpelRackContext.h"
#include "plugin/registry/WarpelRegistry.h"
#include "ui/editor/browser/WarpelScreen.h"
#include "ui/editor/line/WarpelLine.h"

namespace wr::test
{
namespace
{
    class QuickPresetEditorTest : public EditorFixture
    {
    protected:
        // The block size of 512 must match the buffer that playNoise() fills.
        QuickPresetEditorTest() : editor (openReady()) { processor().prepareToPlay (48000.0, 512); }
        // Closes the editor while the base fixture, which supplies the processor, is still whole.
        ~QuickPresetEditorTest() override { editor.reset(); }

        /** One block of seeded noise through the processor, the queues drained after it. */
        juce::AudioBuffer<float> playNoise()
        {
            // The fixed seed gives the same input on every call, so two outputs can differ only
            // through the processor's state. Samples lie from -0.25 up to just below 0.25.
            juce::Random random (7);
            juce::AudioBuffer<float> buffer (2, 512);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample (c, i, random.nextFloat() * 0.5f - 0.25f);
            run (buffer);
            drain();
            return buffer;
        }

        static bool differ (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
        {
            // Differences up to 0.001 count as equal, which leaves room for rounding. Both buffers
            // need two channels, and b at least as many samples as a.
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < a.getNumSamples(); ++i)
                    if (std::abs (a.getSample (c, i) - b.getSample (c, i)) > 1.0e-3f)
                        return true;
            return false;
        }

        std::unique_ptr<TickedEditor> editor;
    };
} // namespace

TEST_F (QuickPresetEditorTest, TheBrowserAddsAModuleWithItsFirstQuickPresetAndTheLineTakesItOut)
{
    auto& screen = *editor->getWarpelScreen();
    playNoise(); // the output delay fills
    const auto dry = playNoise();
    // A control: without a change, two successive blocks must match, or the later differences
    // would prove nothing.
    EXPECT_FALSE (differ (dry, playNoise()));

    // One click has to do three things: show the module, select it and load a preset that can be
    // heard.
    screen.findBox (WarpelId::Filter)->getAddButton().performClick ({});
    EXPECT_TRUE (user().isModuleVisible (WarpelId::Filter));
    EXPECT_EQ (user().selectedSection.m_value.warpelId, WarpelId::Filter);
    EXPECT_TRUE (differ (dry, playNoise())); // the next block already sounds different

    // The line's remove button takes the last module out: the program is the initial preset again.
    auto* tab = editor->getModuleLine()->getTab (WarpelId::Filter);
    ASSERT_NE (tab, nullptr);
    ASSERT_NE (tab->getRemoveButton(), nullptr);
    tab->getRemoveButton()->performClick ({});
    EXPECT_FALSE (user().isAnyModuleVisible());
    // Name, dirty flag and preset key are checked together: an empty rack alone would not show
    // that the initial preset is current and counts as unmodified.
    EXPECT_EQ (user().metaData.programName.m_value, "Init");
    EXPECT_FALSE (user().metaData.pluginStateDirty.m_value);
    EXPECT_EQ (
        processor().getBaseContext().getPresetManager().getPresetViewState().m_currentPresetHash->m_value,
        LibraryConstants::initialPresetKey);
    playNoise(); // what was processed before is still in flight for a few samples
    EXPECT_FALSE (differ (dry, playNoise()));
}

TEST_F (QuickPresetEditorTest, ResetLoadsAQuickPresetIntoTheSelectedModuleAndKeepsTheSelection)
{
    // Puts the module in the rack, switches it on and selects its section 1, the same index that
    // is read back from getBand (1) below.
    auto& volume = *user().getModuleState (WarpelId::Volume);
    volume.VISIBLE.getSimpleModifier()->setValue (true, StateUpdateContext (0));
    volume.on.getSimpleModifier()->setValue (true, StateUpdateContext (0));
    user().selectedSection.getSimpleModifier()->setValue (SectionId{WarpelId::Volume, 1},
                                                          StateUpdateContext (0));
    drain();

    const auto& presets = processor().getBaseContext().getWarpelRackContext().getQuickPresets (
        static_cast<int> (WarpelId::Volume));
    const auto trim = std::find_if (presets.begin(), presets.end(),
                                    [] (const QuickPresetDescriptor& p) { return p.m_name == "Trim"; });
    // The preset is looked up by name, not position. Without a match the iterator is the end and
    // must not be dereferenced.
    ASSERT_NE (trim, presets.end());
    editor->loadQuickPreset (*trim);
    drain();

    // The Trim preset's constant wave, at the top, in the volume section.
    const auto& wave = volume.getBand (1)->m_sections[0]->lfo.wave;
    ASSERT_FALSE (wave.getPoints().empty());
    EXPECT_FLOAT_EQ (wave.getPoints().front()->y, 1.0f);
    // Loading must leave the selected section alone, yet mark the program as changed.
    EXPECT_EQ (user().selectedSection.m_value, (SectionId{WarpelId::Volume, 1}));
    EXPECT_TRUE (user().metaData.pluginStateDirty.m_value);
}
} // namespace wr::test
