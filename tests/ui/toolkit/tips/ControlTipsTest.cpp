/*
 * Drives the tip clients of controls by hand: each test calls mouseEnter and mouseExit directly,
 * then compares the texts that drain() delivers. A tip travels from setTip through the client
 * returned by getTipClient, which posts an event to the queue of the fixture, and on to the
 * recorder. Nothing is recorded until drain() runs, and each drain starts with an empty list, so
 * an expected vector holds just what was posted since the previous drain.
 */
#include "TipFixture.h"

#include "ui/toolkit/controls/CompositeControl.h"
#include "ui/toolkit/tips/ControlTips.h"

namespace wr::test
{
namespace
{
    struct Knob : ReactiveControl
    {
        explicit Knob (const UicCarrier& carrier) : ReactiveControl (&carrier, nullptr)
        {
            setBounds (0, 0, 40, 40);
        }
    };

    struct Button : juce::Component, Control
    {
        explicit Button (const UicCarrier& carrier) : Control (carrier) {}
    };
} // namespace

using ControlTips = TipFixture;

TEST_F (ControlTips, EnterPostsTheTextExitClearsItAndAnEmptyTextPostsNothing)
{
    Knob knob (carrier);
    knob.setTip ("Gain");
    auto* client = knob.getTipClient();
    ASSERT_NE (client, nullptr);
    client->mouseEnter (mouseEvent (knob));
    EXPECT_EQ (drain(), (std::vector<juce::String>{"Gain"}));
    // Leaving posts an empty string, which is how a shown text is taken away. The second half of
    // this test shows that a control without a text posts neither on entry nor on exit.
    client->mouseExit (mouseEvent (knob));
    EXPECT_EQ (drain(), (std::vector<juce::String>{""}));

    knob.setTip ({});
    EXPECT_EQ (knob.getTipClient(), client); // never replaced
    client->mouseEnter (mouseEvent (knob));
    client->mouseExit (mouseEvent (knob));
    EXPECT_TRUE (drain().empty());

    knob.setTip ("Gain, later"); // takes effect at the next entry
    client->mouseEnter (mouseEvent (knob));
    EXPECT_EQ (drain(), (std::vector<juce::String>{"Gain, later"}));
}

TEST_F (ControlTips, ANestedPartWithItsOwnTipSpeaksForItselfAndTheOuterTextComesBack)
{
    Knob outer (carrier);
    auto* part = new Knob (carrier);
    auto* plainPart = new Knob (carrier);
    outer.addAndMakeVisible (part);
    outer.addAndMakeVisible (plainPart);
    outer.setTip ("Outer");
    part->setTip ("Part");

    // The outer client hears the part's events too (it listens to its children): it stays silent for the part
    // with a tip and speaks for the part without one.
    for (auto* listener : {outer.getTipClient(), part->getTipClient()})
        listener->mouseEnter (mouseEvent (*part));
    EXPECT_EQ (drain(), (std::vector<juce::String>{"Part"}));
    for (auto* listener : {outer.getTipClient(), part->getTipClient()})
        listener->mouseExit (mouseEvent (*part));
    outer.getTipClient()->mouseEnter (mouseEvent (outer));
    // One empty text, not two: the exit from the part was sent to both clients, but the outer one
    // had put nothing up for the part and so has nothing to clear.
    EXPECT_EQ (drain(), (std::vector<juce::String>{"", "Outer"}));

    outer.getTipClient()->mouseEnter (mouseEvent (*plainPart));
    EXPECT_EQ (drain(), (std::vector<juce::String>{"Outer"}));
    // The parts were created with new and are deleted here, before outer leaves scope. A JUCE
    // component removes itself from its parent when it is destroyed.
    delete part;
    delete plainPart;
}

TEST_F (ControlTips, AControlThatGoesUnderTheMouseClearsItsTextAndOnlyItsOwn)
{
    // A deleted component gets no mouse exit: its client clears the text it put up.
    struct Case
    {
        const char* what;
        bool entered, exited, cleared;
        std::vector<juce::String> posted;
    };
    for (const auto& c :
         {Case{"under the mouse", true, false, false, {""}}, Case{"left by the mouse", true, true, false, {}},
          Case{"never entered", false, false, false, {}},
          Case{"cleared while under the mouse", true, false, true, {}}})
    {
        auto knob = std::make_unique<Knob> (carrier);
        knob->setTip ("Gain");
        if (c.entered)
            knob->getTipClient()->mouseEnter (mouseEvent (*knob));
        if (c.exited)
            knob->getTipClient()->mouseExit (mouseEvent (*knob));
        if (c.cleared)
            postEmptyTipEvent (*knob->getTipClient());
        // Throws away what entry, exit and clearing posted, so that the comparison below sees only
        // what the destruction of the knob adds.
        drain();
        knob.reset();
        EXPECT_EQ (drain(), c.posted) << c.what;
    }
}

TEST_F (ControlTips, AButtonGetsAClientOnlyWithAText)
{
    Button button (carrier);
    // Unlike the Knob above, whose client stays when its text is emptied, a Button that has never
    // had a text has no client at all.
    button.setTip ({});
    EXPECT_EQ (button.getTipClient(), nullptr);
    button.setTip ("Help");
    ASSERT_NE (button.getTipClient(), nullptr);
    button.getTipClient()->mouseEnter (mouseEvent (button));
    postEmptyTipEvent (*button.getTipClient());
    EXPECT_EQ (drain(), (std::vector<juce::String>{"Help", ""}));
}
} // namespace wr::test
