#include "ui/toolkit/lookandfeel/QvLookAndFeel.h"

#include "support/MessageLoop.h"
#include "support/TestHelpers.h"
#include "ui/toolkit/ToolkitTestSupport.h"

#include <memory>

namespace wr::test
{
namespace
{
    class QvLookAndFeelTest : public ::testing::Test
    {
    protected:
        juce::Point<int> idealSize (const juce::String& text, bool header = false)
        {
            int w = -1, h = -1;
            lookAndFeel.getIdealPopupMenuItemSize (text, false, header ? -1 : 20, w, h);
            return {w, h};
        }

        int plainWidth (const juce::String& text, bool header = false)
        {
            const auto& style =
                header ? lookAndFeel.getMenuStyle().headerStyle : lookAndFeel.getMenuStyle().itemStyle;
            return (int)std::ceil (style.font.getStringWidthFloat (text)) + style.insets.getLeftAndRight();
        }

        /** The item painted into a 200 x 24 image over opaque black. */
        juce::Image paintItem (const juce::String& text, bool highlighted = false,
                               const juce::Colour* textColour = nullptr)
        {
            juce::Image image (juce::Image::ARGB, 200, 24, true);
            juce::Graphics g (image);
            g.fillAll (juce::Colours::black);
            lookAndFeel.drawPopupMenuItem (g, {0, 0, 200, 24}, false, true, highlighted, false, false, text,
                                           {}, nullptr, textColour);
            return image;
        }

        static int countPixels (const juce::Image& image, juce::Colour colour)
        {
            int n = 0;
            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                    n += image.getPixelAt (x, y) == colour ? 1 : 0;
            return n;
        }

        juce::ScopedJuceInitialiser_GUI gui;
        QvLookAndFeel lookAndFeel{nullptr};
    };

    TEST_F (QvLookAndFeelTest, SpacersAreMeasuredByTheirMarkAndNumberClampedToTheSizeRange)
    {
        const std::pair<const char*, int> cases[] = {
            {"##", 3}, {"##t", 8}, {"##b", 7}, {"##12", 12}, {"##x", 0}, {"##99999999", 256}, {"##-5", 0},
        };

        for (const auto& [text, height] : cases)
        {
            EXPECT_EQ (idealSize (text), juce::Point<int> (50, height)) << text;
            EXPECT_EQ (idealSize (text, true), juce::Point<int> (50, height)) << text << " as header";
        }
    }

    TEST_F (QvLookAndFeelTest, ItemMarkupSetsHeightAndExtraWidthWithinTheSizeRange)
    {
        EXPECT_EQ (idealSize ("Word"), juce::Point<int> (plainWidth ("Word"), 19));
        EXPECT_EQ (idealSize ("#(30)Word"), juce::Point<int> (plainWidth ("Word"), 30));
        EXPECT_EQ (idealSize ("#{24}Word"), juce::Point<int> (plainWidth ("Word") + 24, 19));
        // Without the closing brace nothing is added and the digits stay in the text.
        EXPECT_EQ (idealSize ("#{24Word"), juce::Point<int> (plainWidth ("24Word"), 19));
        EXPECT_EQ (idealSize ("#(99999999)x").y, QvLookAndFeel::maximumMarkupSize);
        EXPECT_EQ (idealSize ("#{99999999}x").x, plainWidth ("x") + QvLookAndFeel::maximumMarkupSize);
        EXPECT_EQ (idealSize ("#(-40)x").y, 0);
        // Headers: plain 29, boxed 39 high.
        EXPECT_EQ (idealSize ("Head", true).y, 29);
        EXPECT_EQ (idealSize ("[]Head", true).y, 39);
        EXPECT_EQ (idealSize ("[]#(30)Head", true).y, 30);
    }

