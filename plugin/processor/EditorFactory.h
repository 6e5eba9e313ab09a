#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace wr
{
class AudioProcessor;

/** Makes the editor window of a processor. The plug-in layer knows no UI: the layer that builds the editor
    installs its factory once, before the host asks a processor for an editor, and the processor hands the
   host whatever the installed factory makes. Message thread. */
class EditorFactory
{
public:
    virtual ~EditorFactory() = default;

    /** A new editor for `processor`; the host owns it. */
    virtual std::unique_ptr<juce::AudioProcessorEditor> createEditor (AudioProcessor& processor) = 0;

    /** Installs the process-wide factory, replacing (and destroying) an earlier one; none removes it. Only
       while no editor is being made. */
    static void install (std::unique_ptr<EditorFactory> factory);

    /** The installed factory, or none. */
    static EditorFactory* getInstalled() noexcept;
};
} // namespace wr
