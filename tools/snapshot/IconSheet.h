#pragma once

#include "ui/toolkit/core/UiContext.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace wr::snapshot
{
constexpr int kIconSheetColumns = 6;
constexpr int kIconSheetCellWidth = 1040 / kIconSheetColumns;
constexpr int kIconSheetCellHeight = 60;

/** The sheet's size: every embedded SVG picture gets one cell. */
juce::Point<int> iconSheetSize();

/** Every embedded SVG picture in a grid, in name order, each above its name: recolourable pictures in a light
    grey (eight-colour ones with index 1 in the accent), the others in their own colours; pictures larger than
    their cell are shrunk to fit it. */
std::unique_ptr<juce::Component> createIconSheet (const UicCarrier& carrier);
} // namespace wr::snapshot
