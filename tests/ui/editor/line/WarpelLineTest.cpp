/*
 * Drives the row of module tabs with made-up mouse events and state changes, and checks the
 * document, the tabs' bounds and the painted pixels. A test sets the rack, builds the line, then
 * clicks, drags or hovers; the line writes order and selection into the document, and changes of
 * the document lay the tabs out again. Library, browser and trigger panel are plain components
 * here, since the tests need no more of them than their visibility. Removing goes through a
 * callback that the fixture supplies.
 */
#include "../EditorTestSupport.h"

#include "plugin/registry/WarpelRegistry.h"
#include "support/MessageLoop.h"
#include "ui/editor/line/WarpelLine.h"
#include "ui/styles/Colours.h"

#include <vector>

namespace wr::test
{
namespace
{
    class WarpelLineTest : public DocumentUiFixture
    {
    protected:
        // Makes a new line over the present document, so rack and selection are normally set
        // first. It can be called again within a test: the new line then replaces the old one.
        void build()
        {
            line = std::make_unique<WarpelLine> (carrier, document, &library, &screen, remembered, &trigger,
                                                 StyleWrapper());
            line->replaceStyle (AttributeListSet{WarpelLine::paletteStyle (Colours (Colours::Default{}))});
            // From y 44 with a height of 48 the line ends at 92, where the browser's own tests
            // place the browser.
            line->setBounds (0, 44, 1040, 48);
            // The line reports the module to remove and this callback takes it out of the rack, so
            // a tab disappears after a removal because VISIBLE was cleared here.
            line->setWarpelRemover (
                [this] (WarpelId id)
                {
                    removed.push_back (id);
                    set (document.getModuleState (id)->VISIBLE, false);
                });
            // Shown at the end so that a test can see a click or a drag close it; a test that
            // needs it closed hides it after build().
            screen.setVisible (true);
        }

        // Tabs exist for modules outside the rack as well and are merely hidden, which lets tests
        // ask for them by id at any time.
        WarpelButton& tab (WarpelId id) { return *line->getTab (id); }

        /** Presses the tab, drags it by dx and (unless `hold`) releases it. */
        void dragTab (WarpelId id, float dx, bool hold = false)
        {
            // Positions are relative to the tab, and the press point goes along with each event so
            // that the distance dragged can be told from it. With `hold` the drag stays open, and
            // the caller can go on with it or release it.
            auto& t = tab (id);
            const juce::Point<float> down (20.0f, 20.0f);
            t.mouseDown (mouseAt (t, down, down));
            t.mouseDrag (mouseAt (t, down + juce::Point<float> (dx, 0.0f), down));
            if (!hold)
                t.mouseUp (mouseAt (t, down + juce::Point<float> (dx, 0.0f), down, true));
        }

        /** Counts the notifications of the fourteen slots. */
        struct SlotWrites
        {
            // The listeners capture `this`, so the counter has to stay where it was made. They are
            // kept in the vector because each of them has to live as long as the counting goes on.
            explicit SlotWrites (WarpelSlots& slots)
            {
                for (int i = 0; i < slots.size(); ++i)
                    listeners.emplace_back (static_cast<SimpleStateModel<WarpelId>&> (*slots.getElement (i))
                                                .addValueListener (false, [this] (WarpelId) { ++count; }));
            }
            int count = 0;
            std::vector<std::unique_ptr<StateValueListener>> listeners;
        };

        std::vector<int> shown() const { return {line->getShownIds().begin(), line->getShownIds().end()}; }

        // Declared before the line, which gets the addresses of the components and refers to the
        // remembered sections, so that they outlive it.
        juce::Component library, screen, trigger;
        RememberedSections remembered;
        std::unique_ptr<WarpelLine> line;
        std::vector<WarpelId> removed;
    };

