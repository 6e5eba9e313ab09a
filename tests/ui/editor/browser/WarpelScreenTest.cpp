/*
 * Drives a whole module browser over the fixture's document and checks both what it writes and
 * what it shows. A test may fill the rack, then builds the screen and acts through clicks, mouse
 * events or direct state changes; results are read from the document, from the boxes' value index,
 * alpha and visibility, or from the pixels of snapshots. The document is the shared state: a
 * module that enters the rack by another way changes its box too. Picking a module hides the
 * screen, so tests show it again before the next click.
 */
#include "../EditorTestSupport.h"
#include "../PixelContrast.h"

#include "plugin/registry/WarpelRegistry.h"
#include "texts/Texts.h"
#include "ui/editor/browser/WarpelScreen.h"
#include "ui/toolkit/controls/ClickControl.h"
#include "ui/toolkit/elements/LabelElement.h"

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
            // One group for each module, found by the id's number, so the vector needs its full
            // size before add() indexes it.
            presets.resize (kNumWarpelIds);
            auto add = [this] (WarpelId id, const char* name)
            {
                presets[static_cast<std::size_t> (id)].emplace_back (
                    nullptr, static_cast<std::int32_t> (id), name, nullptr, juce::String ("About ") + name);
            };
            // Three sizes of group: three presets for Time, one for Reverb and none for the rest,
            // so that boxes with a row of buttons, with a face alone and with nothing to load can
            // be tested.
            add (WarpelId::Time, "Init");
            add (WarpelId::Time, "Half-time");
            add (WarpelId::Time, "Double");
            add (WarpelId::Reverb, "Init");
        }

        // A rack or selection set before this call is the state the screen starts from; what is
        // set afterwards has to reach it as a change of the document.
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

        // Declared before the screen, which is handed its address: members are destroyed in
        // reverse order, so the screen goes first.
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
        // Index 1 stands for a module in the rack and 0 for one still on offer; Pan keeps its cell
        // either way.
        EXPECT_EQ (screen->findBox (WarpelId::Pan)->getAddButton().getValueAdapter()->getIndex(), 1);
        EXPECT_EQ (screen->findBox (WarpelId::Time)->getAddButton().getValueAdapter()->getIndex(), 0);
        EXPECT_TRUE (screen->getCloseButton().isVisible());
        EXPECT_FALSE (screen->getCloseButton().getBounds().isEmpty());
        // The same 14 pixels of margin as the grid has on the left.
        EXPECT_EQ (screen->getCloseButton().getRight(), screen->getWidth() - 14);
    }

    TEST_F (WarpelScreenTest, ThreeQuickPresetsGiveTwoButtonsInARowAboveTheBottom)
    {
        build();
        const auto& items = screen->findBox (WarpelId::Time)->getItems();
        // The face's own click loads the first preset, so three presets leave two buttons and a
        // single one leaves none.
        ASSERT_EQ (items.size(), 2u);
        EXPECT_EQ (items[0]->getX(), 7);
        EXPECT_EQ (items[1]->getX(), 7 + items[0]->getWidth() + 6);
        // At 110 down and 26 high the button ends at 136, which leaves 7 pixels below it, as many
        // as to the left of the row.
        EXPECT_EQ (items[0]->getY(), 143 - 33);
        EXPECT_EQ (items[0]->getHeight(), 26);
        EXPECT_GT (items[0]->getWidth(), 20);                                 // sized by its label
        EXPECT_TRUE (screen->findBox (WarpelId::Reverb)->getItems().empty()); // one preset: the face alone
    }

    TEST_F (WarpelScreenTest, WithAnEmptyRackTheBrowserStaysUntilAModuleIsPicked)
    {
        build();
        EXPECT_FALSE (screen->getCloseButton().isVisible());
        // At y 5 the point lies above the first row of tiles, which starts at 53, so this is a
        // click on the background.
        screen->mouseUp (mouseAt (*screen, {500, 5}, {500, 5}));
        EXPECT_TRUE (screen->isVisible());

        // With the rack empty a forced update of the whole document refreshes the boxes and keeps the screen;
        // once a module is in, a forced update or a background click hides it.
        document.notifyListeners (StateUpdateContext::make (StateUpdateContext::Kind::forced));
        EXPECT_TRUE (screen->isVisible());
        // The close button has to appear by the state change alone, with no rebuild of the screen.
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
        // This loader notes the name and leaves the document alone, so what the box shows after
        // the click comes from the browser itself.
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
        // Filter has no presets in this fixture, so the click takes the direct way although a
        // loader is set.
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
        // Registering makes no call of its own, or the count after the first click would be 2. The
        // listener is declared after the counter it refers to and so is destroyed before it.
        std::unique_ptr<StateValueListener> counter (
            document.selectedSection.addValueListener (false, [&writes] (SectionId) { ++writes; }));

        clickFace (WarpelId::Crush);
        // Section 1 is what Crush gets before one of its own sections has been selected.
        EXPECT_EQ (document.selectedSection.m_value, (SectionId{WarpelId::Crush, 1}));
        // Module and section go out in a single write, so a listener does not see the new module
        // paired with the old section.
        EXPECT_EQ (writes, 1);
        screen->setVisible (true);
        clickFace (WarpelId::Crush); // already selected: only closes
        EXPECT_EQ (writes, 1);
        EXPECT_FALSE (screen->isVisible());
        EXPECT_EQ (screen->findBox (WarpelId::Crush)->getAddButton().getValueAdapter()->getIndex(),
                   1); // still shown as in the rack

        // The section selected last is remembered for the next pick.
        select (WarpelId::Time, 0);
        // Crush is selected with section 0 and then left for Time: the click has a real change to
        // make, and getting 0 instead of the earlier 1 shows that the section was remembered.
        select (WarpelId::Crush, 0);
        select (WarpelId::Time, 0);
        screen->setVisible (true);
        clickFace (WarpelId::Crush);
        EXPECT_EQ (document.selectedSection.m_value, (SectionId{WarpelId::Crush, 0}));
    }

    TEST_F (WarpelScreenTest, AnyRoadIntoTheRackFlipsTheBoxAndItsPresets)
    {
        // Built with an empty rack, so both flips below must come from the state and not from
        // construction.
        build();
        auto* box = screen->findBox (WarpelId::Time);
        set (document.getModuleState (WarpelId::Time)->VISIBLE, true); // a preset load, a host restore …
        EXPECT_EQ (box->getAddButton().getValueAdapter()->getIndex(), 1);
        EXPECT_FLOAT_EQ (box->getItems()[0]->getAlpha(), 0.4f);
        set (document.getModuleState (WarpelId::Time)->VISIBLE, false);
        EXPECT_FLOAT_EQ (box->getItems()[0]->getAlpha(), 1.0f);
        EXPECT_TRUE (takesClicks (*box->getItems()[0]));
    }

    /** Pixels of `a` and `b` (same size) that differ in any channel. */
    int differingPixels (const juce::Image& a, const juce::Image& b)
    {
        // The loop runs over the size of `a`, which is why both images need the same one.
        int count = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
        return count;
    }

    TEST_F (WarpelScreenTest, EveryTileShowsItsModulesBigIcon)
    {
        // With Pan in the rack, one tile is checked in its dimmed look too.
        setRack ({WarpelId::Pan});
        build();
        for (auto* box : screen->getBoxes())
        {
            SCOPED_TRACE (getWarpelConfig (box->getWarpelId()).name.toStdString());
            auto* icon = box->getAddButton().findElement (juce::Identifier ("FRONT"));
            ASSERT_NE (icon, nullptr);
            // Hiding the icon between two snapshots isolates it: what differs is what the icon
            // drew.
            const auto with = snapshot (*box);
            icon->setVisible (false);
            const auto without = snapshot (*box);
            icon->setVisible (true);
            // A 32 px picture changes a good part of its square; a missing one changes nothing.
            EXPECT_GT (differingPixels (with, without), 150);
            // Below the name, clear of the quick-preset row, inside the tile.
            EXPECT_GE (icon->getY(), 13 + 31);
            // In a tile 143 high the two bounds leave y 44 to 110 for the icon.
            EXPECT_LE (icon->getBottom(), box->getHeight() - 33);
            EXPECT_TRUE (box->getLocalBounds().contains (icon->getBounds()));
        }
    }

    TEST_F (WarpelScreenTest, TheFacesTipNamesTheModuleAsItsTileDoes)
    {
        TextCatalogue::initialiseFromPreferences();
        build();
        // Dynamics is the telling case: its tile is called Compressor, so a tip made from the id's
        // name would fail.
        for (const auto& [id, tip] : {std::pair{WarpelId::Volume, "Add Volume to the rack"},
                                      std::pair{WarpelId::Filter, "Add Filter to the rack"},
                                      std::pair{WarpelId::Dynamics, "Add Compressor to the rack"}})
        {
            const auto* client = screen->findBox (id)->getAddButton().getTipClient();
            ASSERT_NE (client, nullptr);
            EXPECT_EQ (client->getText(), juce::String (tip));
        }
    }

    TEST_F (WarpelScreenTest, ANameInTheRackIsDimmedButReadable)
    {
        build();
        // Measures the name against the tile's own background, sampled 3 image pixels from the
        // right edge at half height. The name area is given in tile units and scaled like the
        // image: at 1.5 its y range of 13 to 53 becomes 19.5 to 79.5 before rounding.
        auto nameContrast = [] (WarpelScreen::WarpelRack& box, float scale)
        {
            const auto image = snapshot (box, scale);
            const auto back = image.getPixelAt (image.getWidth() - 3, image.getHeight() / 2);
            const auto nameArea =
                (juce::Rectangle<float> (0.0f, 13.0f, (float)box.getWidth(), 40.0f) * scale).toNearestInt();
            return strongestContrastIn (image, nameArea, back);
        };
        for (auto* box : screen->getBoxes())
            for (const auto scale : {1.0f, 1.5f})
            {
                SCOPED_TRACE (getWarpelConfig (box->getWarpelId()).name.toStdString() + " at " +
                              std::to_string (scale));
                // Needed at the second scale too, since the pass at the first one leaves the
                // module in the rack.
                set (document.getModuleState (box->getWarpelId())->VISIBLE, false);
                const auto offered = nameContrast (*box, scale);
                set (document.getModuleState (box->getWarpelId())->VISIBLE, true);
                const auto inRack = nameContrast (*box, scale);
                // An offered contrast of 12, for example, must drop below 10.8 and still be at
                // least 3.
                EXPECT_LT (inRack, offered * 0.9); // seen to be in the rack already
                EXPECT_GE (inRack, 3.0);           // and still read (a large text's ratio)
            }
    }

    TEST_F (WarpelScreenTest, ADescriptionShownOnHoverIsWholeInEveryTile)
    {
        TextCatalogue::initialiseFromPreferences();
        build();
        for (auto* box : screen->getBoxes())
        {
            SCOPED_TRACE (getWarpelConfig (box->getWarpelId()).name.toStdString());
            auto& face = box->getAddButton();
            // The event goes straight to the face, so the position of the system pointer plays no
            // part.
            face.mouseEnter (mouseAt (face, {60.0f, 60.0f}, {60.0f, 60.0f}));
            auto* caption = dynamic_cast<LabelElement*> (face.findElement (juce::Identifier ("CAPTION")));
            ASSERT_NE (caption, nullptr);
            ASSERT_TRUE (caption->getShownText().isNotEmpty());
            const auto with = snapshot (*box);
            caption->setVisible (false);
            const auto without = snapshot (*box);
            caption->setVisible (true);

            // The same text on one line with room to spare, in the same font.
            juce::Image whole (juce::Image::RGB, 1200, 40, true);
            {
                juce::Graphics g (whole);
                g.setColour (juce::Colours::white);
                g.setFont (caption->getFont());
                g.drawText (caption->getShownText(), 0, 0, 1200, 40, juce::Justification::centredLeft, false);
            }
            // Counts the text's pixels when nothing is cut off, as the measure for what the tile
            // must show.
            const auto ink = pixelsStandingOut (whole, whole.getBounds(), juce::Colours::black);
            // With 1000 pixels of ink the caption must change more than 850, so a text cut well
            // short falls under the bound. Multiplying first matters, since 85 / 100 is 0 in
            // integers.
            EXPECT_GT (differingPixels (with, without), ink * 85 / 100);
            EXPECT_TRUE (face.getLocalBounds().contains (caption->getBounds()));
        }
    }

    TEST_F (WarpelScreenTest, BypassGreysTheWholeBrowser)
    {
        setRack ({WarpelId::Time});
        build();
        // Taken before the bypass, as the base on which the overlay is blended below. The point
        // lies in Time's tile, so the test covers the tiles as well as the ground between them.
        const auto before = snapshot (*screen).getPixelAt (100, 100);
        set (document.bypassed, true);
        const auto overlay = screen->getAttribute (WarpelScreenKeys::BYPASS_OVERLAY, {});
        EXPECT_EQ (overlay, juce::Colour (0xb238383bu));
        EXPECT_EQ (snapshot (*screen).getPixelAt (100, 100), before.overlaidWith (overlay));
        // The same point of the screen as before: 100 * 1.5 = 150. The exact blend also shows that
        // the overlay is laid on once at either scale.
        EXPECT_EQ (snapshot (*screen, 1.5f).getPixelAt (150, 150), before.overlaidWith (overlay));
    }
} // namespace
} // namespace wr::test
