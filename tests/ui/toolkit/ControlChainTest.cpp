#include "ToolkitTestSupport.h"

#include "ui/toolkit/controls/CompositeControl.h"

namespace wr::test
{
namespace
{
    juce::MouseEvent mouseEvent (juce::Component& component)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (source, {1.0f, 1.0f}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component,
                                 &component, now, {1.0f, 1.0f}, now, 1, false);
    }

    /** A toggleable control with a local index adapter of three steps. */
    struct Control : ReactiveControl
    {
        explicit Control (const UicCarrier& carrier, int index = 0)
            : ReactiveControl (&carrier, std::make_unique<ValueAdapter> (index, 3))
        {
            setToggleable (true);
            setBounds (0, 0, 20, 20);
        }

        void enter() { mouseEnter (mouseEvent (*this)); }
        void exit() { mouseExit (mouseEvent (*this)); }
        void press() { mouseDown (mouseEvent (*this)); }
        void drag() { mouseDrag (mouseEvent (*this)); }
        void release() { mouseUp (mouseEvent (*this)); }
    };
} // namespace

using ControlChain = ToolkitFixture;

TEST_F (ControlChain, TheStateFollowsMouseToggleAndEnablement)
{
    juce::Component panel;
    auto* control = new Control (carrier, 2);
    panel.addAndMakeVisible (control);
    panel.setVisible (true);

    control->enter();
    EXPECT_EQ (control->getMouseState(), mouseStateOver);
    EXPECT_EQ (control->getStateIndex(), ON_OVER);
    control->press();
    EXPECT_EQ (control->getStateIndex(), ON_DOWN);

    panel.setEnabled (false);
    EXPECT_EQ (control->getStateIndex(), DISABLED);
    EXPECT_EQ (control->getMouseState(), mouseStateNone);
    panel.setEnabled (true);
    EXPECT_EQ (control->getStateIndex(), ON_DOWN);

    control->getValueAdapter()->setIndex (0);
    EXPECT_EQ (control->getStateIndex(), DOWN);
    control->setToggleable (false);
    control->getValueAdapter()->setIndex (1);
    EXPECT_EQ (control->getStateIndex(), DOWN); // not toggleable: never ON

    panel.deleteAllChildren();
}

TEST_F (ControlChain, DraggingOffAPressedControlLeavesItUnlessItKeepsOver)
{
    for (bool keepOver : {false, true})
    {
        Control control (carrier);
        control.setVisible (true);
        control.getMouseStateHandler()->setKeepOverWhileDragging (keepOver);
        control.enter();
        control.press();
        ASSERT_EQ (control.getMouseState(), mouseStateDown);
        control.drag(); // the real mouse is nowhere near: off the control
        EXPECT_EQ (control.getMouseState(), keepOver ? mouseStateDown : mouseStateNone) << keepOver;
        control.release();
        EXPECT_EQ (control.getMouseState(), mouseStateNone);
    }
}

TEST_F (ControlChain, AModalComponentBlocksTheControlsOutsideIt)
{
    juce::Component root;
    auto* control = new Control (carrier);
    root.addAndMakeVisible (control);
    juce::Component modal;
    root.addAndMakeVisible (modal);
    root.setVisible (true);

    modal.enterModalState (false);
    control->enter();
    EXPECT_EQ (control->getMouseState(), mouseStateNone);
    modal.exitModalState (0);
    control->getMouseStateHandler()->update();
    EXPECT_EQ (control->getMouseState(), mouseStateOver);
    root.removeChildComponent (&modal);
    root.deleteAllChildren();
}

TEST_F (ControlChain, ACallbackThatDeletesItsControlIsSurvived)
{
    auto* control = new Control (carrier);
    control->setVisible (true);
    juce::Component::SafePointer<Control> watch (control);
    int calls = 0;
    control->setOnMouseStateChange (
        [&] (int)
        {
            ++calls;
            delete control;
        },
        false);
    control->enter();
    EXPECT_EQ (calls, 1);
    EXPECT_EQ (watch, nullptr);
}

TEST_F (ControlChain, AnUnchangedStateCallsTheStateCallbackOnce)
{
    Control control (carrier);
    control.setVisible (true);
    juce::Array<int> states;
    control.setOnStateIndexChange ([&] (int state) { states.add (state); }, true);
    control.enter();
    control.setStateIndex (OVER, control.getStateIndex());
    control.getMouseStateHandler()->update();
    EXPECT_EQ (states, juce::Array<int> ({NORMAL, OVER}));
}