    TEST_F (WarpelLineTest, TabsFollowTheRackOrderWithToolsNarrowAndTheSelectionMarked)
    {
        setRack ({WarpelId::Filter, WarpelId::Dynamics, WarpelId::Time});
        select (WarpelId::Filter);
        build();

        // The ids by number: Filter is 2, Dynamics 10 and Time 0.
        EXPECT_EQ (shown(), (std::vector<int>{2, 10, 0}));
        // A module tab is 87 wide, a tool's 64, with 3 pixels before each: 3 + 87 + 3 = 93 and 93
        // + 64 + 3 = 160. The row ends at 160 + 87 + 3 = 250.
        EXPECT_EQ (tab (WarpelId::Filter).getBounds(), juce::Rectangle<int> (3, 0, 87, 48));
        EXPECT_EQ (tab (WarpelId::Dynamics).getBounds(), juce::Rectangle<int> (93, 0, 64, 48));
        EXPECT_EQ (tab (WarpelId::Time).getBounds(), juce::Rectangle<int> (160, 0, 87, 48));
        EXPECT_EQ (tab (WarpelId::Time).getMaxX(), 250 + 3 - 87); // the drag range ends where the row ends
        EXPECT_TRUE (tab (WarpelId::Filter).isSelected());
        EXPECT_EQ (tab (WarpelId::Filter).getStateIndex(), ON);
        EXPECT_FALSE (tab (WarpelId::Time).isSelected());
        EXPECT_FALSE (tab (WarpelId::Noise).isVisible());

        // A new selection and a new order re-lay the tabs at once.
        select (WarpelId::Time);
        EXPECT_TRUE (tab (WarpelId::Time).isSelected());
        setRack ({WarpelId::Time, WarpelId::Noise});
        EXPECT_EQ (shown(), (std::vector<int>{0, 8}));
        EXPECT_FALSE (tab (WarpelId::Filter).isVisible());
        EXPECT_EQ (tab (WarpelId::Noise).getX(), 93);

        // A module shown without a new slot order gets its tab too.
        set (document.getModuleState (WarpelId::Pan)->VISIBLE, true);
        EXPECT_TRUE (tab (WarpelId::Pan).isVisible());
        // Pan has been given no place by setRack, and its tab comes after the two that have one.
        EXPECT_EQ (shown(), (std::vector<int>{0, 8, 3}));
    }

    TEST_F (WarpelLineTest, ADragRewritesTheSlotsOnlyWhenItCrossesHalfASlot)
    {
        setRack ({WarpelId::Time, WarpelId::Filter, WarpelId::Noise});
        select (WarpelId::Noise);
        build();
        // Made after the rack is set and the line is built, so what it counts comes from the drag.
        SlotWrites writes (document.moduleSlots);

        // Slot 90 (Time's 87 + 3): 44 pixels stay in slot 0.
        dragTab (WarpelId::Time, 44.0f, true);
        EXPECT_EQ (writes.count, 0);
        EXPECT_EQ (tab (WarpelId::Time).getX(), 47);                           // under the mouse
        EXPECT_EQ (document.selectedSection.m_value.warpelId, WarpelId::Time); // a drag picks the module
        EXPECT_FALSE (screen.isVisible());

        auto& t = tab (WarpelId::Time);
        const juce::Point<float> down (20.0f, 20.0f);
        // The same drag goes on, measured from the press and not from the last event: 3 + 45 = 48.
        // 45 is half of the 90 pixel slot and already counts as crossed, where 44 did not.
        t.mouseDrag (mouseAt (t, down + juce::Point<float> (45.0f, 0.0f), down));
        EXPECT_GT (writes.count, 0);
        const auto order = document.getRackOrder();
        EXPECT_EQ (order, (WarpelOrder{WarpelId::Filter, WarpelId::Time, WarpelId::Noise}));
        EXPECT_EQ (tab (WarpelId::Filter).getX(), 3); // the others move aside
        EXPECT_EQ (tab (WarpelId::Time).getX(), 48);  // the dragged one stays under the mouse
        // The document keeps a full order, so the three modules of the rack are compared together
        // with the ones that complete() adds behind them.
        for (int i = 0; i < kNumWarpelIds; ++i)
            EXPECT_EQ (document.moduleSlots.getElement (i)->m_value, WarpelSlotOrder::complete (order)[i])
                << i;

        // Moving within the new slot writes nothing more; the release drops the tab into its slot.
        const int after = writes.count;
        // 60 pixels are still nearest to slot 1, which begins at 3 + 90 = 93; the release moves
        // the tab there from under the mouse.
        t.mouseDrag (mouseAt (t, down + juce::Point<float> (60.0f, 0.0f), down));
        t.mouseUp (mouseAt (t, down + juce::Point<float> (60.0f, 0.0f), down, true));
        EXPECT_EQ (writes.count, after);
        EXPECT_EQ (tab (WarpelId::Time).getX(), 93);
        EXPECT_FALSE (tab (WarpelId::Time).isDragging());
    }

