// Says why the plug-in refuses a state: runs the plug-in's own processor (built into this program, with the
// plug-in's JUCE) on the state file that wr-render was given, read the same way, and prints what the plug-in
// tells its user about the load: its status line and its report of errors and warnings.
//   wr-render-verdict [--vst3] <state file>
// wr-render runs it when a bundle refuses a state (a host hears nothing of why). With --vst3 the plug-in is
// handed what the VST3 bundle hands it: the chunk without the trailer its wrapper adds, found by the
// wrapper's own rule (app/Vst3StateChunk.h), and a chunk past the most the wrapper reads is refused as the
// wrapper refuses it. Exit code 1 when the file could not be read.

#include "app/Vst3StateChunk.h"
#include "modules/WarpelTable.h"
#include "plugin/processor/AudioProcessor.h"
#include "plugin/processor/HostStateCalls.h"
#include "plugin/services/ProgramFileLayout.h"
#include "runtime/events/CollectingEventFactory.h"
#include "runtime/events/Event.h"
#include "runtime/events/EventDispatcher.h"
#include "state/context/AudioPluginContext.h"
#include "state/persist/LoadReport.h"
#include "tools/render/VerdictReport.h"

#include <cstring>
#include <iostream>

using namespace wr;

int main (int argc, char** argv)
{
    const bool vst3 = argc == 3 && std::strcmp (argv[1], "--vst3") == 0;
    if (argc != (vst3 ? 3 : 2))
    {
        std::cerr << "usage: wr-render-verdict [--vst3] <state file>" << std::endl;
        return 1;
    }
    const juce::ScopedJuceInitialiser_GUI juce;
    installWarpelTable (getWarpelTable());

    const auto file =
        juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[argc - 1]));
    juce::MemoryBlock data;
    if (!file.existsAsFile() || !file.loadFileAsData (data))
    {
        std::cerr << "wr-render-verdict: cannot read " << file.getFullPathName() << std::endl;
        return 1;
    }
    // A program file's chunk, found by the plug-in's own rules.
    if (data.getSize() >= 4 && std::memcmp (data.getData(), "CcnK", 4) == 0)
    {
        const auto start =
            ProgramFileLayout::findChunk (data.getData(), static_cast<std::int64_t> (data.getSize()));
        if (!start.has_value())
        {
            std::cerr << "wr-render-verdict: " << file.getFullPathName() << " holds no program" << std::endl;
            return 1;
        }
        data.removeSection (0, static_cast<size_t> (*start));
    }
    // (The bytes stay where they are: an empty part is still a part the plug-in is handed.)
    const auto size =
        vst3 ? vst3::splitStateChunk (data.getData(), data.getSize()).pluginBytes : data.getSize();
    // Both wrappers hand no bytes at a pointer that is not null (a null one is no call), and the VST3 one
    // reads no host stream past the most a state holds: it refuses it unread and says so.
    static constexpr char noBytes = 0;
    const void* bytes = data.isEmpty() ? &noBytes : data.getData();
    const bool refusedUnread = vst3 && data.getSize() > vst3::maxChunkBytes;

    AudioProcessor processor;
    juce::String status, report;
    auto responder = EventResponder::callFunctionOn (
        *processor.getBaseContext().getEventDispatcher(),
        {static_cast<ActionId> (LoadReport::statusMessageEventId),
         static_cast<ActionId> (LoadReport::reportEventId)},
        [&] (const Event& event)
        {
            if (const auto* text = dynamic_cast<const StringEvent*> (&event))
                (event.getId() == LoadReport::statusMessageEventId ? status : report) = text->m_text;
        });
    processor.getBaseContext().getCollectingEventFactory()->releaseCollected();
    processor.getPluginContext().executeUserQueue(); // what the making of the instance said
    status.clear();
    report.clear();

    // What a host's restore of a project hands the plug-in, by the wrappers' own calls.
    if (refusedUnread)
        refuseHostState (processor, HostStateRefusal::tooLarge);
    else
        loadHostState (processor, bytes, static_cast<int> (size));
    processor.getPluginContext().executeUserQueue();

    std::cout << "status: "
              << (status.isNotEmpty() ? status : juce::String ("(none: the plug-in said nothing about it)"))
              << std::endl;
    if (report.isNotEmpty())
        std::cout << "report: " << indentedVerdictReport (report) << std::endl;
    responder.reset();
    return 0;
}