TEST_F (ControlChain, PartsShowTheirControlsStateAndAPlainElementShowsNormal)
{
    ControlElement loose (carrier);
    EXPECT_EQ (loose.getStateIndex(), NORMAL);
    EXPECT_EQ (loose.getMouseState(), mouseStateNone);
    EXPECT_EQ (loose.getValueAdapter(), nullptr);

    CompositeControl control (&carrier, std::make_unique<ValueAdapter> (1, 2), nullptr);
    control.setToggleable (true);
    auto* part = new ControlElement (carrier);
    part->setToggleable (true);
    control.addElement (0, std::unique_ptr<ControlElement> (part));
    EXPECT_EQ (part->getValueAdapter(), control.getValueAdapter());
    EXPECT_EQ (part->getStateIndex(), ON);
    EXPECT_TRUE (part->isToggled());
}

TEST_F (ControlChain, CompositePartsAreFoundByIndexOrName)
{
    CompositeControl control (&carrier, nullptr, nullptr);
    auto* third = new ControlElement (carrier);
    auto* named = new ControlElement (carrier);
    control.addElement (3, std::unique_ptr<ControlElement> (third));
    control.addElement ("BACK", std::unique_ptr<ControlElement> (named));

    ASSERT_EQ (control.getPositionalParts().size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (control.findElement (i), nullptr) << i;
    EXPECT_EQ (control.findElement (3), third);
    EXPECT_EQ (control.findElement (7), nullptr);
    EXPECT_EQ (control.findElement (juce::Identifier ("BACK")), named);
    EXPECT_EQ (control.findElement (juce::Identifier ("FRONT")), nullptr);
    EXPECT_EQ (control.getParts(), (std::vector<ControlElement*>{third, named}));
    EXPECT_EQ (third->getParentControl(), &control);
}

TEST_F (ControlChain, ReAddingCutsThePositionalTableAndReplacesNamesButKeepsTheChildren)
{
    CompositeControl control (&carrier, nullptr, nullptr);
    ControlElement* parts[5];
    for (auto*& part : parts)
        part = new ControlElement (carrier);
    control.addElement (0, std::unique_ptr<ControlElement> (parts[0]));
    control.addElement (1, std::unique_ptr<ControlElement> (parts[1]));
    control.addElement (2, std::unique_ptr<ControlElement> (parts[2]));
    control.addElement (1, std::unique_ptr<ControlElement> (parts[3]));
    EXPECT_EQ (control.getPositionalParts(), (std::vector<ControlElement*>{parts[0], parts[3]}));
    EXPECT_EQ (parts[2]->getParentComponent(), &control);

    control.addElement ("BACK", std::unique_ptr<ControlElement> (parts[4]));
    auto* second = &control.addElement ("BACK", std::make_unique<ControlElement> (carrier));
    EXPECT_EQ (control.findElement (juce::Identifier ("BACK")), second);
    EXPECT_EQ (parts[4]->getParentComponent(), &control);
    EXPECT_EQ (control.getNumChildComponents(), 6);
}

TEST_F (ControlChain, AnExplicitParameterIndexWinsAndUnboundValuesHaveNone)
{
    Control control (carrier);
    EXPECT_EQ (control.getParameterIndex(), -1); // a local value stands for no parameter
    control.setParameterIndex (12);
    EXPECT_EQ (control.getParameterIndex(), 12);
    ControlElement loose (carrier);
    EXPECT_EQ (loose.getParameterIndex(), -1);
}

TEST_F (ControlChain, ACompositesKindReachesItsPartsModuloTheirKinds)
{
    CompositeControl control (&carrier, nullptr, nullptr);
    control.setStyle (styles().give ({}));
    control.addStyle (StyleWrapper()); // nothing
    auto* twoKinds = new ControlElement (carrier);
    twoKinds->setStyle (StyleWrapper (&CountingStyles::twoKinds));
    auto* oneKind = new ControlElement (carrier);
    control.addElement (0, std::unique_ptr<ControlElement> (twoKinds));
    control.addElement (1, std::unique_ptr<ControlElement> (oneKind));

    control.resetAttributes();
    AttributeListSet four (4);
    control.replaceStyle (four);
    ASSERT_TRUE (control.setKindIndex (3));
    EXPECT_EQ (twoKinds->getKindIndex(), 1);
    EXPECT_EQ (oneKind->getKindIndex(), 0);
}

TEST_F (ControlChain, ACompositePlacedAtAnUnchangedSizeStillLaysOutOnce)
{
    struct CountingLayout : ControlLayout
    {
        std::optional<juce::Point<int>> getPreferredSize() const override { return std::nullopt; }
        void layout() override { fullRuns += getControl()->isFullLayout() ? 1 : 0; }
        int fullRuns = 0;
    };
    auto layout = std::make_unique<CountingLayout>();
    auto* counting = layout.get();
    QvComponent parent (carrier);
    addOwned (parent, std::make_unique<CompositeControl> (&carrier, nullptr, std::move (layout)),
              Placement());
    EXPECT_EQ (counting->fullRuns, 1);
}
} // namespace wr::test
