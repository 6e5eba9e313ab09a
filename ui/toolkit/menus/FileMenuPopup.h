#pragma once

#include "state/context/FileMenu.h"
#include "ui/toolkit/core/UicCarrier.h"
#include "ui/toolkit/style/StylesCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace wr
{
/** The popup menu of a file chooser, built with the menu builder from the menu's description: columns framed,
    a heading that opens a column boxed and the others plain, headings in upper case, numbered markup items
    as spacers of that many pixels, runs of coloured text lines as one information block. Every text that
    names a file or folder is escaped, so a file name can never be read as item markup. */
juce::PopupMenu createFileChooserMenu (const UicCarrier& carrier, const FileMenu& menu,
                                       const StyleWrapper& style = {});
} // namespace wr
