/*
 * Builds one popup column per entry of LfoPanel::lengthColumns and then a fixed column for the two
 * free timing modes, driving a local MenuBuilder from left to right and handing its finished menu
 * to the caller.
 */
#include "ui/panels/lfo/LfoLengthMenu.h"

#include "ui/panels/lfo/LfoPanelModel.h"
#include "plugin/params/ChoiceReadings.h"
#include "state/schema/lfo/LfoEnums.h"
#include "ui/toolkit/menus/MenuBuilder.h"

namespace wr
{
juce::PopupMenu createLfoLengthMenu (const UicCarrier& carrier, const StyleWrapper& style)
{
    MenuBuilder builder (carrier, style);
    auto endColumn = [&builder] (bool last)
    {
        builder.closeColumn();
        if (!last)
            builder.columnBreak();
    };

    for (const auto& column : LfoPanel::lengthColumns())
    {
        builder.addColumnHeader (column.title);
        for (int row = 0; row < column.emptyRows; ++row)
            builder.addItem ({}, -1, {}, false);
        // The added one keeps length 0 away from id 0, which JUCE reports for a dismissed menu.
        for (auto length : column.lengths)
            builder.addItem (LfoPanel::lengthText (length), length + 1);
        // A break always follows here, because the free column is still to come.
        endColumn (false);
    }
    builder.addColumnHeader ("FREE");
    builder.addItem (ChoiceReadings::lfoTimingMode (static_cast<float> (LfoTimingMode::Hz)),
                     LfoPanel::hertzIndex + 1);
    builder.addItem (ChoiceReadings::lfoTimingMode (static_cast<float> (LfoTimingMode::Note)),
                     LfoPanel::pitchIndex + 1);
    endColumn (true);
    return builder.takeMenu();
}
} // namespace wr
