/*
 * Checks the editor as a window: which scale it takes, how it answers resizing and host factors,
 * and what its deferred set-up does. open() stores a scaling preference and builds an editor for a
 * display of a given size; the tests then read scale, bounds and document flags. At 100 % the
 * window measures 1040 x 635. The scale is settled in the constructor, while the rest waits for
 * the message loop, so tests of the set-up have to dispatch messages first.
 */
#include "EditorFixture.h"

#include "ui/toolkit/editor/TimerSlave.h"

#include <limits>

namespace wr::test
{
namespace
{
    /** A host that keeps the editor at the size it has when the refusal starts. */
    class RefusingHost : public juce::ComponentListener
    {
    public:
        // Remembers position and size as they are now, so it has to be created before the resize
        // it is to refuse. The editor must outlive it.
        explicit RefusingHost (juce::Component& editor) : m_editor (editor), m_size (editor.getBounds())
        {
            editor.addComponentListener (this);
        }
        // The editor keeps a plain pointer to its listener, so the listener has to leave before it
        // is destroyed.
        ~RefusingHost() override { m_editor.removeComponentListener (this); }

        void componentMovedOrResized (juce::Component& component, bool, bool wasResized) override
        {
            // setBounds calls this method again from within; by then the bounds equal m_size,
            // which ends the recursion.
            if (wasResized && component.getBounds() != m_size)
                component.setBounds (m_size);
        }

    private:
        juce::Component& m_editor;
        juce::Rectangle<int> m_size;
    };

    /** Counts its ticks. */
    class CountingSlave : public TimerSlave
    {
    public:
        explicit CountingSlave (const UicCarrier* owner) : TimerSlave (owner) {}
        void timerCallback() override { ++ticks; }
        int ticks = 0;
    };

    class AudioEditorFrameTest : public EditorFixture
    {
    protected:
        std::unique_ptr<AudioEditor> open (const char* scaling, int width = 1920, int height = 1080)
        {
            // Stored before the editor is built, because the constructor already reads it.
            PreferenceKeys::scaling.setValue (scaling);
            return std::make_unique<AudioEditor> (processor(), userArea (width, height));
        }
    };
} // namespace

TEST_F (AudioEditorFrameTest, TheStoredScaleWithinWhatTheDisplayFits)
{
    // An empty, overlong or in-between text such as 90 gives 100. 175 would be 1111 high, too much
    // for 1080, so the next step down is 150. 200 on 1280 x 800 falls to 100, since even 125 needs
    // a width of 1300. On 600 x 400 the result is 75 although 780 x 476 does not fit: the scale
    // goes no lower here.
    const struct
    {
        const char* scaling;
        int width, height;
        int scale;
    } cases[] = {{"", 1920, 1080, 100},
                 {"90", 1920, 1080, 100},
                 {"175", 1920, 1080, 150},
                 {"125", 1920, 1080, 125},
                 {"200", 1280, 800, 100},
                 {"100", 600, 400, 75},
                 {"99999999999999999999999999999", 1920, 1080, 100}};
    for (const auto& c : cases)
    {
        auto editor = open (c.scaling, c.width, c.height);
        EXPECT_EQ (editor->getScale(), c.scale) << c.scaling << " on " << c.width << " x " << c.height;
        EXPECT_EQ (editor->getWidth(), 1040 * c.scale / 100) << c.scaling;
        EXPECT_EQ (editor->getHeight(), 635 * c.scale / 100) << c.scaling;
        EXPECT_EQ (PreferenceKeys::scaling.getValue(), c.scaling); // never rewritten by reading it
    }
}

TEST_F (AudioEditorFrameTest, ScalingEntriesAndChoosingOne)
{
    auto small = open ("100", 1280, 800);
    const auto entries = small->getScaleEntries();
    ASSERT_EQ (entries.size(), 6u);
    for (const auto& entry : entries)
    {
        // On this display 125 % would be 1300 wide, more than 1280, so the steps above 100 are
        // disabled but still listed.
        EXPECT_EQ (entry.enabled, entry.percent <= 100) << entry.text;
        EXPECT_EQ (entry.ticked, entry.percent == 100) << entry.text;
    }
    small.reset();

    auto editor = open ("100");
    editor->chooseScale (125);
    EXPECT_EQ (PreferenceKeys::scaling.getValue(), "125");
    // Sizes are cut to whole pixels: 635 * 1.25 = 793.75 gives 793.
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 1300, 793));
    EXPECT_TRUE (editor->getScaleEntries()[2].ticked);
}

