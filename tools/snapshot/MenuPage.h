#pragma once

#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/core/UicCarrier.h"
#include "ui/toolkit/style/StylesCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace wr::snapshot
{
constexpr int kMenuPageWidth = 460;
constexpr int kMenuPageHeight = 420;

/** The style sheet of the menu page: the menu builder's icon colours. */
class MenuPageStyles : public BaseStyles
{
public:
    AttributeList menu() const;
};

/** Measures the items of `menu` and paints them through `lookAndFeel` as a menu window does (columns side by
   side, background, items and headers, column lines), without a window, at (0, 0) of `g`. Returns the menu's
   size. */
juce::Point<int> paintMenu (juce::LookAndFeel& lookAndFeel, const juce::PopupMenu& menu, juce::Graphics& g);

/** A popup menu as the program shows it: two columns under boxed headers, items with icons, a ticked and a
    disabled item, a sub-menu, a plain section header, a separator and an information line, painted by the
    program's look-and-feel with its configured colours. */
std::unique_ptr<juce::Component> createMenuPage (const UicCarrier& carrier);

/** UI context data whose style sheet is `MenuPageStyles`. */
std::unique_ptr<UiContextData> createMenuPageContext();
} // namespace wr::snapshot
