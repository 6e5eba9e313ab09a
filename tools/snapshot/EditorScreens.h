#pragma once

#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/core/UicCarrier.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace wr::snapshot
{
/** The product editor of a fresh plug-in instance, its set-up done, as a host shows it at 100 % (1040 × 635).
    Brings its own processor and UI context; the carrier it is given is not used. */
std::unique_ptr<juce::Component> createEditorMainScreen (const UicCarrier& carrier);

/** The same main screen with the "High Contrast" colour mode on. */
std::unique_ptr<juce::Component> createEditorMainScreenHighContrast (const UicCarrier& carrier);

/** The same editor with the preset library shown in place of the rack. */
std::unique_ptr<juce::Component> createEditorLibrary (const UicCarrier& carrier);

/** The same editor with the library shown and an administrator's pack profile dialog open over it. */
std::unique_ptr<juce::Component> createLibraryEditPack (const UicCarrier& carrier);

/** The same editor with its welcome screen shown. */
std::unique_ptr<juce::Component> createEditorWelcomeScreen (const UicCarrier& carrier);

/** The same editor with the noise folder's confirmation open over it. */
std::unique_ptr<juce::Component> createEditorFolderDialog (const UicCarrier& carrier);

/** The editor's main menu as it opens, its items painted by the UI's look-and-feel one under another. */
std::unique_ptr<juce::Component> createEditorMainMenu (const UicCarrier& carrier);

/** An empty context: the editor trees bring their own. */
std::unique_ptr<UiContextData> createEditorContext();
} // namespace wr::snapshot