TEST_F (AudioEditorFrameTest, ARefusedResizeKeepsScaleAndTransforms)
{
    auto editor = open ("100");
    auto* child = new juce::Component();
    editor->addAndMakeVisible (child);
    // Applied again now that the child is in place, so the transform read next is the one that
    // goes with 100 %.
    editor->setScale (100);
    const auto transform = child->getTransform();
    {
        // The host sets the old bounds back while chooseScale is still running. The inner scope
        // detaches it before the results are read.
        RefusingHost host (*editor);
        editor->chooseScale (150);
    }
    EXPECT_EQ (editor->getScale(), 100);
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 1040, 635));
    EXPECT_TRUE (child->getTransform() == transform);
}

TEST_F (AudioEditorFrameTest, HostFactorsThatCannotSizeAWindowKeepThePreviousOne)
{
    auto editor = open ("150");
    ASSERT_EQ (editor->getScale(), 150);
    // The values need different guards: NaN compares false with everything, so a test for `<= 0`
    // lets it pass, and infinity passes a test for `> 0`.
    for (float bad :
         {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        editor->setScaleFactor (bad);
        EXPECT_EQ (editor->getHostScale(), 1.0f) << bad;
        EXPECT_EQ (editor->getScale(), 150) << bad;
        EXPECT_TRUE (editor->getTransform().isIdentity()) << bad;
    }
    // A factor of 2 halves the fit (1000 / 1270 = 78 %): the window follows at once.
    editor->setScaleFactor (2.0f);
    EXPECT_EQ (editor->getHostScale(), 2.0f);
    // 75 is the largest step within the 78 % that fit.
    EXPECT_EQ (editor->getScale(), 75);
    editor->setScaleFactor (1.0f);
    EXPECT_EQ (editor->getScale(), 75); // the scale applied last stays until chosen again
}

TEST_F (AudioEditorFrameTest, DeferredSetUpStartsTheTimerWelcomesAndChecksForUpdatesOnce)
{
    // Declared before the responder, which writes into it by reference, so it is destroyed after
    // it.
    juce::StringArray tips;
    auto responder =
        EventResponder::callFunctionOn (*processor().getBaseContext().getEventDispatcher(), {tipActionId},
                                        [&tips] (const Event& event) { tips.add (event.getStringValue()); });

    auto editor = open ("100");
    // The constructor only posts the set-up. The user side's open flag is set already; the audio
    // side's is checked after drain().
    EXPECT_FALSE (editor->isUiReady());
    EXPECT_TRUE (user().metaData.editorOpen.m_value);
    auto slave = std::make_unique<CountingSlave> (editor.get());

    ASSERT_TRUE (runUntil ([&] { return editor->isUiReady(); }));
    ASSERT_TRUE (runUntil ([&] { return slave->ticks >= 2; }));
    // False means that the check had been started before this call, which leaves the editor's
    // set-up as the starter.
    EXPECT_FALSE (processor().getBaseContext().getVersionCheck()->startOnce()); // the editor started it

    drain();
    // The processor's own start-up tips come first; the welcome is the resting text after them.
    ASSERT_FALSE (tips.isEmpty());
    EXPECT_EQ (tips[tips.size() - 1], FrameRules::welcomeText ("3.5.2"));
    // indexOf finds the first match. As that is also the last entry, the welcome was sent exactly
    // once.
    EXPECT_EQ (tips.indexOf (tips[tips.size() - 1]), tips.size() - 1);
    EXPECT_TRUE (audio().metaData.editorOpen.m_value);
    EXPECT_FALSE (user().metaData.pluginStateDirty.m_value);

    slave.reset(); // every slave goes before the editor's UI context
    editor.reset();
    drain();
    EXPECT_FALSE (user().metaData.editorOpen.m_value);
    EXPECT_FALSE (audio().metaData.editorOpen.m_value);
}

TEST_F (AudioEditorFrameTest, ClosingBeforeTheDeferredSetUpBuildsNothing)
{
    auto editor = open ("100");
    editor.reset();
    // The posted set-up finds the editor gone.
    for (int i = 0; i < 50; ++i)
        juce::dispatchNextMessageOnSystemQueue (true);
    EXPECT_FALSE (user().metaData.editorOpen.m_value);
}
} // namespace wr::test
