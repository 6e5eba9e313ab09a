#include "plugin/processor/AudioProcessor.h"
#include "ui/editor/AudioEditor.h"

using namespace wr;

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // The processor hands the host the product editor; installed before the first processor exists.
    static const bool editorInstalled = []
    {
        EditorFactory::install (AudioEditor::createFactory());
        return true;
    }();
    juce::ignoreUnused (editorInstalled);
    return new AudioProcessor();
}
