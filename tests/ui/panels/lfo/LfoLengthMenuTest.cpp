/*
 * Builds the LFO length menu and checks it as it would be shown: four headed columns, the text and
 * id of the enabled rows, and the disabled filler rows. One walk over the items sorts them into
 * headers and columns, and each column is then compared as a single string.
 */
#include "../PanelTestSupport.h"

#include "ui/panels/lfo/LfoLengthMenu.h"

namespace wr::test
{
TEST_F (PanelFixture, LfoLengthMenuHasFourColumnsOfLengthsAndFreeModes)
{
    const auto menu = createLfoLengthMenu (carrier);
    struct Row
    {
        juce::String text;
        int id;
        bool enabled;
    };
    // One column exists from the start and another is opened after each item that breaks, so three
    // breaks give four columns.
    std::vector<std::vector<Row>> columns (1);
    juce::StringArray headers;
    for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSectionHeader || item.customComponent != nullptr)
        {
            // Boxed column headers carry the "[]" markup; the column marks ("##...") are layout items.
            if (item.text.startsWith ("[]"))
                headers.add (item.text.substring (2));
        }
        else if (!item.isSeparator)
            columns.back().push_back ({item.text, item.itemID, item.isEnabled});
        if (item.shouldBreakAfter)
            columns.emplace_back();
    }
    EXPECT_EQ (headers.joinIntoString (","), "TRIPLET,STRAIGHT,DOTTED,FREE");
    ASSERT_EQ (columns.size(), 4u);

    auto ids = [] (const std::vector<Row>& rows, bool enabled)
    {
        juce::StringArray out;
        for (const auto& row : rows)
            if (row.enabled == enabled)
                out.add (row.text + "/" + juce::String (row.id));
        return out.joinIntoString (",");
    };
    // An id is the length's number plus one: 1/8T is length 6 and has id 7. That keeps 0 free,
    // which JUCE returns for a menu closed without a choice.
    EXPECT_EQ (ids (columns[0], true), "1/16T/4,1/8T/7,1/4T/10,1/2T/13");
    EXPECT_EQ (ids (columns[0], false), "/-1,/-1,/-1");
    EXPECT_EQ (ids (columns[1], true),
               "1/128/1,1/64/2,1/32/3,1/16/5,1/8/8,1/4/11,1/2/14,1 Bar/16,2 Bars/18,4 Bars/20,"
               "8 Bars/21,16 Bars/22,32 Bars/23");
    EXPECT_EQ (ids (columns[2], true), "1/16d/6,1/8d/9,1/4d/12,3/4/15,1.5 Bars/17,3 Bars/19");
    EXPECT_EQ (ids (columns[2], false), "/-1,/-1,/-1");
    EXPECT_EQ (ids (columns[3], true), "Hertz / ms/24,Pitch/25");
}
} // namespace wr::test
