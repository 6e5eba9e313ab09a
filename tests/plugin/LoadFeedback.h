#pragma once

#include "plugin/processor/AudioProcessor.h"
#include "runtime/events/CollectingEventFactory.h"
#include "runtime/events/Event.h"
#include "runtime/events/EventDispatcher.h"
#include "state/context/AudioPluginContext.h"
#include "state/persist/LoadReport.h"

#include <memory>

namespace wr::test
{
/** What the processor tells its user about loads: its status line and its report, as they are posted (the
    report as the report dialog is handed it). */
class LoadFeedback
{
public:
    explicit LoadFeedback (AudioProcessor& processor)
        : m_processor (processor),
          m_responder (EventResponder::callFunctionOn (
              *processor.getBaseContext().getEventDispatcher(),
              {static_cast<ActionId> (LoadReport::statusMessageEventId),
               static_cast<ActionId> (LoadReport::reportEventId)},
              [this] (const Event& event)
              {
                  if (const auto* text = dynamic_cast<const StringEvent*> (&event))
                      (event.getId() == LoadReport::statusMessageEventId ? m_status : m_report) =
                          text->m_text;
              }))
    {
        processor.getBaseContext().getCollectingEventFactory()->releaseCollected();
        collect();
        m_status.clear();
        m_report.clear();
    }

    /** Delivers what was posted, as the message thread's timer does. */
    void collect() { m_processor.getPluginContext().executeUserQueue(); }

    const juce::String& status() const noexcept { return m_status; }
    const juce::String& report() const noexcept { return m_report; }

private:
    AudioProcessor& m_processor;
    juce::String m_status, m_report;
    std::unique_ptr<EventResponder> m_responder;
};
} // namespace wr::test
