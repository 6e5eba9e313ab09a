#include "QuitSignals.h"
#include "modules/WarpelTable.h"
#include "plugin/processor/AudioProcessor.h"
#include "ui/editor/AudioEditor.h"

using namespace wr;

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // The plug-in composes the program: the registry gets the module table and the processor hands the host
    // the product editor, both installed before the first processor exists.
    static const bool composed = []
    {
        installWarpelTable (getWarpelTable());
        EditorFactory::install (AudioEditor::createFactory());
        return true;
    }();
    juce::ignoreUnused (composed);
    // The Standalone is an application of its own: it quits (and saves) when the system asks it to.
    if (juce::PluginHostType::getPluginLoadedAs() == juce::AudioProcessor::wrapperType_Standalone)
        installQuitSignals();
    return new AudioProcessor();
}