    TEST_F (WarpelLineTest, TheDropSlotIsMeasuredWithTheTimeTabWhateverTheTabsBetween)
    {
        setRack ({WarpelId::Dynamics, WarpelId::Oscilloscope, WarpelId::Time, WarpelId::Filter});
        build();
        // Filter at x 3 + 67 + 67 + 90 = 227, dragged left to x 3 + 90 = 93 (slot 1 of 90), not to its pixel
        // neighbour.
        dragTab (WarpelId::Filter, -134.0f);
        // Filter takes the second place, and the Oscilloscope and Time each move one to the right.
        EXPECT_EQ (document.getRackOrder(), (WarpelOrder{WarpelId::Dynamics, WarpelId::Filter,
                                                         WarpelId::Oscilloscope, WarpelId::Time}));
    }

    TEST_F (WarpelLineTest, ADragNeverLeavesTheRow)
    {
        setRack ({WarpelId::Time, WarpelId::Filter});
        build();
        dragTab (WarpelId::Filter, -500.0f, true);
        // The left limit is the edge of the line itself, 3 pixels before the place where the first
        // tab rests.
        EXPECT_EQ (tab (WarpelId::Filter).getX(), 0);
        // Ends the drag that was held, so that the next one starts from a tab at rest.
        tab (WarpelId::Filter).mouseUp (mouseAt (tab (WarpelId::Filter), {}, {}, true));
        dragTab (WarpelId::Filter, 500.0f, true);
        EXPECT_EQ (tab (WarpelId::Filter).getX(), tab (WarpelId::Filter).getMaxX());
    }

    TEST_F (WarpelLineTest, ClickingATabSelectsItsRememberedSectionAndClosesTheBrowser)
    {
        setRack ({WarpelId::Time, WarpelId::Crush});
        select (WarpelId::Time);
        // Library and browser are both open before the click, so closing them is something the
        // click has to do.
        library.setVisible (true);
        build();
        auto& crush = tab (WarpelId::Crush);
        // Press and release at one point, with no drag between them, make this a plain click.
        crush.mouseDown (mouseAt (crush, {5, 5}, {5, 5}));
        crush.mouseUp (mouseAt (crush, {5, 5}, {5, 5}));
        EXPECT_EQ (document.selectedSection.m_value,
                   (SectionId{WarpelId::Crush, 1})); // Crush's default section
        EXPECT_FALSE (screen.isVisible());
        EXPECT_FALSE (library.isVisible());
    }

    TEST_F (WarpelLineTest, RemovingTheSelectedModuleSelectsItsRightNeighbourOrTheFirst)
    {
        struct Case
        {
            std::initializer_list<WarpelId> rack;
            WarpelId removed;
            WarpelId selectedAfter;
        };
        // Filter's right neighbour is Noise; Noise is last and has none, so the selection goes to
        // the first tab, Time. With a single module in the rack the selection stays on the removed
        // one.
        const Case cases[] = {
            {{WarpelId::Time, WarpelId::Filter, WarpelId::Noise}, WarpelId::Filter, WarpelId::Noise},
            {{WarpelId::Time, WarpelId::Filter, WarpelId::Noise}, WarpelId::Noise, WarpelId::Time},
            {{WarpelId::Filter}, WarpelId::Filter, WarpelId::Filter}, // nothing new to select
        };
        for (const auto& c : cases)
        {
            setRack (c.rack);
            select (c.removed);
            build();
            // The list belongs to the fixture and would otherwise still hold the ids of the cases
            // before.
            removed.clear();
            // Calls the line directly, without a hover, so the delay of the tab's remove button
            // does not come into play.
            line->removeClicked (c.removed);
            EXPECT_EQ (removed, std::vector<WarpelId>{c.removed});
            EXPECT_EQ (document.selectedSection.m_value.warpelId, c.selectedAfter)
                << static_cast<int> (c.removed);
            EXPECT_EQ (line->getShownIds().indexOf (static_cast<int> (c.removed)), -1);
        }
    }

    TEST_F (WarpelLineTest, TheRemoveButtonIgnoresAClickWithin400MillisecondsOfTheHover)
    {
        setRack ({WarpelId::Time, WarpelId::Filter});
        build();
        std::uint32_t now = 1000;
        auto& t = tab (WarpelId::Filter);
        // The clock has to be replaced before the pointer enters, because the delay is counted
        // from that moment. It reads `now` by reference, so the test moves time on by assigning to
        // it.
        t.setClock ([&now] { return now; });
        t.mouseEnter (mouseAt (t, {5, 5}, {5, 5}));

        // Exactly 400 after the entry at 1000 is still too early; 401 is the first value that
        // counts.
        now = 1400;
        t.removeButtonClicked();
        EXPECT_TRUE (removed.empty());
        now = 1401;
        t.removeButtonClicked();
        EXPECT_EQ (removed, std::vector<WarpelId>{WarpelId::Filter});
    }

