// The Standalone application: JUCE's own, with a window whose size is always the editor's.
//
// JUCE's window sizes the editor to the window: a window stretched from outside (a window manager, a tiling
// desktop) stretched the editor too, which keeps its scaled picture and showed black margins. Here the editor
// keeps the size its scale gives and the window follows it back. The window is not resizable (the editor is
// not), so the window manager is given fixed-size hints of the editor's size.

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_plugin_client/juce_audio_plugin_client.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include "app/StandaloneSettings.h"
#include "WindowSizeHints.h"

#include <cstdio>
#include <memory>

namespace wr
{
namespace
{
    class StandaloneWindow final : public juce::StandaloneFilterWindow, private juce::Timer
    {
    public:
        using juce::StandaloneFilterWindow::StandaloneFilterWindow;

        void resized() override
        {
            auto* editor = findEditor();
            const auto editorBounds = editor != nullptr ? editor->getBounds() : juce::Rectangle<int>();
            // JUCE's content lays the editor over the window's whole content area.
            juce::StandaloneFilterWindow::resized();
            // Only the editor sizes itself (its scale): given back its size, it makes JUCE's content and the
            // window follow.
            if (editor != nullptr && editor == findEditor() && editor->getBounds() != editorBounds)
                editor->setBounds (editorBounds);
            keepInsideWorkArea();
            // The title bar is drawn by the window: a size that follows the editor must draw it anew at once,
            // not when the pointer next passes over it.
            repaint();
            // JUCE sends its own hints with each resize, on its own connection to the display: ours follow
            // once it has sent them, and are checked from then on.
            startTimer (holdIntervalMs);
        }

    private:
        static constexpr int holdIntervalMs = 250;

        /** A window grown with its editor's scale keeps its top left corner, so it could reach past the
            screen: it moves left and up by what it would stick out of the work area of the display it is on,
            never past the area's top left corner. */
        void keepInsideWorkArea()
        {
            if (!isOnDesktop())
                return;
            // The window manager's frame (title bar, borders) counts as part of the window.
            juce::BorderSize<int> frame;
            if (auto* peer = getPeer())
                if (const auto size = peer->getFrameSizeIfPresent())
                    frame = *size;
            const auto outer = frame.addedTo (getBounds());
            const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (outer);
            if (display == nullptr)
                return;
            const auto area = display->userArea;
            const int x =
                juce::jmax (area.getX(), juce::jmin (outer.getX(), area.getRight() - outer.getWidth()));
            const int y =
                juce::jmax (area.getY(), juce::jmin (outer.getY(), area.getBottom() - outer.getHeight()));
            if (x != outer.getX() || y != outer.getY())
                setTopLeftPosition (getX() + x - outer.getX(), getY() + y - outer.getY());
        }

        void timerCallback() override
        {
            if (auto* peer = getPeer())
            {
                const auto scale = peer->getPlatformScaleFactor();
                holdWindowSize (peer->getNativeHandle(), juce::roundToInt (getWidth() * scale),
                                juce::roundToInt (getHeight() * scale));
            }
        }

        juce::AudioProcessorEditor* findEditor() const
        {
            auto* processor = getAudioProcessor();
            return processor != nullptr ? processor->getActiveEditor() : nullptr;
        }
    };

    /** JUCE's Standalone application (its settings file, its window's audio and MIDI settings, the plug-in's
        state saved on quit and restored at the next start) with the window above, and its settings read
        and written by our own reader and writer (StandaloneSettings.h). */
    class StandaloneApplication final : public juce::JUCEApplication
    {
    public:
        const juce::String getApplicationName() override { return juce::CharPointer_UTF8 (JucePlugin_Name); }
        const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
        bool moreThanOneInstanceAllowed() override { return true; }
        void anotherInstanceStarted (const juce::String&) override {}

        void initialise (const juce::String&) override
        {
            // The settings file JUCE's Standalone keeps, "<name>.settings", in the folder the plug-in's
            // preferences are kept in; JUCE's kept it in "~/.config" whatever XDG_CONFIG_HOME said, so one
            // there is read while there is none in that folder.
            const auto name = getApplicationName();
            m_settings = std::make_unique<StandaloneSettings> (StandaloneSettings::fileOf (name), name,
                                                               StandaloneSettings::formerFileOf (name));

            // A last session the plug-in cannot restore, or restores without what it could not read, would be
            // written over at quit by what the user has then: the settings keep the file that holds it aside
            // first (they are the keeper JUCE's window hands the plug-in with the session), and the report
            // says where. Only the window's restore keeps it: the file read is forgotten once it is made.
            m_window =
                std::make_unique<StandaloneWindow> (getApplicationName(),
                                                    juce::LookAndFeel::getDefaultLookAndFeel().findColour (
                                                        juce::ResizableWindow::backgroundColourId),
                                                    m_settings.get(), false);
            m_settings->forgetReadFile();
            m_window->setVisible (true);

            // A settings file that could not be read was kept aside, a folder where none can be kept: said
            // once, over the window.
            if (const auto& note = m_settings->getFolderNote(); note.isNotEmpty())
                tell ("Settings not kept", note);
            if (const auto& note = m_settings->getNote(); note.isNotEmpty())
                tell ("Settings not read", note);
        }

        void shutdown() override
        {
            m_window = nullptr;
            // No window is left to say it in: the terminal is told.
            if (m_settings != nullptr && !m_settings->saveIfNeeded())
                std::fprintf (stderr, "The settings and the session were not kept: %s.\n",
                              m_settings->getSaveError().toRawUTF8());
            m_settings = nullptr;
        }

        void systemRequestedQuit() override
        {
            if (m_window != nullptr)
                m_window->pluginHolder->savePluginState();

            // An open dialog or menu ends first; the quit is asked again once it has.
            if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
            {
                juce::Timer::callAfterDelay (100,
                                             []
                                             {
                                                 if (auto* application =
                                                         juce::JUCEApplicationBase::getInstance())
                                                     application->systemRequestedQuit();
                                             });
            }
            else
            {
                quit();
            }
        }

    private:
        void tell (const juce::String& title, const juce::String& note)
        {
            std::fprintf (stderr, "%s\n", note.toRawUTF8());
            juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, title, note, "OK",
                                                    m_window.get());
        }

        std::unique_ptr<StandaloneSettings> m_settings;
        std::unique_ptr<StandaloneWindow> m_window;
    };
} // namespace
} // namespace wr

// JUCE's Standalone entry point asks for the application here.
juce::JUCEApplicationBase* juce_CreateApplication();
juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new wr::StandaloneApplication();
}
