#pragma once

#include "ui/toolkit/core/UiContext.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace wr::snapshot
{
/** A confirm dialog with a marked-up message, a detail and an info attachment, open over an editor-sized
   layer (1040 × 635). */
std::unique_ptr<juce::Component> createDialogTree (const UicCarrier& carrier);

/** A message report whose paragraphs hold apostrophes and quotation marks, as the editor shows it
   (1040 × 635). */
std::unique_ptr<juce::Component> createReportTree (const UicCarrier& carrier);
std::unique_ptr<juce::Component> createLongReportTree (const UicCarrier& carrier);

/** The system-information dialog over a fixed report whose region and processor model are empty
   (1040 × 635). */
std::unique_ptr<juce::Component> createSystemInformationTree (const UicCarrier& carrier);

/** A row of the toolkit's buttons (plain, on, disabled, underlined), a text field, an empty search field and
   a progress bar (420 × 60). */
std::unique_ptr<juce::Component> createControlRowTree (const UicCarrier& carrier);

/** UI context data with the product's style sheet in its default palette. */
std::unique_ptr<UiContextData> createProductContext();
} // namespace wr::snapshot
