#include "../EditorTestSupport.h"

#include "ui/editor/browser/WarpelScreen.h"
#include "ui/toolkit/controls/ClickControl.h"

#include <vector>

namespace wr::test
{
namespace
{
    class WarpelScreenTest : public DocumentUiFixture
    {
    protected:
        WarpelScreenTest()
        {
            presets.resize (kNumWarpelIds);
            auto add = [this] (WarpelId id, const char* name)
            {
                presets[static_cast<std::size_t> (id)].emplace_back (
                    nullptr, static_cast<std::int32_t> (id), name, nullptr, juce::String ("About ") + name);
            };
            add (WarpelId::Time, "Init");
            add (WarpelId::Time, "Half-time");
            add (WarpelId::Time, "Double");
            add (WarpelId::Reverb, "Init");
        }

        void build()
        {
            screen = std::make_unique<WarpelScreen> (carrier, document, &presets);
            screen->setTopLeftPosition (0, 92);
            screen->setVisible (true);
        }

        void clickFace (WarpelId id)
        {
            // The toolkit's click (press and release over the control) of the face.
            screen->findBox (id)->getAddButton().performClick ({});
        }

        std::vector<QuickPresetGroup> presets;
        std::unique_ptr<WarpelScreen> screen;
    };

    TEST_F (WarpelScreenTest, BoxesStandInTheGridWhateverIsInTheRack)
    {
        setRack ({WarpelId::Pan, WarpelId::Oscilloscope});
        build();
        ASSERT_EQ (screen->getBoxes().size(), 12u);
        EXPECT_EQ (screen->findBox (WarpelId::Time)->getBounds(), juce::Rectangle<int> (14, 53, 199, 143));
        EXPECT_EQ (screen->findBox (WarpelId::Width)->getBounds(), juce::Rectangle<int> (223, 359, 199, 143));
        EXPECT_EQ (screen->findBox (WarpelId::Oscilloscope)->getBounds(),
                   juce::Rectangle<int> (883, 206, 143, 143));
        EXPECT_EQ (screen->findBox (WarpelId::Pan)->getAddButton().getValueAdapter()->getIndex(), 1);
        EXPECT_EQ (screen->findBox (WarpelId::Time)->getAddButton().getValueAdapter()->getIndex(), 0);
        EXPECT_TRUE (screen->getCloseButton().isVisible());
        EXPECT_FALSE (screen->getCloseButton().getBounds().isEmpty());
        EXPECT_EQ (screen->getCloseButton().getRight(), screen->getWidth() - 14);
    }

    TEST_F (WarpelScreenTest, ThreeQuickPresetsGiveTwoButtonsInARowAboveTheBottom)
    {
        build();
        const auto& items = screen->findBox (WarpelId::Time)->getItems();
        ASSERT_EQ (items.size(), 2u);
        EXPECT_EQ (items[0]->getX(), 7);
        EXPECT_EQ (items[1]->getX(), 7 + items[0]->getWidth() + 6);
        EXPECT_EQ (items[0]->getY(), 143 - 33);
        EXPECT_EQ (items[0]->getHeight(), 26);
        EXPECT_GT (items[0]->getWidth(), 20);                                 // sized by its label
        EXPECT_TRUE (screen->findBox (WarpelId::Reverb)->getItems().empty()); // one preset: the face alone
    }

    TEST_F (WarpelScreenTest, WithAnEmptyRackTheBrowserStaysUntilAModuleIsPicked)
    {
        build();
        EXPECT_FALSE (screen->getCloseButton().isVisible());
        screen->mouseUp (mouseAt (*screen, {500, 5}, {500, 5}));
        EXPECT_TRUE (screen->isVisible());

        // With the rack empty a forced update of the whole document refreshes the boxes and keeps the screen;
        // once a module is in, a forced update or a background click hides it.
        document.notifyListeners (StateUpdateContext::make (StateUpdateContext::Kind::forced));
        EXPECT_TRUE (screen->isVisible());
        set (document.getModuleState (WarpelId::Noise)->VISIBLE, true);
        EXPECT_TRUE (screen->getCloseButton().isVisible());
        document.notifyListeners (StateUpdateContext::make (StateUpdateContext::Kind::forced));
        EXPECT_FALSE (screen->isVisible());

        screen->setVisible (true);
        screen->mouseUp (mouseAt (*screen, {500, 5}, {500, 5}));
        EXPECT_FALSE (screen->isVisible());
        screen->setVisible (true);
        EXPECT_FLOAT_EQ (screen->getAlpha(), 1.0f); // never left transparent by a fade
    }

