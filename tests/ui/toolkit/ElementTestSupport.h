#pragma once

#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/core/UicCarrier.h"
#include "ui/toolkit/style/StylesCache.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace wr::test
{
/** A style sheet whose style functions hand out lists the test put in. */
class ListStyles : public BaseStyles
{
public:
    AttributeList listAt (int index) const { return lists.at ((size_t) index); }
    AttributeListSet setAt (int index) const { return sets.at ((size_t) index); }

    std::vector<AttributeList> lists;
    std::vector<AttributeListSet> sets;
};

/** A UI context with a `ListStyles` sheet for drawing elements; JUCE's GUI initialiser, no window. */
class ElementFixture : public ::testing::Test
{
protected:
    struct Data : UiContextData
    {
        std::unique_ptr<BaseStyles> createStyles() override { return std::make_unique<ListStyles>(); }
    };

    ListStyles& sheet() const { return static_cast<ListStyles&> (*context->getStyles()); }

    /** A wrapper naming a style function that returns `list`. */
    StyleWrapper style (AttributeList list)
    {
        sheet().lists.push_back (std::move (list));
        return StyleWrapper (&ListStyles::listAt, std::tuple<int> ((int) sheet().lists.size() - 1));
    }

    /** A wrapper naming a style function that returns `set`. */
    StyleWrapper styleSet (AttributeListSet set)
    {
        sheet().sets.push_back (std::move (set));
        return StyleWrapper (&ListStyles::setAt, std::tuple<int> ((int) sheet().sets.size() - 1));
    }

    /** The component painted into an image at scale 1, as a snapshot of it without a window. */
    static juce::Image paint (juce::Component& component)
    {
        return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
    }

    juce::ScopedJuceInitialiser_GUI gui;
    std::unique_ptr<UiContext> context = std::make_unique<UiContext> (std::make_unique<Data>());
    UicCarrier carrier{nullptr, context.get()};
};
} // namespace wr::test
