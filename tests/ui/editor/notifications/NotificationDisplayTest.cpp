/*
 * Drives a notification display through the list behind it and reads back what its inner control
 * shows. The fixture registers five notification types and hands show and remove events straight
 * to the list, which the display follows. Clicks go to the inner control and end in a file-level
 * vector, where the test notifications store their id and the context they were given. Painted
 * output is measured in pixels at scales 1 and 1.5.
 */
#include "../EditorTestSupport.h"
#include "../PixelContrast.h"

#include "plugin/notifications/ProductUiContext.h"
#include "runtime/events/EventFactory.h"
#include "ui/editor/notifications/NotificationDisplay.h"
#include "ui/toolkit/controls/ClickControl.h"
#include "ui/toolkit/elements/LabelElement.h"

#include <vector>

namespace wr::test
{
namespace
{
    /** The editor's UI context as the notifications see it: a click hands them this context. */
    class ClickableUiContext : public UiContext, public ProductUiContext
    {
    public:
        ClickableUiContext()
            : UiContext (
                  std::make_unique<ProductUiContextData> (nullptr, [] { return juce::String ("default"); }))
        {
        }

        ConfirmDialogs& getDialogs() override { return *dialogs; }
        PluginState& getUserDocument() override { return document; }
        EventFactory& getEventFactory() override { return factory; }

        ConfirmDialogs* dialogs = nullptr;
        PluginState document;
        EventDispatcher dispatcher;
        EventFactory factory{dispatcher};
    };

    // At file level because the list builds the notifications from their type alone, which leaves
    // them no path to the fixture.
    std::vector<std::pair<std::int32_t, ProductUiContext*>> shownInformation;

    /** A notification of a fixed id, priority and information flag that records its clicks. */
    template <std::int32_t Id, std::int32_t Priority, bool Info> class TestNotification : public Notification
    {
    public:
        std::int32_t getId() const override { return Id; }
        juce::String getText() const override { return "Notification number " + juce::String (Id); }
        std::int32_t getPriority() const override { return Priority; }
        bool hasInfoDialog() const override { return Info; }
        void showInfoDialog (ProductUiContext& context) override
        {
            shownInformation.emplace_back (Id, &context);
        }
    };

    /** A message longer than the display is wide. */
    class LongNotification : public TestNotification<4, 5, false>
    {
    public:
        juce::String getText() const override { return "MIDI triggering is on, but no MIDI notes arrive."; }
    };

    class NotificationDisplayTest : public DocumentUiFixture
    {
    protected:
        NotificationDisplayTest()
        {
            context.reset(); // the fixture's plain context; this test's context takes clicks
            // Has to happen before the display is built below, which gets the address of this
            // carrier.
            carrier = UicCarrier (nullptr, &clickable);
            // The template arguments are id, priority and information flag. Ids 1 and 2 share
            // priority 0 to make a tie, and id 4 has the top priority, 5.
            list.addNotificationFactory<TestNotification<0, 2, true>> (0);
            list.addNotificationFactory<TestNotification<1, 0, false>> (1);
            list.addNotificationFactory<TestNotification<2, 0, true>> (2);
            list.addNotificationFactory<TestNotification<3, 3, false>> (3);
            list.addNotificationFactory<LongNotification> (4);
            // The vector outlives a test, so entries left by an earlier one would upset the size
            // checks.
            shownInformation.clear();
            display = std::make_unique<NotificationDisplay> (&carrier, list);
            // The inner control's position is relative to the display, so 730 and 7 appear in no
            // expectation, while the width 244 and the vertical centre 30 / 2 = 15 do.
            display->setBounds (730, 7, 244, 30);
            display->setVisible (true);
        }

        // Calls the list's handler directly, without the dispatcher. Action 9 puts the
        // notification of that id on the list, and action 10 below takes it off.
        void show (std::int32_t id) { list.handleEvent (IntEvent (ActionId (9), id)); }
        void remove (std::int32_t id) { list.handleEvent (IntEvent (ActionId (10), id)); }

