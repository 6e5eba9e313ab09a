#pragma once

#include "plugin/ProcessorFixture.h"
#include "resources/constants/PreferenceKeys.h"
#include "texts/Texts.h"
#include "ui/editor/AudioEditor.h"

namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace wr::test
{
/** One display of the given user area. */
inline DisplayAreaSource userArea (int width, int height)
{
    return [width, height] {
        return std::vector<DisplayArea>{{{0, 0, width, height}, {0, 0, width, height}}};
    };
}

/** The product editor with its timer tick in the test's hand. */
class TickedEditor : public AudioEditor
{
public:
    using AudioEditor::AudioEditor;
    void tick()
    {
        const juce::ScopedValueSetter<bool> ticking (m_ticking, true);
        timerCallback();
    }

    /** From now on only `tick` ticks the editor: the window's own 50 ms timer, which fires between a test's
        ticks whenever one takes longer than that, is ignored. */
    void tickOnlyWhenTold() noexcept { m_onlyTold = true; }

    void timerCallback() override
    {
        if (m_ticking || !m_onlyTold)
            AudioEditor::timerCallback();
    }

private:
    bool m_ticking = false, m_onlyTold = false;
};

/** Editors open at the stored scale "100"; the update check finds its last answer fresh and asks no server.
 */
inline void setEditorPreferences()
{
    PreferenceKeys::scaling.setValue ("100");
    PreferenceKeys::lastUpdateCheck.setValue (juce::String (juce::Time::currentTimeMillis() / 1000));
    PreferenceKeys::lastUpdateCheckWorked.setValue ("Y");
}

/** Runs the message loop until `done` or a time limit. */
inline bool runMessagesUntil (const std::function<bool()>& done)
{
    const auto end = juce::Time::getMillisecondCounter() + 20000;
    while (!done() && juce::Time::getMillisecondCounter() < end)
        if (!juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    return done();
}

/** An editor of `processor` on a display of the given user area, its deferred set-up run. */
inline std::unique_ptr<TickedEditor> openEditorReady (AudioProcessor& processor, int width = 1920,
                                                      int height = 1080)
{
    setEditorPreferences();
    auto editor = std::make_unique<TickedEditor> (processor, userArea (width, height));
    runMessagesUntil ([&] { return editor->isUiReady(); });
    return editor;
}

/** A processor whose editors open at the stored scale "100"; the update check finds its last answer fresh and
    asks no server. */
class EditorFixture : public ProcessorTest
{
protected:
    static void SetUpTestSuite() { TextCatalogue::initialiseFromPreferences(); }

    EditorFixture() { setEditorPreferences(); }

    static bool runUntil (const std::function<bool()>& done) { return runMessagesUntil (done); }

    /** An editor on a display of the given user area, its deferred set-up run. */
    std::unique_ptr<TickedEditor> openReady (int width = 1920, int height = 1080)
    {
        return openEditorReady (processor(), width, height);
    }
};
} // namespace wr::test