    TEST_F (QvLookAndFeelTest, EscapedOutsideTextsAreShownAsTheyStand)
    {
        const juce::String names[] = {"#(99999999)x",  "##t",        "[]Boxed",
                                      "#=ff0000ffRed", " #{40}Icon", "#^already"};

        for (const auto& name : names)
        {
            const auto escaped = QvLookAndFeel::escapeText (name);
            EXPECT_EQ (lookAndFeel.getPlainText (escaped), name) << name;
            EXPECT_EQ (idealSize (escaped), juce::Point<int> (plainWidth (name), 19)) << name;
        }

        // Ordinary names stay untouched, and markup the program writes in front of an escaped text still
        // counts.
        EXPECT_EQ (QvLookAndFeel::escapeText ("Rain 01.wav"), "Rain 01.wav");
        EXPECT_EQ (idealSize ("#(30)" + QvLookAndFeel::escapeText ("#(5)x")).y, 30);
        EXPECT_EQ (lookAndFeel.getPlainText ("[]#{24}#(30)#=ff102030#%ff000000Text"), "Text");
    }

    TEST_F (QvLookAndFeelTest, TextColourFollowsTheStateTheArgumentAndTheMarkup)
    {
        lookAndFeel.setColour (juce::PopupMenu::textColourId, juce::Colour (0xff00ff00));
        lookAndFeel.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xff0000ff));
        lookAndFeel.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff404040));
        const juce::Colour argument (0xffffff00);
        const juce::Colour marked (0xffff0000);

        struct Case
        {
            const char* name;
            juce::String text;
            bool highlighted;
            const juce::Colour* textColour;
            juce::Colour expected;
        };

        const Case cases[] = {
            {"state colour", "WWW", false, nullptr, juce::Colour (0xff00ff00)},
            {"argument", "WWW", false, &argument, argument},
            {"markup over argument", "#=ffff0000WWW", false, &argument, marked},
            {"highlighted ignores markup", "#=ffff0000WWW", true, nullptr, juce::Colour (0xff0000ff)},
        };

        for (const auto& c : cases)
        {
            const auto image = paintItem (c.text, c.highlighted, c.textColour);
            EXPECT_GT (countPixels (image, c.expected), 10) << c.name;
        }

        // Six digits: the two letters after them are read as part of the colour and are not drawn.
        EXPECT_EQ (lookAndFeel.getPlainText ("#=ff0000Word"), "rd");
    }

    TEST_F (QvLookAndFeelTest, SeparatorsAndColumnSeparatorsNeedRoomAndAnActiveItem)
    {
        lookAndFeel.setColour (QvLookAndFeel::menuSeparatorColourId, juce::Colours::white);
        lookAndFeel.setColour (QvLookAndFeel::menuOutlineColourId, juce::Colours::white);

        const auto paintSeparator = [&] (int width, bool active)
        {
            juce::Image image (juce::Image::ARGB, 10, 5, true);
            juce::Graphics g (image);
            lookAndFeel.drawPopupMenuItem (g, {0, 0, width, 3}, true, active, false, false, false, {}, {},
                                           nullptr, nullptr);
            return countPixels (image, juce::Colours::white);
        };

        EXPECT_EQ (paintSeparator (3, true), 0); // trimmed width 2: nothing
        EXPECT_EQ (paintSeparator (4, true), 1); // trimmed width 3: one pixel at (1, 1)
        EXPECT_EQ (paintSeparator (10, false), 0);

        const auto paintColumnLine = [&] (int height)
        {
            juce::Image image (juce::Image::ARGB, 10, 10, true);
            juce::Graphics g (image);
            lookAndFeel.drawPopupMenuColumnSeparatorWithOptions (g, {5, 0, 1, height}, {});
            return countPixels (image, juce::Colours::white);
        };

        EXPECT_EQ (paintColumnLine (2), 0);
        EXPECT_EQ (paintColumnLine (10), 8);
    }

    TEST_F (QvLookAndFeelTest, ItemIconsArePlacedByTheirNameAndChosenByState)
    {
        // An icon of eight 4 x 4 variants; variant i is filled with grey level 10 * (i + 1).
        juce::DrawableComposite icon;

        for (int i = 0; i < 8; ++i)
        {
            auto* variant = new juce::DrawableRectangle();
            variant->setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0, 0, 4, 4)));
            variant->setFill (juce::Colour::greyLevel ((float)(10 * (i + 1)) / 255.0f));
            icon.addAndMakeVisible (variant);
        }

        icon.setBoundingBox (juce::Rectangle<float> (0, 0, 4, 4));

        const auto whereDrawn = [&] (const juce::String& name, bool active, bool ticked, bool highlighted,
                                     bool* replaces = nullptr)
        {
            icon.setName (name);
            juce::Image image (juce::Image::ARGB, 40, 20, true);
            juce::Graphics g (image);
            const bool r = lookAndFeel.drawMenuItemIcon (g, active, highlighted, ticked, &icon,
                                                         {0, 0, 40, 20}, {0, 2, 10, 16});
            if (replaces != nullptr)
                *replaces = r;
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 40; ++x)
                    if (image.getPixelAt (x, y).getAlpha() > 0)
                        return std::make_pair (juce::Point<int> (x, y),
                                               (int)image.getPixelAt (x, y).getRed());
            return std::make_pair (juce::Point<int> (-1, -1), 0);
        };

        bool replaces = false;
        // "%36": centred in the strip right of the text (x 10 … 40, y 2 … 18), replaces the tick.
        EXPECT_EQ (whereDrawn ("%36", true, false, false, &replaces).first, juce::Point<int> (23, 8));
        EXPECT_TRUE (replaces);
        // "!%36": "%" counts only at the very start, so the tick stays; "!" takes the whole item area, and
        // the rest ("%36") reads as no justification: top left.
        EXPECT_EQ (whereDrawn ("!%36", true, false, false, &replaces).first, juce::Point<int> (0, 0));
        EXPECT_EQ (whereDrawn ("!36", true, false, false).first, juce::Point<int> (18, 8));
        EXPECT_FALSE (replaces);
        // 34 (centred right) in the strip.
        EXPECT_EQ (whereDrawn ("34", true, false, false).first, juce::Point<int> (36, 8));
        // Variant: 4 when active, + 2 when ticked, + 1 when highlighted.
        EXPECT_EQ (whereDrawn ("34", true, true, true).second, 80);
        EXPECT_EQ (whereDrawn ("34", false, false, true).second, 20);
    }

    TEST_F (QvLookAndFeelTest, AMenuWindowTakesTheFocusLaterAndNothingWaitsOnceTheLookAndFeelIsGone)
    {
        // The focus comes a moment after the window is prepared; a window closed before then is let go.
        auto& handler = lookAndFeel.getWindowHandler();
        juce::Component window;
        auto closed = std::make_unique<juce::Component>();
        lookAndFeel.preparePopupMenuWindow (window);
        lookAndFeel.preparePopupMenuWindow (*closed);
        EXPECT_FALSE (window.getWantsKeyboardFocus());
        EXPECT_TRUE (handler.isAwaitingFocus (*closed));
        closed.reset();
        ASSERT_TRUE (runMessageLoopUntil ([&] { return window.getWantsKeyboardFocus(); }));
        EXPECT_FALSE (handler.isAwaitingFocus (window));

        // A look-and-feel destroyed while its window waits (an editor closed with a menu just opened) leaves
        // nothing on the heap for the message loop to run or free later. The first round sets up what JUCE
        // keeps for good (its timer thread).
        const auto openAndClose = []
        {
            QvLookAndFeel shortLived{nullptr};
            juce::Component waiting;
            shortLived.preparePopupMenuWindow (waiting);
        };
        openAndClose();
        AllocationCounter counter;
        openAndClose();
        EXPECT_EQ (counter.count(), counter.releases());
    }
} // namespace
} // namespace wr::test
