#pragma once

#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/core/UicCarrier.h"
#include "ui/toolkit/style/Configurable.h"
#include "support/SamePixels.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace wr::test
{
/** Keys of a style class that exists only in the tests. */
struct ProbeKeys
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record ("Probe");
        return record;
    }

    inline static const ColourKey COLOUR{getStyleClassId(), "COLOUR", false};
    inline static const IntKey SIZE{getStyleClassId(), "SIZE", true};
};

/** A style sheet that counts its style calls and reports a settable generation. */
class CountingStyles : public BaseStyles
{
public:
    enum class Part : std::int32_t
    {
        Left = -1,
        Right = 7
    };

    int getGeneration() const override { return generation; }

    AttributeList plain() const
    {
        ++calls;
        AttributeList list;
        list.set (ProbeKeys::COLOUR, juce::Colours::red);
        return list;
    }

    AttributeList other() const
    {
        ++calls;
        AttributeList list;
        list.set (ProbeKeys::COLOUR, juce::Colours::blue);
        return list;
    }

    AttributeListSet twoKinds() const
    {
        ++calls;
        AttributeList second;
        second.set (ProbeKeys::SIZE, 2);
        return {plain(), second};
    }

    AttributeListSet noKinds() const
    {
        ++calls;
        return {};
    }

    AttributeList sized (bool large) const
    {
        ++calls;
        AttributeList list;
        list.set (ProbeKeys::SIZE, large ? 20 : 10);
        return list;
    }

    AttributeList flagged (bool large) const { return sized (!large); }

    AttributeList placed (Part part, bool large) const
    {
        ++calls;
        AttributeList list;
        list.set (ProbeKeys::SIZE, static_cast<int> (part) * (large ? 2 : 1));
        return list;
    }

    /** Hands out the lists a test put in `given`, so that a test styles elements with its own values. */
    AttributeList givenList (int index) const
    {
        ++calls;
        return given.at (static_cast<std::size_t> (index));
    }

    /** A style of the test's own lists through the cache. */
    StyleWrapper give (AttributeList list)
    {
        given.push_back (std::move (list));
        return StyleWrapper (&CountingStyles::givenList,
                             std::make_tuple (static_cast<int> (given.size()) - 1));
    }

    std::vector<AttributeList> given;
    mutable int calls = 0;
    int generation = 0;
};

/** A UI context whose style sheet is a `CountingStyles`. Runs with JUCE's GUI initialiser, no window. */
class ToolkitFixture : public ::testing::Test
{
protected:
    struct Data : UiContextData
    {
        std::unique_ptr<BaseStyles> createStyles() override { return std::make_unique<CountingStyles>(); }
    };

    CountingStyles& styles() const { return static_cast<CountingStyles&> (*context->getStyles()); }
    StylesCache& cache() const { return context->getStylesCache(); }

    /** The element's pixels as drawn by its own paint (no peer needed). */
    static juce::Image snapshot (juce::Component& component)
    {
        return component.createComponentSnapshot (component.getLocalBounds(), false, 1.0f);
    }

    juce::ScopedJuceInitialiser_GUI gui;
    std::unique_ptr<UiContext> context = std::make_unique<UiContext> (std::make_unique<Data>());
    UicCarrier carrier{nullptr, context.get()};
};

/** Set as a component's cached image (which the component then owns): records every area that the component
    or a child of it asks to repaint, in the component's space, and paints nothing. The component and its
    children must be visible for a repaint to get here. */
class RepaintProbe final : public juce::CachedComponentImage
{
public:
    explicit RepaintProbe (juce::Component& owner) : m_owner (owner) {}

    static RepaintProbe& attachTo (juce::Component& owner)
    {
        auto* probe = new RepaintProbe (owner);
        owner.setCachedComponentImage (probe);
        probe->take();
        return *probe;
    }

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return invalidate (m_owner.getLocalBounds()); }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        m_areas.push_back (area);
        return false;
    }
    void releaseResources() override {}

    /** The areas asked for since the last call. */
    std::vector<juce::Rectangle<int>> take() { return std::exchange (m_areas, {}); }

private:
    juce::Component& m_owner;
    std::vector<juce::Rectangle<int>> m_areas;
};
} // namespace wr::test