        // A missing or differently typed LABEL gives an empty string, so the comparison fails
        // instead of the test crashing.
        juce::String shownText() const
        {
            auto* label = dynamic_cast<LabelElement*> (display->getControl().findElement ("LABEL"));
            return label != nullptr ? label->getShownText() : juce::String();
        }
        bool iconShown() const { return display->getControl().findElement ("FRONT")->isVisible(); }

        void click()
        {
            // A click reaches the control only while it takes clicks; then it is the toolkit's click.
            auto& control = display->getControl();
            if (takesClicks (control))
                control.performClick ({});
        }

        ClickableUiContext clickable;
        // The order of these members matters: the list is built on the dispatcher and the display
        // on the list, and destruction in reverse takes the display down while its list still
        // exists.
        EventDispatcher dispatcher;
        Notifications list{dispatcher};
        std::unique_ptr<NotificationDisplay> display;
    };

    TEST_F (NotificationDisplayTest, ShowsTheHighestPriorityAndOfEqualOnesTheLatest)
    {
        EXPECT_FALSE (display->getControl().isVisible());
        show (3);
        show (1);
        EXPECT_EQ (shownText(), "Notification number 3"); // priority 3 over 0
        // Id 1 was covered, not dropped, so removing the top entry brings it back.
        remove (3);
        EXPECT_EQ (shownText(), "Notification number 1");
        show (2);
        EXPECT_EQ (shownText(), "Notification number 2"); // equal priority: the later one

        // Id 2 is on show at this point, so this removes an entry that is covered.
        remove (1);
        remove (2);
        EXPECT_FALSE (display->getControl().isVisible()); // the list is empty: the control goes,
        EXPECT_TRUE (display->isVisible());               // not the display
    }

    TEST_F (NotificationDisplayTest, OnlyANotificationWithInformationShowsTheIconAndTakesClicks)
    {
        show (1);
        const auto withoutIcon = display->getControl().getBounds();
        EXPECT_FALSE (iconShown());
        EXPECT_EQ (display->getControl().findElement ("BACK")->getWidth(),
                   display->getControl().findElement ("LABEL")->getWidth());
        EXPECT_EQ (withoutIcon.getX(), 0);        // left-aligned
        EXPECT_EQ (withoutIcon.getCentreY(), 15); // and vertically centred
        click();
        EXPECT_TRUE (shownInformation.empty());

        show (0);
        EXPECT_TRUE (iconShown());
        const auto& control = display->getControl();
        // The icon is moved 5 pixels left onto the label's border, while the back is as wide as
        // label and icon side by side. The back therefore ends 5 pixels to the right of the icon.
        EXPECT_EQ (control.findElement ("FRONT")->getRight(),
                   control.findElement ("BACK")->getRight() - 5); // over the label's 5-pixel border
        click();
        ASSERT_EQ (shownInformation.size(), 1u);
        EXPECT_EQ (shownInformation[0].first, 0);
        EXPECT_EQ (shownInformation[0].second, static_cast<ProductUiContext*> (&clickable));

        ClickableUiContext other;
        // The notification on show stays the same; the new context must reach the next click
        // without another show event.
        display->setInformationContext (&other);
        click();
        ASSERT_EQ (shownInformation.size(), 2u);
        EXPECT_EQ (shownInformation[1].second, static_cast<ProductUiContext*> (&other));
    }

    TEST_F (NotificationDisplayTest, AJustificationOfTheStylePlacesTheControl)
    {
        show (1);
        const auto width = display->getControl().getWidth();
        display->setAttribute (NotificationDisplayKeys::JUSTIFICATION,
                               juce::Justification (juce::Justification::centredRight));
        EXPECT_EQ (display->getControl().getRight(), 244);
        display->setAttribute (NotificationDisplayKeys::JUSTIFICATION,
                               juce::Justification (juce::Justification::centred));
        // Setting the attribute moves the control at once, with no resize in between. An odd
        // remainder rounds down: a width of 101 would give 143 / 2 = 71.
        EXPECT_EQ (display->getControl().getX(), (244 - width) / 2);
    }