    TEST_F (WarpelScreenTest, AFaceClickPutsTheModuleInTheRackAndDimsItsPresets)
    {
        build();
        std::vector<juce::String> loaded;
        screen->setQuickPresetLoader ([&loaded] (const QuickPresetDescriptor& d)
                                      { loaded.push_back (d.m_name); });

        clickFace (WarpelId::Time);
        EXPECT_EQ (loaded, std::vector<juce::String>{"Init"});
        EXPECT_FALSE (screen->isVisible());
        auto* box = screen->findBox (WarpelId::Time);
        EXPECT_EQ (box->getAddButton().getValueAdapter()->getIndex(), 1); // without waiting for the state
        for (auto* item : box->getItems())
        {
            EXPECT_FLOAT_EQ (item->getAlpha(), 0.4f);
            EXPECT_FALSE (takesClicks (*item));
        }

        // Without quick presets (or a loader) the module is switched on and shown directly.
        screen->setVisible (true);
        clickFace (WarpelId::Filter);
        EXPECT_TRUE (document.getModuleState (WarpelId::Filter)->VISIBLE.m_value);
        EXPECT_TRUE (document.getModuleState (WarpelId::Filter)->on.m_value);
        // ... and selected, so that its panel is the one seen when the browser has gone.
        EXPECT_EQ (document.selectedSection.m_value.warpelId, WarpelId::Filter);
    }

    TEST_F (WarpelScreenTest, AFaceOfAModuleInTheRackSelectsItsRememberedSectionOnce)
    {
        setRack ({WarpelId::Time, WarpelId::Crush});
        select (WarpelId::Time);
        build();
        int writes = 0;
        std::unique_ptr<StateValueListener> counter (
            document.selectedSection.addValueListener (false, [&writes] (SectionId) { ++writes; }));

        clickFace (WarpelId::Crush);
        EXPECT_EQ (document.selectedSection.m_value, (SectionId{WarpelId::Crush, 1}));
        EXPECT_EQ (writes, 1);
        screen->setVisible (true);
        clickFace (WarpelId::Crush); // already selected: only closes
        EXPECT_EQ (writes, 1);
        EXPECT_FALSE (screen->isVisible());
        EXPECT_EQ (screen->findBox (WarpelId::Crush)->getAddButton().getValueAdapter()->getIndex(),
                   1); // still shown as in the rack

        // The section selected last is remembered for the next pick.
        select (WarpelId::Time, 0);
        select (WarpelId::Crush, 0);
        select (WarpelId::Time, 0);
        screen->setVisible (true);
        clickFace (WarpelId::Crush);
        EXPECT_EQ (document.selectedSection.m_value, (SectionId{WarpelId::Crush, 0}));
    }

    TEST_F (WarpelScreenTest, AnyRoadIntoTheRackFlipsTheBoxAndItsPresets)
    {
        build();
        auto* box = screen->findBox (WarpelId::Time);
        set (document.getModuleState (WarpelId::Time)->VISIBLE, true); // a preset load, a host restore …
        EXPECT_EQ (box->getAddButton().getValueAdapter()->getIndex(), 1);
        EXPECT_FLOAT_EQ (box->getItems()[0]->getAlpha(), 0.4f);
        set (document.getModuleState (WarpelId::Time)->VISIBLE, false);
        EXPECT_FLOAT_EQ (box->getItems()[0]->getAlpha(), 1.0f);
        EXPECT_TRUE (takesClicks (*box->getItems()[0]));
    }

    TEST_F (WarpelScreenTest, BypassGreysTheWholeBrowser)
    {
        setRack ({WarpelId::Time});
        build();
        const auto before = snapshot (*screen).getPixelAt (100, 100);
        set (document.bypassed, true);
        const auto overlay = screen->getAttribute (WarpelScreenKeys::BYPASS_OVERLAY, {});
        EXPECT_EQ (overlay, juce::Colour (0xb238383bu));
        EXPECT_EQ (snapshot (*screen).getPixelAt (100, 100), before.overlaidWith (overlay));
        EXPECT_EQ (snapshot (*screen, 1.5f).getPixelAt (150, 150), before.overlaidWith (overlay));
    }
} // namespace
} // namespace wr::test