    TEST_F (WarpelLineTest, HoverPartsStayWhileThePointerComesBackWithin20Milliseconds)
    {
        setRack ({WarpelId::Time});
        build();
        auto& t = tab (WarpelId::Time);
        t.mouseEnter (mouseAt (t, {5, 5}, {5, 5}));
        EXPECT_TRUE (t.isHovered());
        t.mouseExit (mouseAt (t, {5, 5}, {5, 5}));
        t.mouseEnter (mouseAt (t, {5, 5}, {5, 5})); // back at once: the pending exit is void
        // Well beyond the 20 milliseconds of grace, so an exit still pending would have taken
        // effect by now.
        runMessageLoop (80);
        EXPECT_TRUE (t.isHovered());

        t.mouseExit (mouseAt (t, {5, 5}, {5, 5}));
        // Checked before the message loop runs again: leaving takes effect later, not within
        // mouseExit().
        EXPECT_TRUE (t.isHovered());
        runMessageLoop (1000, [&t] { return !t.isHovered(); });
        EXPECT_FALSE (t.isHovered());

        t.mouseEnter (mouseAt (t, {5, 5}, {5, 5}));
        t.setVisible (false); // a hidden tab is never left hovered
        EXPECT_FALSE (t.isHovered());
    }

    TEST_F (WarpelLineTest, TheLineHidesForTheTriggerPanelUnlessTheLibraryIsOpen)
    {
        setRack ({WarpelId::Time});
        build();
        EXPECT_TRUE (line->isVisible());
        // No method of the line is called here: it has to notice the visibility of the other
        // components by itself.
        trigger.setVisible (true);
        EXPECT_FALSE (line->isVisible());
        library.setVisible (true);
        EXPECT_TRUE (line->isVisible());
    }

    TEST_F (WarpelLineTest, TheStripIsTheOverFillAndBypassGreysItTabsIncluded)
    {
        setRack ({WarpelId::Time});
        // The selection is on a module outside the rack, so the one tab in sight is painted as an
        // unselected one.
        select (WarpelId::Filter);
        build();
        const Colours colours (Colours::Default{});
        juce::Component back; // what lies under the line
        const auto under = juce::Colours::black;

        // Paints the line with its children over opaque black, so the colours to expect can be
        // worked out by blending.
        auto pixel = [&] (int x, int y)
        {
            juce::Image image (juce::Image::ARGB, 1040, 48, true);
            juce::Graphics g (image);
            g.fillAll (under);
            line->paintEntireComponent (g, true);
            return image.getPixelAt (x, y);
        };
        const auto strip = under.overlaidWith (colours.fillOver);
        // x 600 is far to the right of the single tab and the add button, so the bare strip is
        // what is read there.
        EXPECT_EQ (pixel (600, 20), strip);

        set (document.bypassed, true);
        EXPECT_EQ (pixel (600, 20), strip.overlaidWith (colours.bypassOverlay));
        // x 40 lies within Time's tab, which runs from 3 to 90.
        const auto tabPixel = pixel (40, 24);
        set (document.bypassed, false);
        EXPECT_NE (pixel (40, 24), tabPixel); // the tab was greyed too
    }

    TEST_F (WarpelLineTest, TheSelectedTabJoinsThePanelBelowUnlessItIsDragged)
    {
        setRack ({WarpelId::Time, WarpelId::Filter});
        select (WarpelId::Time);
        build();
        auto& selected = tab (WarpelId::Time);
        auto& other = tab (WarpelId::Filter);
        const auto on = selected.getAttribute (WarpelButtonKeys::BACK_ON, {});
        const auto back = other.getAttribute (WarpelButtonKeys::BACK, {});
        // If both colours were equal, the pixel checks below could not tell a selected tab from
        // another.
        ASSERT_NE (on, back);

        // Paints the tab alone on a transparent image, so an alpha of 0 means that nothing was
        // drawn at that height of its middle column.
        auto tabPixel = [] (WarpelButton& t, int y)
        {
            juce::Image image (juce::Image::ARGB, t.getWidth(), t.getHeight(), true);
            juce::Graphics g (image);
            t.paint (g);
            return image.getPixelAt (t.getWidth() / 2, y);
        };
        EXPECT_EQ (tabPixel (selected, 1).getAlpha(), 0); // 3 pixels of air above every tab
        // 47 is the last row of the 48, so the fill leaves no gap above the panel.
        EXPECT_EQ (tabPixel (selected, 47), on);          // down to the panel, square
        EXPECT_EQ (tabPixel (other, 20), back);
        EXPECT_EQ (tabPixel (other, 46).getAlpha(), 0); // and 3 below the others

        // 10 pixels are less than half a slot, so the order stays as it is and just the look
        // changes.
        dragTab (WarpelId::Time, 10.0f, true);
        EXPECT_EQ (tabPixel (selected, 46).getAlpha(), 0); // lifted while dragged
        EXPECT_EQ (tabPixel (selected, 20), selected.getAttribute (WarpelButtonKeys::BACK_ON_DRAG, {}));
    }

