/*
 * Checks how file tables and file chooser data become menus. A table is filled by hand and given
 * to a builder, and a structorizer decides how folders and columns are laid out. The results are
 * compared as text: "H:" marks a section header or spacer, "S:" a sub-menu with its items in
 * braces, "|" a column break, and the number after a slash is the item's id.
 */
#include "ui/toolkit/menus/FileMenuPopup.h"
#include "ui/toolkit/menus/FilePathMenuBuilder.h"

#include "MenuTestSupport.h"
#include "ui/toolkit/lookandfeel/QvLookAndFeel.h"

namespace wr::test
{
namespace
{
    /** A file table filled by the test. */
    struct Table : FilePathProvider
    {
        Table() : FilePathProvider ("test") {}
        juce::File resolve (const juce::String&) const override { return {}; }

        Entry* file (Entry& parent, const juce::String& name)
        {
            auto* entry = addEntry (parent, false, true, name, parent.key + "/" + name);
            // A file counts for its folder and every folder above it, up to the root: "Room" in
            // Hall/Small raises Small, Hall and the root. A folder whose subtree holds no file
            // stays at 0.
            for (auto* p = &parent; p != nullptr; p = p->parent)
                ++p->fileCount;
            return entry;
        }

        Entry* folder (Entry& parent, const juce::String& name)
        {
            // The key contains the parent's key, so folders of the same name under different
            // parents stay distinct. Adding a folder raises no file count.
            return addEntry (parent, true, false, name, parent.key + "/" + name);
        }
    };

    using FileMenusTest = ToolkitFixture;

    TEST_F (FileMenusTest, AutoColumnsFrameEveryColumnAndNumberFilesFromTwo)
    {
        Table table;
        for (int i = 0; i < 5; ++i)
            table.file (table.getRoot(), "f" + juce::String (i));

        FilePathMenuBuilder builder (carrier, table);
        FilePathMenuBuilder::AutoColumnStructorizer columns (2);
        // Five files at two per column make columns of 2, 2 and 1, each with its own top and
        // bottom mark, while the ids run on across the breaks. They start at 2; id 1 goes to the
        // title entry that stands in for an empty table below.
        EXPECT_EQ (joined (builder.createMenu (columns, "T"), true),
                   "H:##t,f0/2,f1/3,H:##b,|,H:##t,f2/4,f3/5,H:##b,|,H:##t,f4/6,H:##b");

        Table empty;
        FilePathMenuBuilder emptyBuilder (carrier, empty);
        EXPECT_EQ (joined (emptyBuilder.createMenu (columns, "T"), true), "H:##t,T/1,H:##b");
    }

    TEST_F (FileMenusTest, FoldersBecomeSubMenusOrColumnsWithSectionsAndEmptyOnesAreLeftOut)
    {
        Table table;
        auto* hall = table.folder (table.getRoot(), "Hall");
        auto* small = table.folder (*hall, "Small");
        table.file (*small, "Room");
        auto* deep = table.folder (*small, "Deep");
        table.file (*deep, "Cave");
        table.folder (*hall, "Empty");
        table.file (*hall, "Loose");

        FilePathMenuBuilder sections (carrier, table);
        FilePathMenuBuilder::ColumnsWithSectionsStructorizer bySection;
        // Depth decides the form: Hall becomes a boxed column header, Small a section header and
        // Deep a sub-menu. "Loose" lies directly in Hall and has no entry in this layout.
        EXPECT_EQ (joined (sections.createMenu (bySection, "T"), true),
                   "H:[]HALL,H:SMALL,Room/2,S:Deep{H:##t,Cave/3,H:##b},H:##b");

        FilePathMenuBuilder auto2 (carrier, table);
        FilePathMenuBuilder::AutoColumnStructorizer columns (32);
        // Here every folder is a sub-menu placed before the files beside it, and ids are given
        // depth first: Room 2, Cave 3, then Loose 4.
        EXPECT_EQ (
            joined (auto2.createMenu (columns, "T"), true),
            "H:##t,S:Hall{H:##t,S:Small{H:##t,Room/2,S:Deep{H:##t,Cave/3,H:##b},H:##b},Loose/4,H:##b},H:##b");
    }

    TEST_F (FileMenusTest, FileNamesNeverTurnIntoMarkup)
    {
        Table table;
        table.file (table.getRoot(), "#(99999999)x");
        FilePathMenuBuilder builder (carrier, table);
        FilePathMenuBuilder::AutoColumnStructorizer columns (32);
        const auto menu = builder.createMenu (columns, "T");

        auto& lookAndFeel = *context->getLookAndFeel();
        // Index 0 is the column's top mark, so the file is at index 1.
        const auto text = describeMenu (menu)[1];
        int w = 0, h = 0;
        lookAndFeel.getIdealPopupMenuItemSize (text, false, 20, w, h);
        // 19 is the height of an item without markup; a name read as markup would have set its own
        // height.
        EXPECT_EQ (h, 19);
        EXPECT_EQ (lookAndFeel.getPlainText (text), "#(99999999)x");
    }

    TEST_F (FileMenusTest, AFileChoosersMenuKeepsTheUpdatersLayout)
    {
        // The user section as the updater lays it out: 32 files, the other 8 in "More...".
        FileMenuBuilder files;
        files.addHeading ("User");
        files.addMarkup (11);
        for (int i = 0; i < 32; ++i)
            files.addItem ("u" + juce::String (i), 2 + i);
        // The ids continue inside the sub-menu: the last direct file, u31, has 33 and u32 has 34.
        files.pushSubMenu ("More...");
        for (int i = 32; i < 40; ++i)
            files.addItem ("u" + juce::String (i), 2 + i);
        files.popSubMenu();
        files.addColumnBreak();
        // A heading that looks like markup must come out as text: it gets the "#^" escape after
        // the program's own "[]" and is set in capitals.
        files.addHeading ("#(300)Odd");
        files.addItem ("Rain", 50, false);
        files.addColouredText ("line a", 0xff102030);
        // Neighbouring coloured texts form one block, so a single "##3" gap follows both lines
        // instead of one after each.
        files.addColouredText ("line b", 0xff102030);

        const auto items = describeMenu (createFileChooserMenu (carrier, files.finish()), true);
        EXPECT_EQ (items[0], "H:[]USER");
        EXPECT_EQ (items[1], "H:##11");
        EXPECT_EQ (items[2], "u0/2");
        const juce::StringArray tail{
            "S:More...{H:##t,u32/34,u33/35,u34/36,u35/37,u36/38,u37/39,u38/40,u39/41,H:##b}",
            "H:##b",
            "|",
            "H:[]#^#(300)ODD",
            "Rain/50",
            "#(13)#=ff102030line a/-2147483648",
            "#(13)#=ff102030line b/-2147483648",
            "H:##3",
            "H:##b"};
        // The heading, the spacer and 32 files fill indexes 0 to 33, so the tail starts at 34 with
        // "More..." and its 9 entries bring the total to 43.
        EXPECT_EQ (juce::StringArray (items.strings.data() + 34, items.size() - 34), tail);
        EXPECT_EQ (items.size(), 43);

        FileMenuBuilder none;
        // Without a heading the column opens with the plain top mark.
        none.addItem ("Should not be empty at all", 1);
        EXPECT_EQ (joined (createFileChooserMenu (carrier, none.finish()), true),
                   "H:##t,Should not be empty at all/1,H:##b");
    }
} // namespace
} // namespace wr::test
