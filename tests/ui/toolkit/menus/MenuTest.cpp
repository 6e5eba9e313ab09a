/*
 * Checks how a Menu, its combo box and QvLookAndFeel share the work of showing the selected item.
 * The fixture fills the box with one item that has an icon and one that has none, and
 * paintedIcon() lets the look-and-feel paint the box into an empty image to find where an icon
 * landed. Painting is also the moment when a changed selection is noticed, so the order of
 * selecting, swapping icons and painting matters in these tests.
 */
#include "ui/toolkit/menus/Menu.h"

#include "ui/toolkit/lookandfeel/QvLookAndFeel.h"

#include <gtest/gtest.h>

namespace wr::test
{
namespace
{
    /** An icon of one 4 x 4 variant in `colour`, placed by `name`. */
    std::unique_ptr<juce::Drawable> makeIcon (juce::Colour colour, const juce::String& name = {})
    {
        auto icon = std::make_unique<juce::DrawableComposite>();
        // The composite takes ownership: a juce::DrawableComposite deletes its children, so the
        // plain new needs no matching delete.
        auto* variant = new juce::DrawableRectangle();
        variant->setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0, 0, 4, 4)));
        variant->setFill (colour);
        icon->addAndMakeVisible (variant);
        icon->setBoundingBox (juce::Rectangle<float> (0, 0, 4, 4));
        icon->setName (name);
        return icon;
    }

    juce::Label* labelOf (juce::ComboBox& box)
    {
        for (auto* child : box.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label;
        return nullptr;
    }

    class MenuTest : public ::testing::Test
    {
    protected:
        MenuTest()
        {
            menu.setLookAndFeel (&lookAndFeel);
            menu.setBounds (0, 0, 100, 20);
            menu.setColour (Menu::normalColourId, juce::Colours::red);
            menu.setColour (Menu::mouseOverColourId, juce::Colours::green);
            menu.setColour (Menu::popupShowingColourId, juce::Colours::blue);
            menu.setColour (Menu::disabledColourId, juce::Colours::grey);
            // A heading (id 0) does not count: "Alpha" is index 0, "Beta" (no icon) index 1.
            addItems (menu.getComboBox());
        }

        ~MenuTest() override { menu.setLookAndFeel (nullptr); }

        static void addItems (juce::ComboBox& box)
        {
            box.addSectionHeading ("Head");
            // ComboBox::addItem() takes just a text and an id, so an item with an image has to go
            // in through the root menu.
            box.getRootMenu()->addItem (
                juce::PopupMenu::Item ("Alpha").setID (1).setImage (makeIcon (juce::Colours::red)));
            box.addItem ("Beta", 2);
        }

        /** Where the box's icon lands when the box paints into a 100 x 20 image, and its colour. */
        std::pair<juce::Point<int>, juce::Colour> paintedIcon (juce::ComboBox& box)
        {
            // The image starts out transparent, so a pixel with any alpha was drawn by
            // drawComboBox(). This works as long as the look-and-feel paints no background for the
            // box.
            juce::Image image (juce::Image::ARGB, 100, 20, true);
            {
                // The inner scope ends the Graphics before the pixels are read, so that everything
                // drawn has reached the image.
                juce::Graphics g (image);
                lookAndFeel.drawComboBox (g, 100, 20, false, 0, 0, 0, 0, box);
            }
            // Rows are scanned from the top and each from the left, so the first hit is the icon's
            // top left corner for a filled rectangle. (-1, -1) means that nothing was drawn.
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 100; ++x)
                    if (image.getPixelAt (x, y).getAlpha() > 0)
                        return {{x, y}, image.getPixelAt (x, y)};
            return {{-1, -1}, {}};
        }

        // Replaces the image in the box's own menu; null removes it. The ids must be unique,
        // because the icon is moved into the first match and a second one would receive null.
        static void setIcon (juce::ComboBox& box, int itemId, std::unique_ptr<juce::Drawable> icon)
        {
            for (juce::PopupMenu::MenuItemIterator it (*box.getRootMenu()); it.next();)
                if (it.getItem().itemID == itemId)
                    it.getItem().image = std::move (icon);
        }

        // Declared first so that JUCE is running before the look-and-feel and the menu are made,
        // and shuts down after they are gone.
        juce::ScopedJuceInitialiser_GUI gui;
        QvLookAndFeel lookAndFeel{nullptr};
        Menu menu;
    };

    TEST_F (MenuTest, SelectedItemIconIsDrawnRightOfTheTextOrNotAtAll)
    {
        auto& box = menu.getComboBox();
        menu.setFont (juce::Font (18.0f));
        box.setSelectedItemIndex (0, juce::dontSendNotification);

        // The icon flag is off: nothing.
        EXPECT_EQ (paintedIcon (box).first, juce::Point<int> (-1, -1));

        menu.setShowsIcon (true);
        // Measured with the menu's font instead of written as a number, because the width depends
        // on the fonts of the machine.
        const int textRight = (int)std::ceil (menu.getFont().getStringWidthFloat ("Alpha"));
        EXPECT_EQ (paintedIcon (box),
                   std::make_pair (juce::Point<int> (textRight, 0), juce::Colour (juce::Colours::red)));

        // "!2": right-aligned in the whole area, which the icon inset narrows.
        setIcon (box, 2, makeIcon (juce::Colours::blue, "!2"));
        menu.setIconInset (10);
        // The icon was swapped before this selection, since a new icon is picked up when the index
        // changes. Its x is then 86, and 2 is juce::Justification::right, which has no vertical
        // part.
        box.setSelectedItemIndex (1, juce::dontSendNotification);
        EXPECT_EQ (paintedIcon (box).first, juce::Point<int> (100 - 10 - 4, 0));

        // A null icon draws nothing, and neither does nothing selected.
        setIcon (box, 1, nullptr);
        box.setSelectedItemIndex (0, juce::dontSendNotification);
        EXPECT_EQ (paintedIcon (box).first, juce::Point<int> (-1, -1));
        // Id 0 is how a juce::ComboBox is told to select nothing.
        box.setSelectedId (0, juce::dontSendNotification);
        EXPECT_EQ (paintedIcon (box).first, juce::Point<int> (-1, -1));
    }

    TEST_F (MenuTest, IconIsLookedUpAgainOnlyWhenTheSelectedIndexChanges)
    {
        auto& box = menu.getComboBox();
        menu.setShowsIcon (true);
        box.setSelectedItemIndex (0, juce::dontSendNotification);
        EXPECT_EQ (paintedIcon (box).second, juce::Colour (juce::Colours::red));

        setIcon (box, 1, makeIcon (juce::Colours::blue));
        EXPECT_EQ (paintedIcon (box).second, juce::Colour (juce::Colours::red));

        box.setSelectedItemIndex (1, juce::dontSendNotification);
        // This paint is needed for more than its result: it is where index 1 gets noticed. Going
        // from 0 to 1 and back without painting would look like no change, and the red icon would
        // stay.
        EXPECT_EQ (paintedIcon (box).first, juce::Point<int> (-1, -1));
        box.setSelectedItemIndex (0, juce::dontSendNotification);
        EXPECT_EQ (paintedIcon (box).second, juce::Colour (juce::Colours::blue));

        // The items are cleared and made again between two paints, at the same index: the box draws the icon
        // it remembered, never the deleted image.
        box.clear (juce::dontSendNotification);
        addItems (box);
        // The new "Alpha" has a red icon again, so blue below can only be the remembered one. It
        // has to outlive the item it came from, as clear() deletes the items with their images.
        box.setSelectedItemIndex (0, juce::dontSendNotification);
        EXPECT_EQ (paintedIcon (box).second, juce::Colour (juce::Colours::blue));
    }

    TEST_F (MenuTest, TextTakesTheParentsColourOfTheBoxState)
    {
        auto& box = menu.getComboBox();
        // Destroyed before the menu, which is a fixture member. A juce::Component lets go of its
        // children without deleting them.
        juce::Component outer;
        outer.addAndMakeVisible (menu);

        // The cases build on each other and must keep their order: each change starts from the
        // state the one before left behind.
        const std::pair<std::function<void()>, juce::Colour> cases[] = {
            {[] {}, juce::Colours::red},
            {[&] { box.setEnabled (false); }, juce::Colours::grey},
            {[&]
             {
                 box.setEnabled (true);
                 // The box's own flag is on again here, but isEnabled() in JUCE also asks the
                 // parents, so a disabled ancestor is enough for grey.
                 outer.setEnabled (false);
             },
             juce::Colours::grey},
            {[&] { outer.setEnabled (true); }, juce::Colours::red},
        };

        for (const auto& [change, colour] : cases)
        {
            change();
            // Called for the painting alone; the colours are read from a box that has just been
            // painted.
            paintedIcon (box);
            EXPECT_EQ (box.findColour (juce::ComboBox::textColourId), colour);
            EXPECT_EQ (menu.getTextLabel()->findColour (juce::Label::textColourId), colour);
        }
    }

    TEST_F (MenuTest, BoxOutsideAMenuGetsNoIconAndItsLabelIsLeftAlone)
    {
        juce::Component parent;
        parent.setLookAndFeel (&lookAndFeel);
        parent.setColour (Menu::normalColourId, juce::Colours::yellow);
        Menu::Box box;
        parent.addAndMakeVisible (box);
        addItems (box);
        box.setBounds (0, 0, 100, 20);
        box.setSelectedItemIndex (0, juce::dontSendNotification);

        EXPECT_EQ (paintedIcon (box).first, juce::Point<int> (-1, -1));
        EXPECT_EQ (box.findColour (juce::ComboBox::textColourId), juce::Colour (juce::Colours::yellow));

        auto* label = labelOf (box);
        ASSERT_NE (label, nullptr);
        EXPECT_TRUE (label->getBounds().isEmpty());
        // It takes clicks as any label does.
        juce::Label plain;
        // The two pairs start out different from each other and from the expected values, so the
        // checks cannot pass unless both calls write their results.
        bool clicks = false, children = true, plainClicks = true, plainChildren = false;
        label->getInterceptsMouseClicks (clicks, children);
        plain.getInterceptsMouseClicks (plainClicks, plainChildren);
        EXPECT_TRUE (clicks);
        EXPECT_EQ (std::make_pair (clicks, children), std::make_pair (plainClicks, plainChildren));

        // The caller owns what the look-and-feel creates.
        std::unique_ptr<juce::Label> created (lookAndFeel.createComboBoxTextBox (box));
        EXPECT_TRUE (created->getText().isEmpty());
        EXPECT_EQ (created->getParentComponent(), nullptr);
        parent.setLookAndFeel (nullptr);
    }

    TEST_F (MenuTest, LabelInsideAMenuIgnoresClicksAndIsPlacedByTheMenu)
    {
        auto* label = menu.getTextLabel();
        ASSERT_NE (label, nullptr);
        EXPECT_EQ (label, labelOf (menu.getComboBox()));
        bool clicks = true, children = true;
        label->getInterceptsMouseClicks (clicks, children);
        EXPECT_FALSE (clicks);
        EXPECT_FALSE (children);

        // The insets are top 2, left 5, bottom 3, right 7. In the 100 x 20 menu that leaves x 5, y
        // 2, width 100 - 5 - 7 = 88 and height 20 - 2 - 3 = 15.
        menu.setTextInsets ({2, 5, 3, 7});
        menu.setMinimumHorizontalTextScale (0.7f);
        menu.setFont (juce::Font (11.0f));
        EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (5, 2, 88, 15));
        EXPECT_FLOAT_EQ (label->getMinimumHorizontalScale(), 0.7f);
        EXPECT_EQ (label->getFont(), juce::Font (11.0f));

        // The layout function runs after the placement, so what it sets stands.
        int calls = 0;
        menu.setLayoutFunction (
            [&] (Menu& m)
            {
                ++calls;
                m.getTextLabel()->setBounds (1, 1, 10, 10);
            });
        // The size has to differ from the old one, or JUCE would not call resized(). The insets
        // alone would give (5, 2, 108, 19), so (1, 1, 10, 10) shows that the function had the last
        // word.
        menu.setBounds (0, 0, 120, 24);
        EXPECT_GT (calls, 0);
        EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (1, 1, 10, 10));
    }
} // namespace
} // namespace wr::test
