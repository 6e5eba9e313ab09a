#pragma once

#include "plugin/processor/EditorFactory.h"
#include "ui/editor/AudioEditorBase.h"

namespace wr
{
/** The product's editor: a 1040 x 635 frame that builds the product UI once the frame is ready. Message
    thread. */
class AudioEditor : public AudioEditorBase
{
public:
    static constexpr int baseWidth = 1040;
    static constexpr int baseHeight = 635;

    explicit AudioEditor (AudioProcessor& processor, DisplayAreaSource displays = getDesktopDisplayAreas);
    ~AudioEditor() override;

    juce::Point<int> getBaseSize() const override { return {baseWidth, baseHeight}; }

    /** The factory that the plug-in installs, making this editor for each processor. */
    static std::unique_ptr<EditorFactory> createFactory();

private:
    /** Builds the UI; run once by the frame's deferred set-up. */
    void createUi();
};
} // namespace wr
