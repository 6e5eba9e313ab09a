/*
 * Fills a menu builder with the filter types and returns one group number per added item. A table
 * of groups drives a single loop, so item order and group numbers both follow from the order of
 * its rows. Headers and column breaks add nothing to the returned list, which keeps it in step
 * with the items.
 */
#include "ui/modules/filter/FilterTypeMenu.h"

#include "state/schema/modules/ModuleStateEnums.h"
#include "ui/toolkit/menus/MenuBuilder.h"
#include "ui/toolkit/svg/EmbeddedSvg.h"

namespace wr
{
namespace
{
    struct Group
    {
        const char* header;
        const char* icon;
        std::vector<juce::String> items;
        // Set on a group after which the loop closes the column and starts the next.
        bool endsColumn;
    };

    // A file name without an embedded picture leaves the icon at its default, and the header is
    // still added.
    MenuItemIcon headerIcon (const char* fileName)
    {
        MenuItemIcon icon;
        if (const auto* resource = findEmbeddedSvg (fileName))
        {
            SvgStates states;
            makeUniformSvgStates (states, *resource);
            icon.icons = states;
        }
        return icon;
    }

    // Texts of `count` consecutive types from `first` on: (10, 4) gives types 10 to 13.
    std::vector<juce::String> typeTexts (int first, int count)
    {
        std::vector<juce::String> texts;
        for (int type = first; type < first + count; ++type)
            texts.push_back (ModuleStateTexts::filterType (type));
        return texts;
    }

    void endColumn (MenuBuilder& builder)
    {
        builder.closeColumn();
        builder.columnBreak();
    }
} // namespace

std::vector<int> createFilterTypeMenu (MenuBuilder& builder, bool withBypass, bool withoutPhasersAndComb)
{
    std::vector<int> groups;
    if (withBypass)
    {
        builder.addHeader ("BYPASS");
        builder.addItem ("Filter Off");
        groups.push_back (-1);
        endColumn (builder);
    }

    // The type ranges join without gap or overlap (0-4, 5-9, 10-13, 14-17, 18-19), so without the
    // bypass entry the item at index n is type n for n below 20.
    const std::vector<Group> filters{
        {"LOW-PASS", "menu_icon_lp.1a.svg", typeTexts (0, 5), false},
        {"HIGH-PASS", "menu_icon_hp.1a.svg", typeTexts (5, 5), false},
        {"BAND-PASS", "menu_icon_bp.1a.svg", typeTexts (10, 4), true},
        {"NOTCH", "menu_icon_notch.1a.svg", typeTexts (14, 4), false},
        {"PEAK", "menu_icon_peak.1a.svg", typeTexts (18, 2), false},
        {"NOTCH PHASER",
         "menu_icon_notch.1a.svg",
         {"2-Notch Phaser", "4-Notch Phaser", "6-Notch Phaser", "8-Notch Phaser"},
         false},
        {"PEAK PHASER",
         "menu_icon_peak.1a.svg",
         {"2-Peak Phaser", "4-Peak Phaser", "6-Peak Phaser", "8-Peak Phaser"},
         false},
        {"COMB", "menu_icon_peak.1a.svg", {"Comb +", "Comb -"}, false},
    };
    // The first five groups are the filter types the Filter module offers; phasers and combs follow in a
    // column of their own.
    constexpr int plainGroups = 5;

    for (int group = 0; group < static_cast<int> (filters.size()); ++group)
    {
        // Leaving the loop here keeps the notch and peak column open for the caller to close;
        // otherwise it is closed first, so that group 5 starts a new one.
        if (group == plainGroups)
        {
            if (withoutPhasersAndComb)
                break;
            endColumn (builder);
        }
        const auto& entry = filters[static_cast<size_t> (group)];
        builder.addIconHeader (entry.header, headerIcon (entry.icon));
        for (const auto& text : entry.items)
        {
            builder.addItem (text);
            groups.push_back (group);
        }
        if (entry.endsColumn)
            endColumn (builder);
    }
    return groups;
}
} // namespace wr