    TEST_F (NotificationDisplayTest, PaintsTheTextAtBothScales)
    {
        show (3);
        for (float scale : {1.0f, 1.5f})
        {
            const auto image = snapshot (*display, scale);
            int lit = 0;
            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                    lit += image.getPixelAt (x, y).getAlpha() > 128 ? 1 : 0;
            EXPECT_GT (lit, 50) << scale;
            EXPECT_EQ (image.getPixelAt (image.getWidth() - 2, image.getHeight() / 2).getAlpha(), 0)
                << scale; // right of the text
        }
    }

    TEST_F (NotificationDisplayTest, AMessageWiderThanTheDisplayWrapsWhole)
    {
        show (4);
        const auto& control = display->getControl();
        EXPECT_TRUE (display->getLocalBounds().contains (control.getBounds()));
        auto* label = dynamic_cast<LabelElement*> (control.findElement ("LABEL"));
        ASSERT_NE (label, nullptr);

        // Every glyph is painted: as much ink as the message takes on one line with room to spare, and all
        // of it on the notification's back.
        const auto font = label->getFont();
        const auto colour =
            label->getStateAttribute<AttributeType::Colour> (0, {}, LabelElement::COLOURS.keys());
        for (float scale : {1.0f, 1.5f})
        {
            const auto picture = snapshot (*display, scale);
            // Samples the back near the right edge. It must be opaque, because the ink counts
            // below compare pixels with this one colour.
            const auto back = picture.getPixelAt (picture.getWidth() - 3, picture.getHeight() / 2);
            ASSERT_TRUE (back.isOpaque());
            juce::Image whole (juce::Image::ARGB, juce::roundToInt (600 * scale),
                               juce::roundToInt (40 * scale), true);
            {
                // Draws the message on one line in the label's own font and colour, in logical
                // units under the scale transform. The block ends the Graphics before the pixels
                // are counted.
                juce::Graphics g (whole);
                g.fillAll (back);
                g.addTransform (juce::AffineTransform::scale (scale));
                g.setColour (colour);
                g.setFont (font);
                g.drawText (shownText(), 0, 0, 600, 40, juce::Justification::centredLeft, false);
            }
            const auto ink = pixelsStandingOut (whole, whole.getBounds(), back);
            const auto shown = pixelsStandingOut (picture, picture.getBounds(), back);
            // Wrapped and unwrapped text need not match pixel for pixel, so 15 percent either way
            // is allowed: for 1000 reference pixels, 851 to 1149 pass. A lost word or line would
            // fall below that.
            EXPECT_GT (shown, ink * 85 / 100) << scale;
            EXPECT_LT (shown, ink * 115 / 100) << scale;

            // BACK is positioned within the control, so the control's own position is added to get
            // display coordinates, which are then scaled to image pixels. One extra pixel around
            // it allows for edges that land on fractions at scale 1.5.
            const auto backArea =
                (control.findElement ("BACK")->getBounds() + control.getPosition()).toFloat() * scale;
            int outside = 0;
            for (int y = 0; y < picture.getHeight(); ++y)
                for (int x = 0; x < picture.getWidth(); ++x)
                    if (!backArea.expanded (1.0f).contains ((float)x, (float)y))
                        outside += picture.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
            EXPECT_EQ (outside, 0) << scale;
        }
    }

    TEST_F (NotificationDisplayTest, ADestroyedDisplayLeavesTheList)
    {
        // The list outlives the display here. If the destructor left the display registered, the
        // next event would call a deleted object.
        display.reset();
        show (3); // reaches no listener
        remove (3);
        SUCCEED();
    }
} // namespace
} // namespace wr::test
