#include "ToolkitTestSupport.h"

#include "ui/toolkit/elements/ConfigurableElement.h"

namespace wr::test
{
namespace
{
    using Styles = CountingStyles;

    class Element : public ConfigurableElement
    {
    public:
        using ConfigurableElement::ConfigurableElement;

        void kindIndexChanged() override { events.add ("kind " + juce::String (getKindIndex())); }
        void styleChanged() override { events.add ("style"); }
        std::optional<juce::Point<int>> getDefaultSize() const override { return preferred; }

        juce::StringArray events;
        std::optional<juce::Point<int>> preferred;
    };

    class Child : public juce::Component
    {
    public:
        Child (juce::StringArray& log, juce::String name) : log (log) { setName (name); }
        ~Child() override
        {
            log.add (getName() + (getParentComponent() == nullptr ? " alone" : " still a child"));
        }
        juce::StringArray& log;
    };

    /** Records its deletion and whether the component it serves still had children then. */
    class Served : public Attachment
    {
    public:
        Served (juce::StringArray& log, juce::Component& component, juce::String name)
            : log (log), component (component), name (std::move (name))
        {
        }
        ~Served() override
        {
            log.add (name + " with " + juce::String (component.getNumChildComponents()) + " children");
        }
        juce::StringArray& log;
        juce::Component& component;
        juce::String name;
    };
} // namespace

using ConfigurableElementTest = ToolkitFixture;

TEST_F (ConfigurableElementTest, SetStyleKeepsAValidKindAndResetsAnInvalidOne)
{
    Element element (carrier);
    element.setStyle (StyleWrapper (&Styles::twoKinds));
    ASSERT_TRUE (element.setKindIndex (1));
    element.events.clear();

    // Still two kinds: the index stays.
    element.setStyle (StyleWrapper (&Styles::twoKinds));
    EXPECT_EQ (element.events.joinIntoString (","), "style");
    EXPECT_EQ (element.getKindIndex(), 1);

    // One kind: back to 0, the kind notification before the style one.
    element.events.clear();
    element.setStyle (StyleWrapper (&Styles::plain));
    EXPECT_EQ (element.events.joinIntoString (","), "kind 0,style");
    EXPECT_EQ (element.getAttribute (ProbeKeys::COLOUR, {}), juce::Colours::red);
}

TEST_F (ConfigurableElementTest, AnEmptySetOrAnEmptyWrapperChangesNothing)
{
    Element element (carrier);
    element.setStyle (StyleWrapper (&Styles::plain));
    element.events.clear();
    for (const auto& wrapper : {StyleWrapper (&Styles::noKinds), StyleWrapper()})
    {
        element.setStyle (wrapper);
        element.addStyle (wrapper);
    }
    EXPECT_TRUE (element.events.isEmpty());
    EXPECT_EQ (element.getAttribute (ProbeKeys::COLOUR, {}), juce::Colours::red);
}

TEST_F (ConfigurableElementTest, AddStyleMergesKindByKindAndKeepsKindsTheSetLacks)
{
    Element element (carrier);
    element.setStyle (StyleWrapper (&Styles::twoKinds)); // kind 0: COLOUR red; kind 1: SIZE 2
    element.addStyle (StyleWrapper (&Styles::sized, std::make_tuple (true))); // one list: SIZE 20

    ASSERT_EQ (element.getAttributeLists().size(), 2u);
    EXPECT_EQ (element.getAttributeLists()[0].get (ProbeKeys::SIZE, 0), 20);
    EXPECT_EQ (element.getAttributeLists()[0].get (ProbeKeys::COLOUR, {}), juce::Colours::red);
    EXPECT_EQ (element.getAttributeLists()[1].get (ProbeKeys::SIZE, 0), 2);
    EXPECT_EQ (element.getAttributeLists()[1].size(), 1u);
}

TEST_F (ConfigurableElementTest, AddToAppliesThePreferredSizeThenThePlacement)
{
    QvComponent parent (carrier);
    auto made = std::make_unique<Element> (carrier);
    auto* sized = made.get();
    sized->setBounds (5, 6, 1, 1);
    sized->preferred = juce::Point<int> (30, 40);
    addOwned (parent, std::move (made), Bounds (Placement::keep, 9, Placement::keep, Placement::keep));
    EXPECT_EQ (sized->getBounds(), juce::Rectangle<int> (5, 9, 30, 40));
    EXPECT_TRUE (sized->isVisible());

    made = std::make_unique<Element> (carrier);
    made->setBounds (1, 2, 3, 4);
    auto& plain = addOwned (parent, std::move (made), Placement());
    EXPECT_EQ (plain.getBounds(), juce::Rectangle<int> (1, 2, 3, 4));
    EXPECT_EQ (parent.getIndexOfChildComponent (&plain), 1);
}

TEST_F (ConfigurableElementTest, DestroyingAnElementDeletesItsChildrenLastFirst)
{
    juce::StringArray log;
    {
        Element element (carrier);
        for (auto name : {"a", "b", "c"})
            addOwnedAndMakeVisible (element, std::make_unique<Child> (log, name));
    }
    EXPECT_EQ (log.joinIntoString (","), "c alone,b alone,a alone");
}

TEST_F (ConfigurableElementTest, ItsAttachmentsGoWithItAfterItsChildrenNewestFirst)
{
    juce::StringArray log;
    {
        Element element (carrier);
        addOwnedAndMakeVisible (element, std::make_unique<Child> (log, "child"));
        for (auto name : {"x", "y"})
            element.getAttachments().add (std::make_unique<Served> (log, element, name));
        EXPECT_EQ (element.getAttachments().size(), 2u);
        EXPECT_TRUE (log.isEmpty());
    }
    EXPECT_EQ (log.joinIntoString (","), "child alone,y with 0 children,x with 0 children");
}

TEST_F (ConfigurableElementTest, MergedStyleClassesHoldOwnKeysFirstThenTheParents)
{
    static StyleClass parent ("Parent");
    static StyleClass own ("Child");
    static const ColourKey parentColour{parent, "COLOUR", false};
    static const IntKey parentSize{parent, "SIZE", false};
    static const ColourKey ownColour{own, "COLOUR", false};

    const StyleClass mergedParent (parent, Configurable::getStyleClassId());
    const StyleClass merged (own, mergedParent);
    EXPECT_EQ (merged.getName().toString(), "Child");
    EXPECT_EQ (merged.getAttributes().size(), 3u);
    EXPECT_EQ (merged.find (ownColour.getId()), &ownColour);
    EXPECT_EQ (merged.find (parentSize.getId()), &parentSize);
}
} // namespace wr::test
