/*
 * Checks the menus assembled by MenuBuilder and the single layout items that MenuFactory adds to a
 * menu. Builder calls are chained, each push of a sub-menu is matched by a pop, and takeMenu hands
 * over the result and leaves the builder empty. Results are compared as text, or item by item
 * where flags such as enabled and ticked matter.
 */
#include "ui/toolkit/menus/MenuBuilder.h"

#include "MenuTestSupport.h"
#include "ui/toolkit/lookandfeel/QvLookAndFeel.h"
#include "ui/toolkit/menus/MenuFactory.h"

namespace wr::test
{
namespace
{
    using MenuBuilderTest = ToolkitFixture;

    TEST_F (MenuBuilderTest, FramesEachColumnWithTopAndBottomMarks)
    {
        struct Case
        {
            const char* name;
            std::function<void (MenuBuilder&)> build;
            const char* expected;
        };

        // A header that opens a column takes the place of the "##t" mark, whereas a separator does
        // not; "##b" closes both kinds. Two separators in a row count as one. A menu without
        // entries gets no marks, so an empty sub-menu stays "S:S{}" inside its framed parent.
        const Case cases[] = {
            {"three items", [] (MenuBuilder& b) { b.addItem ("Low").addItem ("Mid").addItem ("High"); },
             "H:##t,Low/1,Mid/2,High/3,H:##b"},
            {"header first", [] (MenuBuilder& b) { b.addHeader ("Filters").addItem ("A").addItem ("B"); },
             "H:Filters,A/1,B/2,H:##b"},
            {"column header first", [] (MenuBuilder& b) { b.addColumnHeader ("HALL").addItem ("A"); },
             "H:[]HALL,A/1,H:##b"},
            {"separator opens",
             [] (MenuBuilder& b) { b.addSeparator().addItem ("A").addSeparator().addSeparator(); },
             "H:##t,-,A/1,-,H:##b"},
            {"empty", [] (MenuBuilder&) {}, ""},
            {"push, nothing, pop", [] (MenuBuilder& b) { b.pushSubMenu ("S").popSubMenu(); },
             "H:##t,S:S{},H:##b"},
            {"push, one item, pop", [] (MenuBuilder& b) { b.pushSubMenu ("S").addItem ("X").popSubMenu(); },
             "H:##t,S:S{H:##t,X/1,H:##b},H:##b"},
            {"nested",
             [] (MenuBuilder& b)
             { b.pushSubMenu ("S").pushSubMenu ("T").addItem ("X").popSubMenu().popSubMenu(); },
             "H:##t,S:S{H:##t,S:T{H:##t,X/1,H:##b},H:##b},H:##b"},
        };

        for (const auto& c : cases)
        {
            // A new builder for each case makes the ids start at 1 again.
            MenuBuilder builder (carrier);
            c.build (builder);
            EXPECT_EQ (joined (builder.takeMenu(), true), c.expected) << c.name;
        }
    }

    TEST_F (MenuBuilderTest, SubMenuEntriesKeepTheirEnabledFlagAndEmptyOnesAreDisabled)
    {
        MenuBuilder builder (carrier);
        // Disabled by the flag although it has an item; the next one is disabled for having none,
        // although its flag was left at the default.
        builder.pushSubMenu ("Off", false).addItem ("X").popSubMenu();
        builder.pushSubMenu ("Empty").popSubMenu();
        builder.pushSubMenu ("On").addItem ("Y").popSubMenu();
        const auto menu = builder.takeMenu();

        juce::StringArray states;

        // The iterator does not descend into sub-menus and reads from the menu itself, which must
        // therefore outlive the loop. Testing for a sub-menu skips the column marks.
        for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
            if (it.getItem().subMenu != nullptr)
                states.add (it.getItem().text + "=" + (it.getItem().isEnabled ? "on" : "off"));

        EXPECT_EQ (states.joinIntoString (","), "Off=off,Empty=off,On=on");
    }

    TEST_F (MenuBuilderTest, ColumnsBreakAfterTheLastItemAndTakeMenuLeavesTheBuilderEmpty)
    {
        MenuBuilder builder (carrier);
        // closeColumn already sets the bottom mark, so columnBreak adds no second one and the
        // break falls after "##b". B then opens a column with its own top mark.
        builder.addItem ("A").closeColumn().columnBreak().addItem ("B");
        EXPECT_EQ (joined (builder.takeMenu()), "H:##t,A,H:##b,|,H:##t,B,H:##b");
        EXPECT_EQ (joined (builder.takeMenu()), "");
    }

    TEST_F (MenuBuilderTest, LayoutItemsAreUnchoosableHeadersTopAndBottomTicked)
    {
        juce::PopupMenu menu;
        MenuFactory factory (carrier);
        factory.addColumnTopMark (menu);
        factory.addColumnBottomMark (menu);
        // A negative size gives the bare "##" spacer, without a number; 19 gives "##19".
        factory.addSpacer (menu, -1);
        factory.addSpacer (menu, 19);

        juce::StringArray seen;

        for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
        {
            const auto& item = it.getItem();
            EXPECT_TRUE (item.isSectionHeader);
            // JUCE reports 0 for a menu closed without a choice, so this id stands for no item.
            EXPECT_EQ (item.itemID, 0);
            // A plus sign records the tick, which the two column marks have and the spacers do
            // not.
            seen.add (item.text + (item.isTicked ? "+" : ""));
        }

        EXPECT_EQ (seen.joinIntoString (","), "##t+,##b+,##,##19");
    }

    TEST_F (MenuBuilderTest, InfoTextIsSmallDisabledLinesInTheColourThenAGap)
    {
        MenuFactory factory (carrier);
        juce::PopupMenu coloured, plain, none;
        // Each line of the text becomes an item of its own, and one gap follows the last. A colour
        // of 0 leaves out the "#=" markup, and an empty text leaves just the gap.
        factory.addInfoText (coloured, "a\nb", juce::Colour (0xff102030));
        factory.addInfoText (plain, "a", juce::Colour (0x00000000));
        factory.addInfoText (none, "", juce::Colour (0xff102030));

        // The id is the lowest int, which cannot collide with the ids counted up from 1.
        EXPECT_EQ (joined (coloured, true),
                   "#(13)#=ff102030a/-2147483648,#(13)#=ff102030b/-2147483648,H:##3");
        EXPECT_EQ (joined (plain), "#(13)a,H:##3");
        EXPECT_EQ (joined (none), "H:##3");

        for (juce::PopupMenu::MenuItemIterator it (coloured, false); it.next();)
            if (!it.getItem().isSectionHeader)
            {
                // The closing gap is a section header and is passed over; the text lines must be
                // disabled so that they cannot be chosen.
                EXPECT_FALSE (it.getItem().isEnabled);
            }
    }
} // namespace
} // namespace wr::test
