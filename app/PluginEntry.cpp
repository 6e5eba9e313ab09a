#include "plugin/processor/AudioProcessor.h"

using namespace wr;

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new AudioProcessor();
}
