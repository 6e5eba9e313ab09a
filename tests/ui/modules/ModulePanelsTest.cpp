#include "ui/modules/ModulePanelFixture.h"

#include "../toolkit/controls/ControlTestSupport.h"
#include "runtime/events/Event.h"
#include "runtime/events/EventDispatcher.h"
#include "state/context/AudioPluginContext.h"
#include "ui/panels/wave/WarpelWaveUi.h"
#include "ui/wave/WaveControl.h"

namespace wr::test
{
namespace
{
    using ModulePanels = ModulePanelFixture;

    juce::String describe (const juce::Component& c)
    {
        return juce::String (typeid (c).name()) + " " + c.getBounds().toString();
    }
} // namespace

TEST_F (ModulePanels, NoPanelForAnIdThatNamesNoModule)
{
    WarpelUiContext context;
    context.carrier = &carrier;
    EXPECT_EQ (createModulePanel (WarpelId::None, context), nullptr);
    EXPECT_FALSE (hasModulePanel (WarpelId::None));
    EXPECT_FALSE (hasModulePanel (static_cast<WarpelId> (-1)));
}

// Every module's controls, in each of the three bands, lie inside the 670 x 102 container of the controls
// strip, none over another (the band's mix slider, the rightmost 77 pixels, included); the panel paints at
// 100 % and at 150 %. The oscilloscope's scope takes its whole panel.
TEST_F (ModulePanels, EveryPanelKeepsItsControlsInsideTheStripWithoutOverlap)
{
    for (int id = 0; id < kNumWarpelIds; ++id)
    {
        const auto module = static_cast<WarpelId> (id);
        const auto name = getWarpelConfig (module).name;
        ASSERT_TRUE (hasModulePanel (module)) << name;
        for (int band = 0; band < 3; ++band)
        {
            openPanel (module, band);
            if (module == WarpelId::Oscilloscope)
            {
                // The scope takes the whole panel: no strips.
                auto* split = dynamic_cast<WarpelUiBandSplitted*> (panel.get());
                ASSERT_NE (split, nullptr);
                EXPECT_EQ (split->getControlsBox(), nullptr);
                continue;
            }
            auto& strip = container();
            ASSERT_EQ (strip.getBounds(), juce::Rectangle<int> (0, 10, 670, 102)) << name;

            std::vector<juce::Component*> shown;
            for (auto* child : strip.getChildren())
                if (child->isVisible())
                    shown.push_back (child);
            ASSERT_FALSE (shown.empty()) << name << ": the module's controls and the mix slider";
            EXPECT_EQ (shown.back()->getBounds(), juce::Rectangle<int> (593, 0, 77, 102))
                << name << ": the mix slider comes last";

            for (size_t i = 0; i < shown.size(); ++i)
            {
                EXPECT_TRUE (strip.getLocalBounds().contains (shown[i]->getBounds()))
                    << name << " band " << band << ": " << describe (*shown[i]);
                for (size_t j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE (shown[i]->getBounds().intersects (shown[j]->getBounds()))
                        << name << " band " << band << ": " << describe (*shown[i]) << " overlaps "
                        << describe (*shown[j]);
            }

            if (band == 1)
                for (float scale : {1.0f, 1.5f})
                {
                    const auto image = snapshot (*panel, scale);
                    ASSERT_EQ (image.getWidth(), juce::roundToInt (1040 * scale)) << name;
                    // The strip's controls are drawn: the middle of the mix slider is not see-through.
                    EXPECT_EQ (image
                                   .getPixelAt (juce::roundToInt ((360 + 593 + 38) * scale),
                                                juce::roundToInt ((10 + 51) * scale))
                                   .getAlpha(),
                               255)
                        << name << " at " << scale;
                }
        }
    }
}
} // namespace wr::test

namespace wr::test
{
// The tip line shows what the wave editor says only where there is a wave editor: the Dynamics and
// Oscilloscope panels draw their levels and traces with a wave control that takes no pointer, which must not
// fill the tip line with the editor's hints (nothing would clear them, as no pointer ever leaves it).
TEST_F (ModulePanels, OnlyAPanelWithAWaveEditorPostsTheEditorsHints)
{
    juce::StringArray posted;
    const auto recorder =
        EventResponder::callFunctionOn (*processor->getBaseContext().getEventDispatcher(), {tipActionId},
                                        [&] (const Event& e) { posted.add (e.getStringValue()); });
    area.addToDesktop (0);
    area.setVisible (true);
    struct Case
    {
        WarpelId module;
        bool editor;
    };
    for (const auto& c :
         {Case{WarpelId::Drive, true}, Case{WarpelId::Dynamics, false}, Case{WarpelId::Oscilloscope, false}})
    {
        const auto name = getWarpelConfig (c.module).name;
        openPanel (c.module);
        auto* split = dynamic_cast<WarpelUiBandSplitted*> (panel.get());
        auto* waveUi = split != nullptr ? dynamic_cast<WarpelWaveUi*> (split->getWaveUi()) : nullptr;
        ASSERT_NE (waveUi, nullptr) << name;
        auto* control = waveUi->getWaveControl();
        ASSERT_NE (control, nullptr) << name;
        auto pointer = std::make_shared<RecordingPointer>();
        pointer->buttonDown = false;
        pointer->position = control->localPointToGlobal (control->getLocalBounds().getCentre()).toFloat();
        control->setPointerAccess (pointer);
        processor->getPluginContext().executeUserQueue();
        posted.clear();

        // The wave changed elsewhere (a preset, the host, another window) while the pointer rests over it.
        auto& section = *document().getModuleState (c.module)->getBand (1)->m_sections[0];
        auto& modifier = section.lfo.wave.getWaveModifier();
        const auto elsewhere = StateUpdateContext::make (StateUpdateContext::Kind::plain);
        modifier.clear (elsewhere);
        modifier.addPoint (0, 0.5f, 1, elsewhere);
        processor->getPluginContext().executeUserQueue();

        if (c.editor)
            EXPECT_FALSE (posted.isEmpty()) << name << ": the editor's hint for the place under the pointer";
        else
            EXPECT_TRUE (posted.isEmpty()) << name << ": " << posted.joinIntoString ("|");
    }
    closePanel();
    area.removeFromDesktop();
}
} // namespace wr::test
