/*
 * Checks the wave control's context menu from both ends: which items it would show enabled or
 * ticked for the present wave, and what carrying out an entry does to points, selection and
 * settings. No menu is opened on screen: each look builds the menu anew, and entries are handed
 * straight to the edit utility. Entries within a test act on the same wave one after another, so
 * their order matters.
 */
#include "WaveControlTestSupport.h"

#include "resources/constants/PreferenceKeys.h"
#include "state/document/WaveSettingsState.h"
#include "ui/toolkit/menus/MenuFactory.h"
#include "ui/wave/edit/WaveControlPopup.h"

#include <map>

namespace wr::test
{
namespace
{
    struct ItemState
    {
        bool enabled = false;
        bool ticked = false;
    };

    class WaveContextMenuTest : public WaveControlFixture
    {
    protected:
        WaveEditUtil& edit() { return control->getEditUtil(); }

        /** The items of the menu the control would open now, by id. */
        std::map<int, ItemState> items()
        {
            MenuFactory factory (carrier);
            auto menu = WaveControlPopup::build (edit().makePopupSetup (std::nullopt, true), factory);
            std::map<int, ItemState> result;
            // Stays on the top level of the menu, as the iterator does not enter submenus by
            // default. Separators and headings have the id 0 and are skipped; ids from 100 on are
            // left out of the map too.
            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            {
                const auto& item = it.getItem();
                if (item.itemID > 0 && item.itemID < 100)
                    result[item.itemID] = {item.isEnabled, item.isTicked};
            }
            return result;
        }
    };
} // namespace

TEST_F (WaveContextMenuTest, ItemsAreEnabledForWhatTheWaveOffers)
{
    struct Case
    {
        std::vector<WavePoint> points;
        bool select;
        std::map<int, bool> enabled;
    };
    const Case cases[] = {
        {{}, false, {{1, false}, {2, false}, {3, false}, {4, false}, {7, true}}},
        {{{0, 0.5f, 3}}, false, {{1, false}, {2, true}, {3, true}, {4, true}, {7, true}}},
        {{{0, 0.5f, 3}, {4096, -0.5f, 1}}, true, {{1, true}, {7, false}, {8, false}}},
    };
    for (const auto& c : cases)
    {
        setPoints (c.points);
        if (c.select)
            control->getSelectionController().selectAll();
        const auto shown = items();
        // Just the ids listed in the case are compared; at() throws for an id the menu lacks, so a
        // missing item fails too.
        for (const auto& [id, enabled] : c.enabled)
            EXPECT_EQ (shown.at (id).enabled, enabled) << c.points.size() << " points, item " << id;
        // The oscilloscope views are always offered; the current one (Auto) is ticked.
        EXPECT_TRUE (shown.at (13).ticked);
    }
}

TEST_F (WaveContextMenuTest, SnapOnByDefaultStartsUntickedAndChoosingItWritesYes)
{
    // The preference is not part of the fixture's document, so a value left from before is emptied
    // first.
    PreferenceKeys::snapToGridByDefault.setValue ({});
    EXPECT_FALSE (items().at (6).ticked);
    const auto setup = edit().makePopupSetup (std::nullopt, true);
    edit().carryOutPopupEntry (WaveControlPopup::snapOnByDefault, setup);
    EXPECT_EQ (PreferenceKeys::snapToGridByDefault.getValue(), "Yes");
    // The choice is more than a default for later: the open document's own setting is switched on
    // at once.
    EXPECT_TRUE (document().waveSettings.isSnapped.m_value);
    EXPECT_TRUE (items().at (6).ticked);
}

TEST_F (WaveContextMenuTest, PasteWithShiftFitsTheClipboardIntoTheCurrentRange)
{
    setPoints ({{0, 1.0f, 3}, {4096, -1.0f, 3}});
    auto setup = edit().makePopupSetup (std::nullopt, true);
    edit().carryOutPopupEntry (WaveControlPopup::copy, setup);
    EXPECT_TRUE (items().at (8).enabled);

    setPoints ({{0, 0.5f, 3}, {4096, 0.0f, 3}});
    setup = edit().makePopupSetup (std::nullopt, true);
    EXPECT_EQ (WaveControlPopup::toEntry (WaveControlPopup::paste, true), WaveControlPopup::pasteInRange);
    edit().carryOutPopupEntry (WaveControlPopup::toEntry (WaveControlPopup::paste, true), setup);
    const auto pasted = points();
    ASSERT_EQ (pasted.size(), 2u);
    // The copied range -1 to 1 is squeezed into 0 to 0.5: 1 becomes 0.5 and -1 becomes 0.
    EXPECT_FLOAT_EQ (pasted[0].y, 0.5f);
    EXPECT_FLOAT_EQ (pasted[1].y, 0.0f);

    // Without Shift the clipboard's own range.
    edit().carryOutPopupEntry (WaveControlPopup::toEntry (WaveControlPopup::paste, false), setup);
    EXPECT_FLOAT_EQ (points()[1].y, -1.0f);
}

TEST_F (WaveContextMenuTest, SelectAllSelectsEveryPointAndFlipsThenActInsideTheSelection)
{
    setPoints ({{0, 1.0f, 3}, {2048, 0.0f, 3}});
    const auto setup = edit().makePopupSetup (std::nullopt, true);
    edit().carryOutPopupEntry (WaveControlPopup::flipHorizontal, setup);
    // With nothing selected the whole period is mirrored, x becoming 8192 - x: 2048 goes to 6144
    // and 0 to 8192. The order turns round too, so index 0 is now the point of height 0.
    EXPECT_EQ (points()[0].x, 6144);
    EXPECT_EQ (points()[1].x, 8192);

    edit().carryOutPopupEntry (WaveControlPopup::selectAll, setup);
    ASSERT_NE (wave().getSelection(), nullptr);
    EXPECT_EQ (wave().getSelection()->selectedPoints.size(), 2u);
    edit().carryOutPopupEntry (WaveControlPopup::flipVertical, setup);
    // Mirrored inside the box from 0 to 1: the heights swap.
    EXPECT_FLOAT_EQ (points()[0].y, 1.0f);
    EXPECT_FLOAT_EQ (points()[1].y, 0.0f);
}
} // namespace wr::test