    TEST_F (WarpelLineTest, TheAddButtonFollowsTheRowAndOpensTheBrowser)
    {
        setRack ({WarpelId::Time, WarpelId::Dynamics});
        build();
        auto& add = line->getAddButton();
        // build() leaves the browser open, and while it is open with the library closed the add
        // button is hidden.
        screen.setVisible (false);
        trigger.setVisible (true);
        // The open trigger panel would hide the whole line; with the library open as well the line
        // stays.
        library.setVisible (true);
        EXPECT_TRUE (add.isVisible());
        // The button stands where the next tab would, at x 160. It is 3 below the top, and 48 - 2
        // * 3 gives its height of 42.
        EXPECT_EQ (add.getPosition(), juce::Point<int> (3 + 87 + 3 + 64 + 3, 3));
        EXPECT_EQ (add.getHeight(), 42);
        EXPECT_EQ (add.getWidth(), 97); // as the line's resize leaves it
        // A new selection is enough to have the row laid out again.
        select (WarpelId::Dynamics);
        EXPECT_EQ (add.getWidth(), 87); // as a layout leaves it

        add.performClick ({});
        EXPECT_TRUE (screen.isVisible());
        EXPECT_FALSE (library.isVisible());
        EXPECT_FALSE (trigger.isVisible());
        EXPECT_FALSE (add.isVisible()); // the browser is open and the library closed

        // The browser is still open here: an open library is enough to bring the button back.
        library.setVisible (true);
        EXPECT_TRUE (add.isVisible());
        const auto all = getDefaultWarpelOrder();
        for (auto id : all)
            set (document.getModuleState (id)->VISIBLE, true);
        EXPECT_FALSE (add.isVisible()); // nothing left to add
    }

    TEST_F (WarpelLineTest, HoverShowsThePowerSwitchAndTheRemoveButtonOfTheTab)
    {
        setRack ({WarpelId::Time, WarpelId::Filter});
        select (WarpelId::Time);
        build();
        auto& t = tab (WarpelId::Filter);
        ASSERT_NE (t.getOnOffSwitch(), nullptr);
        EXPECT_FALSE (t.getOnOffSwitch()->isVisible());
        EXPECT_FALSE (t.getRemoveButton()->isVisible());

        std::uint32_t now = 5000;
        // Set before the hover, whose time the remove button compares with the time of its click.
        t.setClock ([&now] { return now; });
        t.mouseEnter (mouseAt (t, {5, 5}, {5, 5}));
        EXPECT_TRUE (t.getOnOffSwitch()->isVisible());
        EXPECT_TRUE (t.getRemoveButton()->isVisible());
        // The two parts keep to opposite sides of the tab, 3 pixels in from its left and right
        // edges.
        EXPECT_EQ (t.getOnOffSwitch()->getPosition(), juce::Point<int> (3, 6));
        EXPECT_EQ (t.getRemoveButton()->getRight(), t.getWidth() - 3);
        EXPECT_FALSE (t.getRemoveButton()->getBounds().isEmpty()); // clickable even while its icon is missing

        // The switch flips the module's "on" flag, and the tab's look follows it.
        const bool wasOn = document.getModuleState (WarpelId::Filter)->on.m_value;
        t.getOnOffSwitch()->performClick ({});
        EXPECT_NE (document.getModuleState (WarpelId::Filter)->on.m_value, wasOn);
        // The kind is 1 for a module that is on and 0 for one that is off, so it must now be the
        // opposite of `wasOn`.
        EXPECT_EQ (t.getKindIndex(), wasOn ? 0 : 1);

        // One more than the 400 for which the button ignores clicks after the hover began; without
        // this step the next click would remove nothing.
        now += 401;
        t.getRemoveButton()->performClick ({});
        EXPECT_EQ (removed, std::vector<WarpelId>{WarpelId::Filter});
        // The callback cleared VISIBLE, and the tab follows the state.
        EXPECT_FALSE (t.isVisible());
    }
} // namespace
} // namespace wr::test
