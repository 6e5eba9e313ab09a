#pragma once

#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/core/UicCarrier.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/toolkit/style/StylesCache.h"

#include <memory>

namespace wr::snapshot
{
/** The style sheet of the sample panel. */
class SamplePanelStyles : public BaseStyles
{
public:
    AttributeList panel() const;
    AttributeList pairBack (int index) const;
    AttributeList pairLabel() const;
    AttributeList bar() const;
    AttributeList icon() const;
    AttributeList text() const;
    AttributeListSet link() const;
};

/** The background colour the sample panel's box is painted in (away from its rounded corners). */
juce::Colour samplePanelBackground();

/** A typical panel of 1040 × 517: a rounded box holding twelve buttons (background and label), four bars,
   four SVG icons and a marked-up text. The toolkit's benchmark paints it; the snapshot program shows it. */
std::unique_ptr<juce::Component> createSamplePanel (const UicCarrier& carrier);

/** UI context data whose style sheet is `SamplePanelStyles`. */
std::unique_ptr<UiContextData> createSamplePanelContext();
} // namespace wr::snapshot
